-- The construction types of the wind form. A multiple of 100 is a group of
-- the type tree, or a type chosen directly when no row follows under it.
-- "Powierzchnia" and "Wariant" list the surfaces and variants separated by
-- "|" (empty: none). "Status" bits choose the panel's elements: 1 "Otwórz",
-- 2 "Obróć", 4 the element's own calculation, 8 Cz, 16 Cw, 32 Cx, 64 Cp,
-- 128 "Kierunek", 256 Ct. "Dane" bits choose the dimension inputs: 1 B,
-- 2 L, 4 H, 8 α, 16 f, 32 h1, 64 h2, 128 b, 256 n, 512 pw, 1024 F, 2048 d,
-- 4096 Cx of the girder in front.
CREATE TABLE typykons (
  ID INTEGER PRIMARY KEY,
  Nazwa TEXT NOT NULL,
  Opis TEXT NOT NULL,
  Powierzchnia TEXT NOT NULL DEFAULT '',
  Wariant TEXT NOT NULL DEFAULT '',
  Status INTEGER NOT NULL DEFAULT 0,
  Dane INTEGER NOT NULL DEFAULT 0
);
INSERT INTO typykons (ID, Nazwa, Opis, Powierzchnia, Wariant, Status, Dane) VALUES
  (100, 'Budynki i przegrody', 'Budynek zamknięty', 'Parcie ze strony nawietrznej|Ssanie ze strony zawietrznej|Ssanie z boku', '', 27, 7),
  (200, 'Dachy', 'Dachy', '', '', 0, 0),
  (210, 'Dach jednospadowy', 'Dach jednospadowy', 'Część nawietrzna dachu|Część zawietrzna dachu', 'Wariant I|Wariant II', 155, 15),
  (220, 'Dach dwuspadowy', 'Dach dwuspadowy', 'Połać nawietrzna|Połać zawietrzna', 'Wariant I|Wariant II', 27, 15),
  (230, 'Dach walcowy', 'Dach walcowy', 'Strefa nawietrzna|Strefa środkowa|Strefa zawietrzna', 'Wariant I|Wariant II', 27, 23),
  (240, 'Dach ze świetlikiem', 'Dach ze świetlikiem', 'Powierzchnia a|Powierzchnia b|Powierzchnia c|Powierzchnia d|Powierzchnia e', 'Wariant I|Wariant II', 27, 239),
  (250, 'Dachy na różnych wysokościach', 'Dachy na różnych wysokościach', 'Dach części niższej|Ściana części wyższej|Dach części wyższej', 'Wariant I', 155, 239),
  (300, 'Hale przemysłowe', 'Hala przemysłowa wielonawowa', 'Ściany i dach (Cz)|Obciążenie styczne dachu (Ct)', 'Wariant I|Wariant II', 283, 287),
  (400, 'Wiaty', 'Wiaty', '', '', 0, 0),
  (410, 'Wiaty jednospadowe', 'Wiata jednospadowa', 'Połać przy krawędzi nawietrznej|Połać przy krawędzi zawietrznej', '', 192, 15),
  (420, 'Wiaty dwuspadowe', 'Wiata dwuspadowa', 'Połać nawietrzna|Połać zawietrzna', 'Wariant I|Wariant II', 64, 15),
  (500, 'Galerie i łączniki', 'Galeria (łącznik)', 'Ściana nawietrzna|Dach|Ściana zawietrzna|Spód galerii', '', 25, 23),
  (600, 'Budowle walcowe', 'Budowla walcowa', 'Pobocznica (rozkład wzdłuż obwodu)|Przekrycie|Dno|Ciśnienie wewnętrzne', 'Wariant a|Wariant b|Wariant c|Wariant d', 25, 606),
  (700, 'Budowle koliste', 'Budowla kolista', '', '', 8, 14),
  (800, 'Ustroje kratowe', 'Ustroje kratowe', '', '', 0, 0),
  (810, 'Dźwigary kratowe płaskie, pojedyncze', 'Dźwigar kratowy płaski', 'Z kształtowników|Z rur', '', 32, 3102),
  (820, 'Dźwigary kratowe płaskie, ustawione jeden za drugim', 'Dźwigary kratowe ustawione jeden za drugim', 'Z kształtowników|Z rur', '', 32, 5270),
  (830, 'Ustroje kratowe przestrzenne o przekroju trójkątnym', 'Ustrój kratowy o przekroju trójkątnym', 'Z kształtowników|Z rur', '', 32, 3079),
  (840, 'Ustroje kratowe przestrzenne o przekroju prostokątnym', 'Ustrój kratowy o przekroju prostokątnym', 'Z kształtowników|Z rur', '', 160, 3079),
  (900, 'Płyty i ściany', 'Płyty i ściany', '', '', 0, 0),
  (910, 'Płyty i ściany płaskie', 'Płyta (ściana) płaska', 'Na gruncie|Wzniesiona nad gruntem', 'Wariant I|Wariant II', 64, 23),
  (920, 'Płyty i ściany o powierzchni zakrzywionej', 'Płyta (ściana) o powierzchni zakrzywionej', '', '', 192, 7),
  (930, 'Płyty kołowe i elementy o powierzchni kulistej', 'Płyta kołowa lub element kulisty', '', 'Płyta kołowa|Półkula wklęsła|Półkula wypukła|Kula', 32, 6),
  (1000, 'Elementy budowli', 'Elementy budowli', '', '', 0, 0),
  (1010, 'Rury, pręty, liny', 'Rura (pręt, lina)', 'Rura gładka|Pręt o powierzchni chropowatej|Lina z drutów|Lina z splotek', 'Element swobodny|Element przy przegrodzie|Element na wspornikach', 36, 2180),
  (1020, 'Kształtowniki i elementy', 'Kształtownik', 'Kątownik|Ceownik|Dwuteownik|Teownik|Kątowniki złożone|Ceowniki złożone|Dwuteowniki złożone|Przekrój prostokątny|Przekrój kwadratowy|Przekrój trójkątny|Przekrój sześciokątny', 'Element swobodny|Element przy przegrodzie|Element na wspornikach', 164, 2180),
  (1030, 'Chorągwie, flagi, transparenty', 'Flaga (transparent)', '', 'Zamocowana na jednym maszcie|Zamocowana na dwóch masztach', 36, 196),
  (1040, 'Pokrycia i ich łączniki (obciążenie krawędziowe)', 'Pokrycie i jego łączniki', 'Ściany|Dach', 'Pasy przy krawędziach ścian|Pasy przy krawędziach dachu|Pasy przy kalenicy', 25, 135),
  (1050, 'Ściany osłonowe i ich łączniki', 'Ściana osłonowa i jej łączniki', 'Parcie ze strony nawietrznej|Ssanie ze strony zawietrznej|Ssanie z boku', '', 27, 7);
