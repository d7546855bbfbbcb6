-- Companion programs. The dashboard writes only columns of the agenda's tables
-- (Hide and HideString of Diario, DataFine of AttivitaPersonali) and owns no
-- table of its own; its look-ahead options (ScadPresGare, ScadSopra, ScadInterv)
-- are rows of OpzioniGlobali.

-- p_Cruscotto_Select (@FK_UTENTE, @ORE, @ORE_SCAD, @ORE_SOPRA, @ORE_INTERV) returns
-- one row per due item of the user: Tipo (1 to 13), RID, Notifica (-1 or 0), Data
-- and Oggetto, ordered by Data, Tipo, RID. The hours arrive negated, so the limit
-- U(h) = now - h lies ahead; now is the database's local time.
-- - "due by U": a date-time from now to U; a date alone (at midnight) when its
--   day lies from today to U's day. "Overdue included" drops the lower bound.
-- - 1 APP: appointments of the user, or for everybody and not private, not
--   hidden, begun by U(@ORE) and ending today or later; Notifica once the
--   reminder (DataInizio less Minuti) has come for an appointment that asks it.
-- - 3 NAP: appointments addressed as APP that another user created, not yet
--   dismissed by the user (HideString without "|user|"), ending today or later;
--   Notifica until it is read.
-- - 2 ATP: open personal activities of the user due by U(@ORE), overdue included.
-- - 7 NCM: deliveries to announce, not cancelled, due by U(@ORE).
-- - 9 to 12 SPC, SPD, SPP, SPS: policies not extinguished, expiring by U(@ORE);
--   Oggetto the tender's.
-- - 4 SPG, 6 SAP: open tenders (Aggiudicata 0 or Null) whose submission deadline
--   or envelope opening is due by U(@ORE_SCAD); 5 SSP: site visits due by
--   U(@ORE_SOPRA); 8 SPO: open private works whose offer deadline is due by
--   U(@ORE_SCAD).
-- - 13 SIT: time-based interventions of vehicles in service, due PERIODO months
--   after the last one by U(@ORE_INTERV), overdue included; RID the plan row,
--   Data the due day, Oggetto plate " - " intervention.
-- The file database's form is the named query below, which the database layer
-- keeps; its inputs come first in the order of the call's text form. It applies the
-- due rule inside each branch: SQLite does not push it into a compound query, and the
-- appointments would all be copied before the rule drops them.

-- @postgres
CREATE OR REPLACE FUNCTION cruscotto_scade(x timestamp, adesso timestamp, fino timestamp, scaduti boolean) RETURNS boolean AS $$
  SELECT CASE WHEN x = date_trunc('day', x)
              THEN CAST(x AS date) <= CAST(fino AS date) AND (scaduti OR CAST(x AS date) >= CAST(adesso AS date))
              ELSE x <= fino AND (scaduti OR x >= adesso) END
