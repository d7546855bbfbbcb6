-- Liste base dei documenti (cataloghi) e polizze fideiussorie e assicurative delle gare.

-- Cataloghi dei documenti: le liste di controllo di gare e lavori privati ne copiano la
-- descrizione, non il RID, quindi il catalogo si puo' riscrivere per intero.
-- CODICE e' letto dalle ricerche ma non e' scritto dall'editor delle liste.

-- Documenti necessari per la partecipazione alle gare.
CREATE TABLE DocumentiGare (
  RID @ID,
  CODICE @TEXT,
  DESCRIZIONE @TEXT
);
CREATE INDEX IX_DocumentiGare_DESCRIZIONE ON DocumentiGare (DESCRIZIONE);
CREATE INDEX IX_DocumentiGare_CODICE ON DocumentiGare (CODICE);

-- Documenti necessari per la realizzazione delle gare.
CREATE TABLE DocumentiGareAfter (
  RID @ID,
  CODICE @TEXT,
  DESCRIZIONE @TEXT
);
CREATE INDEX IX_DocumentiGareAfter_DESCRIZIONE ON DocumentiGareAfter (DESCRIZIONE);
CREATE INDEX IX_DocumentiGareAfter_CODICE ON DocumentiGareAfter (CODICE);

-- Documenti forniti dal cliente (lavori privati).
CREATE TABLE DocumentiForniti (
  RID @ID,
  CODICE @TEXT,
  DESCRIZIONE @TEXT
);
CREATE INDEX IX_DocumentiForniti_DESCRIZIONE ON DocumentiForniti (DESCRIZIONE);
CREATE INDEX IX_DocumentiForniti_CODICE ON DocumentiForniti (CODICE);

-- Documentazione da produrre per il lavoro (lavori privati).
CREATE TABLE DocumentiDaProdurre (
  RID @ID,
  CODICE @TEXT,
  DESCRIZIONE @TEXT
);
CREATE INDEX IX_DocumentiDaProdurre_DESCRIZIONE ON DocumentiDaProdurre (DESCRIZIONE);
CREATE INDEX IX_DocumentiDaProdurre_CODICE ON DocumentiDaProdurre (CODICE);

-- Documentazione da produrre per l'offerta (lavori privati).
CREATE TABLE DocumentiDaProdurreOfferta (
  RID @ID,
  CODICE @TEXT,
  DESCRIZIONE @TEXT
);
CREATE INDEX IX_DocumentiDaProdurreOfferta_DESCRIZIONE ON DocumentiDaProdurreOfferta (DESCRIZIONE);
CREATE INDEX IX_DocumentiDaProdurreOfferta_CODICE ON DocumentiDaProdurreOfferta (CODICE);

-- Polizze di una gara, una tabella per tipo, stesse colonne:
-- provvisoria, definitiva, C.A.R. e stato finale. La finestra gestisce una polizza per tipo e gara.
-- Incameramento: 1 garanzia incamerata, 0 no.
CREATE TABLE PolizzeProvvisorie (
  RID @ID,
  FK_Gara @REF(Gare),
  FK_Compagnia @REF(Contatti),
  DataEmissione @DATETIME,
  Scadenza @DATETIME,
  ImportoGarantito @MONEY,
  CostoPolizza @MONEY,
  DataEstinsione @DATETIME,
  Incameramento @FLAG DEFAULT 0,
  ImportoIncameramento @MONEY
);
CREATE INDEX IX_PolizzeProvvisorie_FK_Gara ON PolizzeProvvisorie (FK_Gara);
CREATE INDEX IX_PolizzeProvvisorie_FK_Compagnia ON PolizzeProvvisorie (FK_Compagnia);
CREATE INDEX IX_PolizzeProvvisorie_Scadenza ON PolizzeProvvisorie (Scadenza);

CREATE TABLE PolizzeDefinitive (
  RID @ID,
  FK_Gara @REF(Gare),
  FK_Compagnia @REF(Contatti),
  DataEmissione @DATETIME,
  Scadenza @DATETIME,
  ImportoGarantito @MONEY,
  CostoPolizza @MONEY,
  DataEstinsione @DATETIME,
  Incameramento @FLAG DEFAULT 0,
  ImportoIncameramento @MONEY
);
CREATE INDEX IX_PolizzeDefinitive_FK_Gara ON PolizzeDefinitive (FK_Gara);
CREATE INDEX IX_PolizzeDefinitive_FK_Compagnia ON PolizzeDefinitive (FK_Compagnia);
CREATE INDEX IX_PolizzeDefinitive_Scadenza ON PolizzeDefinitive (Scadenza);

CREATE TABLE PolizzeCAR (
  RID @ID,
  FK_Gara @REF(Gare),
  FK_Compagnia @REF(Contatti),
  DataEmissione @DATETIME,
  Scadenza @DATETIME,
  ImportoGarantito @MONEY,
  CostoPolizza @MONEY,
  DataEstinsione @DATETIME,
  Incameramento @FLAG DEFAULT 0,
  ImportoIncameramento @MONEY
);
CREATE INDEX IX_PolizzeCAR_FK_Gara ON PolizzeCAR (FK_Gara);
CREATE INDEX IX_PolizzeCAR_FK_Compagnia ON PolizzeCAR (FK_Compagnia);
CREATE INDEX IX_PolizzeCAR_Scadenza ON PolizzeCAR (Scadenza);

CREATE TABLE PolizzeStato (
  RID @ID,
  FK_Gara @REF(Gare),
  FK_Compagnia @REF(Contatti),
  DataEmissione @DATETIME,
  Scadenza @DATETIME,
  ImportoGarantito @MONEY,
  CostoPolizza @MONEY,
  DataEstinsione @DATETIME,
  Incameramento @FLAG DEFAULT 0,
  ImportoIncameramento @MONEY
);
CREATE INDEX IX_PolizzeStato_FK_Gara ON PolizzeStato (FK_Gara);
CREATE INDEX IX_PolizzeStato_FK_Compagnia ON PolizzeStato (FK_Compagnia);
CREATE INDEX IX_PolizzeStato_Scadenza ON PolizzeStato (Scadenza);
