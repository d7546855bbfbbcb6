-- Lavori privati e loro elenchi figli.
-- Le righe figlie sono riscritte a ogni salvataggio del lavoro (cancella e reinserisci).

-- Una riga per lavoro privato. Numero: progressivo (numerazione risorse tipo 10), non univoco:
-- la modifica di un lavoro lo riscrive senza controllo.
-- Aggiudicata: stato 0..6 come per le gare. OpereSubappalto: 1 nessuna, 2 totale, 3 parziale.
-- StatoLavori: 0 "------", 1 cantierizzazione, 2 in esecuzione, 3 completati.
-- FK_DIttaSubapp, Aggiudicazione, PrgEsecutivi e PesentazionePrev sono letti ma non scritti dalla finestra.
CREATE TABLE LavoriPrivati (
  RID @ID,
  Numero @INT,
  FK_Cliente @REF(Contatti),
  FK_Referente @REF(Contatti),
  FK_Regione @REF(Regioni),
  Oggetto @TEXT,
  Affidabilita @FLAG DEFAULT 0,
  Aggiudicata @INT DEFAULT 0,
  FK_Impresa @REF(Contatti),
  Ribasso @DOUBLE,
  DataDaEsperire @DATETIME,
  DataPresentazOfferta @DATETIME,
  Sopralluogo @FLAG DEFAULT 0,
  DataScadenzaOfferta @DATETIME,
  DataSopralluogo @DATETIME,
  DataUltimazione @DATETIME,
  DataConsegnaLavori @DATETIME,
  FK_PagamentoP @REF(Pagamenti),
  OpereSubappalto @INT DEFAULT 1,
  ImportoLavori @MONEY,
  FK_PagamentoC @REF(Pagamenti),
  DataInizio @DATETIME,
  DataFine @DATETIME,
  ImportoLavoriDaPerizia @MONEY,
  ImportoLavoriOfferto @MONEY,
  StatoLavori @INT,
  FK_Tariffa @REF(Tariffe),
  DataInizioLavoriPres @DATETIME,
  TempoPrevEsec @INT,
  Penale @FLAG DEFAULT 0,
  PercentualePenale @DOUBLE,
  Annotazioni @TEXT,
  FK_DIttaSubapp @REF(Contatti),
  Aggiudicazione @INT,
  PrgEsecutivi @INT,
  PesentazionePrev @DATETIME
);
CREATE INDEX IX_LavoriPrivati_Numero ON LavoriPrivati (Numero);
CREATE INDEX IX_LavoriPrivati_Aggiudicata ON LavoriPrivati (Aggiudicata);
CREATE INDEX IX_LavoriPrivati_FK_Cliente ON LavoriPrivati (FK_Cliente);
CREATE INDEX IX_LavoriPrivati_FK_Referente ON LavoriPrivati (FK_Referente);
CREATE INDEX IX_LavoriPrivati_FK_Impresa ON LavoriPrivati (FK_Impresa);
CREATE INDEX IX_LavoriPrivati_FK_Regione ON LavoriPrivati (FK_Regione);
CREATE INDEX IX_LavoriPrivati_PesentazionePrev ON LavoriPrivati (PesentazionePrev);

-- Opere subappaltate di un lavoro privato. Tipo: 0 a corpo, 1 a misura.
CREATE TABLE LavoriPrivatiSubAppalto (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Opera @TEXT(500),
  FK_Ditta @REF(Contatti),
  Importo @MONEY,
  Tipo @INT,
  ImportoUnitario @MONEY,
  Quantita @DOUBLE,
  FK_UM @REF(UnitaMisura)
);
CREATE INDEX IX_LavoriPrivatiSubAppalto_FK_LavoriPrivati ON LavoriPrivatiSubAppalto (FK_LavoriPrivati);
CREATE INDEX IX_LavoriPrivatiSubAppalto_FK_Ditta ON LavoriPrivatiSubAppalto (FK_Ditta);

