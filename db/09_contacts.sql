-- Rubrica: ogni persona, ditta, ente, banca o fornitore della suite.
-- Numero è il progressivo dato dal numeratore risorse di tipo 1.
-- PersonaFisica e Privato valgono -1/0; un contatto privato lo vede solo il suo proprietario
-- FK_Utente (l'utente che lo ha creato, scritto una volta sola all'inserimento).
-- FK_Contatto è la società a cui appartiene il contatto, FK_Banca il contatto che è la sua banca.
CREATE TABLE Contatti (
  RID @ID,
  Numero @INT,
  PersonaFisica @FLAG NOT NULL DEFAULT 0,
  FK_Titolo @REF(Titoli),
  Denominazione @TEXT(255),
  FK_Categoria @REF(CategorieContatti),
  Posizione @TEXT(50),
  FK_Contatto @REF(Contatti),
  Indirizzo @TEXT(255),
  CAP @TEXT(10),
  Citta @TEXT(50),
  Provincia @TEXT(5),
  FK_Nazione @REF(Nazioni),
  IndirizzoCasa @TEXT(255),
  CAPCasa @TEXT(10),
  CittaCasa @TEXT(50),
  ProvinciaCasa @TEXT(5),
  FK_NazioneCasa @REF(Nazioni),
  PartitaIVA @TEXT(20),
  CodiceFiscale @TEXT(20),
  Telefono @TEXT(30),
  Telefono2 @TEXT(30),
  Fax @TEXT(30),
  Fax2 @TEXT(30),
  TelAbitazione @TEXT(30),
  Cellulare @TEXT(30),
  Cellulare2 @TEXT(30),
  Cellulare3 @TEXT(30),
  Email @TEXT(100),
  Email2 @TEXT(100),
  SitoWeb @TEXT(100),
  Privato @FLAG NOT NULL DEFAULT 0,
  Annotazioni @TEXT,
  LegaleRappresentante @TEXT(100),
  SedeCCIAA @TEXT(50),
  ResponsabileLavori @TEXT(100),
  ResponsabileSicurezza @TEXT(100),
  MatrInps1 @TEXT(30),
  MatrInps2 @TEXT(30),
  PosCE1 @TEXT(30),
  PosCE2 @TEXT(30),
  PosCE3 @TEXT(30),
  PosCE4 @TEXT(30),
  NumeroCCIAA @TEXT(30),
  FK_Banca @REF(Contatti),
  FK_Pagamento @REF(Pagamenti),
  FK_Utente @REF(Utente)
);
CREATE INDEX IX_Contatti_Numero ON Contatti (Numero);
CREATE INDEX IX_Contatti_Denominazione ON Contatti (Denominazione);
CREATE INDEX IX_Contatti_FK_Categoria ON Contatti (FK_Categoria);
CREATE INDEX IX_Contatti_FK_Contatto ON Contatti (FK_Contatto);
CREATE INDEX IX_Contatti_FK_Banca ON Contatti (FK_Banca);
CREATE INDEX IX_Contatti_FK_Pagamento ON Contatti (FK_Pagamento);
CREATE INDEX IX_Contatti_FK_Utente ON Contatti (FK_Utente, Privato);

-- I contatti che possono essere la società di un contatto: tutti (il campo società accetta il
-- numero di qualunque contatto); la finestra dei contatti ne legge numero e denominazione.
CREATE VIEW v_Societa AS SELECT RID, Numero, Denominazione, FK_Categoria, Privato, FK_Utente FROM Contatti;

-- Allegati dei contatti: una riga per file o cartella. NomeFile è il percorso memorizzato
-- (cartella contenitore, "\", nome), Percorso la cartella che lo contiene; Cartella 1 per una
-- cartella, 0 per un file.
CREATE TABLE AllegatiContatti (
  RID @ID,
  FK_Contatto @REF(Contatti) NOT NULL,
  Descrizione @TEXT(255),
  NomeFile @TEXT(255),
  Percorso @TEXT(255),
  Cartella @FLAG DEFAULT 0
);
CREATE INDEX IX_AllegatiContatti_Contatto_Percorso ON AllegatiContatti (FK_Contatto, Percorso);
CREATE INDEX IX_AllegatiContatti_Percorso ON AllegatiContatti (Percorso);
CREATE INDEX IX_AllegatiContatti_NomeFile ON AllegatiContatti (NomeFile);
