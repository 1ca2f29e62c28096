#include "concdesold/checks/capacity_check84.h"

#include <gtest/gtest.h>

#include <cmath>

#include "concdesold/checks/limit_forces84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using testing::BendingFixture84;

// A 300 × 500 rectangle (x across, y up, origin at its centroid).
std::unique_ptr<framecalc::sections::TPrzekroj> Rectangle300x500() {
  return ConcreteSection('B', {.h = 500, .s = 300});
}

bool CheckCapacity(BendingFixture84& f) {
  return CheckSectionCapacity(f.Context(), f.Section(), f.vertices, f.edges, f.bars, f.rec);
}

TEST(CapacityCheck84, PureBendingWithOneLayerOfBars) {
  BendingFixture84 f{Rectangle300x500()};
  f.AddLayer(-210, 20);
  f.SetForces(0, -100e6);  // tension at the bottom
  ASSERT_TRUE(CheckCapacity(f));
  // The iteration damps every pass and stops on changes of 1e-4, so the
  // factor and the forces settle within a few tenths of a per cent.
  // By hand: As = 3·π·20²/4 = 942.48 mm², T = Ra·As = 292168 N; the block
  // x = T/(Rb·b) = 84.69 mm; d = 250 + 210 = 460 mm;
  // Mu = T·(d − x/2) = 122.02 kNm, so lambda = 1.2202.
  const double as = 3 * BendingFixture84::BarArea(20);
  const double t = 310 * as;
  const double x = t / (11.5 * 300);
  const double mu = t * (460 - x / 2);
  EXPECT_EQ(f.rec.state, 0);
  EXPECT_NEAR(f.rec.lambda, mu / 100e6, 2e-3 * mu / 100e6);
  EXPECT_GE(f.rec.iterations, 11);
  EXPECT_LE(f.rec.iterations, 101);
  // The limit forces of the final plane.
  EXPECT_NEAR(f.rec.Na, t, 1);
  EXPECT_NEAR(f.rec.Nb, -t, 0.01 * t);
  EXPECT_NEAR(f.rec.Fa, as / 100, 1e-9);
  EXPECT_NEAR(f.rec.h, 500, 1e-9);
  EXPECT_NEAR(f.rec.h0, 460, 1e-6);
  EXPECT_NEAR(f.rec.a, 40, 1e-6);
  EXPECT_NEAR(f.rec.x, x, 0.01 * x);
  EXPECT_NEAR(f.rec.z, 460 - x / 2, 0.5);
  EXPECT_NEAR(f.rec.pointFs1.y, -210, 1e-6);
  EXPECT_EQ(f.rec.sigmaRatio, 1);  // xi below KsiGr: the steel yields
  EXPECT_EQ(f.rec.e, 0);           // no axial force
  EXPECT_FALSE(f.Context().Shared.ZoneSegments.empty());
}

TEST(CapacityCheck84, AxialCompressionAndTensionOfASymmetricSection) {
  {
    // One layer on the centroidal axis: the whole section at Rb, the bars
    // at Ra. λ = (Rb·A + Ra·As)/|N| = (11.5·150000 + 310·942.48)/10^6 = 2.0172.
    BendingFixture84 f{Rectangle300x500()};
    f.AddLayer(0, 20);
    f.SetForces(-1e6, 0);
    ASSERT_TRUE(CheckCapacity(f));
    EXPECT_EQ(f.rec.state, 1);
    EXPECT_NEAR(f.rec.lambda, (11.5 * 150000 + 310 * 3 * BendingFixture84::BarArea(20)) / 1e6, 1e-3);
    EXPECT_NEAR(f.rec.Fbc, 1500, 1e-6);
  }
  {
    // Tension between two layers: the bars alone at Ra, so
    // λ = Ra·As/N = 310·1884.96/400000 = 1.4608, at the uniform strain Ra/Es.
    BendingFixture84 f{Rectangle300x500()};
    f.AddLayer(-210, 20);
    f.AddLayer(210, 20);
    f.SetForces(400e3, 0);
    ASSERT_TRUE(CheckCapacity(f));
    EXPECT_EQ(f.rec.state, 2);
    EXPECT_NEAR(f.rec.lambda, 310 * 6 * BendingFixture84::BarArea(20) / 400e3, 1e-4);
    // Each pass solves e0 = Ra/Es exactly and damps it with the last one, so
    // after 11 passes from the elastic e0s = N/(Eb·At) the plane is
    // Ra/Es − (Ra/Es − e0s)/2^11.
    const double at = 150000 + kEs / 27000 * 6 * BendingFixture84::BarArea(20);
    const double e0s = 400e3 / (27000 * at);
    EXPECT_NEAR(f.rec.plane.e0, 310 / kEs - (310 / kEs - e0s) / 2048, 1e-15);
    EXPECT_NEAR(f.rec.plane.k1, 0, 1e-12);
    EXPECT_EQ(f.rec.Nb, 0);  // no concrete in tension
    EXPECT_EQ(f.rec.iterations, 11);
  }
}

