-- Aliquote IVA; VALORE è l'aliquota in percento.
CREATE TABLE IVA (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  VALORE @MONEY
);
CREATE INDEX IX_IVA_CODICE ON IVA (CODICE);

-- Piano dei conti: CODICE di 2 (mastro), 5 (conto) o 8 (sottoconto) caratteri senza separatori;
-- i livelli superiori si trovano per prefisso del codice.
CREATE TABLE PianoConti (
  RID @ID,
  CODICE @TEXT(8),
  DESCRIZIONE @TEXT(100)
);
CREATE INDEX IX_PianoConti_CODICE ON PianoConti (CODICE);

-- Causali contabili: i conti dare e avere proposti in prima nota (Null quando non usati).
CREATE TABLE Causali (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  GENERASCADENZE @FLAG DEFAULT 0,
  FK_CONTODARE1 @REF(PianoConti),
  FK_CONTODARE2 @REF(PianoConti),
  FK_CONTOAVERE1 @REF(PianoConti),
  FK_CONTOAVERE2 @REF(PianoConti)
);
CREATE INDEX IX_Causali_CODICE ON Causali (CODICE);

-- Categorie delle gare, ciascuna sotto una categoria di base.
CREATE TABLE CategorieGare (
  RID @ID,
  Codice @TEXT(10),
  Descrizione @TEXT(50),
  FK_CategoriaPrincipale @REF(CategoriePrincipaliGare) NOT NULL,
  Informazioni @TEXT
);
CREATE INDEX IX_CategorieGare_Codice ON CategorieGare (Codice);
CREATE INDEX IX_CategorieGare_FK_CategoriaPrincipale ON CategorieGare (FK_CategoriaPrincipale);

-- Comuni: indirizzi completati con CAP e provincia dall'inizio del nome.
CREATE TABLE Comuni (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  CAP @TEXT(5),
  PROVINCIA @TEXT(2)
);
CREATE INDEX IX_Comuni_CODICE ON Comuni (CODICE);
CREATE INDEX IX_Comuni_DESCRIZIONE ON Comuni (DESCRIZIONE);

-- Tipi di documento (NCONTATORE: il numeratore con nome, in NUMERATORI, dei loro numeri annuali).
-- TIPOFORM 0 documento esteso, 1 compatto (fattura). FK_CAUSALE vale -1 senza
-- causale e 0 per un codice non trovato, quindi non è un riferimento vincolato.
-- GARELAVDAAPRIRE elenca gli stati di aggiudicazione ammessi, ciascuno seguito da ",".
CREATE TABLE TipoDocumenti (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  FK_CAUSALE @INT,
  FK_REPORT @REF(FunzionalitaReport),
  NCONTATORE @REF(Numeratori),
  GARELAVDAAPRIRE @TEXT(20),
  TIPOFORM @INT DEFAULT 0
);
CREATE INDEX IX_TipoDocumenti_CODICE ON TipoDocumenti (CODICE);
CREATE INDEX IX_TipoDocumenti_DESCRIZIONE ON TipoDocumenti (DESCRIZIONE);
CREATE INDEX IX_TipoDocumenti_NCONTATORE ON TipoDocumenti (NCONTATORE);

-- Unità di misura, con il modo in cui ciascun formato di listino le scrive.
CREATE TABLE UnitaMisura (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  CodiceACCA @TEXT(10),
  CodiceMETEL @TEXT(10),
  CodiceTESTO @TEXT(10)
);
CREATE INDEX IX_UnitaMisura_CODICE ON UnitaMisura (CODICE);
CREATE INDEX IX_UnitaMisura_CodiceACCA ON UnitaMisura (CodiceACCA);
CREATE INDEX IX_UnitaMisura_CodiceMETEL ON UnitaMisura (CodiceMETEL);
CREATE INDEX IX_UnitaMisura_CodiceTESTO ON UnitaMisura (CodiceTESTO);

-- Articoli di magazzino.
CREATE TABLE Articoli (
  RID @ID,
  CODICE @TEXT(20),
  DESCRIZIONE @TEXT,
  FK_UnitaMisura @REF(UnitaMisura),
  FK_Marca @REF(Marche)
);
CREATE INDEX IX_Articoli_CODICE ON Articoli (CODICE);
CREATE INDEX IX_Articoli_DESCRIZIONE ON Articoli (DESCRIZIONE);
CREATE INDEX IX_Articoli_FK_Marca ON Articoli (FK_Marca);

-- Descrizione breve degli articoli per la stampa dell'elenco articoli.
CREATE VIEW ArticoliRidotto AS SELECT RID, CODICE, SUBSTR(DESCRIZIONE, 1, 50) AS DescrizioneCorta, FK_Marca, FK_UnitaMisura FROM Articoli;
-- Su PostgreSQL SUBSTR di un citext dà un text: la vista è rifatta con il cast, così la
-- descrizione breve si confronta ancora senza badare alle maiuscole.
-- @postgres
DROP VIEW ArticoliRidotto;
CREATE VIEW ArticoliRidotto AS SELECT RID, CODICE, CAST(SUBSTR(DESCRIZIONE, 1, 50) AS CITEXT) AS DescrizioneCorta, FK_Marca, FK_UnitaMisura FROM Articoli;
-- @end

-- Modalità di pagamento. SPESEINCASSO, SCONTOPAG e ACCONTO (in percento) sono importi;
-- RIMESSADIRETTA, BANCAAPPOGGIO e FINEMESE valgono 1/0.
CREATE TABLE Pagamenti (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  SPESEINCASSO @MONEY DEFAULT 0,
  SCONTOPAG @MONEY DEFAULT 0,
  ACCONTO @MONEY DEFAULT 0,
  RIMESSADIRETTA @FLAG DEFAULT 0,
  BANCAAPPOGGIO @FLAG DEFAULT 0,
  FINEMESE @FLAG DEFAULT 0,
  NRATE @INT,
  NOTE @TEXT
);
CREATE INDEX IX_Pagamenti_CODICE ON Pagamenti (CODICE);

-- Rate di una modalità di pagamento, riscritte tutte a ogni salvataggio e lette in ordine di RID.
CREATE TABLE DettagliPagamenti (
  RID @ID,
  FK_PAGAMENTO @REF(Pagamenti) NOT NULL,
  NGIORNI @INT,
  PERCENTUALE @MONEY
);
CREATE INDEX IX_DettagliPagamenti_FK_PAGAMENTO ON DettagliPagamenti (FK_PAGAMENTO, RID);

-- Coordinate bancarie dei contatti della categoria banche; PERSONALE 1 per un conto della ditta,
-- 0 per la banca di terzi.
CREATE TABLE Banche (
  RID @ID,
  FK_CONTATTO @REF(Contatti),
  AGENZIA @TEXT(255),
  IBAN @TEXT(255),
  ABI @TEXT(5),
  CAB @TEXT(5),
  CIN @TEXT(5),
  CC @TEXT(20),
  PERSONALE @FLAG DEFAULT 0
);
CREATE INDEX IX_Banche_FK_CONTATTO ON Banche (FK_CONTATTO);

-- Province, ciascuna nella sua regione.
CREATE TABLE Province (
  RID @ID,
  CODICE @TEXT(20),
  DESCRIZIONE @TEXT(50),
  FK_REGIONE @REF(Regioni)
);
CREATE INDEX IX_Province_CODICE ON Province (CODICE);
CREATE INDEX IX_Province_FK_REGIONE ON Province (FK_REGIONE);
