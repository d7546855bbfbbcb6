-- Registro dei report: i file di report (relativi alla cartella dei report) di ogni funzione di
-- stampa. RID dà l'ordine delle voci dentro una funzione; i tipi di documento puntano a una riga
-- della funzione 3 (TipoDocumenti.FK_REPORT).
-- Funzioni: 2 gara, 3 tipi di documento e fatture, 4 certificato di conformità impianti elettrici,
-- 5 estratto conto, 6 lavoro privato, 7 programma lavori del lavoro privato, 8 certificato porte
-- tagliafuoco, 9 partitario, 10 programma lavori della gara.
CREATE TABLE FunzionalitaReport (
  RID @ID,
  Funzionalita @INT NOT NULL,
  Report @TEXT(255) NOT NULL
);
CREATE INDEX IX_FunzionalitaReport_Funzionalita ON FunzionalitaReport (Funzionalita, RID);

-- Dati aggiuntivi della stampa in corso, una riga per utente, riscritta a ogni stampa con codice a
-- barre: i report la leggono per UtenteID. RID è l'ID del record stampato (-1 senza un record
-- singolo), quindi non è una chiave.
CREATE TABLE ReportAddInformation (
  RID @INT,
  UtenteID @INT NOT NULL,
  sRID @TEXT,
  Codice @TEXT,
  Info @TEXT,
  BarCode @BLOB,
  UNIQUE (UtenteID)
);

-- Report predefiniti di ogni funzione; l'installazione ne aggiunge altri.
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (1, 2, 'Gara.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (2, 3, 'Documento.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (3, 3, 'Fattura.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (4, 4, 'CertificatoConformita.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (5, 5, 'EstrattoConto.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (6, 6, 'LavoroPrivato.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (7, 7, 'ProgrammaLavoriPrivati.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (8, 8, 'PortaTagliaFuoco.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (9, 9, 'Partitario.rpt');
SEED INTO FunzionalitaReport (RID, Funzionalita, Report) VALUES (10, 10, 'ProgrammaLavoriGara.rpt');
