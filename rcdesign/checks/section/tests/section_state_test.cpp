#include "rcdesign/checks/section/section_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/section/testing/section_fixture.h"

namespace rcdesign {
namespace {

using testing::SolverFixture;

constexpr double kBar20 = framecalc::kernel::kPi * 100;  // mm²

// The state of a 300 × 500 rectangle (fcd 13.3) for a plane given by hand.
struct StrainState : ::testing::Test {
  SolverFixture f;
  void Compute(double c, double a, double b = 0) {
    f.state.Lambda = 1;
    f.state.Plane = {c, a, b};
    ComputeSectionState(f.member, f.state, f.Points(), f.Edges(), f.bars);
  }
};

TEST_F(StrainState, NoCompressedFibreLeavesOnlySteel) {
  f.AddLayer(2, 20, 200, -100, 100);
  f.AddLayer(2, 20, -200, -100, 100);
  // ε from 0.00075 at the bottom to 0.00125 at the top; the reference
  // strain is c = 0.001: the top bars are the tension side.
  Compute(0.001, 1e-6);
  EXPECT_EQ(f.state.Fc, 0);
  EXPECT_EQ(f.state.Acc, 0);
  EXPECT_TRUE(f.rc.context.ZoneSegments.empty());
  EXPECT_TRUE(f.rc.context.ZoneSegments2.empty());
  EXPECT_NEAR(f.state.Fs1, 2 * kBar20 * 200000 * 0.0012, 1e-6);
  EXPECT_NEAR(f.state.Fs2, 2 * kBar20 * 200000 * 0.0008, 1e-6);
  EXPECT_NEAR(f.state.PFs1.y, 200, 1e-9);
  EXPECT_NEAR(f.state.EpsS1, 0.0012, 1e-15);
  EXPECT_NEAR(f.state.EpsS2, 0.0008, 1e-15);
  EXPECT_NEAR(f.state.As1, 2 * kBar20 / 100, 1e-12);
  EXPECT_NEAR(f.state.As2, 2 * kBar20 / 100, 1e-12);
  EXPECT_EQ(f.state.EpsC, 0);
  EXPECT_EQ(f.state.ksi, 0);  // negative results become 0
}

TEST_F(StrainState, BarsAtTheReferenceStrainCountOnTheCompressedSide) {
  f.AddLayer(3, 20, -200, -100, 100);
  Compute(0.001, 0);  // uniform: every bar lies at the reference strain c
  EXPECT_EQ(f.state.Fs1, 0);
  EXPECT_NEAR(f.state.Fs2, 3 * kBar20 * 200, 1e-6);
  EXPECT_EQ(f.state.As1, 0);
  EXPECT_NEAR(f.state.As2, 3 * kBar20 / 100, 1e-12);
  // Without a tension resultant d is the depth and zc stays -1.
  EXPECT_NEAR(f.state.d, 500, 1e-9);
  EXPECT_EQ(f.state.zc, -1);
}

TEST_F(StrainState, ParabolaOnlyZone) {
  // ε = -0.001 + 2e-6·y, from -0.0015 to -0.0005: no fibre reaches -εc1.
  // ∫σ/fcd dy = 1000·∫ε dy + 250000·∫ε² dy = -500 + 250000·5.416667e-4.
  Compute(-0.001, 2e-6);
  EXPECT_TRUE(f.rc.context.ZoneSegments2.empty());
  EXPECT_FALSE(f.rc.context.ZoneSegments.empty());
  const double integral = -500 + 250000 * (1e-6 * 500 + 4e-12 * 2 * 250.0 * 250 * 250 / 3);
  EXPECT_NEAR(f.state.Fc, integral * 300 * 13.3, 1e-6);
  EXPECT_NEAR(f.state.Acc, 1500, 1e-9);
  EXPECT_NEAR(f.state.EpsC, -0.0015, 1e-15);
  EXPECT_NEAR(f.state.EpsC1, (4 * -0.0015 + 3 * -0.0005) / 7, 1e-15);
  // The more compressed bottom carries more: the resultant lies below the centroid.
  EXPECT_LT(f.state.PFc.y, 0);
  EXPECT_NEAR(f.state.PFc.x, 0, 1e-9);
}

TEST_F(StrainState, FullyPlasticZoneIsTheRectangle) {
  Compute(-0.003, 0);
  EXPECT_NEAR(f.state.Fc, -13.3 * 150000, 1e-6);
  EXPECT_EQ(f.rc.context.ZoneSegments2.size(), 4u);
}

TEST_F(StrainState, BarsInTheZoneReduceAccOnlyWithTheOption) {
  f.AddBar(20, 0, 0);
  Compute(-0.001, 0);
  EXPECT_NEAR(f.state.Acc, 1500, 1e-9);
  const double fcWithout = f.state.Fc;
  f.rc.context.Options.UseExistingBars = 1;
  Compute(-0.001, 0);
  EXPECT_NEAR(f.state.Acc, 1500 - kBar20 / 100, 1e-9);
  // The concrete of the bar's area at σ(-0.001) = -9.975 MPa no longer counts.
  EXPECT_NEAR(f.state.Fc, fcWithout + 9.975 * kBar20, 1e-6);
  // A bar in the plastic part is deducted at -fcd.
  Compute(-0.003, 0);
  EXPECT_NEAR(f.state.Fc, -13.3 * (150000 - kBar20), 1e-6);
}

TEST_F(StrainState, WithoutBarsTheOutlineExtremesStandIn) {
  Compute(-0.001, 2e-6);
  EXPECT_EQ(f.state.Fs1, 0);
  EXPECT_EQ(f.state.EpsS1, 0);
  EXPECT_EQ(f.state.EpsS2, 0);
  EXPECT_NEAR(f.state.ksi, 0.0015 / (-0.0005 + 0.0015), 1e-12);
}

TEST_F(StrainState, NoSectionStateStoresTheBarTotals) {
  f.AddLayer(3, 20, -200, -100, 100);
  f.state.Mx = -100e6;
  f.state.Lambda = -2;
  f.state.Fc = 5;
  ComputeSectionState(f.member, f.state, f.Points(), f.Edges(), f.bars);
  EXPECT_EQ(f.state.EccKind, 4);
  EXPECT_EQ(f.state.Fc, 0);
  EXPECT_NEAR(f.state.As1, 3 * kBar20 / 100, 1e-12);
}

TEST(ZoneIntegrals, OpeningsSubtractWhateverTheirDirection) {
  const auto square = [](TOdcinekList& list, double lo, double hi, int part, bool ccw) {
    const Point2 p[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    for (int i = 0; i < 4; ++i) {
      const Point2 a = ccw ? p[i] : p[(4 - i) % 4];
      const Point2 b = ccw ? p[(i + 1) % 4] : p[(3 - i + 4) % 4];
      list.push_back(std::make_unique<TOdcinek>(a.x, a.y, b.x, b.y, static_cast<std::int8_t>(part), 0));
    }
  };
  for (const bool outerCcw : {true, false}) {
    for (const bool holeCcw : {true, false}) {
      TOdcinekList list;
      square(list, 0, 10, 0, outerCcw);
      square(list, 4, 6, 1, holeCcw);
      const auto z = PolygonMoments(list);
      EXPECT_NEAR(z[0], 96, 1e-9) << outerCcw << holeCcw;
      EXPECT_NEAR(z[1], 96 * 5, 1e-9);
      EXPECT_NEAR(z[3], 1000.0 * 10 / 3 - 4 * (25 + 4.0 / 12), 1e-9);
    }
  }
  // Fewer than three edges make no polygon.
  TOdcinekList two;
  two.push_back(std::make_unique<TOdcinek>(0, 0, 1, 0, 0, 0));
  two.push_back(std::make_unique<TOdcinek>(1, 0, 0, 1, 0, 0));
  EXPECT_EQ(PolygonMoments(two)[0], 0);
}

TEST(SteelLaw, HardeningOnlyBeyondTheYieldStrain) {
  SolverFixture f;
  f.rc.ribbed.FFtk = 410;
  f.rc.record.SteelHardening = 1;
  SectionMaterials m = SectionMaterialsFor(f.member);
  ASSERT_NEAR(m.EpsYd, 0.00155, 1e-15);
  // The hardening line runs through (εyd, fyd) and (εuk, ftd).
  EXPECT_NEAR(SteelStress(m, 0.05), 410 / 1.15, 1e-9);
  EXPECT_NEAR(SteelStress(m, -0.05), -410 / 1.15, 1e-9);
  EXPECT_NEAR(SteelStress(m, 0.00155), 310, 1e-9);
  EXPECT_NEAR(SteelStress(m, 0.001), 200, 1e-9);
  // εsu at or below εyd keeps the plateau.
  f.rc.record.SteelStrainLimit = 0.0015;
  m = SectionMaterialsFor(f.member);
  EXPECT_EQ(m.E2, m.Es);
  EXPECT_NEAR(SteelStress(m, 0.01), 310, 1e-9);
  EXPECT_NEAR(ConcreteStress(m, -0.001), -9.975, 1e-12);
  EXPECT_EQ(ConcreteStress(m, -0.005), -13.3);
  EXPECT_EQ(ConcreteStress(m, 0.001), 0);
}

}  // namespace
}  // namespace rcdesign
