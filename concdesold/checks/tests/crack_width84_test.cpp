// Crack widths of the 1984 code on the fixture beam: 300 × 500 mm, L = 6 m,
// B20 (Rbk 16.7, Rbzk 1.5 MPa), three ⌀20 A-II at the bottom, 40 mm to
// their centres, Eb 27000 MPa. Shared hand values:
//   α = 210000/27000 = 7.7778, Fa = 3·π·2.0²/4 = 9.4248 cm², h0 = 0.46 m,
//   Wpl = 0.3·0.5²·(0.292 + 1.5·7.7778·0.1·9.4248e-4/0.15) = 0.0224498 m³,
//   Mfp = 1.5·0.0224498·1000 = 33.6747 kNm.
#include <gtest/gtest.h>

#include <cmath>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/checks/testing/service_fixture84.h"

namespace concdesold {
namespace {

constexpr double kMfp = 33.6747;

struct CrackRun {
  CrackRecord crack;
  SectionStateRec84 state;
};

CrackRun PerpendicularAt(testing::ServiceFixture84& f, double x, int side = 1) {
  CrackRun run{{}, f.rec()};
  ComputeCrackForces(f.context(), side, f.record(), run.state, run.crack, x);
  ComputePerpendicularCrackWidth(f.context(), side, f.record(), run.state, run.crack, x);
  return run;
}

TEST(CrackWidth84, PerpendicularWidthOfTheFixtureBeamAgainstAHandComputation) {
  // q = 60·8/36 in every set: M = qL²/8 = 60 kNm at mid-span, N = 0.
  //   μ = 9.4248e-4/(0.3·0.46) = 0.0068295; δ = 60/(16.7·0.3·0.46²)·0.001 = 0.056598
  //   ξ = 1/(1.8 + (1 + 5·0.056598)/(10·0.0068295·7.7778)) = 0.237230 (no second term, N = 0)
  //   z = 0.46·(1 − 0.237230/2) = 0.405437 m
  //   ψs = 1.3 − 0.8·33.6747/60 = 0.851004
  //   nf = 33.6747/(1.5·0.405437·7.7778·9.4248e-4·1000) − 2 = 5.553737
  //   u = 3·π·0.020 = 0.188496 m; lf = 5.553737·7.7778·9.4248e-4/0.188496·1.0 = 0.215979 m
  //   σs = 60/(9.4248·0.405437)·10 = 157.0206 MPa
  //   af0 = 157.0206·0.851004/210000·0.215979 = 1.374295e-4 m
  //   k = (0.45 − 0.1374295)·5 = 1.562852; afPerp = 2.147820e-4 m
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.SameSpanLoad(60 * 8 / 36.0);
  const CrackRun r = PerpendicularAt(f, 3);
  EXPECT_EQ(r.crack.iterFailed, 0);
  EXPECT_NEAR(r.crack.M, 60, 1e-9);
  EXPECT_NEAR(r.state.Fa, 9.42478, 1e-4);
  EXPECT_NEAR(r.state.a, 0.040, 1e-12);
  EXPECT_NEAR(r.state.h0, 0.46, 1e-12);
  EXPECT_NEAR(r.crack.Wpl, 0.0224498, 1e-7);
  EXPECT_NEAR(r.crack.Mfp, kMfp, 1e-4);
  EXPECT_EQ(r.crack.cracked, 1);
  EXPECT_EQ(r.crack.es, 1e20);
  EXPECT_NEAR(r.crack.xi, 0.237230, 1e-6);
  EXPECT_NEAR(r.crack.z, 0.405437, 1e-6);
  EXPECT_NEAR(r.crack.psiS, 0.851004, 1e-6);
  EXPECT_NEAR(r.crack.nf, 5.553737, 1e-5);
  EXPECT_NEAR(r.crack.u, 0.188496, 1e-6);
  EXPECT_NEAR(r.crack.lf, 0.215979, 1e-6);
  EXPECT_NEAR(r.crack.sigmaS, 157.0206, 1e-3);
  EXPECT_NEAR(r.crack.af0, 1.374295e-4, 1e-9);
  EXPECT_NEAR(r.crack.k, 1.562852, 1e-5);
  EXPECT_NEAR(r.crack.afPerp, 2.147820e-4, 1e-9);
}

TEST(CrackWidth84, BarsTheLimitStateStrainsUnderItsNeutralAxisAreNoTensionSteel) {
  // The fixture beam with three ⌀20 at the top too and a second row of
  // three 90 mm under the top face: at mid-span (M = 60 kNm) the limit
  // state of the capacity check strains the second row in tension, but
  // the tension steel of the service checks is the bottom row alone.
  testing::ServiceFixture84 f;
  f.BottomBars();
  for (double p : {0.0, 0.5, 1.0}) f.AddGroup(3, 20, p);
  for (double p : {0.0, 0.5, 1.0}) f.record().BarGroups.push_back(NewBarGroup(3, 20, p, 30, 80, 30));
  f.SameSpanLoad(60 * 8 / 36.0);
  const CrackRun r = PerpendicularAt(f, 3);
  EXPECT_EQ(r.crack.iterFailed, 0);
  EXPECT_GT(r.state.plane.e0 + r.state.plane.k1 * 160, 0);  // the second row, y = 160
  EXPECT_NEAR(r.state.Fa, 9.42478, 1e-4);
  EXPECT_NEAR(r.state.Fac, 2 * 9.42478, 1e-4);
  EXPECT_NEAR(r.state.a, 0.040, 1e-12);
  EXPECT_NEAR(r.state.h0, 0.46, 1e-12);
  EXPECT_NEAR(r.state.ac, 0.065, 1e-12);  // the centroid of both top rows (40 and 90 mm)
}

TEST(CrackWidth84, NoPerpendicularCracksBelowTheCrackingMomentWithoutTension) {
  // M(3) = q·36/8: 30 kNm < Mfp = 33.67 kNm. With compression the moment test
  // does not count; |N| = 100 kN stays below Nf = 1.5·1000/(e0c/Wpl − 1/Ared).
  struct Case {
    double m;
    double n;
  };
  for (const Case c : {Case{30, 0}, Case{30, -100}, Case{0.5 * kMfp, -50}}) {
    testing::ServiceFixture84 f;
    f.BottomBars();
    f.SameSpanLoad(c.m * 8 / 36, c.n);
    const CrackRun r = PerpendicularAt(f, 3);
    EXPECT_EQ(r.crack.cracked, 0) << c.m << " " << c.n;
    EXPECT_EQ(r.crack.afPerp, 0) << c.m << " " << c.n;
  }
  // Just above Mfp the cracks appear.
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.SameSpanLoad(34 * 8 / 36.0);
  EXPECT_GT(PerpendicularAt(f, 3).crack.afPerp, 0);
}

TEST(CrackWidth84, PureBendingDropsTheAxialTermsAndAxialForceKeepsThem) {
  // N = 0: es = 1e20 and Nes = M (the hand case above); with tension the
  // eccentricity about the steel is finite: e0 = 60/50 = 1.2 m is below
  // 5h = 2.5 m, so N stays and
  //   e0p = e0 (L/h = 12 ≤ 20), Nes = (1.2 − (0.46 − 0.25))·50 = 49.5 kNm, es = 0.99 m.
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.SameSpanLoad(60 * 8 / 36.0, 50);
  const CrackRun r = PerpendicularAt(f, 3);
  EXPECT_NEAR(r.crack.e0, 1.2, 1e-9);
  EXPECT_NEAR(r.crack.Nes, 49.5, 1e-6);
  EXPECT_NEAR(r.crack.es, 0.99, 1e-9);
  EXPECT_LT(r.crack.xi, 0.237230);  // tension takes the second term off ξ

  // A moment 5h beyond the force: N counts as 0 again.
  testing::ServiceFixture84 g;
  g.BottomBars();
  g.SameSpanLoad(60 * 8 / 36.0, 20);  // e0 = 3 m > 2.5 m
  const CrackRun p = PerpendicularAt(g, 3);
  EXPECT_EQ(p.crack.N, 0);
  EXPECT_EQ(p.crack.e0, 1e20);
  EXPECT_EQ(p.crack.es, 1e20);
  EXPECT_NEAR(p.crack.xi, 0.237230, 1e-6);
}

TEST(CrackWidth84, FactorKHasTwoBranchesThatMeet) {
  struct Case {
    double af0;
    double k;
  };
  for (const Case c : {Case{0, 2}, Case{5e-5, 2}, Case{5e-5 + 1e-12, 2}, Case{1.5e-4, 1.5},
                       Case{2.5e-4 - 1e-12, 1}, Case{2.5e-4, 1}, Case{1e-3, 1}}) {
    EXPECT_NEAR(CrackWidthFactor(c.af0), c.k, 1e-8) << c.af0;
  }
}

TEST(CrackWidth84, AllowedWidthsByIndex) {
  rcdesign::ZelbetRecord design;
  const double expected[] = {0.1, 0.2, 0.3, 0.3};
  for (int i = 0; i < 4; ++i) {
    design.CrackLimitIndex = static_cast<std::uint8_t>(i);
    EXPECT_EQ(AllowedCrackWidth(design), expected[i]) << i;
  }
}

TEST(CrackWidth84, WithoutTensionSteelTheWidthIsUnbounded) {
  // No bars: the crack width is 1e20 m once M exceeds Mfp = 1.5·0.3·0.5²·0.292·1000 = 32.85 kNm.
  testing::ServiceFixture84 f;
  f.SameSpanLoad(60 * 8 / 36.0);
  const CrackRun r = PerpendicularAt(f, 3);
  EXPECT_NEAR(r.crack.Mfp, 32.85, 1e-9);
  EXPECT_EQ(r.crack.afPerp, 1e20);
}

TEST(CrackWidth84, ObliqueWidthFromTheStirrupsAndTheLongTermFactor) {
  // Total q = 50 (V(0.5) = 150 − 25 = 125 kN > Vconc 91.125 kN), stirrups
  // ⌀8, 2 legs at 0.15 m over the whole span:
  //   Asw = 4²·2·π·1e-6 = 1.005310e-4 m², μs = Asw/0.3/0.15 = 0.002234 → 0.0022
  //   kObl = 1/(3·0.0022/(1.0·0.008)) = 1.212121 m
  //   τ = 125/0.3/0.46·0.001 = 0.905797 MPa
  //   afObl = 4·0.905797²·1.212121/(16.7·0.0022·210000) = 5.15600e-4 m
  // Long-term q = 25: Vlt = 62.5 kN, factor 0.33·62.5/125 + 0.67 = 0.835.
  struct Case {
    double qLongTerm;
    std::uint8_t longTermOnly;
    double factor;
  };
  for (const Case c : {Case{50, 0, 1.0}, Case{25, 0, 0.835}, Case{25, 1, 1.0}}) {
    testing::ServiceFixture84 f;
    f.BottomBars();
    f.Zones({{0, 1}});
    f.record().StirrupsOn = 1;
    f.record().LongTermOnly = c.longTermOnly;
    f.SpanLoad(ResultSet84::Total, 50);
    f.SpanLoad(ResultSet84::LongTerm, c.qLongTerm);
    f.SimplySupported(50);
    CrackRun r{{}, f.rec()};
    ComputeCrackForces(f.context(), 1, f.record(), r.state, r.crack, 0.5);
    ComputeObliqueCrackWidth(f.context(), 1, f.record(), r.state, r.crack, 0.5);
    EXPECT_NEAR(r.crack.Asw, 1.005310e-4, 1e-9);
    EXPECT_EQ(r.crack.muS, 0.0022);
    EXPECT_NEAR(r.crack.kObl, 1.212121, 1e-6);
    EXPECT_NEAR(r.crack.ltFactor, c.factor, 1e-12);
    if (c.longTermOnly == 0) {
      EXPECT_NEAR(r.crack.tau, 0.905797, 1e-6);
      EXPECT_NEAR(r.crack.afObl, 5.15600e-4 * c.factor, 1e-8);
    }
  }
}

TEST(CrackWidth84, ObliqueWidthOnlyAboveTheConcreteShearLimit) {
  // q = 20: V(0.5) = 60 − 10 = 50 kN ≤ Vconc 91.125 kN, so no oblique width;
  // "oblique cracks everywhere" computes it anyway.
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.Zones({{0, 1}});
  f.record().StirrupsOn = 1;
  f.SameSpanLoad(20);
  CrackRun r{{}, f.rec()};
  ComputeCrackForces(f.context(), 1, f.record(), r.state, r.crack, 0.5);
  ComputeObliqueCrackWidth(f.context(), 1, f.record(), r.state, r.crack, 0.5);
  EXPECT_EQ(r.crack.afObl, 0);
  f.context().Options.ObliqueCracksEverywhere = 1;
  ComputeObliqueCrackWidth(f.context(), 1, f.record(), r.state, r.crack, 0.5);
  EXPECT_GT(r.crack.afObl, 0);
}

TEST(CrackWidth84, EnvelopeFindsTheLargestWidthAtMidSpan) {
  // The perpendicular width grows with M, so the largest lies at x = 3 m
  // (a grid point: 6/32·16) with the hand value 0.214782 mm.
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.SameSpanLoad(60 * 8 / 36.0);
  double x = -1, af = -1;
  int side = 0;
  CrackWidthEnvelope(f.context(), x, af, side, f.rec(), f.record());
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(af, 0.2147820, 1e-6);
  EXPECT_EQ(side, 1);
}

}  // namespace
}  // namespace concdesold
