-- Installation-wide configuration of the main program.

-- Configured server folders, one row per folder, keyed by fixed RIDs:
-- 1 contacts' attachments, 2 report files, 4 tenders' attachments,
-- 6 protocol documents, 7 certificates' attachments, 8 vehicles'
-- attachments, 9 private works' attachments, 10 word-processor models,
-- 11 documents' attachments. The options window only updates these rows.
CREATE TABLE Cartelle (
  RID @KEY,
  Path @TEXT(255) NOT NULL DEFAULT ''
);

-- Global options, name and value as text.
CREATE TABLE OpzioniGlobali (
  Nome @TEXT(50) NOT NULL,
  Valore @TEXT(255),
  PRIMARY KEY (Nome)
);

-- Projects and their activities, read by the tree catalog's project nodes.
-- Interno holds 1 for an internal project, 0 for an external one; Chiuso is
-- the closing date, Null while the project is open.
CREATE TABLE Progetti (
  RID @ID,
  Descrizione @TEXT(255),
  Interno @FLAG NOT NULL DEFAULT 0,
  Chiuso @DATETIME
);

CREATE TABLE AttivitaProgetti (
  RID @ID,
  Descrizione @TEXT(255),
  FK_Progetto @REF(Progetti)
);
CREATE INDEX IX_AttivitaProgetti_FK_Progetto ON AttivitaProgetti (FK_Progetto);

-- Default folders, relative to the program folder; the options window
-- changes them.
SEED INTO Cartelle (RID, Path) VALUES (1, 'Data/Allegati/Contatti');
SEED INTO Cartelle (RID, Path) VALUES (2, 'reports');
SEED INTO Cartelle (RID, Path) VALUES (4, 'Data/Allegati/Gare');
SEED INTO Cartelle (RID, Path) VALUES (6, 'Data/Protocollo');
SEED INTO Cartelle (RID, Path) VALUES (7, 'Data/Allegati/Certificati');
SEED INTO Cartelle (RID, Path) VALUES (8, 'Data/Allegati/Veicoli');
SEED INTO Cartelle (RID, Path) VALUES (9, 'Data/Allegati/Lavori');
SEED INTO Cartelle (RID, Path) VALUES (10, 'models');
SEED INTO Cartelle (RID, Path) VALUES (11, 'Data/Allegati/Documenti');

-- Global options with their start-up defaults: no bank category, free-row
-- article or causals chosen; agenda level "Confidenziale"; deadlines shown
-- 24, 24 and 240 hours ahead.
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('GrpBanca', '0');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('RigaLibera', '0');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('CausaleFattura', '0');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('CausaleNotaC', '0');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('LivDisAge', '0');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('ScadPresGare', '24');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('ScadSopra', '24');
SEED INTO OpzioniGlobali (Nome, Valore) VALUES ('ScadInterv', '240');
