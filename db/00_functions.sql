-- Functions that the suite's statements call on every engine. On SQLite they come
-- from the zelmorsqlext extension; here they are PostgreSQL functions of the same
-- names. now() is PostgreSQL's own.
-- @postgres
CREATE EXTENSION IF NOT EXISTS citext;
CREATE OR REPLACE FUNCTION year(d timestamp) RETURNS integer AS $$ SELECT CAST(EXTRACT(YEAR FROM d) AS integer) $$ LANGUAGE sql IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION month(d timestamp) RETURNS integer AS $$ SELECT CAST(EXTRACT(MONTH FROM d) AS integer) $$ LANGUAGE sql IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION day(d timestamp) RETURNS integer AS $$ SELECT CAST(EXTRACT(DAY FROM d) AS integer) $$ LANGUAGE sql IMMUTABLE STRICT;
-- now() and other timestamptz values, in the session's time zone
CREATE OR REPLACE FUNCTION year(d timestamptz) RETURNS integer AS $$ SELECT CAST(EXTRACT(YEAR FROM d) AS integer) $$ LANGUAGE sql STABLE STRICT;
CREATE OR REPLACE FUNCTION month(d timestamptz) RETURNS integer AS $$ SELECT CAST(EXTRACT(MONTH FROM d) AS integer) $$ LANGUAGE sql STABLE STRICT;
CREATE OR REPLACE FUNCTION day(d timestamptz) RETURNS integer AS $$ SELECT CAST(EXTRACT(DAY FROM d) AS integer) $$ LANGUAGE sql STABLE STRICT;
-- dates given as text ('YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS'), such as bound parameters
CREATE OR REPLACE FUNCTION year(d text) RETURNS integer AS $$ SELECT year(CAST(d AS timestamp)) $$ LANGUAGE sql STABLE STRICT;
CREATE OR REPLACE FUNCTION month(d text) RETURNS integer AS $$ SELECT month(CAST(d AS timestamp)) $$ LANGUAGE sql STABLE STRICT;
CREATE OR REPLACE FUNCTION day(d text) RETURNS integer AS $$ SELECT day(CAST(d AS timestamp)) $$ LANGUAGE sql STABLE STRICT;
-- n months later, the time of day kept; a day the month lacks gives its last day
CREATE OR REPLACE FUNCTION addmonths(d timestamp, n integer) RETURNS timestamp AS $$ SELECT d + make_interval(months => n) $$ LANGUAGE sql IMMUTABLE STRICT;
CREATE OR REPLACE FUNCTION addmonths(d text, n integer) RETURNS timestamp AS $$ SELECT addmonths(CAST(d AS timestamp), n) $$ LANGUAGE sql STABLE STRICT;
CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp AS $$ SELECT LOCALTIMESTAMP(0) $$ LANGUAGE sql STABLE;
-- @end
