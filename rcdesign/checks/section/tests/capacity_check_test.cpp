#include "rcdesign/checks/section/capacity_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/section/testing/section_fixture.h"

namespace rcdesign {
namespace {

using testing::SolverFixture;

constexpr double kAs3Bars20 = 3 * framecalc::kernel::kPi * 100;  // mm²

// A rectangle b × h in pure bending with one bar layer at depth d, yielding
// at fyd, by the block of ParabolaRectangleBlock with the bars at εsu.
struct BendingByHand {
  double epsC = 0, x = 0, mRd = 0;
};
BendingByHand RectangleInBending(double b, double d, double as, double fcd, double fyd, double epsSu) {
  double x = 0;
  const auto block = [&](double epsC, double& force, double& arm) {
    testing::ParabolaRectangleBlock(b, d, epsC, epsSu, fcd, force, arm, x);
  };
  // The steel limit governs when the block at εcu is stronger than the bars.
  double lo = 0.002, hi = 0.0035, force = 0, arm = 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    block(mid, force, arm);
    (force > as * fyd ? hi : lo) = mid;
  }
  BendingByHand r;
  r.epsC = lo;
  r.x = lo / (lo + epsSu) * d;
  block(lo, force, arm);
  r.mRd = as * fyd * arm;
  return r;
}

// 300 × 500 with 3 ⌀20 at 50 mm from the bottom (d = 450).
struct OneLayer : ::testing::Test {
  SolverFixture f;
  void SetUp() override { f.AddLayer(3, 20, -200, -100, 100); }
  bool Check() {
    return CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars);
  }
};

TEST_F(OneLayer, PureBendingMatchesTheHandCalculation) {
  const BendingByHand hand = RectangleInBending(300, 450, kAs3Bars20, 13.3, 310, 0.01);
  ASSERT_GT(hand.epsC, 0.0025);  // the bars reach εsu before the concrete its εcu
  ASSERT_LT(hand.epsC, 0.0034);
  f.SetForces(0, -200);  // tension at the bottom; far beyond the capacity
  EXPECT_TRUE(Check());
  // The secant iteration stops once λ settles to 1e-6; the state then
  // holds to about 1e-4 of its values.
  EXPECT_NEAR(f.state.Lambda, hand.mRd / 200e6, 2e-4 * hand.mRd / 200e6);
  // λ ≤ 1: the ultimate state stays stored, at λ times the forces.
  EXPECT_NEAR(f.state.EpsS1, 0.01, 1e-6);
  EXPECT_NEAR(f.state.EpsC, -hand.epsC, 1e-5);
  EXPECT_NEAR(f.state.x, hand.x, 0.1);
  EXPECT_NEAR(f.state.Fs1, kAs3Bars20 * 310, 1e-3);
  EXPECT_NEAR(f.state.Fc + f.state.Fs1 + f.state.Fs2, 0, 2e-4 * f.state.Fs1);
  EXPECT_NEAR(f.state.d, 450, 1e-6);
  EXPECT_EQ(f.state.EccKind, 0);
  EXPECT_GE(1 / f.state.Lambda, 1);
  EXPECT_GE(f.state.Iterations, 3);
  EXPECT_LE(f.state.Iterations, 1000);
}

TEST_F(OneLayer, LoadFactorAboveOneKeepsItAndStoresTheStateUnderTheLoads) {
  const double mRd = RectangleInBending(300, 450, kAs3Bars20, 13.3, 310, 0.01).mRd;
  // Just above 1 (the rotated plane) and well above 1.05 (fresh start planes).
  for (const double factor : {1.02, 1.5}) {
    f.SetForces(0, -mRd / factor / 1e6);
    EXPECT_TRUE(Check()) << factor;
    EXPECT_NEAR(f.state.Lambda, factor, 2e-4 * factor) << factor;
    EXPECT_LT(f.state.EpsS1, 0.01) << factor;
    EXPECT_GT(f.state.EpsC, -0.0035) << factor;
    // The stored state carries the applied moment.
    EXPECT_NEAR(f.state.Fs1 * std::fabs(f.state.PFs1.y - f.state.PFc.y), mRd / factor, mRd * 1e-3) << factor;
    EXPECT_LE(f.state.Iterations, 999 + 1000 + 1);
  }
}

