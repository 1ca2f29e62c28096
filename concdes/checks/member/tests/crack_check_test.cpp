#include "concdes/checks/member/crack_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "concdes/checks/member/testing/service_fixture.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdes {
namespace {

using testing::ServiceBeamFixture;

constexpr double kPi = std::numbers::pi;

// The beam of the tests: 300 × 500, three ⌀20 at 40 mm above the bottom
// face (As = 9.425 cm², d = 0.46 m), B25 (fctm 2.2 MPa, Ecm 30000 MPa),
// φ = 1, so αe,t = 2 · 200000/30000 = 13.33; Ac = 0.15 m², W = 0.0125 m³.
constexpr double kAs = 3 * kPi * 1e-4;
constexpr double kAlphaT = 2 * 200000.0 / 30000;
constexpr double kD = 0.46;

TEST(CrackCheck, SteelStressLimitTable) {
  struct Case {
    int diameter;
    int index;
    double limit;
  };
  const Case cases[] = {
      {4, 2, 0.0001}, {4, 1, 400},   {5, 2, 450},    {5, 1, 360},   {6, 2, 400},    {6, 1, 320},   {8, 2, 360},
      {8, 1, 280},    {10, 2, 320},  {10, 1, 260},   {12, 2, 280},  {12, 1, 240},   {14, 2, 260},  {14, 1, 220},
      {16, 2, 240},   {16, 1, 200},  {18, 2, 220},   {18, 1, 180},  {20, 2, 217.5}, {20, 1, 177.5}, {22, 2, 215},
      {22, 1, 175},   {24, 2, 205},  {24, 1, 165},   {25, 2, 200},  {25, 1, 160},   {28, 2, 180},  {28, 1, 160},
      {32, 2, 160},   {32, 1, 160},  {36, 2, 160},   {36, 1, 160},  {40, 2, 160},   {40, 1, 160},
      // Diameters the table lacks, and the 0.1 mm limit that leaves fyk.
      {7, 2, 0.0001}, {7, 1, 0.0001}, {3, 1, 0.0001}, {50, 2, 0.0001}, {20, 0, 1000}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SteelStressLimit(c.diameter, c.index), c.limit) << c.diameter << " mm, index " << c.index;
  }
}

TEST(CrackCheck, ThinBarWithWideCrackLimitNeedsHugeMinimumArea) {
  // ⌀4.5 rounds (halves to even) to 4 mm, which the 0.3 mm column lacks:
  // σs,lim = 0.0001 MPa, As,min = 2.2 · 0.4 · 0.075 / 0.0001 = 660 m².
  ServiceBeamFixture t;
  t.f.BottomBars(3, 4.5);
  t.f.SimplySupported(20);
  t.record().CrackLimitIndex = 2;
  TPrzekRs s(1, 3);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_DOUBLE_EQ(s.SigmaSLim, 0.0001);
  EXPECT_NEAR(s.AsMin, 2.2 * 0.4 * 0.075 / 0.0001, 1e-6);
  EXPECT_EQ(t.check.StatusTextId, kMsgTooLittleTensionBars);

  // The 0.2 mm column has 400 MPa for 4 mm; three ⌀4.5 (0.48 cm²) still
  // fall short of 2.2 · 0.4 · 0.075 / 400 = 1.65 cm².
  t.check.StatusTextId = 0;
  t.record().CrackLimitIndex = 1;
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_DOUBLE_EQ(s.SigmaSLim, 355);  // min(400, fyk)
  EXPECT_NEAR(s.AsMin, 2.2 * 0.4 * 0.075 / 355, 1e-12);
  EXPECT_EQ(t.check.StatusTextId, kMsgTooLittleTensionBars);

  // Three ⌀20 are enough.
  ServiceBeamFixture u;
  u.f.BottomBars();
  u.f.SimplySupported(20);
  ASSERT_TRUE(ComputeCracks(s, u.member(), u.check));
  EXPECT_EQ(u.check.StatusTextId, 0);
}

