-- Accounting: the journal ("Prima Nota") with its account lines, the accounting
-- protocol of received documents, and the print scratch of the account statement.
-- Journal entries are also written by the shared posting routine (invoices and
-- commercial documents), whose rows follow the same shape.

-- Accounting protocol: received delivery notes, invoices and credit notes,
-- numbered per year (yearly counter 3 of NumeratoriAnnuali). Tipo: 0 DDT,
-- 1 FATTURA, 2 NOTA CREDITO. At most one of FK_GARA and FK_LAVORO is set.
-- ALLEGATO: the stored image's file name without folder and "<RID>_" prefix,
-- empty text when there is none.
CREATE TABLE ProtocolloContabile (
  RID @ID,
  Numero @INT,
  Anno @INT,
  DATAPROTOCOLLO @DATETIME,
  FK_CONTROPARTITA @REF(Contatti),
  FK_GARA @REF(Gare),
  FK_LAVORO @REF(LavoriPrivati),
  Tipo @INT,
  DATADOCUMENTO @DATETIME,
  NUMERODOCUMENTO @TEXT(50),
  IMPORTO @MONEY,
  ALLEGATO @TEXT(255) DEFAULT ''
);
CREATE INDEX IX_ProtocolloContabile_Anno_Numero ON ProtocolloContabile (Anno, Numero);
CREATE INDEX IX_ProtocolloContabile_FK_CONTROPARTITA ON ProtocolloContabile (FK_CONTROPARTITA);
CREATE INDEX IX_ProtocolloContabile_FK_GARA ON ProtocolloContabile (FK_GARA);
CREATE INDEX IX_ProtocolloContabile_FK_LAVORO ON ProtocolloContabile (FK_LAVORO);
CREATE INDEX IX_ProtocolloContabile_DATADOCUMENTO ON ProtocolloContabile (DATADOCUMENTO);
CREATE INDEX IX_ProtocolloContabile_NUMERODOCUMENTO ON ProtocolloContabile (NUMERODOCUMENTO);

-- One row per journal entry. Progressivo counts within the year of Data (the
-- yearly counter "Prima Nota" of CONTATORI/NUMERATORI). Every reference is a real
-- key or Null (the writers pass them through getIDOrNullStr).
-- FK_ProtocolloContabile: the accounting-protocol entry the journal entry was made
-- from; a protocol entry that still has its journal entry cannot be deleted.
CREATE TABLE PrimaNota (
  RID @ID,
  Progressivo @INT,
  Data @DATETIME,
  DataValuta @DATETIME,
  FK_Causale @REF(Causali),
  FK_Contatto @REF(Contatti),
  FK_CANTIERE @REF(Cantieri),
  CodicePartita @TEXT(50),
  Descrizione @TEXT(255),
  Riferimenti @TEXT(255),
  Importo @MONEY,
  FK_Pagamento @REF(Pagamenti),
  FK_Banca @REF(Contatti),
  FK_ProtocolloContabile @REF(ProtocolloContabile)
);
CREATE INDEX IX_PrimaNota_Data ON PrimaNota (Data);
CREATE INDEX IX_PrimaNota_DataValuta ON PrimaNota (DataValuta);
CREATE INDEX IX_PrimaNota_Progressivo ON PrimaNota (Progressivo);
CREATE INDEX IX_PrimaNota_FK_Causale ON PrimaNota (FK_Causale);
CREATE INDEX IX_PrimaNota_FK_Contatto ON PrimaNota (FK_Contatto);
CREATE INDEX IX_PrimaNota_FK_CANTIERE ON PrimaNota (FK_CANTIERE);
CREATE INDEX IX_PrimaNota_FK_Pagamento ON PrimaNota (FK_Pagamento);
CREATE INDEX IX_PrimaNota_FK_Banca ON PrimaNota (FK_Banca);
CREATE INDEX IX_PrimaNota_FK_ProtocolloContabile ON PrimaNota (FK_ProtocolloContabile);

-- Debit and credit lines of a journal entry, rewritten as a whole with the entry
-- (deleted and inserted again), so they carry no key of their own. A debit line
-- has Dare and a Null Avere, a credit line the other way round.
CREATE TABLE PrimaNotaDettagli (
  FK_PrimaNota @REF(PrimaNota) NOT NULL,
  FK_Conto @REF(PianoConti),
  Dare @MONEY,
  Avere @MONEY
);
CREATE INDEX IX_PrimaNotaDettagli_FK_PrimaNota ON PrimaNotaDettagli (FK_PrimaNota);
CREATE INDEX IX_PrimaNotaDettagli_FK_Conto ON PrimaNotaDettagli (FK_Conto);

-- Print scratch of the account statement: one row per grid row, the rows of one
-- computer (COMPUTER) replaced by each print from it. No key. Prog is Null on the
-- opening-balance row.
CREATE TABLE TMP_ESTRATTO (
  COMPUTER @TEXT(255),
  Prog @INT,
  Data @DATETIME,
  DataValuta @DATETIME,
  Causale @TEXT(255),
  Contropartita @TEXT(255),
  Conto @TEXT(255),
  Importo @MONEY,
  Descrizione @TEXT(255),
  Riferimento @TEXT(255),
  CANTIERE @TEXT(255)
);
CREATE INDEX IX_TMP_ESTRATTO_COMPUTER ON TMP_ESTRATTO (COMPUTER);

-- Scadenze: the due dates generated from a journal entry, rewritten with it.
CREATE TABLE Scadenze (
  RID @ID,
  FK_PrimaNota @REF(PrimaNota),
  DATA @DATETIME,
  IMPORTO @MONEY
);
CREATE INDEX IX_Scadenze_FK_PrimaNota ON Scadenze (FK_PrimaNota);
CREATE INDEX IX_Scadenze_DATA ON Scadenze (DATA);
