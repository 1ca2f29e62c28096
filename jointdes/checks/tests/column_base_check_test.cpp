#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBaseFixture;

// St3S for d = 12: 84.3 × min(0.85 × 235, 0.65 × 375) / 1000 = 84.3 × 199.75 / 1000.
constexpr double kSRt12 = 84.3 * 199.75 / 1000;
// B25 without reinforced grout: 0.8 × fcd = 0.8 × 11.1.
constexpr double kFb = 0.8 * 11.1;

class ColumnBaseCheck : public ColumnBaseFixture, public ::testing::Test {
 protected:
  framecalc::kernel::testing::MessageBoxRecorder boxes;
};

TEST(ColumnBaseAnchors, TablesByDiameterWithTheirFallbacks) {
  struct Row {
    int index;
    double d, As, Mss, base, projection;
  };
  // 48 mm has the fallback's 1000 as its base length, 56 mm its 100 as projection.
  const Row rows[] = {{0, 12, 84.3, 0.05, 580, 45},    {4, 30, 561, 0.3, 1330, 70},
                      {5, 36, 817, 0.5, 800, 80},      {7, 48, 1472, 0.95, 1000, 90},
                      {9, 56, 2030, 1.1, 1200, 100},   {12, 80, 4342, 1.6, 1800, 130},
                      {13, 0, 0, 0, 1000, 100},        {-1, 0, 0, 0, 1000, 100}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(AnchorDiameter(r.index), r.d);
    EXPECT_EQ(AnchorStressArea(r.index), r.As);
    EXPECT_EQ(AnchorNutMoment(r.index), r.Mss);
    EXPECT_EQ(AnchorBaseLength(r.index), r.base);
    EXPECT_EQ(AnchorProjection(r.index), r.projection);
  }
}

TEST(ColumnBaseAnchors, RequiredSizesRoundUpToTen) {
  EXPECT_EQ(RoundUpToTen(450.0), 450);
  EXPECT_EQ(RoundUpToTen(450.1), 460);
  EXPECT_EQ(RoundUpToTen(444.9), 450);
  EXPECT_EQ(RoundUpToTen(455.0), 460);
}

TEST(ColumnBaseElastic, TheCubicsBranchesFindTheCompressedLength) {
  struct Case {
    const char* roots;
    double p, q, r, a, x;
  };
  const Case cases[] = {
      // (x − 50)(x² + 20x + 5000): one real root, Q ≥ 0 (sinh).
      {"50 alone, Q >= 0", -30, 4000, -250000, 600, 50},
      // (x − 150)(x² + 100x + 10000): one real root, Q < 0 (cosh).
      {"150 alone, Q < 0", -50, -5000, -1.5e6, 600, 150},
      {"150 beyond a = 80", -50, -5000, -1.5e6, 80, 80},
      // (x − 300)(x + 100)(x + 200): three roots, the first branch.
      {"300, -100, -200", 0, -70000, -6e6, 600, 300},
      // (x − 100)(x − 200)(x − 700): the first branch gives 700 > a, the second 100.
      {"100, 200, 700", -1000, 230000, -1.4e7, 600, 100},
  };
  for (const Case& c : cases) {
    const std::optional<double> x = ElasticCompressionDepth(c.p, c.q, c.r, c.a);
    ASSERT_TRUE(x) << c.roots;
    EXPECT_NEAR(*x, c.x, 1e-6) << c.roots;
  }
  // (x + 50)(x² + 20x + 5000): the only real root is negative.
  EXPECT_FALSE(ElasticCompressionDepth(70, 6000, 250000, 600));
}

TEST_F(ColumnBaseCheck, AnchorCapacityByGradeAndBoltClass) {
  EXPECT_NEAR(AnchorCapacity(0, 0), kSRt12, 1e-9);
  // 18G2: 84.3 × min(0.85 × 355, 0.65 × 490) / 1000 = 84.3 × 301.75 / 1000.
  EXPECT_NEAR(AnchorCapacity(0, 1), 84.3 * 301.75 / 1000, 1e-9);
  // Class 8.8 (value 9) on 12 mm takes 800/640: 84.3 × min(544, 520) / 1000;
  // on 20 mm 830/660: 245 × min(561, 539.5) / 1000 = 132.18.
  EXPECT_NEAR(AnchorCapacity(0, 9), 84.3 * 520 / 1000, 1e-9);
  EXPECT_NEAR(AnchorCapacity(2, 9), 132.1775, 1e-9);
}

