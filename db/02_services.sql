-- Diagnostic tables written by the black box.
-- FK_Utente holds the logged-in user's RID, or 0 before the login: no foreign key.

-- Errors reported by the components and windows, one row per error block.
CREATE TABLE Errori (
  RID @ID,
  Modulo @TEXT(255),
  Routine @TEXT(255),
  Errore @INT,
  Descrizione @TEXT,
  Data @DATETIME,
  Sorgente @TEXT(255),
  Avanzate @TEXT,
  LastSQL @TEXT,
  FK_Utente @INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_Errori_Data ON Errori (Data);
CREATE INDEX IX_Errori_FK_Utente ON Errori (FK_Utente);

-- Statements run through executeSQL while the command log is on.
-- SqlCommand keeps the first 2000 characters of the statement.
CREATE TABLE SqlCommands (
  RID @ID,
  Sorgente @TEXT(255),
  SqlCommand @TEXT(2000),
  Data @DATETIME,
  FK_Utente @INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SqlCommands_Data ON SqlCommands (Data);
CREATE INDEX IX_SqlCommands_FK_Utente ON SqlCommands (FK_Utente);
