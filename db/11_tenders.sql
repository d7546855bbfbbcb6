-- Gare d'appalto (lavori pubblici) e loro elenchi figli.
-- Le righe figlie sono riscritte a ogni salvataggio della gara (cancella e reinserisci),
-- per cui i loro RID cambiano e nessuno vi fa riferimento.

-- Una riga per gara d'appalto. Numero: progressivo della gara (numerazione risorse tipo 2).
-- Aggiudicata: stato 0..6 (0 da esperire, 1 aggiudicata, 2 non aggiudicata, 3 esperita,
-- 4 non esperita, 5 esclusa, 6 ultimata). OpereSubappalto: 1 nessuna, 2 totale, 3 parziale.
CREATE TABLE Gare (
  RID @ID,
  Numero @INT,
  Oggetto @TEXT,
  FK_TipoGara @REF(TipoGare),
  FK_CriterioAggiudicazione @REF(CriteriAggiudicazione),
  FK_Ente @REF(Contatti),
  FK_Regione @REF(Regioni),
  FK_Provincia @REF(Province),
  DataScadenza @DATETIME,
  DataAperturaPlichi @DATETIME,
  Aggiudicata @INT DEFAULT 0,
  OpereSubappalto @INT DEFAULT 1,
  FK_Impresa @REF(Contatti),
  Sopralluogo @FLAG DEFAULT 0,
  PresaVisione @FLAG DEFAULT 0,
  DataSopralluogo @DATETIME,
  DataPresaVisione @DATETIME,
  IndirizzoSopralluogo @TEXT,
  IndirizzoPresaVisione @TEXT,
  ATI @FLAG DEFAULT 0,
  RitiroLista @FLAG DEFAULT 0,
  ImportoLavori @MONEY,
  ImportoRibasso @MONEY,
  RibassoImpresa @DOUBLE,
  ImportoOneri @MONEY,
  ImportoEconomie @MONEY,
  Ribasso @DOUBLE,
  TempoPrevisto @INT,
  DataInvio @DATETIME,
  DataUltimazione @DATETIME,
  DataStipulaContratto @DATETIME,
  DataInizioLavori @DATETIME,
  Metodo @TEXT,
  SogliaAnomalia @DOUBLE,
  Annotazioni @TEXT,
  NoteFinali @TEXT,
  NoteRitiroDocumenti @TEXT,
  CHKCORPO @FLAG DEFAULT 0,
  CHKMISURA @FLAG DEFAULT 0,
  ImportoCorpo @MONEY,
  ImportoMisura @MONEY,
  ImportoRibassoCalcolato @MONEY,
  RaggiungimentoSAL @MONEY,
  Motivazione @TEXT
);
CREATE INDEX IX_Gare_Numero ON Gare (Numero);
CREATE INDEX IX_Gare_DataScadenza ON Gare (DataScadenza);
CREATE INDEX IX_Gare_Aggiudicata ON Gare (Aggiudicata);
CREATE INDEX IX_Gare_FK_Ente ON Gare (FK_Ente);
CREATE INDEX IX_Gare_FK_TipoGara ON Gare (FK_TipoGara);
CREATE INDEX IX_Gare_FK_Regione ON Gare (FK_Regione);
CREATE INDEX IX_Gare_FK_Impresa ON Gare (FK_Impresa);

-- Opere subappaltate di una gara. Tipo: 0 a corpo, 1 a misura.
CREATE TABLE GareSubAppalto (
  RID @ID,
  FK_Gara @REF(Gare),
  Opera @TEXT,
  FK_Ditta @REF(Contatti),
  Importo @MONEY,
  Tipo @INT,
  ImportoUnitario @MONEY,
  Quantita @DOUBLE,
  FK_UM @REF(UnitaMisura)
);
CREATE INDEX IX_GareSubAppalto_FK_Gara ON GareSubAppalto (FK_Gara);
CREATE INDEX IX_GareSubAppalto_FK_Ditta ON GareSubAppalto (FK_Ditta);