TEST_F(ColumnBaseCheck, RequiredAnchorageByType) {
  TPolaczPS& base = Base();
  // Hook: 16.839 / (√20 × π × 12 × 0.25 × 0.001) = 399.5 → 400.
  EXPECT_EQ(AnchorageLengthRequired(base), 400);
  EXPECT_EQ(AnchorPlateSideRequired(base), 0);
  // Plate: 16.839 / (0.8 × 4 × 100 × 0.75 × 0.001) = 70.2 → 80; a1 = √(16.839 / (11.1 × 0.002)) = 27.5 → 30.
  base.AnchorType = 1;
  EXPECT_EQ(AnchorageLengthRequired(base), 80);
  EXPECT_EQ(AnchorPlateSideRequired(base), 30);
  // Hammer head on a 120 × 55 channel: 16.839 / (0.8 × (220 + 480) × 0.75 × 0.001) = 40.1 → 50.
  base.AnchorType = 2;
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  EXPECT_EQ(AnchorageLengthRequired(base), 50);
}

TEST_F(ColumnBaseCheck, AxialCompressionBearsOnTheWholePlate) {
  TPolaczPS& base = Base();
  base.PlateA = 300;
  base.PlateB = 300;
  Check(base, 0, -500);
  EXPECT_NEAR(base.BearingStress, 500.0 / 90000 * 1000, 1e-9);  // 5.56 MPa
  EXPECT_DOUBLE_EQ(base.CompressionDepth, 300);
  EXPECT_DOUBLE_EQ(base.AnchorRowForce, 0);
  EXPECT_DOUBLE_EQ(base.Eccentricity, 0);
  EXPECT_NEAR(base.BearingCapacity, 0.001 * 90000 * kFb, 1e-9);  // 799.2 kN
  EXPECT_NE(base.Status, kStatusBearing);

  Check(base, 0, -900);  // 900 > 799.2
  EXPECT_EQ(base.Status, kStatusBearing);
}

TEST_F(ColumnBaseCheck, AxialTensionGoesHalfToEachRow) {
  TPolaczPS& base = Base();
  Check(base, 0, 50);
  EXPECT_DOUBLE_EQ(base.AnchorRowForce, 25);
  EXPECT_DOUBLE_EQ(base.BearingStress, 0);
  EXPECT_EQ(base.Status, kStatusAnchorsTorn);  // 50 > 2 × 1 × 16.84

  Check(base, 0, 30);
  EXPECT_NE(base.Status, kStatusAnchorsTorn);
}

TEST_F(ColumnBaseCheck, EccentricityOfASixthTakesTheTriangle) {
  TPolaczPS& base = Base();  // a 600, b 280
  Check(base, 20, -200);     // e = 20 / 200 × 1000 = 100 = a / 6
  EXPECT_NEAR(base.Eccentricity, 100, 1e-9);
  EXPECT_EQ(base.ElasticModel, 1);
  // 2 × 200 / (3 × 280 × (300 − 100)) × 1000
  EXPECT_NEAR(base.BearingStress, 400.0 / (3 * 280 * 200) * 1000, 1e-9);
  EXPECT_DOUBLE_EQ(base.CompressionDepth, 600);
  EXPECT_DOUBLE_EQ(base.AnchorRowForce, 0);
}