// A T of 600 with a flange 800 × 120 and a web of 250, the flange below and
// stretched by a sagging moment: the tension zone of condition (111) takes
// the flange's width over its own thickness. Uncracked, the axis lies
// 0.2267 m above the flange's face: Act = 0.2267 · 0.25 + 0.12 · (0.8 - 0.25).
TEST(CrackCheck, TheTensionZoneOfATeeTakesItsStretchedFlange) {
  ServiceBeamFixture t(rcdesign::testing::ConcreteSection('T', {.h = 600, .s = 800, .g = 250, .t = 120}), 6);
  for (const double p : {0.3, 0.5, 0.7}) t.f.AddGroup(12, 20, p);
  t.f.beam.SetForces(60, 0, 0);
  TPrzekRs s(1, 3);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_NEAR(s.Bt, 0.8, 1e-12);
  EXPECT_NEAR(s.Hft, 0.12, 1e-12);
  const double a = 0.8 * 0.12 + 0.25 * 0.48;
  const double xt = (0.8 * 0.12 * 0.06 + 0.25 * 0.48 * 0.36) / a;
  EXPECT_NEAR(s.Act, xt * 0.25 + 0.12 * (0.8 - 0.25), 1e-6);
}

TEST(CrackCheck, CrackingMomentAndForceOfARectangle) {
  // Mcr = fctm · W = 2.2 · 0.0125 · 1000 = 27.5 kNm; without axial force
  // e = Ncr = 1e20 and the section cracks once |M| exceeds Mcr.
  struct Case {
    double m, n;
    double ncr;
    bool cracked;
  };
  // Tension: Ncr = fctm / (e/W + 1/Ac); compression with ea = 0.02 m:
  // Ncr = -fctm / ((e + ea)/W - 1/Ac), only where that is positive.
  const Case cases[] = {
      {27, 0, 1e20, false},
      {28, 0, 1e20, true},
      {-28, 0, 1e20, true},
      {10, 100, 2.2 / (0.1 / 0.0125 + 1 / 0.15) * 1000, false},
      {10, 300, 2.2 / (10.0 / 300 / 0.0125 + 1 / 0.15) * 1000, true},
      {30, -100, -2.2 / (0.32 / 0.0125 - 1 / 0.15) * 1000, false},
      {10, -500, 1e20, false},
  };
  for (const Case& c : cases) {
    ServiceBeamFixture t;
    t.f.BottomBars();
    t.f.AddGroup(3, 20, 0.5);
    t.f.beam.SetForces(c.m, 0, c.n);
    TPrzekRs s(1, 3);
    ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
    SCOPED_TRACE(::testing::Message() << "M " << c.m << ", N " << c.n);
    EXPECT_NEAR(s.Mcr, 27.5, 1e-9);
    EXPECT_NEAR(s.Ncr, c.ncr, 1e-6 * std::fabs(c.ncr));
    EXPECT_EQ(s.Cracked != 0, c.cracked);
    if (c.n == 0) {
      EXPECT_EQ(s.E, 1e20);
    }
    if (!c.cracked) {
      EXPECT_EQ(s.Wk, 0);
    }
  }
}