$$ LANGUAGE sql IMMUTABLE;
-- Each kind of item gives its rows with the limit of its hours (fino, none: no date rule)
-- and whether overdue ones count; the due rule is applied once, outside.
CREATE OR REPLACE FUNCTION p_Cruscotto_Select(fk_utente integer, ore integer, ore_scad integer, ore_sopra integer, ore_interv integer)
RETURNS TABLE (tipo smallint, rid integer, notifica integer, data timestamp, oggetto text) AS $$
  WITH t AS (
    SELECT $1 AS u, n AS adesso, CAST(n AS date) AS oggi,
           n - make_interval(hours => $2) AS f_ore, n - make_interval(hours => $3) AS f_scad,
           n - make_interval(hours => $4) AS f_sopra, n - make_interval(hours => $5) AS f_interv,
           '|' || $1 || '|' AS marca
    FROM (SELECT LOCALTIMESTAMP(0) AS n) a),
  polizze AS (
    SELECT 9 AS tipo, rid, fk_gara, scadenza, dataestinsione FROM polizzecar
    UNION ALL SELECT 10, rid, fk_gara, scadenza, dataestinsione FROM polizzedefinitive
    UNION ALL SELECT 11, rid, fk_gara, scadenza, dataestinsione FROM polizzeprovvisorie
    UNION ALL SELECT 12, rid, fk_gara, scadenza, dataestinsione FROM polizzestato),
  voci AS (
    SELECT 1 AS tipo, d.rid,
           CASE WHEN d.notifica <> 0 AND d.datainizio - make_interval(mins => COALESCE(d.minuti, 0)) <= t.adesso
                THEN -1 ELSE 0 END AS notifica,
           d.datainizio AS data, CAST(d.oggetto AS text) AS oggetto, t.f_ore AS fino, true AS scaduti
      FROM diario d, t
     WHERE COALESCE(d.hide, 0) = 0 AND (d.fk_utente = t.u OR (d.tutti <> 0 AND COALESCE(d.private, 0) = 0))
       AND CAST(d.datafine AS date) >= t.oggi
    UNION ALL
    SELECT 3, d.rid, CASE WHEN COALESCE(d.letto, 0) = 0 THEN -1 ELSE 0 END, d.datainizio, CAST(d.oggetto AS text),
           NULL, true
      FROM diario d, t
     WHERE (d.fk_utente = t.u OR (d.tutti <> 0 AND COALESCE(d.private, 0) = 0)) AND COALESCE(d.fk_creator, 0) <> t.u
       AND strpos(CAST(d.hidestring AS text), t.marca) = 0 AND CAST(d.datafine AS date) >= t.oggi
    UNION ALL
    SELECT 2, a.rid, 0, a.datascadenza, CAST(a.oggetto AS text), t.f_ore, true
      FROM attivitapersonali a, t
     WHERE a.fk_utente = t.u AND a.datafine IS NULL
    UNION ALL
    SELECT 7, td.rid, 0, td.dataconsegna, CAST(td.oggetto AS text), t.f_ore, false
      FROM testatadocumenti td, t
     WHERE td.notifica <> 0 AND COALESCE(td.disdetto, 0) = 0
    UNION ALL
    SELECT p.tipo, p.rid, 0, p.scadenza, CAST(g.oggetto AS text), t.f_ore, false
      FROM polizze p LEFT JOIN gare g ON g.rid = p.fk_gara, t
     WHERE p.dataestinsione IS NULL
    UNION ALL
    SELECT 4, g.rid, 0, g.datascadenza, CAST(g.oggetto AS text), t.f_scad, false
      FROM gare g, t WHERE COALESCE(g.aggiudicata, 0) = 0
    UNION ALL
    SELECT 6, g.rid, 0, g.dataaperturaplichi, CAST(g.oggetto AS text), t.f_scad, false
      FROM gare g, t WHERE COALESCE(g.aggiudicata, 0) = 0
    UNION ALL
    SELECT 5, g.rid, 0, g.datasopralluogo, CAST(g.oggetto AS text), t.f_sopra, false
      FROM gare g, t WHERE COALESCE(g.aggiudicata, 0) = 0 AND g.sopralluogo <> 0
    UNION ALL
    SELECT 8, l.rid, 0, l.datascadenzaofferta, CAST(l.oggetto AS text), t.f_scad, false
      FROM lavoriprivati l, t WHERE COALESCE(l.aggiudicata, 0) = 0
    UNION ALL
    SELECT 13, vi.rid, 0, CAST(CAST(addmonths(vi.ultimointervento, vi.periodo) AS date) AS timestamp),
           v.targa || ' - ' || COALESCE(it.descrizione, ''), t.f_interv, true
      FROM veicoliinterventitemporali vi JOIN veicoli v ON v.rid = vi.fk_veicolo
      LEFT JOIN interventitemporali it ON it.rid = vi.fk_tipointervento, t
     WHERE COALESCE(v.dismesso, 0) = 0 AND vi.periodo > 0)
  SELECT CAST(x.tipo AS smallint), x.rid, x.notifica, x.data, x.oggetto
    FROM voci x, t
   WHERE x.fino IS NULL OR cruscotto_scade(x.data, t.adesso, x.fino, x.scaduti)
   ORDER BY 4 NULLS FIRST, 1, 2
