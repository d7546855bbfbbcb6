-- Fleet summaries and fuel tanks. The summaries and the tank status only read;
-- the tank register's table Cisterne is created with the vehicle fleet, whose
-- trip fuel lines refer to it.

-- Fuel loads of the tanks. PROGRESSIVO: the highest stored number plus 1, one
-- sequence over all tanks and years, unique (drawn under the table's write lock). VALORE: litres loaded (whole number).
-- UNITARIO: IMPORTO / VALORE to two decimals; the trips take the price of the
-- tank's latest load not after the fuel line's date.
CREATE TABLE MovimentiCarburante (
  RID @ID,
  PROGRESSIVO @INT,
  DATA @DATETIME,
  FK_CISTERNA @REF(Cisterne),
  DESCRIZIONE @TEXT,
  VALORE @INT,
  IMPORTO @MONEY,
  UNITARIO @MONEY
);
CREATE UNIQUE INDEX IX_MovimentiCarburante_PROGRESSIVO ON MovimentiCarburante (PROGRESSIVO);
CREATE INDEX IX_MovimentiCarburante_FK_CISTERNA_DATA ON MovimentiCarburante (FK_CISTERNA, DATA);
