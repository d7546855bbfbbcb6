-- Vehicle fleet: vehicles with their maintenance plans and attachments, trips
-- with fuel, tolls and repairs, and the executions of time-based interventions.

-- Fuel tanks. The tank register and the fuel loads belong to the fleet
-- summaries, but the trips' fuel lines refer to the tanks, so the table is
-- created here, before them. One tank per code whatever its letter case: the
-- register's code check and the unique index, which also refuses a second code
-- from the code-table editor.
-- VALORE: capacity in litres, Null for a tank made by the code-table editor.
CREATE TABLE Cisterne (
  RID @ID,
  CODICE @TEXT(10),
  DESCRIZIONE @TEXT(50),
  VALORE @INT
);
CREATE INDEX IX_Cisterne_CODICE ON Cisterne (CODICE);
CREATE UNIQUE INDEX UX_Cisterne_CODICE ON Cisterne (UPPER(CODICE));
CREATE INDEX IX_Cisterne_DESCRIZIONE ON Cisterne (DESCRIZIONE);

-- Vehicles. One vehicle per plate is kept by the card's plate check.
-- BOLLINO and DISMESSO 1/0; STATODUSO 0 Buono, 1 Medio, 2 Discreto.
-- KMATTUALI: return km of the latest returned trip, rewritten by every trip save.
-- FOTOVEICOLO: "<RID>_<file>" in the photo folder, empty text for none.
-- CODICE: read and written only by the code-table editor opened on "Veicoli".
CREATE TABLE Veicoli (
  RID @ID,
  TARGA @TEXT(20),
  DESCRIZIONE @TEXT(255),
  TELAIO @TEXT(50),
  BOLLINO @FLAG DEFAULT 0,
  IMPORTOPOLIZZA @MONEY,
  NUMTELEPASS @TEXT(50),
  STATODUSO @INT DEFAULT 0,
  KMATTUALI @INT DEFAULT 0,
  DISMESSO @FLAG DEFAULT 0,
  FK_RIFCANTIERE @REF(Cantieri),
  FOTOVEICOLO @TEXT(255) DEFAULT '',
  CODICE @TEXT(10)
);
CREATE INDEX IX_Veicoli_TARGA ON Veicoli (TARGA);
CREATE INDEX IX_Veicoli_DESCRIZIONE ON Veicoli (DESCRIZIONE);
CREATE INDEX IX_Veicoli_FK_RIFCANTIERE ON Veicoli (FK_RIFCANTIERE);

-- Km maintenance plan: one row per vehicle and ordinary intervention kind,
-- rewritten with the vehicle card. Km: interval in km.
CREATE TABLE VeicoliInterventiOrdinari (
  RID @ID,
  FK_Veicolo @REF(Veicoli) NOT NULL,
  FK_TipoIntervento @REF(InterventiOrdinari),
  Km @INT
);
CREATE INDEX IX_VeicoliInterventiOrdinari_Veicolo_Tipo ON VeicoliInterventiOrdinari (FK_Veicolo, FK_TipoIntervento);
CREATE INDEX IX_VeicoliInterventiOrdinari_Tipo ON VeicoliInterventiOrdinari (FK_TipoIntervento);

-- Periodic maintenance plan: one row per vehicle and time-based kind, rewritten
-- with the vehicle card. Periodo in months (3, 4, 6, 12, 24); only day and month
-- of Data count. ULTIMOINTERVENTO: written by the intervention executions.
CREATE TABLE VeicoliInterventiTemporali (
  RID @ID,
  FK_Veicolo @REF(Veicoli) NOT NULL,
  FK_TipoIntervento @REF(InterventiTemporali),
  Data @DATETIME,
  Periodo @INT,
  ULTIMOINTERVENTO @DATETIME
);
CREATE INDEX IX_VeicoliInterventiTemporali_Veicolo_Tipo ON VeicoliInterventiTemporali (FK_Veicolo, FK_TipoIntervento);
CREATE INDEX IX_VeicoliInterventiTemporali_Tipo ON VeicoliInterventiTemporali (FK_TipoIntervento);

-- Files and folders attached to a vehicle (only a saved one); as the
-- certificates' attachments. Cartella: 0 file, 1 folder.
CREATE TABLE AllegatiVeicoli (
  RID @ID,
  FK_Veicolo @REF(Veicoli) NOT NULL,
  Descrizione @TEXT(255),
  NomeFile @TEXT(1000),
  Percorso @TEXT(1000),
  Cartella @FLAG DEFAULT 0
);
CREATE INDEX IX_AllegatiVeicoli_FK_Percorso ON AllegatiVeicoli (FK_Veicolo, Percorso);