TEST_F(ColumnBaseCheck, LargerEccentricitiesSolveTheCubic) {
  TPolaczPS& base = Base();
  const double a = 600, b = 280, es = 32, As = 84.3;
  for (const double M : {30.0, 60.0, 150.0}) {
    SCOPED_TRACE(M);
    base.ElasticModel = 1;
    Check(base, M, -200);
    ASSERT_EQ(base.ElasticModel, 1);
    const double e = M / 200 * 1000, x = base.CompressionDepth;
    ASSERT_GT(x, 0);
    ASSERT_LE(x, a);
    const double p = 3 * (e - a / 2), q = 36 * As / b * (e + a / 2 - es), r = -q * (a - es);
    if (x < a) {
      EXPECT_NEAR((x * x * x + p * x * x + q * x + r) / (q * a), 0, 1e-9);
    }
    const double force = std::max(0.0, 200 * (x / 3 + e - a / 2) / ((a - es) - x / 3));
    EXPECT_NEAR(base.AnchorRowForce, force, 1e-9);
    EXPECT_NEAR(base.BearingStress, ((200 + force) * 2 / x) / b * 1000, 1e-9);
  }
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ColumnBaseCheck, AMomentWithTensionOrASecondMomentSwitchesToPlastic) {
  TPolaczPS& base = Base();
  Check(base, 5, 10);
  EXPECT_EQ(base.ElasticModel, 0);
  // The plastic model's results: x = (a − es)/2, σc = fb, the rows at capacity.
  EXPECT_DOUBLE_EQ(base.CompressionDepth, (600 - 32) / 2.0);
  EXPECT_DOUBLE_EQ(base.AnchorRowForce, kSRt12);
  EXPECT_DOUBLE_EQ(base.LeverArmX, 0.75 * (600 - 32));
  Check(base, 5, -100);  // the stored choice stays plastic
  EXPECT_EQ(base.ElasticModel, 0);

  base.ElasticModel = 1;
  base.KindReserve[0] = 1;  // a second moment
  Check(base, 5, -100);
  EXPECT_EQ(base.ElasticModel, 0);
}

TEST_F(ColumnBaseCheck, APinnedBaseWithAMomentIsNoLongerPinned) {
  TPolaczPS& base = Base();
  framecalc::kernel::Parametry2D().IloscCyfr = 3;
  base.Pinned = 1;
  Check(base, 0.0004, -100);  // rounds to 0.000
  EXPECT_EQ(base.Pinned, 1);
  EXPECT_EQ(base.MomentResisting, 0);
  Check(base, 0.0006, -100);  // rounds to 0.001
  EXPECT_EQ(base.Pinned, 0);
  EXPECT_EQ(base.MomentResisting, 1);
}

TEST_F(ColumnBaseCheck, TheSpreadValuesEnteredSurviveThePlasticModel) {
  TPolaczPS& base = Base();
  base.GroutReinforced = 1;
  base.KnownSpreadArea = 1;
  base.SpreadC = 500;
  base.SpreadE = 500;
  Check(base, 20, 10);
  ASSERT_EQ(base.ElasticModel, 0);
  EXPECT_DOUBLE_EQ(base.SpreadC, 500);
  EXPECT_DOUBLE_EQ(base.SpreadE, 500);
  // x = (600 − 32)/2 = 284: Ac1 = (280 + 2 × min(500, 284)) × (284 + 2 × min(500, 280)).
  const double x = 284;
  EXPECT_DOUBLE_EQ(base.LoadedLength, x);
  EXPECT_NEAR(base.SpreadArea, (280 + 2 * x) * (x + 2 * 280) * 1e-6, 1e-12);
  const double factor = base.SpreadFactor;
  EXPECT_NEAR(base.BearingStrength, 11.1 * factor, 1e-9);
  Check(base, 20, 10);
  EXPECT_DOUBLE_EQ(base.SpreadFactor, factor);
}

