-- Companion programs. The dashboard writes only columns of the agenda's tables
-- (Hide and HideString of Diario, DataFine of AttivitaPersonali) and owns no
-- table of its own; its look-ahead options (ScadPresGare, ScadSopra, ScadInterv)
-- are rows of OpzioniGlobali.

-- p_Cruscotto_Select (@FK_UTENTE, @ORE, @ORE_SCAD, @ORE_SOPRA, @ORE_INTERV; the
-- hours given negated) returns one row per due item with the columns Tipo (1 to
-- 13), RID, Notifica, Data and Oggetto. Its PostgreSQL function, and the named
-- query that the database layer keeps for the file database, come here with the
-- dashboard's own work.