TEST_F(OneLayer, AtTheCapacityTheUtilisationIsOne) {
  const double mRd = RectangleInBending(300, 450, kAs3Bars20, 13.3, 310, 0.01).mRd;
  f.SetForces(0, -mRd / 1e6);
  EXPECT_TRUE(Check());
  EXPECT_NEAR(1 / f.state.Lambda, 1, 2e-4);
}

TEST_F(OneLayer, AxialCompressionAtThePlasticCentroid) {
  // Uniform -εc1: fcd·Ac + As·fyd, acting at the plastic centroid.
  const double nRd = 13.3 * 150000 + kAs3Bars20 * 310;
  const double yPlastic = kAs3Bars20 * 310 * -200 / nRd;
  f.SetForces(-1000, -1000 * yPlastic / 1000);
  EXPECT_TRUE(Check());
  EXPECT_NEAR(f.state.Lambda, nRd / 1e6, 2e-4 * nRd / 1e6);
  EXPECT_EQ(f.state.EccKind, 1);  // compression with the load point inside
}

TEST_F(OneLayer, ForcesBelowTheDisplayedPrecisionAreNotChecked) {
  f.SetForces(-0.4, 0);
  f.state.EccKind = 7;
  f.state.Fc = 3;
  f.member.DisplayDecimals = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(f.state.Lambda, -2);
  EXPECT_EQ(f.state.EccKind, 7);
  EXPECT_EQ(f.state.Fc, 3);
  f.member.DisplayDecimals = 3;
  EXPECT_TRUE(Check());
  EXPECT_GT(f.state.Lambda, 1000);
  // A non-positive magnification factor stops the check too.
  f.state.Eta1 = 0;
  EXPECT_FALSE(Check());
  EXPECT_EQ(f.state.Lambda, -2);
}

TEST_F(OneLayer, IterationLimitGivesNoState) {
  f.SetForces(0, -200);
  f.rc.context.Options.MaxIterations = 1;
  f.rc.context.ZoneSegments.push_back(std::make_unique<TOdcinek>(0, 0, 1, 1, 0, 0));
  EXPECT_FALSE(Check());
  EXPECT_EQ(f.state.Lambda, -2);
  EXPECT_EQ(f.state.EccKind, 4);
  EXPECT_TRUE(f.rc.context.ZoneSegments.empty());
  EXPECT_NEAR(f.state.As1 + f.state.As2, kAs3Bars20 / 100, 1e-12);
  EXPECT_EQ(f.state.Iterations, 2);
}

TEST(CapacityCheck, PureTensionReachesTheSteelLimit) {
  // Two layers: 2 ⌀16 at the top, 3 ⌀20 at the bottom, N at the centroid
  // of the steel forces: all bars yield, NRd = ΣAs·fyd (case B).
  SolverFixture f;
  f.AddLayer(2, 16, 200, -100, 100);
  f.AddLayer(3, 20, -200, -100, 100);
  const double top = 2 * framecalc::kernel::kPi * 64;
  const double nRd = (top + kAs3Bars20) * 310;
  const double y = (top * 200 + kAs3Bars20 * -200) / (top + kAs3Bars20);
  f.SetForces(100, 100 * y / 1000);
  EXPECT_TRUE(CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  EXPECT_NEAR(f.state.Lambda, nRd / 100e3, 1e-4);
  EXPECT_EQ(f.state.EccKind, 2);
  EXPECT_EQ(f.state.Fc, 0);
}

TEST(ForceTolerance, ByDecimals) {
  const double expected[] = {1, 0.1, 0.01, 0.001, 0};
  for (int d = 0; d <= 4; ++d) EXPECT_EQ(ForceTolerance(d), expected[d]) << d;
  EXPECT_EQ(ForceTolerance(-1), 0);
}

}  // namespace
}  // namespace rcdesign