-- Fasi operative (programma lavori) di un lavoro privato.
CREATE TABLE LavoriPrivatiFasioperative (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  NumAddettiP @INT,
  NumAddettiE @INT,
  DataRealizzazione @DATETIME,
  DataFine @DATETIME,
  DiffGiorni @INT
);
CREATE INDEX IX_LavoriPrivatiFasioperative_FK_LavoriPrivati ON LavoriPrivatiFasioperative (FK_LavoriPrivati);

-- Sospensioni e riprese dei lavori; DataRipresa vuota finche' i lavori sono sospesi.
CREATE TABLE SospRipLavori (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  DataSospensione @DATETIME,
  DataRipresa @DATETIME,
  Note @TEXT
);
CREATE INDEX IX_SospRipLavori_FK_LavoriPrivati ON SospRipLavori (FK_LavoriPrivati);

-- Progettazione esecutiva (TipiProgetti) e preliminare (TipiProgettiPre) di un lavoro privato.
-- PrgIntEst: 0 interno, 1 esterno; FK_Progettista vuoto per la progettazione interna.
CREATE TABLE TipiProgetti (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  PrgIntEst @INT,
  FK_Progettista @REF(Contatti),
  ImportoProgetto @MONEY
);
CREATE INDEX IX_TipiProgetti_FK_LavoriPrivati ON TipiProgetti (FK_LavoriPrivati);
CREATE INDEX IX_TipiProgetti_FK_Progettista ON TipiProgetti (FK_Progettista);

CREATE TABLE TipiProgettiPre (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  PrgIntEst @INT,
  FK_Progettista @REF(Contatti),
  ImportoProgetto @MONEY
);
CREATE INDEX IX_TipiProgettiPre_FK_LavoriPrivati ON TipiProgettiPre (FK_LavoriPrivati);
CREATE INDEX IX_TipiProgettiPre_FK_Progettista ON TipiProgettiPre (FK_Progettista);

-- Liste di controllo dei documenti di un lavoro privato (Presente, Completo: 1 si', 0 no).
-- Documenti forniti dal cliente.
CREATE TABLE LavoriPrivatiDocForniti (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  Presente @FLAG DEFAULT 0,
  Completo @FLAG DEFAULT 0
);
CREATE INDEX IX_LavoriPrivatiDocForniti_FK_LavoriPrivati ON LavoriPrivatiDocForniti (FK_LavoriPrivati);

-- Documenti da produrre per il lavoro.
CREATE TABLE LavoriPrivatiDocDaProdurre (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  Presente @FLAG DEFAULT 0
);
CREATE INDEX IX_LavoriPrivatiDocDaProdurre_FK_LavoriPrivati ON LavoriPrivatiDocDaProdurre (FK_LavoriPrivati);

-- Documenti da produrre per l'offerta.
CREATE TABLE LavoriPrivatiDocDaProdurreOfferta (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  Presente @FLAG DEFAULT 0
);
CREATE INDEX IX_LavoriPrivatiDocDaProdurreOfferta_FK_LavoriPrivati ON LavoriPrivatiDocDaProdurreOfferta (FK_LavoriPrivati);

-- Allegati di un lavoro privato: file e cartelle sotto la cartella degli allegati dei lavori.
-- NomeFile: percorso completo memorizzato; Percorso: cartella che lo contiene; Cartella: 1 cartella, 0 file.
CREATE TABLE AllegatiLavori (
  RID @ID,
  FK_LavoriPrivati @REF(LavoriPrivati),
  Descrizione @TEXT,
  NomeFile @TEXT,
  Percorso @TEXT,
  Cartella @FLAG DEFAULT 0
);
CREATE INDEX IX_AllegatiLavori_FK_LavoriPrivati_Percorso ON AllegatiLavori (FK_LavoriPrivati, Percorso);
CREATE INDEX IX_AllegatiLavori_NomeFile ON AllegatiLavori (NomeFile);
