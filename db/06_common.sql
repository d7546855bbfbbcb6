-- Numbering tables and the per-user print data shared by every window.

-- Last number handed out per resource type (RID = the type: 1 contacts,
-- 2 tenders, 8 phone calls, 9 electrical certificates, 10 private works,
-- 11 fire-door certificates, 12 vehicle trips, 13 interval interventions).
-- No code inserts rows: the types in use come with the database.
CREATE TABLE NumeratoriRisorse (
  RID @KEY,
  Numero @INT NOT NULL DEFAULT 0
);

-- Last number handed out per yearly counter (1 incoming protocol,
-- 2 outgoing protocol, 3 accounting protocol) and year; the first number
-- of a year creates its row.
CREATE TABLE NumeratoriAnnuali (
  Numeratore @INT NOT NULL,
  Anno @INT NOT NULL,
  Numero @INT NOT NULL DEFAULT 0,
  PRIMARY KEY (Numeratore, Anno)
);

-- Named counters of the accounting; their yearly values are in CONTATORI.
CREATE TABLE NUMERATORI (
  RID @ID,
  DESCRIZIONE @TEXT(50) NOT NULL
);
CREATE INDEX IX_NUMERATORI_DESCRIZIONE ON NUMERATORI (DESCRIZIONE);


-- The stored procedures p_GetNewProgressivoRisorsa (@TIPO in, @NEW out) and
-- p_GetNewNumeratoreAnnuale (@Numeratore, @Anno in, the number returned); on
-- the file database the routines work on the two tables above. Each number is
-- drawn by one statement that increments and returns it, so the row stays
-- locked until the caller's transaction ends and two users never get the same
-- number; a counter without its row gets it at its first draw.
-- @postgres
CREATE OR REPLACE FUNCTION p_GetNewProgressivoRisorsa(tipo integer, OUT new integer) AS $$
  INSERT INTO numeratoririsorse AS n (rid, numero) VALUES ($1, 1)
  ON CONFLICT (rid) DO UPDATE SET numero = n.numero + 1
  RETURNING n.numero
$$ LANGUAGE sql VOLATILE STRICT;
CREATE OR REPLACE FUNCTION p_GetNewNumeratoreAnnuale(numeratore smallint, anno smallint) RETURNS integer AS $$
  INSERT INTO numeratoriannuali AS n (numeratore, anno, numero) VALUES ($1, $2, 1)
  ON CONFLICT (numeratore, anno) DO UPDATE SET numero = n.numero + 1
  RETURNING n.numero
$$ LANGUAGE sql VOLATILE STRICT;
-- @end

SEED INTO NumeratoriRisorse (RID, Numero) VALUES (1, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (2, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (8, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (9, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (10, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (11, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (12, 0);
SEED INTO NumeratoriRisorse (RID, Numero) VALUES (13, 0);

-- The journal draws its entry numbers from this counter; nothing creates it.
SEED INTO NUMERATORI (RID, DESCRIZIONE) VALUES (1, 'Prima Nota');

-- @postgres
SELECT setval(x.s, x.m) FROM (SELECT pg_get_serial_sequence('numeratori', 'rid')::regclass AS s, (SELECT MAX(rid) FROM numeratori) AS m) x WHERE x.m > COALESCE(pg_sequence_last_value(x.s), 0);
-- @end