$$ LANGUAGE sql STABLE;
-- @end

-- @query p_Cruscotto_Select
WITH p AS (SELECT CAST(@ORE AS INTEGER) AS ore, CAST(@FK_UTENTE AS INTEGER) AS u, CAST(@ORE_SCAD AS INTEGER) AS scad,
                  CAST(@ORE_SOPRA AS INTEGER) AS sopra, CAST(@ORE_INTERV AS INTEGER) AS interv),
  t AS MATERIALIZED (
    SELECT p.u AS u, a.n AS adesso, substr(a.n, 1, 10) AS oggi,
           datetime(a.n, printf('%+d hours', -p.ore)) AS f_ore, datetime(a.n, printf('%+d hours', -p.scad)) AS f_scad,
           datetime(a.n, printf('%+d hours', -p.sopra)) AS f_sopra,
           datetime(a.n, printf('%+d hours', -p.interv)) AS f_interv, '|' || p.u || '|' AS marca
      FROM p, (SELECT NOW() AS n) a),
  polizze AS (
    SELECT 9 AS Tipo, RID, FK_Gara, Scadenza, DataEstinsione FROM PolizzeCAR
    UNION ALL SELECT 10, RID, FK_Gara, Scadenza, DataEstinsione FROM PolizzeDefinitive
    UNION ALL SELECT 11, RID, FK_Gara, Scadenza, DataEstinsione FROM PolizzeProvvisorie
    UNION ALL SELECT 12, RID, FK_Gara, Scadenza, DataEstinsione FROM PolizzeStato)