TEST(CapacityCheck84, PlainConcreteHoldsTheTensionStrainWithoutDamping) {
  // No bars: state 3. Elastic compression, Rbbz over the tension zone and
  // εmax = 2·Rbbz/Eb. With N = 0 the neutral axis lies at mid-depth:
  // C = Rbbz·b·h/2 at h/3 above it, T = C at h/4 below it, so
  // Mu = Rbbz·b·(h/2)·(h/3 + h/4) = 0.6·300·250·291.67 = 13.125 kNm.
  BendingFixture84 f{Rectangle300x500()};
  f.SetForces(0, -10e6);
  ASSERT_TRUE(CheckCapacity(f));
  EXPECT_EQ(f.rec.state, 3);
  const double mu = 0.6 * 300 * 250 * (500.0 / 3 + 500.0 / 4);
  EXPECT_NEAR(f.rec.lambda, mu / 10e6, 1e-3);
  EXPECT_NEAR(f.rec.plane.e0 + f.rec.plane.k1 * -250, 2 * 0.6 / 27000, 1e-12);
  EXPECT_NEAR(f.rec.Fbz, 750, 1);  // half the section in tension
  EXPECT_NEAR(f.rec.Na, 0.6 * 75000, 50);
  EXPECT_EQ(f.rec.h0, f.rec.h);  // no tension bar
}

TEST(CapacityCheck84, NothingToComputeLeavesTheLimitForcesAlone) {
  BendingFixture84 f{Rectangle300x500()};
  f.AddLayer(-210, 20);
  f.SetForces(0, -100e6);
  f.rec.eta1 = -0.5;  // the force exceeds the critical force
  f.rec.Nb = 123;
  f.rec.lambda = 7;
  EXPECT_FALSE(CheckCapacity(f));
  EXPECT_EQ(f.rec.state, 4);
  EXPECT_EQ(f.rec.lambda, 0);
  EXPECT_EQ(f.rec.Nb, 123);
  EXPECT_EQ(f.rec.iterations, 0);
}

TEST(CapacityCheck84, TheStopTestAndThePassLimitCountOnlyAfterTenPasses) {
  BendingFixture84 f{Rectangle300x500()};
  f.AddLayer(-210, 20);
  f.SetForces(0, -100e6);
  f.Context().Options.MaxIterations = 5;
  CheckCapacity(f);
  EXPECT_EQ(f.rec.iterations, 11);
}

TEST(CapacityCheck84, ARestartShrinksOneReferenceStrain) {
  // A negative factor: the start plane rescaled from (εRmax, εRmin) and the
  // factors reset, so that pass's average is (0 + 1)/2.
  CapacityPass84 pass;
  pass.start = {0.001, 1e-5, 0};
  pass.trial = {5, 5, 5};
  pass.current = {1, 1, 1};
  pass.refMax = 0.004;
  pass.refMin = -0.002;
  pass.lamNew = -0.3;
  pass.state = 0;
  CapacityPass84 other = pass;
  other.state = 1;

  pass.Settle(true);
  EXPECT_DOUBLE_EQ(pass.refMin, -0.002 / 1.5);
  EXPECT_DOUBLE_EQ(pass.refMax, 0.004);
  EXPECT_EQ(pass.lamNew, 0);
  EXPECT_EQ(pass.Average(), 0.5);
  // The start plane carries the new reference strains where it carried the old.
  const StrainPlane& s = pass.start;
  EXPECT_DOUBLE_EQ(s.e0 + s.k1 * ((0.004 - 0.001) / 1e-5), 0.004);
  EXPECT_NEAR(s.e0 + s.k1 * ((-0.002 - 0.001) / 1e-5), -0.002 / 1.5, 1e-18);
  EXPECT_EQ(pass.trial.e0, s.e0);

  other.Settle(false);  // a singular system in another state
  EXPECT_DOUBLE_EQ(other.refMax, 0.004 / 1.5);
  EXPECT_DOUBLE_EQ(other.refMin, -0.002);
  EXPECT_EQ(other.Average(), 0.5);
}

