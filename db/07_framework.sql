-- Tabelle di codici: RID, CODICE, DESCRIZIONE.
-- Le scrive soltanto l'editor generico dei codici (frmSimpleForm); le altre finestre le leggono
-- per i campi di ricerca (codice digitato, descrizione accanto).
-- Il codice si cerca per uguaglianza e la descrizione per inizio (LIKE 'testo%'): un indice per ciascuno.

-- categorie dei contatti; la categoria indicata dalla opzione GrpBanca marca le banche
CREATE TABLE CategorieContatti (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_CategorieContatti_CODICE ON CategorieContatti (CODICE);
CREATE INDEX IX_CategorieContatti_DESCRIZIONE ON CategorieContatti (DESCRIZIONE);

-- titoli di cortesia dei contatti (Sig., Dott., ...)
CREATE TABLE Titoli (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Titoli_CODICE ON Titoli (CODICE);
CREATE INDEX IX_Titoli_DESCRIZIONE ON Titoli (DESCRIZIONE);

-- nazioni degli indirizzi
CREATE TABLE Nazioni (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Nazioni_CODICE ON Nazioni (CODICE);
CREATE INDEX IX_Nazioni_DESCRIZIONE ON Nazioni (DESCRIZIONE);

-- regioni di gare, lavori privati e province
CREATE TABLE Regioni (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Regioni_CODICE ON Regioni (CODICE);
CREATE INDEX IX_Regioni_DESCRIZIONE ON Regioni (DESCRIZIONE);

-- tipi di gara
CREATE TABLE TipoGare (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_TipoGare_CODICE ON TipoGare (CODICE);
CREATE INDEX IX_TipoGare_DESCRIZIONE ON TipoGare (DESCRIZIONE);

-- criteri di aggiudicazione delle gare
CREATE TABLE CriteriAggiudicazione (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_CriteriAggiudicazione_CODICE ON CriteriAggiudicazione (CODICE);
CREATE INDEX IX_CriteriAggiudicazione_DESCRIZIONE ON CriteriAggiudicazione (DESCRIZIONE);

-- categorie di base delle categorie gare
CREATE TABLE CategoriePrincipaliGare (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_CategoriePrincipaliGare_CODICE ON CategoriePrincipaliGare (CODICE);
CREATE INDEX IX_CategoriePrincipaliGare_DESCRIZIONE ON CategoriePrincipaliGare (DESCRIZIONE);

-- marche degli articoli
CREATE TABLE Marche (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Marche_CODICE ON Marche (CODICE);
CREATE INDEX IX_Marche_DESCRIZIONE ON Marche (DESCRIZIONE);

-- settori
CREATE TABLE Settori (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Settori_CODICE ON Settori (CODICE);
CREATE INDEX IX_Settori_DESCRIZIONE ON Settori (DESCRIZIONE);

-- centri di costo
CREATE TABLE CentriCosto (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_CentriCosto_CODICE ON CentriCosto (CODICE);
CREATE INDEX IX_CentriCosto_DESCRIZIONE ON CentriCosto (DESCRIZIONE);

-- cantieri dei documenti e dei veicoli
CREATE TABLE Cantieri (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Cantieri_CODICE ON Cantieri (CODICE);
CREATE INDEX IX_Cantieri_DESCRIZIONE ON Cantieri (DESCRIZIONE);

-- tariffe dei lavori privati
CREATE TABLE Tariffe (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_Tariffe_CODICE ON Tariffe (CODICE);
CREATE INDEX IX_Tariffe_DESCRIZIONE ON Tariffe (DESCRIZIONE);

-- tipi di intervento ordinario (a chilometri) dei veicoli
CREATE TABLE InterventiOrdinari (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_InterventiOrdinari_CODICE ON InterventiOrdinari (CODICE);
CREATE INDEX IX_InterventiOrdinari_DESCRIZIONE ON InterventiOrdinari (DESCRIZIONE);

-- tipi di intervento temporale (periodico) dei veicoli
CREATE TABLE InterventiTemporali (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50)
);
CREATE INDEX IX_InterventiTemporali_CODICE ON InterventiTemporali (CODICE);
CREATE INDEX IX_InterventiTemporali_DESCRIZIONE ON InterventiTemporali (DESCRIZIONE);