-- Trips. PROGRESSIVO: resource numbering type 12. DATAORARIENTRO is Null while
-- the vehicle is out (the vehicle's open trip).
CREATE TABLE MovimentazioneVeicoli (
  RID @ID,
  PROGRESSIVO @INT,
  FK_AUTOMEZZO @REF(Veicoli),
  FK_AUTISTA @REF(Contatti),
  DATAORAUSCITA @DATETIME,
  DATAORARIENTRO @DATETIME,
  KMUSCITA @INT,
  KMRIENTRO @INT,
  ANNOTAZIONI @TEXT
);
CREATE INDEX IX_MovimentazioneVeicoli_PROGRESSIVO ON MovimentazioneVeicoli (PROGRESSIVO);
CREATE INDEX IX_MovimentazioneVeicoli_FK_AUTOMEZZO ON MovimentazioneVeicoli (FK_AUTOMEZZO);
CREATE INDEX IX_MovimentazioneVeicoli_FK_AUTISTA ON MovimentazioneVeicoli (FK_AUTISTA);
CREATE INDEX IX_MovimentazioneVeicoli_DATAORAUSCITA ON MovimentazioneVeicoli (DATAORAUSCITA);

-- The four kinds of trip lines, all rewritten with their trip (new RIDs at every
-- save). DataMov: the line's date without time. TipoPagamento per table:
-- fuel 0 C/Credito, 1 Contanti, 2 Nessuno; tolls 0 Contanti, 1 C/Credito,
-- 2 Telepass; interventions 0 C/Credito, 1 Contanti.
-- FK_Cisterna: the tank the fuel came from, Null when none.
CREATE TABLE MovimentazioneVeicoliCarburante (
  RID @ID,
  FK_Movimentazione @REF(MovimentazioneVeicoli) NOT NULL,
  DataMov @DATETIME,
  Litri @DOUBLE,
  Importo @MONEY,
  TipoPagamento @INT DEFAULT 0,
  FK_Cisterna @REF(Cisterne)
);
CREATE INDEX IX_MovVeicoliCarburante_FK_Movimentazione ON MovimentazioneVeicoliCarburante (FK_Movimentazione);
CREATE INDEX IX_MovVeicoliCarburante_FK_Cisterna ON MovimentazioneVeicoliCarburante (FK_Cisterna);
CREATE INDEX IX_MovVeicoliCarburante_DataMov ON MovimentazioneVeicoliCarburante (DataMov);

CREATE TABLE MovimentazioneVeicoliPedaggi (
  RID @ID,
  FK_Movimentazione @REF(MovimentazioneVeicoli) NOT NULL,
  DataMov @DATETIME,
  Ingresso @TEXT(100),
  Uscita @TEXT(100),
  Importo @MONEY,
  TipoPagamento @INT DEFAULT 0
);
CREATE INDEX IX_MovVeicoliPedaggi_FK_Movimentazione ON MovimentazioneVeicoliPedaggi (FK_Movimentazione);

-- FK_Intervento: the ordinary intervention kind (required on every line).
-- FK_Contatto: the reference contact, Null when none.
CREATE TABLE MovimentazioneVeicoliInterventiOrd (
  RID @ID,
  FK_Movimentazione @REF(MovimentazioneVeicoli) NOT NULL,
  DataMov @DATETIME,
  FK_Intervento @REF(InterventiOrdinari),
  Importo @MONEY,
  TipoPagamento @INT DEFAULT 0,
  FK_Contatto @REF(Contatti)
);
CREATE INDEX IX_MovVeicoliIntOrd_FK_Movimentazione ON MovimentazioneVeicoliInterventiOrd (FK_Movimentazione);
CREATE INDEX IX_MovVeicoliIntOrd_FK_Intervento ON MovimentazioneVeicoliInterventiOrd (FK_Intervento);
CREATE INDEX IX_MovVeicoliIntOrd_FK_Contatto ON MovimentazioneVeicoliInterventiOrd (FK_Contatto);
CREATE INDEX IX_MovVeicoliIntOrd_DataMov ON MovimentazioneVeicoliInterventiOrd (DataMov);

-- Intervento: free description, searched with LIKE by the fleet summaries.
CREATE TABLE MovimentazioneVeicoliInterventiStr (
  RID @ID,
  FK_Movimentazione @REF(MovimentazioneVeicoli) NOT NULL,
  DataMov @DATETIME,
  Intervento @TEXT(255),
  Importo @MONEY,
  TipoPagamento @INT DEFAULT 0,
  FK_Contatto @REF(Contatti)
);
CREATE INDEX IX_MovVeicoliIntStr_FK_Movimentazione ON MovimentazioneVeicoliInterventiStr (FK_Movimentazione);
CREATE INDEX IX_MovVeicoliIntStr_FK_Contatto ON MovimentazioneVeicoliInterventiStr (FK_Contatto);
CREATE INDEX IX_MovVeicoliIntStr_DataMov ON MovimentazioneVeicoliInterventiStr (DataMov);

-- Executions of time-based interventions. PROGRESSIVO: resource numbering
-- type 13.
CREATE TABLE GestioneInterventiTemp (
  RID @ID,
  PROGRESSIVO @INT,
  FK_VEICOLO @REF(Veicoli),
  DATAINTERVENTO @DATETIME
);
CREATE INDEX IX_GestioneInterventiTemp_PROGRESSIVO ON GestioneInterventiTemp (PROGRESSIVO);
CREATE INDEX IX_GestioneInterventiTemp_FK_VEICOLO ON GestioneInterventiTemp (FK_VEICOLO);
CREATE INDEX IX_GestioneInterventiTemp_DATAINTERVENTO ON GestioneInterventiTemp (DATAINTERVENTO);

-- Lines of an execution, rewritten with it. ScadenzaEffettiva: the day the
-- intervention was done, Null when not given.
CREATE TABLE GestioneIntTempDettagli (
  RID @ID,
  FK_Intervento @REF(InterventiTemporali),
  FK_RidIntervento @REF(GestioneInterventiTemp) NOT NULL,
  Importo @MONEY,
  ScadenzaEffettiva @DATETIME
);
CREATE INDEX IX_GestioneIntTempDettagli_FK_RidIntervento ON GestioneIntTempDettagli (FK_RidIntervento);
CREATE INDEX IX_GestioneIntTempDettagli_FK_Intervento ON GestioneIntTempDettagli (FK_Intervento);
