-- Agenda and calls: appointments, their period categories, personal to-dos, the
-- daily print scratch and the phone-call register.

-- Period categories of an appointment. The appointment editor shows the picture
-- number RID of its image list, so the rows 1 to 4 must exist; Predefinito marks
-- the period proposed for a new appointment.
CREATE TABLE Periodi (
  RID @KEY,
  Descrizione @TEXT(50),
  Predefinito @FLAG NOT NULL DEFAULT 0
);

-- One row per appointment, in the agenda of FK_Utente, created by FK_Creator.
-- Flags as written: Notifica, Tutti and Private 1/0, Letto -1 (or 1 once the
-- dashboard announced it) / 0, Hide 1/0. Minuti: reminder lead before the start.
-- FK_Periodo is -1 when no period was chosen: no foreign key.
-- OutlookGUID: the linked item of the mail client's calendar, empty when none.
-- HideString: "|<user RID>|" marks appended by the dashboard for the users who
-- dismissed the new appointment; starts empty so that appending works.
CREATE TABLE Diario (
  RID @ID,
  Oggetto @TEXT(255),
  Luogo @TEXT(255),
  DataInizio @DATETIME,
  DataFine @DATETIME,
  Testo @TEXT,
  Notifica @FLAG DEFAULT 0,
  Minuti @INT DEFAULT 0,
  FK_Periodo @INT,
  Hide @FLAG DEFAULT 0,
  FK_Creator @REF(Utente),
  Tutti @FLAG DEFAULT 0,
  Private @FLAG DEFAULT 0,
  Letto @FLAG DEFAULT 0,
  FK_Utente @REF(Utente),
  OutlookGUID @TEXT(255) DEFAULT '',
  HideString @TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_Diario_FK_Utente_DataInizio ON Diario (FK_Utente, DataInizio);
CREATE INDEX IX_Diario_DataInizio ON Diario (DataInizio);
CREATE INDEX IX_Diario_FK_Creator ON Diario (FK_Creator);
CREATE INDEX IX_Diario_FK_Periodo ON Diario (FK_Periodo);

-- Personal activities of a user. DataFine set means done (also set by the
-- agenda and by the dashboard when the user dismisses the item).
CREATE TABLE AttivitaPersonali (
  RID @ID,
  Oggetto @TEXT(255),
  Descrizione @TEXT,
  DataScadenza @DATETIME,
  DataFine @DATETIME,
  FK_Utente @REF(Utente)
);
CREATE INDEX IX_AttivitaPersonali_FK_Utente ON AttivitaPersonali (FK_Utente);
CREATE INDEX IX_AttivitaPersonali_DataScadenza ON AttivitaPersonali (DataScadenza);

-- Print scratch of the daily agenda print: one row per slot, the rows of one
-- computer (NOMECOMPUTER) replaced by each print from it. No key. FK_DIARIO and
-- FK_PERIODO are 0 for a free slot: no foreign key.
CREATE TABLE DiarioReport (
  ORA @TEXT(10),
  FK_DIARIO @INT,
  FK_PERIODO @INT,
  DATA @DATETIME,
  OGGETTO @TEXT(255),
  PROPRIETARIO @TEXT(255),
  NOMECOMPUTER @TEXT(255)
);
CREATE INDEX IX_DiarioReport_NOMECOMPUTER ON DiarioReport (NOMECOMPUTER);

-- Phone calls. Progressivo: resource numbering type 8. Tipo: 1 incoming,
-- 2 outgoing. FK_Utente: the operator, or Null.
CREATE TABLE Chiamate (
  RID @ID,
  Progressivo @INT,
  Data @DATETIME,
  FK_Contatto @REF(Contatti),
  FK_Utente @REF(Utente),
  Oggetto @TEXT(255),
  Tipo @INT
);
CREATE INDEX IX_Chiamate_Progressivo ON Chiamate (Progressivo);
CREATE INDEX IX_Chiamate_Data ON Chiamate (Data);
CREATE INDEX IX_Chiamate_FK_Contatto ON Chiamate (FK_Contatto);
CREATE INDEX IX_Chiamate_FK_Utente ON Chiamate (FK_Utente);

-- Appointments for the weekly and free-period prints, selected by DataInizio and
-- FK_Utente, with the period's and the owner's descriptions.
CREATE VIEW v_DiarioSettimanale AS
SELECT d.RID, d.Oggetto, d.Luogo, d.DataInizio, d.DataFine, d.Testo, d.Private,
       d.Tutti, d.FK_Creator, d.FK_Periodo, p.Descrizione AS DescPeriodo,
       d.FK_Utente, u.Descrizione AS Proprietario
FROM (Diario d LEFT JOIN Periodi p ON d.FK_Periodo = p.RID)
     LEFT JOIN Utente u ON d.FK_Utente = u.RID;

SEED INTO Periodi (RID, Descrizione, Predefinito) VALUES (1, 'Disponibile', -1);
SEED INTO Periodi (RID, Descrizione, Predefinito) VALUES (2, 'Provvisorio', 0);
SEED INTO Periodi (RID, Descrizione, Predefinito) VALUES (3, 'Occupato', 0);
SEED INTO Periodi (RID, Descrizione, Predefinito) VALUES (4, 'Fuori sede', 0);
