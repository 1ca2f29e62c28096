/*
 * Checks how ApplyWindRow carries the optional numbers of a WindRow into a WindModel and how
 * WindRowOf and StoredZone carry them back. One test puts a single unacceptable number into an
 * otherwise good row and expects one message and an untouched default; the other sends acceptable
 * numbers both ways and compares them.
 */
#include "loadcat/wind/ui/wind_row_binding.h"

#include <gtest/gtest.h>

#include <limits>

namespace loadcat::wind {
namespace {

// Each checked number outside its column's range keeps the model's default
// and gives one message; the rest of the row still goes in.
TEST(WindRowBinding, NumbersOutsideTheirRangeKeepTheDefaultWithAMessage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* column;
    std::optional<double> WindRow::*field;
    double stored;
  };
  // Some cases sit right at a limit: the five conditions use bits 0 to 4, so 31 is the largest sum
  // for Budowla and 32 is refused.
  const Case cases[] = {
      {"N", &WindRow::N, 1e300},        {"N", &WindRow::N, 1},
      {"N", &WindRow::N, 101},          {"N", &WindRow::N, nan},
      {"Budowla", &WindRow::Budowla, 32}, {"Budowla", &WindRow::Budowla, -1},
      {"Kierunek", &WindRow::Kierunek, 0}, {"Kierunek", &WindRow::Kierunek, 5},
      {"Otwarcie", &WindRow::Otwarcie, 16}, {"Otwarcie", &WindRow::Otwarcie, -3e9},
      {"TypKonstrukcji", &WindRow::TypKonstrukcji, 3e9}, {"Powierzchnia", &WindRow::Powierzchnia, -1},
      {"Wariant", &WindRow::Wariant, 1e10}, {"Strefa", &WindRow::Strefa, 6},
      {"Strefa", &WindRow::Strefa, 0},  {"Teren", &WindRow::Teren, 4},
      {"B", &WindRow::B, 1e300},        {"H", &WindRow::H, nan},
  };
  // An untouched model supplies most expected values, so the loop does not repeat those defaults.
  const WindModel fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " = " << c.stored);
    WindRow w;
    w.*c.field = c.stored;
    // A good neighbour of the bad number; Hnpm must still become 450 below.
    w.Hk = 450;
    WindModel m;
    const std::vector<std::string> messages = ApplyWindRow(w, m);
    // ASSERT, because messages[0] is read next and an empty vector has no such element.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(std::string("\"") + c.column + "\""), std::string::npos) << messages[0];
    EXPECT_EQ(m.N, fresh.N);
    EXPECT_EQ(m.Conditions, fresh.Conditions);
    EXPECT_EQ(m.Direction, fresh.Direction);
    EXPECT_EQ(m.Openings, fresh.Openings);
    EXPECT_EQ(m.TypeId, fresh.TypeId);
    EXPECT_EQ(m.SurfaceIndex, 0);
    EXPECT_EQ(m.VariantIndex, 0);
    EXPECT_EQ(m.Zone, fresh.Zone);
    EXPECT_EQ(m.Az1, fresh.Az1);
    EXPECT_EQ(m.Terrain, fresh.Terrain);
    EXPECT_EQ(m.B, fresh.B);
    EXPECT_EQ(m.H, fresh.H);
    EXPECT_EQ(m.Hnpm, 450);
  }
  WindRow w;
  w.N = 1e300;
  WindModel m;
  EXPECT_EQ(ApplyWindRow(w, m),
            std::vector<std::string>{"Zapisana wartość \"N\" = 1E300 jest poza zakresem; przyjęto 3."});
}

TEST(WindRowBinding, NumbersInRangeGoInAndComeBackUnchanged) {
  WindRow w;
  w.N = 7;
  // 18 = 2 + 16, so the second and fifth conditions come out set.
  w.Budowla = 18;
  w.Kierunek = -1;
  w.Otwarcie = 11;
  w.TypKonstrukcji = 220;
  // The sign carries Az1 and the magnitude the zone: -3 gives zone 3 with Az1 set, and StoredZone
  // joins them again.
  w.Strefa = -3;
  w.Teren = 0;  // the table's default: terrain A, silently
  w.B = 24;
  w.Alfa = 30;
  WindModel m;
  EXPECT_TRUE(ApplyWindRow(w, m).empty());
  EXPECT_EQ(m.N, 7);
  EXPECT_EQ(m.Conditions, (std::array<bool, 5>{false, true, false, false, true}));
  EXPECT_EQ(m.Direction, -1);
  EXPECT_EQ(m.Openings, 11u);
  EXPECT_EQ(m.Zone, 3);
  EXPECT_TRUE(m.Az1);
  EXPECT_EQ(m.Terrain, 1);
  const WindRow back = WindRowOf(m);
  EXPECT_EQ(back.N, 7);
  EXPECT_EQ(back.Kierunek, -1);
  EXPECT_EQ(back.Otwarcie, 11);
  EXPECT_EQ(back.TypKonstrukcji, 220);
  EXPECT_EQ(back.B, 24);
  EXPECT_EQ(back.Alfa, 30);
  EXPECT_EQ(StoredZone(m.Zone, m.Az1), -3);
}

}  // namespace
}  // namespace loadcat::wind
