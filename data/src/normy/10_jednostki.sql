-- The unit table of the norm database. "ID" is framecalc's unit number;
-- "Wartosc" is the unit's code 20*e3 + 10*e1 + e2 from its exponents of
-- kN (e1), m (e2) and °C (e3); where two units share a code the lower "ID"
-- is the one found.
CREATE TABLE jednostki (
  ID INTEGER PRIMARY KEY,
  Wartosc INTEGER NOT NULL,
  Oznaczenie TEXT NOT NULL
);
CREATE INDEX jednostkiWartosc ON jednostki (Wartosc, ID);
INSERT INTO jednostki (ID, Wartosc, Oznaczenie) VALUES
  (0, 0, '-'),
  (1, 0, 'rad'),
  (2, 1, 'm'),
  (3, 7, 'kN/m3'),
  (4, 8, 'kN/m2'),
  (5, 9, 'kN/m'),
  (6, 10, 'kN'),
  (7, 10, 'kNm/m'),
  (8, 11, 'kNm'),
  (9, 19, '°C/m'),
  (10, 20, '°C');