TEST(CrackCheck, PerpendicularCrackWidthInPureBending) {
  // q = 20 kN/m on 6 m: M = 90 kNm at mid-span under the long-term loads.
  // Cracked section: 0.3 x²/2 = αe,t As (d - x), x = 0.1588 m,
  // JII = 0.3 x³/3 + αe,t As (d - x)²; σs = αe,t M (d - x)/JII.
  // Effective area: 2.5 a1 = 0.1 m below (h - x)/3, Act,eff = 0.03 m²,
  // ρr = As/0.03; srm = 50 + 0.25 k1 k2 φ/ρr with k1 = 1.6, k2 = 0.5.
  // εsm = (1 - β1 β2 (Mcr/M)²) εs with β1 β2 = 0.25; wk = 1.7 srm εsm.
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.f.SimplySupported(5);
  t.LongTerm(0, 60, -10);
  TPrzekRs s(1, 3);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_NEAR(s.M, 90, 1e-9);
  const double b = kAlphaT * kAs;
  const double x = (-b + std::sqrt(b * b + 2 * 0.3 * b * kD)) / 0.3;
  const double jII = 0.3 * x * x * x / 3 + b * (kD - x) * (kD - x);
  EXPECT_NEAR(s.XII, x, 1e-9);
  EXPECT_NEAR(s.JII, jII, 1e-12);
  const double epsS = kAlphaT * 0.090 * (kD - x) / jII / 200000;
  EXPECT_NEAR(s.EpsS, epsS, 1e-6 * epsS);
  EXPECT_NEAR(s.ActEff, 0.03, 1e-12);
  const double srm = 50 + 0.25 * 1.6 * 0.5 * 20 / (kAs / 0.03);
  EXPECT_NEAR(s.Srm, srm, 1e-9);
  const double q = 27.5 / 90;
  const double wk = 1.7 * srm * (1 - 0.25 * q * q) * epsS;
  EXPECT_NEAR(s.Wk, wk, 1e-6 * wk);
  EXPECT_NEAR(wk, 0.3453, 1e-4);
  EXPECT_EQ(s.Inclined, 0);
  // Condition (111) for the rectangle: Act = h/2 · b, σs,lim = fyk.
  EXPECT_NEAR(s.Act, 0.075, 1e-12);
  EXPECT_NEAR(s.AsMin, 2.2 * 0.4 * 0.075 / 355, 1e-12);
  // The design results are back in use.
  EXPECT_NEAR(framecalc::model::BarForcesAt(t.member().Design.TaskTables(), 1, 1, 3).M, 22.5, 1e-9);
}

TEST(CrackCheck, TensionWithBothFacesInTension) {
  // N = 300 kN, M = 10 kNm: e = 0.0333 m, 1/Ac - e/W = 4 > 0, so both faces
  // are in tension: σ1 = (2000 - 800)/1000, σ2 = (2000 + 800)/1000 MPa,
  // k2 = (1.2 + 2.8)/(2 · 2.8); 0.1 m at each face, Act,eff = 0.06 m² with
  // all six bars in it.
  ServiceBeamFixture t;
  t.f.BottomBars();
  for (double p : {0.0, 0.5, 1.0}) t.f.AddGroup(3, 20, p);
  t.f.beam.SetForces(10, 0, 300);
  TPrzekRs s(1, 3);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  ASSERT_EQ(s.Cracked, 1);
  EXPECT_NEAR(s.Sigma1, 1.2, 1e-9);
  EXPECT_NEAR(s.Sigma2, 2.8, 1e-9);
  EXPECT_NEAR(s.K2, 4 / 5.6, 1e-12);
  EXPECT_NEAR(s.ActEff, 0.06, 1e-12);
  EXPECT_NEAR(s.AsEff, 2 * kAs, 1e-12);
  EXPECT_NEAR(s.Srm, 50 + 0.25 * 1.6 * (4 / 5.6) * 20 / (2 * kAs / 0.06), 1e-9);
  // Both faces in tension: the whole section takes part, Act = Ac.
  EXPECT_NEAR(s.Act, 0.15, 1e-12);
}

TEST(CrackCheck, CompressionWithSmallEccentricitySkipsTheMinimumArea) {
  // N = -500 kN, M = 10 kNm: (e + ea)/W - 1/Ac = 3.2 - 6.67 <= 0.
  ServiceBeamFixture t;
  t.f.BottomBars(3, 4.5);
  t.record().CrackLimitIndex = 2;
  t.f.beam.SetForces(10, 0, -500);
  TPrzekRs s(1, 3);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_EQ(s.Kc, 0);
  EXPECT_EQ(s.AsMin, 0);
  EXPECT_EQ(t.check.StatusTextId, 0);
  EXPECT_EQ(s.Cracked, 0);
}

