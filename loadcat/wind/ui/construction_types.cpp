#include "loadcat/wind/ui/construction_types.h"

namespace loadcat::wind {

namespace {

constexpr int kB = 1 << 0, kL = 1 << 1, kH = 1 << 2, kAlfa = 1 << 3, kF = 1 << 4, kH1 = 1 << 5, kH2 = 1 << 6,
              kB2 = 1 << 7, kN = 1 << 8, kPw = 1 << 9, kFF = 1 << 10, kD = 1 << 11, kCxPrev = 1 << 12;
constexpr int kBuilding = kStatusOpen | kStatusRotate | kStatusCz | kStatusCw;
constexpr const char* kTwoVariants = "Wariant I|Wariant II";

}  // namespace

const std::vector<TKonstrukcja>& TypykonsRows() {
  static const std::vector<TKonstrukcja> rows{
      {100, "Budynki i przegrody", "Budynek zamknięty",
       "Parcie ze strony nawietrznej|Ssanie ze strony zawietrznej|Ssanie z boku", "", kBuilding, kB | kL | kH},
      {200, "Dachy", "Dachy", "", "", 0, 0},
      {210, "Dach jednospadowy", "Dach jednospadowy", "Część nawietrzna dachu|Część zawietrzna dachu", kTwoVariants,
       kBuilding | kStatusDirection, kB | kL | kH | kAlfa},
      {220, "Dach dwuspadowy", "Dach dwuspadowy", "Połać nawietrzna|Połać zawietrzna", kTwoVariants, kBuilding,
       kB | kL | kH | kAlfa},
      {230, "Dach walcowy", "Dach walcowy", "Strefa nawietrzna|Strefa środkowa|Strefa zawietrzna", kTwoVariants,
       kBuilding, kB | kL | kH | kF},
      {240, "Dach ze świetlikiem", "Dach ze świetlikiem",
       "Powierzchnia a|Powierzchnia b|Powierzchnia c|Powierzchnia d|Powierzchnia e", kTwoVariants, kBuilding,
       kB | kL | kH | kAlfa | kH1 | kH2 | kB2},
      {250, "Dachy na różnych wysokościach", "Dachy na różnych wysokościach",
       "Dach części niższej|Ściana części wyższej|Dach części wyższej", "Wariant I", kBuilding | kStatusDirection,
       kB | kL | kH | kAlfa | kH1 | kH2 | kB2},
      {300, "Hale przemysłowe", "Hala przemysłowa wielonawowa", "Ściany i dach (Cz)|Obciążenie styczne dachu (Ct)",
       kTwoVariants, kBuilding | kStatusCt, kB | kL | kH | kAlfa | kF | kN},
      {400, "Wiaty", "Wiaty", "", "", 0, 0},
      {410, "Wiaty jednospadowe", "Wiata jednospadowa", "Połać przy krawędzi nawietrznej|Połać przy krawędzi zawietrznej",
       "", kStatusCp | kStatusDirection, kB | kL | kH | kAlfa},
      {420, "Wiaty dwuspadowe", "Wiata dwuspadowa", "Połać nawietrzna|Połać zawietrzna", kTwoVariants, kStatusCp,
       kB | kL | kH | kAlfa},
      {500, "Galerie i łączniki", "Galeria (łącznik)",
       "Ściana nawietrzna|Dach|Ściana zawietrzna|Spód galerii", "", kStatusOpen | kStatusCz | kStatusCw,
       kB | kL | kH | kF},
      {600, "Budowle walcowe", "Budowla walcowa",
       "Pobocznica (rozkład wzdłuż obwodu)|Przekrycie|Dno|Ciśnienie wewnętrzne",
       "Wariant a|Wariant b|Wariant c|Wariant d", kStatusOpen | kStatusCz | kStatusCw,
       kL | kH | kAlfa | kF | kH2 | kPw},
      {700, "Budowle koliste", "Budowla kolista", "", "", kStatusCz, kL | kH | kAlfa},
      {800, "Ustroje kratowe", "Ustroje kratowe", "", "", 0, 0},
      {810, "Dźwigary kratowe płaskie, pojedyncze", "Dźwigar kratowy płaski",
       "Z kształtowników|Z rur", "", kStatusCx, kL | kH | kAlfa | kF | kFF | kD},
      {820, "Dźwigary kratowe płaskie, ustawione jeden za drugim", "Dźwigary kratowe ustawione jeden za drugim",
       "Z kształtowników|Z rur", "", kStatusCx, kL | kH | kF | kB2 | kFF | kCxPrev},
      {830, "Ustroje kratowe przestrzenne o przekroju trójkątnym", "Ustrój kratowy o przekroju trójkątnym",
       "Z kształtowników|Z rur", "", kStatusCx, kB | kL | kH | kFF | kD},
      {840, "Ustroje kratowe przestrzenne o przekroju prostokątnym", "Ustrój kratowy o przekroju prostokątnym",
       "Z kształtowników|Z rur", "", kStatusCx | kStatusDirection, kB | kL | kH | kFF | kD},
      {900, "Płyty i ściany", "Płyty i ściany", "", "", 0, 0},
      {910, "Płyty i ściany płaskie", "Płyta (ściana) płaska", "Na gruncie|Wzniesiona nad gruntem", kTwoVariants,
       kStatusCp, kB | kL | kH | kF},
      {920, "Płyty i ściany o powierzchni zakrzywionej", "Płyta (ściana) o powierzchni zakrzywionej", "", "",
       kStatusCp | kStatusDirection, kB | kL | kH},
      {930, "Płyty kołowe i elementy o powierzchni kulistej", "Płyta kołowa lub element kulisty", "",
       "Płyta kołowa|Półkula wklęsła|Półkula wypukła|Kula", kStatusCx, kL | kH},
      {1000, "Elementy budowli", "Elementy budowli", "", "", 0, 0},
      {1010, "Rury, pręty, liny", "Rura (pręt, lina)",
       "Rura gładka|Pręt o powierzchni chropowatej|Lina z drutów|Lina z splotek",
       "Element swobodny|Element przy przegrodzie|Element na wspornikach", kStatusElementCalc | kStatusCx,
       kH | kB2 | kD},
      {1020, "Kształtowniki i elementy", "Kształtownik",
       "Kątownik|Ceownik|Dwuteownik|Teownik|Kątowniki złożone|Ceowniki złożone|Dwuteowniki złożone|Przekrój "
       "prostokątny|Przekrój kwadratowy|Przekrój trójkątny|Przekrój sześciokątny",
       "Element swobodny|Element przy przegrodzie|Element na wspornikach",
       kStatusElementCalc | kStatusCx | kStatusDirection, kH | kB2 | kD},
      {1030, "Chorągwie, flagi, transparenty", "Flaga (transparent)", "",
       "Zamocowana na jednym maszcie|Zamocowana na dwóch masztach", kStatusElementCalc | kStatusCx, kH | kH2 | kB2},
      {1040, "Pokrycia i ich łączniki (obciążenie krawędziowe)", "Pokrycie i jego łączniki",
       "Ściany|Dach", "Pasy przy krawędziach ścian|Pasy przy krawędziach dachu|Pasy przy kalenicy",
       kStatusOpen | kStatusCz | kStatusCw, kB | kL | kH | kB2},
      {1050, "Ściany osłonowe i ich łączniki", "Ściana osłonowa i jej łączniki",
       "Parcie ze strony nawietrznej|Ssanie ze strony zawietrznej|Ssanie z boku", "", kBuilding, kB | kL | kH},
  };
  return rows;
}

const TKonstrukcja* FindType(int id) {
  for (const TKonstrukcja& t : TypykonsRows())
    if (t.ID == id) return &t;
  return nullptr;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::string::size_type start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

}  // namespace loadcat::wind
