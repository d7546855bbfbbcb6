-- Registro di protocollo della corrispondenza in arrivo e in uscita e suoi allegati.

-- Una riga per protocollo. Numero: progressivo per anno e direzione (contatori annuali 1 e 2),
-- non univoco: la modifica di un protocollo riscrive il numero digitato senza controllo.
-- Anno: anno del protocollo, fissato alla creazione. Tipo: 1 in arrivo, 2 in uscita.
-- Mittente per la posta in arrivo; Destinatario1 (a), Destinatario2 (c.c.), Destinatario3 (c.c.n.)
-- per la posta in uscita. FK_Utente: ultimo utente che ha salvato.
-- Riferimenti a lavori: FK_Gara oppure FK_LavoroPrivato (al piu' uno dei due), e la seconda coppia.
CREATE TABLE Protocollo (
  RID @ID,
  Numero @INT,
  Anno @INT,
  Tipo @INT,
  DataOra @DATETIME,
  Oggetto @TEXT(254),
  Mittente @TEXT(100),
  IndirizzoMittente @TEXT(100),
  CAPMittente @TEXT(100),
  CittaMittente @TEXT(100),
  ProvinciaMittente @TEXT(100),
  FK_NazioneMittente @REF(Nazioni),
  Destinatario1 @TEXT(100),
  IndirizzoDestinatario1 @TEXT(100),
  CAPDestinatario1 @TEXT(100),
  CittaDestinatario1 @TEXT(100),
  ProvinciaDestinatario1 @TEXT(100),
  FK_NazioneDestinatario1 @REF(Nazioni),
  EmailDestinatario1 @TEXT(100),
  Destinatario2 @TEXT(100),
  IndirizzoDestinatario2 @TEXT(100),
  CAPDestinatario2 @TEXT(100),
  CittaDestinatario2 @TEXT(100),
  ProvinciaDestinatario2 @TEXT(100),
  FK_NazioneDestinatario2 @REF(Nazioni),
  Destinatario3 @TEXT(100),
  IndirizzoDestinatario3 @TEXT(100),
  CAPDestinatario3 @TEXT(100),
  CittaDestinatario3 @TEXT(100),
  ProvinciaDestinatario3 @TEXT(100),
  FK_NazioneDestinatario3 @REF(Nazioni),
  ProtRicevuto @TEXT(50),
  DataRicevuto @DATETIME,
  FK_Utente @REF(Utente),
  DataModifica @DATETIME,
  Annotazioni @TEXT,
  FK_Gara @REF(Gare),
  FK_LavoroPrivato @REF(LavoriPrivati),
  FK_Gara2 @REF(Gare),
  FK_LavoroPrivato2 @REF(LavoriPrivati)
);
CREATE INDEX IX_Protocollo_Anno_Tipo_Numero ON Protocollo (Anno, Tipo, Numero);
CREATE INDEX IX_Protocollo_DataOra ON Protocollo (DataOra);
CREATE INDEX IX_Protocollo_Mittente ON Protocollo (Mittente);
CREATE INDEX IX_Protocollo_Destinatario1 ON Protocollo (Destinatario1);
CREATE INDEX IX_Protocollo_FK_Gara ON Protocollo (FK_Gara);
CREATE INDEX IX_Protocollo_FK_Gara2 ON Protocollo (FK_Gara2);
CREATE INDEX IX_Protocollo_FK_LavoroPrivato ON Protocollo (FK_LavoroPrivato);
CREATE INDEX IX_Protocollo_FK_LavoroPrivato2 ON Protocollo (FK_LavoroPrivato2);
CREATE INDEX IX_Protocollo_FK_Utente ON Protocollo (FK_Utente);

-- File allegati a un protocollo, in un'unica cartella senza sottocartelle.
-- NomeFile: "<RID protocollo>_<nome>", senza cartella.
CREATE TABLE ProtocolloDocumenti (
  RID @ID,
  FK_Protocollo @REF(Protocollo),
  NomeFile @TEXT
);
CREATE INDEX IX_ProtocolloDocumenti_FK_Protocollo ON ProtocolloDocumenti (FK_Protocollo);
