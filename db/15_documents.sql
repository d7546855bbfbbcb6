-- Documenti commerciali (offerte, ordini, bolle, fatture ...): testata, righe e listino prezzi.

-- Testata di un documento. Numero: progressivo per contatore del tipo e anno.
-- Anno: anno del documento come testo di quattro cifre.
-- Consegna: -1 nessuna scelta, 0 a nostro carico, 1 a vostro carico. Notifica: 0/1.
-- RifAppalto / RifAppalto2: 0 il riferimento e' una gara (FK_RifGara), 1 un lavoro privato.
-- FK_PrimaNota: movimento di prima nota generato dal documento.
-- ImportoPenale, IVAESIG e Annotazioni sono scritti solo dalle fatture.
CREATE TABLE TestataDocumenti (
  RID @ID,
  FK_TipoDocumento @REF(TipoDocumenti),
  Numero @INT,
  Anno @TEXT(4),
  Data @DATETIME,
  FK_Contatto @REF(Contatti),
  Fornitura @FLAG DEFAULT 0,
  Posa @FLAG DEFAULT 0,
  Disdetto @FLAG DEFAULT 0,
  NumRifInterno @TEXT,
  NumRifEsterno @TEXT,
  DataRifInterno @DATETIME,
  DataRifEsterno @DATETIME,
  Oggetto @TEXT,
  Referente @TEXT,
  ReferenteEst @TEXT,
  RifCantiere @TEXT,
  FK_Cantiere @REF(Cantieri),
  DataScadenza @DATETIME,
  FK_Pagamento @REF(Pagamenti),
  FK_Banca @REF(Contatti),
  FK_BancaAppoggio @REF(Contatti),
  Consegna @INT,
  DataConsegna @DATETIME,
  Presso @TEXT,
  Via @TEXT,
  Citta @TEXT,
  Provincia @TEXT,
  CAP @TEXT,
  Telefono @TEXT,
  FAX @TEXT,
  Penale @MONEY,
  DataRitiro @DATETIME,
  Incaricato @TEXT,
  Notifica @FLAG DEFAULT 0,
  TotaleImponibile @MONEY,
  TotaleIva @MONEY,
  RifAppalto @INT DEFAULT 0,
  FK_RifGara @REF(Gare),
  FK_RifLavoriPrivati @REF(LavoriPrivati),
  RifAppalto2 @INT DEFAULT 0,
  FK_RifGara2 @REF(Gare),
  FK_RifLavoriPrivati2 @REF(LavoriPrivati),
  Stampato @FLAG DEFAULT 0,
  FK_PrimaNota @REF(PrimaNota),
  PathAllegato @TEXT,
  ImportoPenale @MONEY,
  IVAESIG @FLAG DEFAULT 0,
  Annotazioni @TEXT
);
CREATE INDEX IX_TestataDocumenti_Tipo_Anno_Numero ON TestataDocumenti (FK_TipoDocumento, Anno, Numero);
CREATE INDEX IX_TestataDocumenti_Data ON TestataDocumenti (Data);
CREATE INDEX IX_TestataDocumenti_FK_Contatto ON TestataDocumenti (FK_Contatto);
CREATE INDEX IX_TestataDocumenti_FK_Cantiere ON TestataDocumenti (FK_Cantiere);
CREATE INDEX IX_TestataDocumenti_FK_Pagamento ON TestataDocumenti (FK_Pagamento);
CREATE INDEX IX_TestataDocumenti_FK_Banca ON TestataDocumenti (FK_Banca);
CREATE INDEX IX_TestataDocumenti_FK_BancaAppoggio ON TestataDocumenti (FK_BancaAppoggio);
CREATE INDEX IX_TestataDocumenti_FK_RifGara ON TestataDocumenti (FK_RifGara);
CREATE INDEX IX_TestataDocumenti_FK_RifGara2 ON TestataDocumenti (FK_RifGara2);
CREATE INDEX IX_TestataDocumenti_FK_RifLavoriPrivati ON TestataDocumenti (FK_RifLavoriPrivati);
CREATE INDEX IX_TestataDocumenti_FK_RifLavoriPrivati2 ON TestataDocumenti (FK_RifLavoriPrivati2);
CREATE INDEX IX_TestataDocumenti_FK_PrimaNota ON TestataDocumenti (FK_PrimaNota);

-- Righe di un documento, lette in ordine di Pos e poi di RID.
-- FK_Articolo vale -1 per una riga senza articolo e FK_UnitaMisura -1 (o Null) per una riga
-- senza unita' di misura, quindi nessuno dei due e' un vincolo.
CREATE TABLE CorpoDocumenti (
  RID @ID,
  FK_TestataDocumento @REF(TestataDocumenti),
  FK_Articolo @INT,
  Codice @TEXT,
  Descrizione @TEXT,
  FK_UnitaMisura @INT,
  FK_IVA @REF(IVA),
  Quantita @DOUBLE,
  Prezzo @MONEY,
  Importo @MONEY,
  Pos @INT
);
CREATE INDEX IX_CorpoDocumenti_FK_TestataDocumento_Pos ON CorpoDocumenti (FK_TestataDocumento, Pos);
CREATE INDEX IX_CorpoDocumenti_FK_Articolo ON CorpoDocumenti (FK_Articolo);
CREATE INDEX IX_CorpoDocumenti_FK_IVA ON CorpoDocumenti (FK_IVA);

-- Listino: ultimo prezzo e IVA di un articolo per un contatto, una riga per coppia.
-- FK_Contatto e FK_Articolo valgono -1 o 0 in mancanza, FK_IVA -1: nessun vincolo.
-- Le righe con FK_Contatto vuoto valgono per ogni contatto.
CREATE TABLE LISTINO (
  FK_Contatto @INT,
  FK_Articolo @INT,
  PREZZO @MONEY,
  FK_IVA @INT,
  UNIQUE (FK_Contatto, FK_Articolo)
);
CREATE INDEX IX_LISTINO_FK_Articolo ON LISTINO (FK_Articolo);

-- Valori annuali dei numeratori con nome (NUMERATORI): l'ultimo numero dato per numeratore e anno.
-- Ne prendono i numeri i documenti (numeratore del tipo documento), le fatture e la prima nota.
-- NCONTATORE puo' valere 0 (tipo documento con numeratore 0), quindi non e' un vincolo.
-- ANNO: anno come testo di quattro cifre. Al piu' una riga per numeratore e anno.
CREATE TABLE CONTATORI (
  RID @ID,
  NCONTATORE @INT,
  ANNO @TEXT(4),
  NUMERO @INT DEFAULT 0,
  NOTE @TEXT,
  UNIQUE (NCONTATORE, ANNO)
);
