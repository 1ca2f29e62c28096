// The welds of the 1985 column base: the throat rules, the limits of the
// horizontal and vertical welds and the force the welds carry.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBase1985Fixture;

TEST(ColumnBase1985Welds, ThroatsByTheJoinedThickness) {
  // {in mm, size, factor, tj, t, f, a}
  const std::vector<std::tuple<bool, double, double, double, double, double, double>> cases{
      {false, 0, 0.6, 10, 20, 0.7, 6},  // round(6) within 4 (0.2 × 20) and 7 (0.7 × 10)
      {false, 0, 0.6, 3, 20, 0.7, 2},   // 2 → 4 by the lower limit → round(2.1) by the upper
      {false, 0, 0.6, 0, 20, 0.7, 0},   // no joined part
      {false, 0, 0.5, 13, 20, 0.7, 6},  // 6.5 rounds to the even 6
      {false, 0, 0.9, 30, 40, 1.0, 16}, // 27 cut to 16
      {true, 5, 0.6, 10, 20, 0.7, 5},
      {true, 5, 0.6, 0, 20, 0.7, 0},
  };
  for (const auto& [inMm, size, factor, tj, t, f, a] : cases)
    EXPECT_DOUBLE_EQ(BaseWeldThroat1985(inMm, size, factor, tj, t, f), a) << factor << " × " << tj;
}

class ColumnBase1985WeldCheck : public ColumnBase1985Fixture, public ::testing::Test {
 protected:
  // A heavy base: plate and trapezoid plates 40 thick, a light axial force.
  TPolaczPSo& HeavyBase() {
    TPolaczPSo& base = Base(200, 300);
    base.PlateT = 40;
    base.TrapezT = 40;
    base.WeldV = 8;
    return base;
  }
};

TEST_F(ColumnBase1985WeldCheck, AThroatInMmMayPassSixteenByHalfAMillimetre) {
  TPolaczPSo& base = HeavyBase();
  base.WeldH = 16.4;
  Check(base, 0, -100);
  EXPECT_NE(base.Status, kStatusThroatTooLarge);
  EXPECT_GT(base.WeldArea, 0);
  base.WeldH = 16.6;
  Check(base, 0, -100);
  EXPECT_EQ(base.Status, kStatusThroatTooLarge);
}

TEST_F(ColumnBase1985WeldCheck, AMachineCutEndPassesAQuarterOfNThroughTheWelds) {
  TPolaczPSo& base = HeavyBase();
  Check(base, 0, -100);
  EXPECT_DOUBLE_EQ(base.WeldAxialForce, -75);
  base.MachineCut = 1;
  Check(base, 0, -100);
  EXPECT_DOUBLE_EQ(base.WeldAxialForce, -25);
}

TEST_F(ColumnBase1985WeldCheck, TheVerticalThroatsLimits) {
  // Ribs 10 thick alone: the lower limit is 3 (0.2 × 10 = 2 is below it),
  // the upper one 0.7 × 10 = 7, each with 0.5 to spare.
  TPolaczPSo& base = HeavyBase();
  base.TrapezT = 0;
  base.RibT = 10;
  // {throat, status expected or not}
  const std::vector<std::tuple<double, std::int32_t, bool>> cases{
      {2.4, kStatusThroatTooSmall, true},
      {2.6, kStatusThroatTooSmall, false},
      {7.4, kStatusThroatTooLarge, false},
      {7.6, kStatusThroatTooLarge, true},
  };
  for (const auto& [aw, status, expected] : cases) {
    base.WeldV = aw;
    Check(base, 0, -100);
    EXPECT_EQ(base.VWeldNsp, 4);
    EXPECT_DOUBLE_EQ(base.VWeldArea, 4 * 200 * aw);
    EXPECT_EQ(base.Status == status, expected) << aw << " gives " << base.Status;
  }

  // The trapezoid plates' welds have the same lower limit.
  base.RibT = 0;
  base.TrapezT = 10;
  base.WeldV = 2.4;
  Check(base, 0, -100);
  EXPECT_EQ(base.Status, kStatusThroatTooSmall);

  // Without plates and ribs there are no vertical welds.
  base.TrapezT = 0;
  Check(base, 0, -100);
  EXPECT_EQ(base.VWeldNsp, 0);
  EXPECT_DOUBLE_EQ(base.VWeldArea, 0);
  EXPECT_NE(base.Status, kStatusThroatTooSmall);
}

}  // namespace
}  // namespace jointdes::checks

namespace jointdes::checks {
namespace {

// The vertical welds join the column to the trapezoid plates and ribs that
// are there. On a 12 mm column (fd 215, Re 235) with plates of St3S
// (fd 215 up to 16 mm, 205 above; Re 235, 225): a base without ribs or
// without trapezoid plates takes no 0 mm part's strength band.
TEST_F(ColumnBase1985WeldCheck, TheVerticalWeldsTakeTheStrengthOfThePlatesThatAreThere) {
  struct Case {
    double trapez, rib, fd, re;
  };
  const Case cases[] = {{20, 0, 205, 235}, {0, 20, 205, 235}, {12, 20, 205, 235}, {12, 12, 215, 235}};
  for (const Case& k : cases) {
    TPolaczPSo& base = Base(12, 300);
    base.TrapezT = k.trapez;
    base.RibT = k.rib;
    base.WeldV = 6;
    Check(base, 10, -100);
    EXPECT_DOUBLE_EQ(base.VWeldFd, k.fd) << k.trapez << " / " << k.rib;
    EXPECT_DOUBLE_EQ(base.VWeldRe, k.re) << k.trapez << " / " << k.rib;
  }
}

}  // namespace
}  // namespace jointdes::checks
