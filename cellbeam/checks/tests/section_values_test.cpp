#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "cellbeam/checks/tests/beam_fixture.h"

namespace cellbeam {
namespace {

TEST(CastellatedSectionValues, CastellatedIpeByHand) {
  // The fixture's beam: h 450, tw 7.1, cut d 150, not raised, pitch 450.
  testing::TBeamFixture f;
  const TSectionValues v = CastellatedSectionValues(*f.task.Przekroje.GetItem(0));
  struct Case {
    const char* what;
    double value, hand;
  };
  const Case cases[] = {
      {"e = hp/2 + d", v.e, 150},
      {"A = 42 + 2·150·7.1/100", v.A, 63.3},
      {"Wx = 21000 / (450/20)", v.Wx, 933.333333},
      {"AT = 42 / 2", v.AT, 21},
      {"z = 2 · 190", v.z, 380},
      {"AvT = (225 − 150 − 0)·7.1/100", v.AvT, 5.325},
      {"Ap = 7.1·300/100", v.Ap, 21.3},
      {"Wp = 7.1·300²/6/1000", v.Wp, 106.5},
      {"Aw = 7.1·150/100", v.Aw, 10.65},
      {"Ww = 7.1·150²/6/1000", v.Ww, 26.625},
      {"S = 21·190·0.1 + 150²·7.1/2/1000", v.S, 478.875},
      {"fd for max(10.7, 7.1) mm", v.fd, 215},
      {"MR = min(950, 960)·215/1000", v.MR, 204.25},
      {"NR = 2·21·215/10", v.NR, 903},
      {"Ix", v.Ix, 21000},
      {"WT", v.WT, 30},
      {"Iy of the weak axis", v.Ltb.Iy, 604},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.hand, 1e-6) << c.what;

  // A flange over 16 mm takes the second fd.
  f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->MeanFlange = 17;
  EXPECT_EQ(CastellatedSectionValues(*f.task.Przekroje.GetItem(0)).fd, 205);
}

TEST(CastellatedSectionValues, StabilityOfTheSimpleSpan) {
  // q 20 kN/m on 10 m: M = 0 at both check ends, so β = +∞; row 0, l1 =
  // lwx = 10 m, µx from "DlugoscWyb" 1.0.
  // λp = 84 √(215/215) = 84, ix = √(19000/42) = 21.270 cm,
  // λx rel = 1 · 10 / 21.270 / 84 · 100 = 0.5597 → φx 0.8312;
  // Ny = π² 205000 · 604 / 10² · 10⁻⁵ = 122.21 kN,
  // λy rel = 1.15 √(903 / 122.21) = 3.126 → φy 0.0961.
  testing::TBeamFixture f;
  f.SetAll(20);
  TWynikiBelki r;
  PrepareSection(f.state, r);
  EXPECT_EQ(r.Full.Beta, std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.Full.Ltb.Mcr, std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.Tee.Ltb.FiL, 1.0);
  EXPECT_NEAR(r.LambdaP, 84, 1e-12);
  EXPECT_NEAR(r.LambdaXRel, 0.559717, 1e-6);
  EXPECT_NEAR(r.FiX, 0.83121, 1e-5);
  EXPECT_NEAR(r.Full.Ltb.Ny, std::numbers::pi * std::numbers::pi * 12.382, 1e-9);
  EXPECT_NEAR(r.LambdaYRel, 3.126054, 1e-6);
  EXPECT_NEAR(r.FiY, std::pow(1 + std::pow(r.LambdaYRel, 2.4), -1 / 1.2), 1e-12);
  EXPECT_EQ(r.Full.MiXUsed, 1.0);

  // µx given: the typed µx, not "DlugoscWyb".
  f.dane.MiXGiven = true;
  f.dane.MiX = 2;
  f.state.BucklingFactor = 0.7;
  PrepareSection(f.state, r);
  EXPECT_EQ(r.Full.MiXUsed, 2);
  EXPECT_NEAR(r.LambdaXRel, 2 * 0.559717, 2e-6);
  f.dane.MiXGiven = false;
  PrepareSection(f.state, r);
  EXPECT_EQ(r.Full.MiXUsed, 0.7);
}

// φx and φy follow (1 + λ̄^2.4)^(−1/1.2) unrounded, also below λ̄ 0.05
// where a tabulated coefficient gives 1: lwx and l1 are chosen for each λ̄.
TEST(CastellatedSectionValues, BucklingFactorsByTheirFormula) {
  for (const double lambda : {0.04, 0.39, 1.98}) {
    testing::TBeamFixture f;
    f.SetAll(20);
    const double ix = std::sqrt(19000.0 / 42);
    f.dane.Lwx = lambda * ix * 84 / 100;
    // λy rel = 1.15 √(NR / Ny), Ny = π² E Iy / l1² · 10⁻⁵: l1 for the same λ̄.
    TWynikiBelki r;
    PrepareSection(f.state, r);
    const double ny = r.Section.NR * 1.15 * 1.15 / (lambda * lambda);
    f.dane.L1 = std::sqrt(std::numbers::pi * std::numbers::pi * 205000 * 604 * 1e-5 / ny);
    PrepareSection(f.state, r);
    const double phi = std::pow(1 + std::pow(lambda, 2.4), -1 / 1.2);
    EXPECT_NEAR(r.LambdaXRel, lambda, 1e-12) << lambda;
    EXPECT_NEAR(r.FiX, phi, 1e-9) << lambda;
    EXPECT_NEAR(r.LambdaYRel, lambda, 1e-9) << lambda;
    EXPECT_NEAR(r.FiY, phi, 1e-9) << lambda;
  }
}

TEST(CastellatedSectionValues, EndMomentRatio) {
  // A constant moment over the span with offsets: M1 = M2 gives β = 1.
  // With a cantilever-like end moment 0 at B: β = 0.55.
  testing::TBeamFixture f;
  designmodule::TWynikiPreta& res = *f.Bar().TaskResults;
  res.Present = true;
  res.Intervals.assign(1, designmodule::TPdChar{});
  res.Intervals[0].Xe = 10;
  res.Intervals[0].A[2] = 50;  // M = 2 a2 = 100 kNm
  TStability st;
  ComputeBeta(f.state, st);
  EXPECT_EQ(st.M1, 100);
  EXPECT_NEAR(st.Beta, 1, 1e-12);
  res.Intervals[0].A[3] = -100.0 / 60;  // M = 100 − 10 x: 100 at A, 0 at B
  ComputeBeta(f.state, st);
  EXPECT_NEAR(st.M1, 100, 1e-9);
  EXPECT_NEAR(st.Beta, 0.55, 1e-9);
}

}  // namespace
}  // namespace cellbeam
