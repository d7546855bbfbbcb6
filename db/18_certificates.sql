-- Conformity certificates of electrical installations, with their component
-- rows and attachments, and the fire-door certificates.

-- One row per electrical conformity certificate. Numero: resource numbering
-- type 9 on insert, or a typed free number; an update may repeat a number, so
-- it is not unique. Every flag column holds 1 or 0. FK_Anagrafe: the client.
CREATE TABLE CertificatoConformita (
  RID @ID,
  Numero @INT,
  Data @DATETIME,
  FK_Anagrafe @REF(Contatti),
  TipoImpianto @TEXT,
  NuovoImpianto @FLAG DEFAULT 0,
  TrasformazioneImpianto @FLAG DEFAULT 0,
  AmpliamentoImpianto @FLAG DEFAULT 0,
  ManutenzioneImpianto @FLAG DEFAULT 0,
  AltroImpianto @FLAG DEFAULT 0,
  AltroImpiantoSpec @TEXT,
  EdificioIndustriale @FLAG DEFAULT 0,
  EdificioCivile @FLAG DEFAULT 0,
  EdificioCommercio @FLAG DEFAULT 0,
  EdificioAltro @FLAG DEFAULT 0,
  EdificioAltroSpec @TEXT,
  Sito @TEXT,
  Proprietario @TEXT,
  Responsabile @TEXT,
  DichiarazioneRispettato @FLAG DEFAULT 0,
  DichiarazioneSeguito @FLAG DEFAULT 0,
  DichiarazioneSeguitoSpec @TEXT,
  DichiarazioneInstallato @FLAG DEFAULT 0,
  DichiarazioneControllato @FLAG DEFAULT 0,
  AllegatoProgetto @FLAG DEFAULT 0,
  AllegatoRelazione @FLAG DEFAULT 0,
  AllegatoSchema @FLAG DEFAULT 0,
  AllegatoRiferimento @FLAG DEFAULT 0,
  AllegatoCopia @FLAG DEFAULT 0,
  AllegatoFacoltativo @FLAG DEFAULT 0,
  AllegatiFacoltativi @TEXT,
  Annotazioni @TEXT
);
CREATE INDEX IX_CertificatoConformita_Numero ON CertificatoConformita (Numero);
CREATE INDEX IX_CertificatoConformita_Data ON CertificatoConformita (Data);
CREATE INDEX IX_CertificatoConformita_FK_Anagrafe ON CertificatoConformita (FK_Anagrafe);

-- Component rows of a certificate, rewritten with it (new RIDs at every save).
-- Pos: 1 to n in list order. Regola flags 1/0. A row's brand is required.
CREATE TABLE CertificatoConformitaDettagli (
  RID @ID,
  FK_CertificatoConformita @REF(CertificatoConformita) NOT NULL,
  Pos @INT,
  TipoComponente @TEXT(50),
  FK_Marca @REF(Marche),
  RegolaC @FLAG DEFAULT 0,
  RegolaM @FLAG DEFAULT 0,
  RegolaAR @FLAG DEFAULT 0
);
CREATE INDEX IX_CertificatoConformitaDettagli_FK_Cert ON CertificatoConformitaDettagli (FK_CertificatoConformita);
CREATE INDEX IX_CertificatoConformitaDettagli_FK_Marca ON CertificatoConformitaDettagli (FK_Marca);
CREATE INDEX IX_CertificatoConformitaDettagli_TipoComp ON CertificatoConformitaDettagli (TipoComponente);

-- Files and folders attached to a certificate (only a saved one). NomeFile: full
-- path of the stored file or folder; Percorso: the folder that holds it, by which
-- the list is read. Cartella: 0 file, 1 folder.
CREATE TABLE AllegatiCertificati (
  RID @ID,
  FK_Certificato @REF(CertificatoConformita) NOT NULL,
  Descrizione @TEXT(255),
  NomeFile @TEXT(1000),
  Percorso @TEXT(1000),
  Cartella @FLAG DEFAULT 0
);
CREATE INDEX IX_AllegatiCertificati_FK_Percorso ON AllegatiCertificati (FK_Certificato, Percorso);

-- Fire-door certificates. Progressivo: resource numbering type 11. Anno is kept
-- as typed, not derived from Data. FK_Proprietario: the owner (required).
CREATE TABLE PorteTagliaFuoco (
  RID @ID,
  Progressivo @INT,
  Data @DATETIME,
  Anno @INT,
  Descrizione @TEXT(255),
  Edificio @TEXT(255),
  Piano @TEXT(50),
  Indirizzo @TEXT(255),
  CAP @TEXT(10),
  Citta @TEXT(100),
  Prov @TEXT(5),
  FK_Proprietario @REF(Contatti)
);
CREATE INDEX IX_PorteTagliaFuoco_Progressivo ON PorteTagliaFuoco (Progressivo);
CREATE INDEX IX_PorteTagliaFuoco_FK_Proprietario ON PorteTagliaFuoco (FK_Proprietario);