TEST(CapacityCheck84, DampingAndCoincidingReferenceStrains) {
  CapacityPass84 pass;
  pass.trial = {0.003, 2e-5, 0};
  pass.current = {0.001, 0, 0};
  pass.lamNew = 1.2;
  pass.state = 0;
  CapacityPass84 plain = pass;
  plain.state = 3;
  pass.Settle(true);
  EXPECT_DOUBLE_EQ(pass.trial.e0, 0.002);
  EXPECT_DOUBLE_EQ(pass.trial.k1, 1e-5);
  plain.Settle(true);  // plain concrete: taken as solved
  EXPECT_EQ(plain.trial.e0, 0.003);

  // Reference strains within 1e-15: a failed plane stays as it is.
  CapacityPass84 stuck;
  stuck.trial = {0.003, 2e-5, 0};
  stuck.refMax = stuck.refMin = -0.001;
  stuck.lamNew = -2;
  stuck.lamPrev = 0.7;
  stuck.Settle(true);
  EXPECT_EQ(stuck.trial.e0, 0.003);
  EXPECT_EQ(stuck.lamNew, -2);
  EXPECT_EQ(stuck.lamPrev, 0.7);
}

TEST(CapacityCheck84, AStartWithoutACompressionBlockIsNotScaled) {
  SectionStateRec84 rec;
  rec.KsiGr = 0.55;
  rec.Ra = 310;
  const StrainPlane elastic{1e-4, 2e-7, 0};
  double refMax = 1.5e-4;
  double refMin = 0;
  const StrainPlane same = BalancedStartPlane(elastic, 0, rec, refMax, refMin);
  EXPECT_EQ(same.e0, elastic.e0);
  EXPECT_EQ(same.k1, elastic.k1);
  EXPECT_EQ(refMax, 1.5e-4);
  EXPECT_EQ(refMin, 0);
  // xi 0.2: a = (2·0.55 − 1.55·0.2)·310/(0.45·0.2·210000) = 0.012958,
  // b = −(1.55/0.45)·310/210000 = −0.0050847.
  refMin = -1e-4;
  const StrainPlane scaled = BalancedStartPlane(elastic, 0.2, rec, refMax, refMin);
  EXPECT_NEAR(refMax, (1.1 - 0.31) * 310 / (0.45 * 0.2 * 210000), 1e-15);
  EXPECT_NEAR(refMin, -(1.55 / 0.45) * 310 / 210000, 1e-15);
  // The fibre that had 1.5e-4 now has refMax.
  EXPECT_NEAR(scaled.e0 + scaled.k1 * ((1.5e-4 - 1e-4) / 2e-7), refMax, 1e-12);
}

TEST(CapacityCheck84, TensionAtTheCoreLimitStaysFinite) {
  // Tension bars inside the core and the force where the elastic plane just
  // reaches 0 at the top: the start has no compression block.
  BendingFixture84 f{Rectangle300x500()};
  f.AddLayer(-50, 20);
  StrainPlane unit;
  f.SetForces(1e5, 0);
  PhaseIStrainPlane(f.Context(), true, f.Section(), f.bars, unit, f.rec);
  const double topN = unit.e0 + unit.k1 * 250;
  f.SetForces(0, 1e6);
  PhaseIStrainPlane(f.Context(), true, f.Section(), f.bars, unit, f.rec);
  const double topM = unit.e0 + unit.k1 * 250;
  f.SetForces(1e5, -1e6 * topN / topM);
  ASSERT_LT(f.rec.MxDes / f.rec.NDes, -50);  // beyond the bars: large eccentricity
  ASSERT_TRUE(CheckCapacity(f));
  EXPECT_EQ(f.rec.state, 0);
  // By hand, with e = MxDes/NDes: the bars yield, T = Ra·As at y = −50,
  // the block C = Rb·b·x at y = 250 − x/2; T − C = λ·N and
  // −50·T − (250 − x/2)·C = λ·N·e give 1725·x² + 3450·(e − 250)·x − T·(e + 50) = 0.
  const double e = f.rec.MxDes / f.rec.NDes;
  const double t = 310 * 3 * BendingFixture84::BarArea(20);
  const double b = 3450 * (e - 250);
  const double x = (-b - std::sqrt(b * b + 4 * 1725 * t * (e + 50))) / (2 * 1725);
  const double lambda = (t - 3450 * x) / 1e5;
  EXPECT_NEAR(f.rec.lambda, lambda, 3e-3 * lambda);
  EXPECT_TRUE(std::isfinite(f.rec.plane.e0));
  EXPECT_TRUE(std::isfinite(f.rec.plane.k1));
}

}  // namespace
}  // namespace concdesold