TEST(CrackCheck, InclinedCracksInASegmentWithStirrups) {
  // At x = 1 m: V = 60 - 20 = 40 kN, τ = 40/0.3/0.46 kPa; two-legged ⌀8
  // at 0.2 m: ρw1 = 2π·0.004²/0.3/0.2; λ = 1/(3 ρw1/0.008);
  // wk = 4 τ² λ/ρw1/Es/fck · 1000.
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.f.SimplySupported(20);
  t.f.Zones({{0, 6}});
  t.f.check.Segments = std::make_unique<TOdcinekScList>();
  auto& segment = *t.f.check.Segments->emplace_back(std::make_unique<TOdcinekSc>(2, 0, 2));
  segment.Zone = t.f.zones().front().get();
  t.f.check.Segments->push_back(std::make_unique<TOdcinekSc>(1, 2, 6));

  TPrzekRs s(1, 1);
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  const double tau = 40 / 0.3 / kD * 0.001;
  const double rho = 2 * kPi * 0.004 * 0.004 / 0.3 / 0.2;
  const double lambda = 1 / (3 * rho / 0.008);
  EXPECT_EQ(s.Inclined, 1);
  EXPECT_NEAR(s.Tau, tau, 1e-12);
  EXPECT_NEAR(s.RhoW1, rho, 1e-12);
  EXPECT_NEAR(s.Lambda, lambda, 1e-12);
  EXPECT_NEAR(s.WkIncl, 4 * tau * tau * lambda / rho / 200000 / 20 * 1000, 1e-12);
  EXPECT_NEAR(segment.AswPerp, 2 * kPi * 0.004 * 0.004, 1e-15);

  // A segment of kind 1: no inclined crack width.
  TPrzekRs k1(1, 4);
  ASSERT_TRUE(ComputeCracks(k1, t.member(), t.check));
  EXPECT_EQ(k1.Inclined, 0);
  EXPECT_EQ(k1.WkIncl, 0);
}

TEST(CrackCheck, SectionWithoutBarsEndsTheCheckWithErrorBox999) {
  ServiceBeamFixture t;
  t.f.SimplySupported(20);
  TPrzekRs s(1, 3);
  EXPECT_FALSE(ComputeCracks(s, t.member(), t.check));
  EXPECT_EQ(t.errors, std::vector<int>{kMsgNoTensionBars});
  EXPECT_EQ(s.Wk, 0);

  // The search stops at the first such box rather than showing one per point.
  t.errors.clear();
  const CrackSearchResult r = CrackWidthSearch(t.member(), t.check);
  EXPECT_EQ(t.errors, std::vector<int>{kMsgNoTensionBars});
  EXPECT_EQ(r.Wmax, 0);
}

TEST(CrackCheck, NothingOutsideTheSupportFaces) {
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.f.SimplySupported(40);
  t.record().SupportEdgeA = 0.3;
  TPrzekRs s(1, 0.2);
  s.Cracked = 1;
  ASSERT_TRUE(ComputeCracks(s, t.member(), t.check));
  EXPECT_EQ(s.Cracked, 0);
  EXPECT_EQ(s.Mcr, 0);
}

TEST(CrackCheck, SearchFindsTheWidestCrackAtMidSpan) {
  ServiceBeamFixture t;
  t.f.BottomBars();
  t.f.SimplySupported(20);
  t.check.StatusTextId = 995;
  const CrackSearchResult r = CrackWidthSearch(t.member(), t.check);
  TPrzekRs mid(1, 3);
  ASSERT_TRUE(ComputeCracks(mid, t.member(), t.check));
  EXPECT_DOUBLE_EQ(r.X, 3);
  EXPECT_EQ(r.Side, 1);
  EXPECT_DOUBLE_EQ(r.Wmax, mid.Wk);
  // The search starts with no message and shows none when nothing is wrong.
  EXPECT_EQ(t.check.StatusTextId, 0);
  EXPECT_TRUE(t.errors.empty());
}

}  // namespace
}  // namespace concdes