-- Categorie richieste dal bando; nessuna chiave propria.
-- FK_CategoriaGara vale 0 quando la riga non ha categoria, quindi non e' un vincolo.
-- TipoCategoria 0..3 (PREV, SCO.SUB, ESEGnoSUB, ATI); TipoClassifica 0..7 (I..VIII).
CREATE TABLE CategorieRichiesteGare (
  FK_Gara @REF(Gare),
  FK_CategoriaGara @INT,
  TipoCategoria @INT,
  ImportoCategoria @MONEY,
  FK_Contatto @REF(Contatti),
  Pos @INT,
  TipoClassifica @INT
);
CREATE INDEX IX_CategorieRichiesteGare_FK_Gara ON CategorieRichiesteGare (FK_Gara);
CREATE INDEX IX_CategorieRichiesteGare_FK_CategoriaGara ON CategorieRichiesteGare (FK_CategoriaGara);
CREATE INDEX IX_CategorieRichiesteGare_FK_Contatto ON CategorieRichiesteGare (FK_Contatto);

-- Progettazione preliminare ed esecutiva di una gara. PrgIntEst: 0 interno, 1 esterno.
-- FK_Progettista vale 0 (o Null) per la progettazione interna, quindi non e' un vincolo.
CREATE TABLE TipiProgettiPreGare (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  PrgIntEst @INT,
  FK_Progettista @INT,
  ImportoProgetto @MONEY
);
CREATE INDEX IX_TipiProgettiPreGare_FK_Gara ON TipiProgettiPreGare (FK_Gara);
CREATE INDEX IX_TipiProgettiPreGare_FK_Progettista ON TipiProgettiPreGare (FK_Progettista);

CREATE TABLE TipiProgettiEsecGare (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  PrgIntEst @INT,
  FK_Progettista @INT,
  ImportoProgetto @MONEY
);
CREATE INDEX IX_TipiProgettiEsecGare_FK_Gara ON TipiProgettiEsecGare (FK_Gara);
CREATE INDEX IX_TipiProgettiEsecGare_FK_Progettista ON TipiProgettiEsecGare (FK_Progettista);

-- Fasi operative (programma lavori) di una gara; DiffGiorni: giorni tra inizio e fine.
CREATE TABLE GareFasiOperative (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  NumAddettiP @INT,
  NumAddettiE @INT,
  DataRealizzazione @DATETIME,
  DataFine @DATETIME,
  DiffGiorni @INT
);
CREATE INDEX IX_GareFasiOperative_FK_Gara ON GareFasiOperative (FK_Gara);

-- Documentazione da produrre per partecipare (Presente: 1 prodotto, 0 no).
CREATE TABLE DocumentazioneGare (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  Presente @FLAG DEFAULT 0
);
CREATE INDEX IX_DocumentazioneGare_FK_Gara ON DocumentazioneGare (FK_Gara);

-- Documentazione da produrre per la realizzazione dei lavori.
CREATE TABLE DocumentazioneGareAfter (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  Presente @FLAG DEFAULT 0
);
CREATE INDEX IX_DocumentazioneGareAfter_FK_Gara ON DocumentazioneGareAfter (FK_Gara);

-- Documentazione ritirata dall'ente.
CREATE TABLE DocumentazioneRitiratiGare (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT
);
CREATE INDEX IX_DocumentazioneRitiratiGare_FK_Gara ON DocumentazioneRitiratiGare (FK_Gara);

-- Allegati di una gara: file e cartelle sotto la cartella degli allegati delle gare.
-- NomeFile: percorso completo memorizzato; Percorso: cartella che lo contiene; Cartella: 1 cartella, 0 file.
CREATE TABLE AllegatiGare (
  RID @ID,
  FK_Gara @REF(Gare),
  Descrizione @TEXT,
  NomeFile @TEXT,
  Percorso @TEXT,
  Cartella @FLAG DEFAULT 0
);
CREATE INDEX IX_AllegatiGare_FK_Gara_Percorso ON AllegatiGare (FK_Gara, Percorso);
CREATE INDEX IX_AllegatiGare_NomeFile ON AllegatiGare (NomeFile);

-- Imprese associate (ATI) di una gara.
CREATE TABLE ImpreseATIGare (
  RID @ID,
  FK_Gara @REF(Gare),
  FK_Contatto @REF(Contatti)
);
CREATE INDEX IX_ImpreseATIGare_FK_Gara ON ImpreseATIGare (FK_Gara);
CREATE INDEX IX_ImpreseATIGare_FK_Contatto ON ImpreseATIGare (FK_Contatto);
