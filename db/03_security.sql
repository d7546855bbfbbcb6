-- Users, groups and rights per window, and the log-in/log-out log.

-- User groups; Amministratore is -1 for an administrator group, 0 otherwise.
CREATE TABLE GruppoUtenti (
  RID @ID,
  Nome @TEXT(50) NOT NULL,
  Descrizione @TEXT(255),
  Amministratore @FLAG NOT NULL DEFAULT 0
);

-- Users. Pswd holds the salted password hash, never the password itself.
-- UserName compares without regard to case, so the unique key refuses
-- "rossi" beside "Rossi".
CREATE TABLE Utente (
  RID @ID,
  UserName @TEXT(50) NOT NULL,
  Pswd @TEXT(255),
  Descrizione @TEXT(255),
  FK_GruppoUtenti @REF(GruppoUtenti) NOT NULL,
  UNIQUE (UserName)
);
CREATE INDEX IX_Utente_FK_GruppoUtenti ON Utente (FK_GruppoUtenti);

-- Securable windows: RifForm is the window's type name the windows ask by
-- (for the code-table editor "frmSimpleForm(<key>)"), Nome the description.
CREATE TABLE ElencoTabelle (
  RID @ID,
  RifForm @TEXT(100) NOT NULL,
  Nome @TEXT(255),
  UNIQUE (RifForm)
);

-- Rights of one group on one window: -1 granted, 0 refused.
CREATE TABLE GruppoPermessi (
  RID @ID,
  FK_GruppoUtenti @REF(GruppoUtenti) NOT NULL,
  FK_Tabelle @REF(ElencoTabelle) NOT NULL,
  Visualizza @FLAG NOT NULL DEFAULT 0,
  Scrivi @FLAG NOT NULL DEFAULT 0,
  Elimina @FLAG NOT NULL DEFAULT 0,
  Stampa @FLAG NOT NULL DEFAULT 0,
  UNIQUE (FK_GruppoUtenti, FK_Tabelle)
);
CREATE INDEX IX_GruppoPermessi_FK_Tabelle ON GruppoPermessi (FK_Tabelle);

-- Log-in (InOut 1) and log-out (InOut 0) events. FK_Utente is the user's RID,
-- 0 for a log-out before any login, Null when the typed name matched no user
-- (that name is then in Info): no foreign key.
CREATE TABLE LogInOut (
  RID @ID,
  FK_Utente @INT,
  Info @TEXT(255),
  InOut @INT NOT NULL DEFAULT 0,
  Data @DATETIME
);
CREATE INDEX IX_LogInOut_Data ON LogInOut (Data);
CREATE INDEX IX_LogInOut_FK_Utente ON LogInOut (FK_Utente);

-- The administrator group of a new database. Its first user is made at
-- set-up, with a password from configuration.
SEED INTO GruppoUtenti (RID, Nome, Descrizione, Amministratore) VALUES (1, 'Amministratori', 'Amministratori del sistema', -1);