TEST_F(ColumnBaseCheck, HammerHeadsTakeTheLeastCapacity) {
  TPolaczPS& base = Base();
  base.AnchorType = 2;
  base.ChannelSteel = st3s;
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  Check(base, 0, -100);
  EXPECT_DOUBLE_EQ(base.AnchorageLength, 50);  // as required
  // l = 5 × (9 + 9) + 12 = 102; web 0.001 × 215 × 2 × 7 × 102;
  // crippling factor min((25 × 102 / 84 + 15) × √(215 × 9 / (7 × 215)), 102 / 7) = 102 / 7;
  // bearing 0.001 × 2 × 55 × 2 × 120 × 2 × 11.1; pull-out 0.001 × (480 + 220) × 0.75 × 50 × 0.8.
  EXPECT_DOUBLE_EQ(base.ChannelLoadLength, 102);
  EXPECT_NEAR(base.ChannelWebCapacity, 0.001 * 215 * 2 * 7 * 102, 1e-9);
  EXPECT_NEAR(base.CripplingFactor, 102.0 / 7, 1e-9);
  EXPECT_NEAR(base.ChannelCripplingCapacity, 0.001 * 49 * (102.0 / 7) * 215, 1e-9);
  EXPECT_NEAR(base.AnchorBearingCapacity, 0.001 * 2 * 55 * 2 * 120 * 2 * 11.1, 1e-9);
  EXPECT_NEAR(base.PullOutCapacity, 0.001 * 700 * 0.75 * 50 * 0.8, 1e-9);
  EXPECT_NEAR(base.AnchorageCapacity, 21.0, 1e-9);  // the pull-out governs
  EXPECT_NE(base.Status, kStatusAnchorage);

  base.AnchorageLengthGiven = 1;
  base.AnchorageLength = 30;  // pull-out 12.6 < 16.84
  Check(base, 0, -100);
  EXPECT_EQ(base.Status, kStatusAnchorage);
}

TEST_F(ColumnBaseCheck, ShearTakesFrictionOrTheAnchors) {
  TPolaczPS& base = Base();
  Check(base, 0, -100, 20);
  // Friction 0.3 × 100 = 30; anchors 2 × 0.001 × 0.45 × 375 × 84.3 = 28.45; concrete 0.001 × 14 × 144 × 11.1.
  EXPECT_DOUBLE_EQ(base.FrictionCapacity, 30);
  EXPECT_NEAR(base.AnchorsShearCapacity, 2 * 0.001 * 0.45 * 375 * 84.3, 1e-9);
  EXPECT_NEAR(base.AnchorConcreteShearCapacity, 0.001 * 14 * 144 * 11.1, 1e-9);
  EXPECT_DOUBLE_EQ(base.ShearCapacity, 30);
  EXPECT_NE(base.Status, kStatusShear);
  Check(base, 0, -100, 31);
  EXPECT_EQ(base.Status, kStatusShear);
}

}  // namespace
}  // namespace jointdes::checks

namespace jointdes::checks {
namespace {

// The bearing-field check belongs to the elastic model: a base checked
// elastically and then plastically keeps no required thickness, factor or
// governing field of the earlier run.
TEST_F(ColumnBaseCheck, APlasticRunLeavesNoBearingFieldOfAnElasticOne) {
  TPolaczPS& base = Base();
  base.ElasticModel = 1;
  Check(base, 20, -200);
  ASSERT_EQ(base.ElasticModel, 1);
  ASSERT_GT(base.PlateTReqBearing + base.PlateTReqUnstiffened, 0);
  base.ElasticModel = 0;
  Check(base, 20, -200);
  EXPECT_EQ(base.PlateTReqBearing, 0);
  EXPECT_EQ(base.PlateTReqUnstiffened, 0);
  EXPECT_EQ(base.PlateFieldFactor, 0);
  EXPECT_EQ(base.UnstiffenedFactor, 0);
}

}  // namespace
}  // namespace jointdes::checks

namespace jointdes::checks {
namespace {

// The vertical welds join the column to the trapezoid plates and ribs that
// are there. On a 12 mm column (fd 215, Re 235) with plates of St3S
// (fd 215 up to 16 mm, 205 above): a base without ribs or without
// trapezoid plates takes no 0 mm part's strength band.
TEST_F(ColumnBaseCheck, TheVerticalWeldsTakeTheStrengthOfThePlatesThatAreThere) {
  struct Case {
    double trapez, rib, fd;
  };
  const Case cases[] = {{20, 0, 205}, {0, 20, 205}, {12, 20, 205}, {12, 12, 215}};
  for (const Case& k : cases) {
    TPolaczPS& base = Base(12, 300);
    base.TrapezT = k.trapez;
    base.RibT = k.rib;
    base.WeldV = 6;
    Check(base, 10, -100);
    ASSERT_GT(base.VerticalWeldCount, 0) << k.trapez << " / " << k.rib;
    EXPECT_DOUBLE_EQ(base.WeldFd, k.fd) << k.trapez << " / " << k.rib;
  }
}

}  // namespace
}  // namespace jointdes::checks