SELECT * FROM (
  SELECT 1 AS Tipo, d.RID AS RID,
         CASE WHEN d.Notifica <> 0 AND datetime(d.DataInizio, printf('%+d minutes', -COALESCE(d.Minuti, 0))) <= t.adesso
              THEN -1 ELSE 0 END AS Notifica,
         d.DataInizio AS Data, d.Oggetto AS Oggetto
    FROM Diario d, t
   WHERE COALESCE(d.Hide, 0) = 0 AND (d.FK_Utente = t.u OR (d.Tutti <> 0 AND COALESCE(d.Private, 0) = 0))
     AND (CASE WHEN substr(d.DataInizio, 12) IN ('', '00:00:00') THEN substr(d.DataInizio, 1, 10) <= substr(t.f_ore, 1, 10)
               ELSE d.DataInizio <= t.f_ore END)
     AND substr(d.DataFine, 1, 10) >= t.oggi
  UNION ALL
  SELECT 3, d.RID, CASE WHEN COALESCE(d.Letto, 0) = 0 THEN -1 ELSE 0 END, d.DataInizio, d.Oggetto
    FROM Diario d, t
   WHERE (d.FK_Utente = t.u OR (d.Tutti <> 0 AND COALESCE(d.Private, 0) = 0)) AND COALESCE(d.FK_Creator, 0) <> t.u
     AND instr(d.HideString, t.marca) = 0 AND substr(d.DataFine, 1, 10) >= t.oggi
  UNION ALL
  SELECT 2, a.RID, 0, a.DataScadenza, a.Oggetto
    FROM AttivitaPersonali a, t
   WHERE a.FK_Utente = t.u AND a.DataFine IS NULL
     AND (CASE WHEN substr(a.DataScadenza, 12) IN ('', '00:00:00') THEN substr(a.DataScadenza, 1, 10) <= substr(t.f_ore, 1, 10)
               ELSE a.DataScadenza <= t.f_ore END)
  UNION ALL
  SELECT 7, td.RID, 0, td.DataConsegna, td.Oggetto
    FROM TestataDocumenti td, t
   WHERE td.Notifica <> 0 AND COALESCE(td.Disdetto, 0) = 0
     AND (CASE WHEN substr(td.DataConsegna, 12) IN ('', '00:00:00')
               THEN substr(td.DataConsegna, 1, 10) BETWEEN t.oggi AND substr(t.f_ore, 1, 10)
               ELSE td.DataConsegna BETWEEN t.adesso AND t.f_ore END)
  UNION ALL
  SELECT p.Tipo, p.RID, 0, p.Scadenza, g.Oggetto
    FROM polizze p LEFT JOIN Gare g ON g.RID = p.FK_Gara, t
   WHERE p.DataEstinsione IS NULL
     AND (CASE WHEN substr(p.Scadenza, 12) IN ('', '00:00:00') THEN substr(p.Scadenza, 1, 10) BETWEEN t.oggi AND substr(t.f_ore, 1, 10)
               ELSE p.Scadenza BETWEEN t.adesso AND t.f_ore END)
  UNION ALL
  SELECT 4, g.RID, 0, g.DataScadenza, g.Oggetto
    FROM Gare g, t
   WHERE COALESCE(g.Aggiudicata, 0) = 0
     AND (CASE WHEN substr(g.DataScadenza, 12) IN ('', '00:00:00')
               THEN substr(g.DataScadenza, 1, 10) BETWEEN t.oggi AND substr(t.f_scad, 1, 10)
               ELSE g.DataScadenza BETWEEN t.adesso AND t.f_scad END)
  UNION ALL
  SELECT 6, g.RID, 0, g.DataAperturaPlichi, g.Oggetto
    FROM Gare g, t
   WHERE COALESCE(g.Aggiudicata, 0) = 0
     AND (CASE WHEN substr(g.DataAperturaPlichi, 12) IN ('', '00:00:00')
               THEN substr(g.DataAperturaPlichi, 1, 10) BETWEEN t.oggi AND substr(t.f_scad, 1, 10)
               ELSE g.DataAperturaPlichi BETWEEN t.adesso AND t.f_scad END)
  UNION ALL
  SELECT 5, g.RID, 0, g.DataSopralluogo, g.Oggetto
    FROM Gare g, t
   WHERE COALESCE(g.Aggiudicata, 0) = 0 AND g.Sopralluogo <> 0
     AND (CASE WHEN substr(g.DataSopralluogo, 12) IN ('', '00:00:00')
               THEN substr(g.DataSopralluogo, 1, 10) BETWEEN t.oggi AND substr(t.f_sopra, 1, 10)
               ELSE g.DataSopralluogo BETWEEN t.adesso AND t.f_sopra END)
  UNION ALL
  SELECT 8, l.RID, 0, l.DataScadenzaOfferta, l.Oggetto
    FROM LavoriPrivati l, t
   WHERE COALESCE(l.Aggiudicata, 0) = 0
     AND (CASE WHEN substr(l.DataScadenzaOfferta, 12) IN ('', '00:00:00')
               THEN substr(l.DataScadenzaOfferta, 1, 10) BETWEEN t.oggi AND substr(t.f_scad, 1, 10)
               ELSE l.DataScadenzaOfferta BETWEEN t.adesso AND t.f_scad END)
  UNION ALL
  SELECT 13, s.RID, 0, s.Scade, s.Oggetto
    FROM (SELECT vi.RID AS RID, substr(ADDMONTHS(vi.ULTIMOINTERVENTO, vi.PERIODO), 1, 10) || ' 00:00:00' AS Scade,
                 v.TARGA || ' - ' || COALESCE(it.DESCRIZIONE, '') AS Oggetto
            FROM VeicoliInterventiTemporali vi JOIN Veicoli v ON v.RID = vi.FK_Veicolo
            LEFT JOIN InterventiTemporali it ON it.RID = vi.FK_TipoIntervento
           WHERE COALESCE(v.DISMESSO, 0) = 0 AND vi.PERIODO > 0) s, t
   WHERE substr(s.Scade, 1, 10) <= substr(t.f_interv, 1, 10)
) x
ORDER BY Data, Tipo, RID;
-- @end
