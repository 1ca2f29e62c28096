#include "concdes/checks/shear/shear_capacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdes/checks/shear/shear_sections.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/member/slenderness.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

using rcdesign::ComputeSlenderness;
using rcdesign::TStrefa;

namespace {

// B25 with A-II main bars and A-0 stirrups.
ShearMaterials ShearB25(double k = 1) { return {.Fck = 20, .Fcd = 13.3, .Fctd = 1.0, .Fyd = 310, .Fywd = 190, .K = k}; }

TEST(ShearCapacityVRd1, AxialStressAndReinforcementRatioAreCapped) {
  const ShearMaterials m = ShearB25();
  const double bw = 0.3, h = 0.5, a = 0.05, acTr = 0.15;
  struct Case {
    const char* what;
    double as1, n, sigma, rho;
  };
  const std::vector<Case> cases{
      {"no axial force", 0.000942, 0, 0, 0.000942 / (0.3 * 0.45)},
      {"light compression", 0.000942, -150, 1.0, 0.000942 / (0.3 * 0.45)},
      {"compression beyond 0.2 fcd", 0.000942, -1000, 0.2 * 13.3, 0.000942 / (0.3 * 0.45)},
      {"tension", 0.000942, 200, 0, 0.000942 / (0.3 * 0.45)},
      {"rhoL above 1 %", 0.002, 0, 0, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShearVRd1Result r = ShearCapacityVRd1(m, a, bw, h, c.as1, acTr, c.n);
    EXPECT_NEAR(r.SigmaCp, c.sigma, 1e-12);
    EXPECT_NEAR(r.RhoL, c.rho, 1e-12);
    EXPECT_NEAR(r.VRd1, (0.35 * 1.0 * (1.2 + 40 * c.rho) + 0.15 * c.sigma) * bw * 0.45 * 1000, 1e-9);
  }
}

TEST(ShearCapacityVRd1, TakesTheKFactorRoundedToTwoDecimals) {
  const double plain = ShearCapacityVRd1(ShearB25(1), 0.05, 0.3, 0.5, 0, 0.15, 0).VRd1;
  EXPECT_NEAR(ShearCapacityVRd1(ShearB25(1.154), 0.05, 0.3, 0.5, 0, 0.15, 0).VRd1, 1.15 * plain, 1e-9);
}

TEST(ShearCapacityVRd2, AxialCompressionFactorFollowsTheStressBands) {
  const double fcd = 13.3;
  struct Case {
    double sigma, alpha;
  };
  for (const Case& c : std::vector<Case>{{0, 1}, {0.25 * fcd, 1.25}, {0.4 * fcd, 1.25}, {0.6 * fcd, 1.0},
                                         {0.8 * fcd, 0.5}, {fcd, 0}, {1.2 * fcd, 0}}) {
    SCOPED_TRACE(c.sigma);
    EXPECT_NEAR(AxialCompressionFactor(c.sigma, fcd), c.alpha, 1e-12);
  }
  const ShearMaterials m = ShearB25();
  const double acTr = 0.15;
  // N in kN for a stress of f·fcd on the transformed area.
  const auto force = [&](double f) { return -f * fcd * acTr * 1000; };
  EXPECT_DOUBLE_EQ(ApplyAxialCompressionFactor(m, 500, 100, acTr), 500);  // tension passes
  EXPECT_DOUBLE_EQ(ApplyAxialCompressionFactor(m, 500, force(0.25), acTr), 500);  // 1.25 only ever lowers
  EXPECT_NEAR(ApplyAxialCompressionFactor(m, 500, force(0.8), acTr), 250, 1e-9);
  EXPECT_DOUBLE_EQ(ApplyAxialCompressionFactor(m, 500, force(1.5), acTr), 1e-6);
}

TEST(ShearCapacityVRd2, StrutsAt45DegreesGiveHalfNuFcdForEveryKind) {
  const ShearMaterials m = ShearB25();
  const double expected = 0.5 * ShearStrutFactor(20) * 13.3 * 0.3 * 0.4 * 1000;
  for (int kind : {1, 2, 3}) EXPECT_NEAR(ShearCapacityVRd2(kind, m, 45, 0.4, 0.3), expected, 1e-9) << kind;
  // A flatter strut carries less in the struts.
  EXPECT_LT(ShearCapacityVRd2(2, m, 26.6, 0.4, 0.3), expected);
}

TEST(ShearCapacityVRd3, VerticalStirrupsAddNothingToVRd2) {
  const ShearMaterials m = ShearB25();
  TStrefa zone(2, 0, 1, 0.15);
  const double asw = 2 * framecalc::kernel::kPi * 0.004 * 0.004;
  const ShearVRd3Result r = ShearCapacityVRd3(m, &zone, nullptr, 0, 0, 0, asw, 26.6, 0.4, 0.3, 100);
  const double cot = 1 / std::tan(26.6 * framecalc::kernel::kDegToRad);
  EXPECT_DOUBLE_EQ(r.DeltaVRd2, 0);
  EXPECT_NEAR(r.VRd3s, asw * 190 * 0.4 * cot / 0.15 * 1000, 1e-9);
  EXPECT_NEAR(r.VRd3, r.VRd3s, 1e-9);
}

TEST(ShearCapacityVRd3, InclinedStirrupsAreMirroredForANegativeShearForce) {
  const ShearMaterials m = ShearB25();
  TStrefa zone(2, 0, 1, 0.15);
  zone.StirrupAngle = 45;
  const double asw = 2 * framecalc::kernel::kPi * 0.004 * 0.004;
  const ShearVRd3Result up = ShearCapacityVRd3(m, &zone, nullptr, 0, 0, asw, 0, 45, 0.4, 0.3, 100);
  const ShearVRd3Result down = ShearCapacityVRd3(m, &zone, nullptr, 0, 0, asw, 0, 45, 0.4, 0.3, -100);
  // cot θ + cot α: 2 for 45°, 0 for 135°.
  EXPECT_NEAR(up.VRd3s, asw * 190 * 0.4 * 2 * std::sin(45 * framecalc::kernel::kDegToRad) / 0.15 * 1000, 1e-9);
  EXPECT_NEAR(down.VRd3s, 0, 1e-9);
  EXPECT_GT(up.DeltaVRd2, 0);
}

TEST(ShearCapacityVRd3, BentUpBarsNeedASpacingOfTheirPlanes) {
  const ShearMaterials m = ShearB25();
  BentBarZone bends;
  bends.MeanAngle = 45;
  const double area = 2 * framecalc::kernel::kPi * 0.01 * 0.01;
  const ShearVRd3Result none = ShearCapacityVRd3(m, nullptr, &bends, 0, area, 0, 0, 45, 0.4, 0.3, 100);
  EXPECT_DOUBLE_EQ(none.VRd3, 0);
  const ShearVRd3Result two = ShearCapacityVRd3(m, nullptr, &bends, 0.4, area, 0, 0, 45, 0.4, 0.3, 100);
  EXPECT_NEAR(two.VRd3, area * 310 * 0.4 * 2 * std::sin(45 * framecalc::kernel::kDegToRad) / 0.4 * 1000, 1e-9);
  // ΔVRd2 is held to its limit ν fcd bw z cotθ cotα / ((1 + cot²θ)(cotα + 2 cotθ)).
  const double limit = ShearStrutFactor(20) * 13.3 * 0.3 * 0.4 / (2 * 3) * 1000;
  EXPECT_NEAR(two.DeltaVRd2, std::min(limit, area * 310 * 0.4 * std::cos(45 * framecalc::kernel::kDegToRad) / 0.4 * 1000), 1e-9);
}

// A 220 × 240 column (528 cm², least dimension 220 mm) of B20: fck 16,
// fck/γc = 10.7 MPa, and 0.85 of it while the whole member is compressed.
// Each row is a new set of the bar's results (a second-order run or the
// next combination of an envelope) run through the member computation.
TEST(SmallColumn, StrengthFactorFollowsTheBarsAxialForces) {
  using rcdesign::testing::ConcreteSection;
  using rcdesign::testing::MemberBarFixture;
  MemberBarFixture f{ConcreteSection('B', {.h = 240, .s = 220})};
  f.rc.concrete.FFck = 16;
  f.rc.record.ColumnLengthIn = f.rc.record.ColumnLengthOut = 3;
  f.rc.record.BucklingCoefIn = f.rc.record.BucklingCoefOut = 1;
  const struct {
    double n1, n2;  // axial force over the first and the second half, kN
    double fcd;
  } cases[] = {
      {-300, -300, 10.7 * 0.85},
      {-300, 20, 10.7},      // the sign changes along the bar
      {-300, -300, 10.7 * 0.85},
      {40, 40, 10.7},        // tension
      {-300, 0.0004, 10.7 * 0.85},  // zero at the display's three decimals
  };
  for (const auto& c : cases) {
    f.SetSegments({{0, 1.5, 0, 0, 0, c.n1}, {1.5, 3, 0, 0, 0, c.n2}});
    ComputeSlenderness(f.member);
    EXPECT_NEAR(f.member.Fcd, c.fcd, 1e-12) << c.n1 << " " << c.n2;
    EXPECT_NEAR(ShearMaterialsFor(f.member, 1).Fcd, c.fcd, 1e-12) << c.n1 << " " << c.n2;
  }
}

}  // namespace
}  // namespace concdes