-- Every window that checks the user's rights.
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (1, 'frmGruppi', 'Gestione gruppi di utenti');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (2, 'frmContatti', 'Contatti');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (3, 'frmGare', 'Lavori Pubblici (Gare)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (4, 'frmLavoriPrivati', 'Lavori Privati');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (5, 'frmListaDocumentazione', 'Lista Documenti per la partecipazione');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (6, 'frmListaDocumentazioneAfter', 'Lista Documenti per la realizzazione');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (7, 'frmPolizzeFidejussorie', 'Polizze Fidejussorie');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (8, 'frmProtocollo', 'Protocollo');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (9, 'frmProtocolloContabile', 'Protocollo Contabile');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (10, 'frmPrimaNota', 'Prima Nota');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (11, 'frmFatture', 'Fatture');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (12, 'frmEstrattoConto', 'Estratto Conto');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (13, 'frmPianoConti', 'Piano dei Conti');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (14, 'frmPagamenti', 'Pagamenti');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (15, 'frmBanche', 'Banche');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (16, 'frmIVA', 'IVA');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (17, 'frmCausali', 'Causali Contabili');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (18, 'frmCategorieGare', 'Categorie Gare');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (19, 'frmComuni', 'Comuni');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (20, 'frmProvince', 'Province');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (21, 'frmNumeratori', 'Numeratori (Contabilità)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (22, 'frmTipoDocumento', 'Tipi di Documento');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (23, 'frmUM', 'Unità di misura');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (24, 'frmArticoli', 'Articoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (25, 'frmStampaArticoli', 'Stampa Articoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (26, 'frmAgenda', 'Agenda');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (27, 'frmChiamata', 'Chiamate');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (28, 'frmRegistroChiamate', 'Registro Chiamate');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (29, 'frmCertificatoConformita', 'Certificati di Conformità Impianti Elettrici');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (30, 'frmPorteTagliaFuoco', 'Certificati Porte Taglia-Fuoco');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (31, 'frmVeicoli', 'Veicoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (32, 'frmMovimentazioneVeicoli', 'Movimentazione Veicoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (33, 'frmInterventiTemporali', 'Interventi Temporali (esecuzioni)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (34, 'frmRiepilogoVeicoli', 'Riepilogo Veicoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (35, 'frmDettagliRiepilogoVeicoli', 'Dettagli Riepilogo Veicoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (36, 'frmCisterne', 'Cisterne');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (37, 'frmGestioneCisterne', 'Gestione Carburante');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (38, 'frmSimpleForm(CategorieBaseGare)', 'Tabella Categorie di Base');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (39, 'frmSimpleForm(CriteriAggiudicazione)', 'Tabella Criteri di Aggiudicazione');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (40, 'frmSimpleForm(Regioni)', 'Tabella Regioni');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (41, 'frmSimpleForm(TipoGare)', 'Tabella Tipi di Gare');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (42, 'frmSimpleForm(InterventiOrdinari)', 'Tabella Interventi Ordinari');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (43, 'frmSimpleForm(InterventiTemporali)', 'Tabella Interventi Temporali');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (44, 'frmSimpleForm(Marche)', 'Tabella Marche');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (45, 'frmSimpleForm(CategorieContatti)', 'Tabella Categorie Contatti');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (46, 'frmSimpleForm(Titoli)', 'Tabella Titoli');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (47, 'frmSimpleForm(Nazioni)', 'Tabella Nazioni');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (48, 'frmSimpleForm(Settori)', 'Tabella Settori');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (49, 'frmSimpleForm(CentriCosto)', 'Tabella Centri di costo');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (50, 'frmSimpleForm(Cantieri)', 'Tabella Cantieri');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (51, 'frmSimpleForm(Veicoli)', 'Tabella Veicoli (tabella)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (52, 'frmSimpleForm(Tariffe)', 'Tabella Tariffe');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (53, 'frmSimpleForm(Pagamenti)', 'Tabella Pagamenti (tabella)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (54, 'frmSimpleForm(Pagamento)', 'Tabella Modalità Pagamento');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (55, 'frmSimpleForm(Tariffa)', 'Tabella Tariffa');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (56, 'frmSimpleForm(Unita)', 'Tabella Unità misura');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (57, 'frmSimpleForm(Cantiere)', 'Tabella Cantiere');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (58, 'frmSimpleForm(Cisterne)', 'Tabella Cisterne (tabella)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (59, 'frmSimpleForm(NazioneMittente)', 'Tabella Nazioni (mittente)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (60, 'frmSimpleForm(NazioneDestinatario1)', 'Tabella Nazioni (destinatario 1)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (61, 'frmSimpleForm(NazioneDestinatario2)', 'Tabella Nazioni (destinatario 2)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (63, 'frmSimpleForm(NazioneDestinatario3)', 'Tabella Nazioni (destinatario 3)');
SEED INTO ElencoTabelle (RID, RifForm, Nome) VALUES (62, 'frmSimpleForm(NazioniCasa)', 'Tabella Nazioni (residenza)');

-- All four rights on every window for the administrator group.
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 1, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 2, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 3, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 4, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 5, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 6, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 7, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 8, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 9, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 10, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 11, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 12, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 13, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 14, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 15, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 16, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 17, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 18, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 19, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 20, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 21, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 22, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 23, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 24, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 25, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 26, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 27, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 28, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 29, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 30, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 31, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 32, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 33, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 34, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 35, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 36, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 37, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 38, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 39, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 40, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 41, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 42, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 43, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 44, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 45, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 46, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 47, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 48, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 49, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 50, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 51, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 52, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 53, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 54, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 55, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 56, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 57, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 58, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 59, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 60, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 61, -1, -1, -1, -1);
SEED INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) VALUES (1, 62, -1, -1, -1, -1);

-- The seeds above give explicit keys: move the identities past them
-- (forwards only, so a deleted record's RID is never given again).
-- @postgres
SELECT setval(x.s, x.m) FROM (SELECT pg_get_serial_sequence('gruppoutenti', 'rid')::regclass AS s, (SELECT MAX(rid) FROM gruppoutenti) AS m) x WHERE x.m > COALESCE(pg_sequence_last_value(x.s), 0);
SELECT setval(x.s, x.m) FROM (SELECT pg_get_serial_sequence('elencotabelle', 'rid')::regclass AS s, (SELECT MAX(rid) FROM elencotabelle) AS m) x WHERE x.m > COALESCE(pg_sequence_last_value(x.s), 0);
-- @end

-- Every administrator group holds all four rights on every securable window,
-- also on windows that a later version of the schema adds (rights already set
-- are left as they are).
-- @postgres
INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) SELECT g.RID, e.RID, -1, -1, -1, -1 FROM GruppoUtenti g, ElencoTabelle e WHERE g.Amministratore <> 0 AND NOT EXISTS (SELECT 1 FROM GruppoPermessi p WHERE p.FK_GruppoUtenti = g.RID AND p.FK_Tabelle = e.RID);
-- @end
-- @sqlite
INSERT INTO GruppoPermessi (FK_GruppoUtenti, FK_Tabelle, Visualizza, Scrivi, Elimina, Stampa) SELECT g.RID, e.RID, -1, -1, -1, -1 FROM GruppoUtenti g, ElencoTabelle e WHERE g.Amministratore <> 0 AND NOT EXISTS (SELECT 1 FROM GruppoPermessi p WHERE p.FK_GruppoUtenti = g.RID AND p.FK_Tabelle = e.RID);
-- @end
