#include "concdesold/checks/required_reinforcement84.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "concdesold/checks/reinforcement_lines84.h"
#include "concdesold/checks/strain_state84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using testing::BendingFixture84;

std::unique_ptr<framecalc::sections::TPrzekroj> DesignRectangle() {
  return ConcreteSection('B', {.h = 500, .s = 300});
}

bool Design(BendingFixture84& f) {
  return DesignSectionReinforcement(f.Context(), f.Section(), f.vertices, f.edges, f.bars, f.rec);
}

// The bar-centre lines of the 300 × 500 rectangle lie at y = ±222 (the
// 16 mm default bar at cover 20), 244 mm long; d = 250 + 222 = 472 mm.
constexpr double kLineDepth = 472;

TEST(RequiredReinforcement84, PureBendingNeedsTensionSteelOnly) {
  BendingFixture84 f{DesignRectangle()};
  f.AddLayer(-210, 20);  // present bars, counted by side afterwards
  f.SetForces(0, -100e6);
  ASSERT_TRUE(Design(f));
  // By hand: the block x from Rb·b·x·(d − x/2) = M, i.e.
  // 1725·x² − 3450·472·x + 10^8 = 0, x = 66.03 mm; As = Rb·b·x/Ra = 7.35 cm².
  const double b = 3450 * kLineDepth;
  const double x = (b - std::sqrt(b * b - 4 * 1725 * 1e8)) / (2 * 1725);
  const double as = 11.5 * 300 * x / 310 / 100;
  EXPECT_EQ(f.rec.state, 0);
  EXPECT_EQ(f.rec.lambda, 1);
  EXPECT_NEAR(f.rec.FaReq, as, 0.01 * as);
  EXPECT_EQ(f.rec.FacReq, 0);
  EXPECT_GT(f.rec.FaDes, 0);
  EXPECT_NEAR(f.rec.x, x, 0.02 * x);
  EXPECT_NEAR(f.rec.h0, kLineDepth, 1e-6);
  EXPECT_NEAR(f.rec.z, kLineDepth - x / 2, 1);
  // The present bars: the bottom layer on the tension side.
  EXPECT_NEAR(f.rec.Fa, 3 * BendingFixture84::BarArea(20) / 100, 1e-12);
  EXPECT_EQ(f.rec.Fac, 0);
  EXPECT_GE(f.rec.iterations, 1);
  EXPECT_LE(f.rec.iterations, 101);
  // The tension line is marked for drawing.
  int tensionLines = 0;
  for (const auto& s : f.Context().Shared.OutlineSegments) tensionLines += s->Part > 0 ? 1 : 0;
  EXPECT_EQ(tensionLines, 1);
}

TEST(RequiredReinforcement84, TheSymmetricOptionPutsTheLargerSideOnBoth) {
  BendingFixture84 plain{DesignRectangle()};
  plain.SetForces(-300e3, -150e6);
  ASSERT_TRUE(Design(plain));
  EXPECT_EQ(plain.rec.FacReq, 0);
  BendingFixture84 f{DesignRectangle()};
  f.SetForces(-300e3, -150e6);
  f.Context().Options.SymmetricReinforcement = 1;
  ASSERT_TRUE(Design(f));
  // By hand, both lines yielded: the block carries N, x = 300000/(11.5·300)
  // = 86.96 mm; about the origin 2·222·Ra·As = M − N·(250 − x/2), so
  // As = As' = (150·10^6 − 300000·206.52)/(444·310) = 6.40 cm².
  const double x = 300e3 / 3450;
  const double as = (150e6 - 300e3 * (250 - x / 2)) / (444 * 310) / 100;
  EXPECT_NEAR(f.rec.FaReq, as, 0.005 * as);
  EXPECT_NEAR(f.rec.FacReq, f.rec.FaReq, 1e-9 * f.rec.FaReq);
  EXPECT_NEAR(f.rec.x, x, 0.01 * x);
  EXPECT_GT(f.rec.FaReq + f.rec.FacReq, plain.rec.FaReq);
}

TEST(RequiredReinforcement84, AConcreteThatCarriesTheForceNeedsNoSteel) {
  // A centric force: the elastic start plane has no gradient, and its
  // scaling to the balanced strain must not divide by the vanishing
  // strain difference.
  BendingFixture84 f{DesignRectangle()};
  f.SetForces(-100e3, 0);
  EXPECT_TRUE(Design(f));
  EXPECT_EQ(f.rec.lambda, 0);
  EXPECT_EQ(f.rec.FaReq, 0);
  EXPECT_EQ(f.rec.FacReq, 0);
  EXPECT_EQ(f.rec.FaDes, 0);
  EXPECT_EQ(f.rec.FacDes, 0);
  EXPECT_EQ(f.rec.z, -1);  // only the resets are reported
  EXPECT_EQ(f.rec.Nb, 0);
}

TEST(RequiredReinforcement84, SmallEccentricityBalancesTheForcesWithSteelOnBothSides) {
  // 2500 kN at 10 mm: more than the concrete alone (11.5·150000 = 1725 kN)
  // carries. The two intensities are the design's choice; its state must
  // hold the forces: Nb + Na + Nac = N and Σ N·y = Mx.
  BendingFixture84 f{DesignRectangle()};
  f.SetForces(-2500e3, -25e6);
  ASSERT_TRUE(Design(f));
  EXPECT_EQ(f.rec.state, 1);
  EXPECT_EQ(f.rec.lambda, 1);
  EXPECT_GT(f.rec.FaReq, 0);
  EXPECT_GT(f.rec.FacReq, 0);
  EXPECT_NEAR(f.rec.Nb + f.rec.Na + f.rec.Nac, -2500e3, 1);
  EXPECT_NEAR(f.rec.Nb * f.rec.pointFc.y + f.rec.Na * f.rec.pointFs1.y + f.rec.Nac * f.rec.pointFs2.y, -25e6, 1e3);
  // Both lines at −Ra: the steel areas by hand from the line forces.
  EXPECT_NEAR(f.rec.FaReq, -f.rec.Na / 310 / 100, 1e-9);
  EXPECT_NEAR(f.rec.FacReq, -f.rec.Nac / 310 / 100, 1e-9);
}

TEST(RequiredReinforcement84, LittleSteelStopsAsSoonAsXiSettles) {
  // 5 kNm: As ≈ 0.34 cm², 0.02 per cent of the 1500 cm² section, so the
  // change of the intensities is not waited for.
  BendingFixture84 f{DesignRectangle()};
  f.SetForces(0, -5e6);
  ASSERT_TRUE(Design(f));
  const double b = 3450 * kLineDepth;
  const double x = (b - std::sqrt(b * b - 4 * 1725 * 5e6)) / (2 * 1725);
  const double as = 11.5 * 300 * x / 310 / 100;
  EXPECT_NEAR(f.rec.FaReq, as, 0.02 * as);
  EXPECT_LT(f.rec.FaReq / 1500, 0.001);
  EXPECT_LT(f.rec.iterations, 101);  // stopped, not cut off by the pass limit
}

TEST(RequiredReinforcement84, TensionBetweenTheLinesIsSharedByTheLevers) {
  // State 2: the bars alone; with the force 50 mm below the centre the
  // moments about each line give T = N·(222 + 50)/444, C = N − T.
  BendingFixture84 f{DesignRectangle()};
  f.SetForces(400e3, -400e3 * 50);
  ASSERT_TRUE(Design(f));
  EXPECT_EQ(f.rec.state, 2);
  EXPECT_EQ(f.rec.lambda, 1);
  const double t = 400e3 * (222 + 50) / 444;
  EXPECT_NEAR(f.rec.FaReq, t / 310 / 100, 1e-9);
  EXPECT_NEAR(f.rec.FacReq, (400e3 - t) / 310 / 100, 1e-9);
  // The plane: uniform Ra/Es with a trace of curvature towards the moment.
  EXPECT_EQ(f.rec.plane.e0, 310 / kEs);
  EXPECT_EQ(f.rec.plane.k1, -1e-10);
  EXPECT_EQ(f.rec.plane.k2, 0);
  EXPECT_EQ(f.rec.Nb, 0);
}

TEST(RequiredReinforcement84, ARoundSectionInCompressionSolvesThreeUnknowns) {
  BendingFixture84 f{ConcreteSection('R', {.h = 400, .g = 200})};
  f.SetForces(-2500e3, -25e6);  // 10 mm eccentricity
  const bool ok = Design(f);
  EXPECT_EQ(f.rec.state, 1);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(std::isfinite(f.rec.FaReq));
  EXPECT_TRUE(std::isfinite(f.rec.FacReq));
  // The system of a pass: three unknowns, nothing in the fourth column.
  DesignWork84 work;
  DesignLoadPoint(f.rec, work);
  const ExtremeFibres fibres = DesignExtremeFibres(f.rec.plane, f.vertices, f.edges, work.axial);
  const DesignSums84 sums = EvaluateDesignStrainState(f.Context(), f.rec.plane, f.vertices, f.edges, true,
                                                      fibres.epsMax, fibres.epsMin, f.rec, work);
  const DesignSystem84 system =
      AssembleDesignSystem(f.rec.plane, f.rec, true, sums, fibres, work, 1.55 / 0.45, 27000, false, 0);
  EXPECT_EQ(system.n, 3);
  EXPECT_EQ(system.m[0][3], 0);
}

// A design state by hand for the steel estimate: a tension line of 200 mm
// at y = −200 and, when asked, a compression line at y = 200.
DesignSums84 LineSums(bool tension, bool compression) {
  DesignSums84 s;
  if (tension) {
    s.LT.AddAll(200, 0, -200);
    s.LTY = s.LT;
    s.LTs.AddFirst(200, 0, -200);
    s.pointA = {0, -200};
  }
  if (compression) {
    s.LCY.AddFirst(200, 0, 200);
    s.pointB = {0, 200};
  }
  s.Cc.AddAll(300 * 60, 0, 220);
  s.Cl = s.Cc;
  return s;
}

TEST(RequiredReinforcement84, ASideWithoutLinesNeedsNoSteel) {
  const StrainPlane plane{0.001, -2e-5, 0};
  ExtremeFibres fibres;
  fibres.ptMin = {150, 250};
  fibres.ptMax = {150, -250};
  for (const bool symmetric : {false, true}) {
    for (const int state : {0, 1, 2}) {
      for (const auto& [tension, compression] : {std::pair{true, false}, std::pair{false, true}}) {
        SectionStateRec84 rec;
        rec.Ra = 310;
        rec.Rb = 11.5;
        rec.state = static_cast<std::uint8_t>(state);
        rec.NDes = state == 2 ? 2e5 : -2e5;
        rec.MxDes = -8e7;
        DesignWork84 work;
        EstimateRequiredSteel(rec, plane, LineSums(tension, compression), fibres, false, symmetric, work);
        EXPECT_TRUE(std::isfinite(rec.FaDes)) << state << tension << symmetric;
        EXPECT_TRUE(std::isfinite(rec.FacDes)) << state << tension << symmetric;
        if (!tension) {
          EXPECT_EQ(rec.FaDes, 0) << state << symmetric;
        }
        if (!compression) {
          EXPECT_EQ(rec.FacDes, 0) << state << symmetric;
        }
      }
    }
  }
}

TEST(RequiredReinforcement84, AZeroLeverKeepsTheLastPassIntensity) {
  // Both resultants on one perpendicular to t: state 2 with the tension and
  // compression lines at the same level.
  DesignSums84 s;
  s.LT.AddAll(100, -100, 0);
  s.LCE.AddAll(100, 100, 0);
  SectionStateRec84 rec;
  rec.Ra = 310;
  rec.state = 2;
  rec.NDes = 1e5;
  rec.MxDes = -1e6;
  rec.FaDes = 0.7;
  rec.FacDes = 0.4;
  DesignWork84 work;
  EstimateRequiredSteel(rec, StrainPlane{0.001, 0, 0}, s, ExtremeFibres{}, false, false, work);
  EXPECT_EQ(rec.FaDes, 0.7);
  EXPECT_EQ(rec.FacDes, 0.4);
}

TEST(RequiredReinforcement84, PresentBarsBySide) {
  BendingFixture84 f{DesignRectangle()};
  f.AddLayer(-210, 20);
  f.AddBar(0, 210, 12);
  const StrainPlane plane{0.0002, -1e-5, 0};  // ε 0.0023 at the bottom, −0.0019 at the top
  const double bottom = 3 * BendingFixture84::BarArea(20) / 100;
  const double top = BendingFixture84::BarArea(12) / 100;
  // Plain concrete has no threshold of its own: a bar strained in tension
  // counts on the tension side.
  f.rec.state = 3;
  BarAreasBySide(plane, f.rec, f.bars, false, 0.0023, -0.0019, -0.0027);
  EXPECT_NEAR(f.rec.Fa, bottom, 1e-12);
  EXPECT_NEAR(f.rec.Fac, top, 1e-12);
  // State 0 with εB ≥ 0 takes e0: a plane that tensions every bar.
  f.rec.state = 0;
  const StrainPlane tensioned{0.003, -1e-6, 0};
  BarAreasBySide(tensioned, f.rec, f.bars, false, 0.0032, 0.0028, 0.0027);
  EXPECT_NEAR(f.rec.Fa, bottom, 1e-12);
  EXPECT_NEAR(f.rec.Fac, top, 1e-12);
  // State 2 sorts by the load point: the force at y = −50 pulls the bottom layer.
  f.rec.state = 2;
  f.SetForces(1e5, -5e6);
  BarAreasBySide(tensioned, f.rec, f.bars, false, 0, 0, 0);
  EXPECT_NEAR(f.rec.Fa, bottom, 1e-12);
  EXPECT_NEAR(f.rec.Fac, top, 1e-12);
}

TEST(RequiredReinforcement84, BarsJustUnderTheNeutralAxisAreNoTensionSteel) {
  // A 300 × 500 beam with ten ⌀16 at the top (seven at y 222, three in a
  // second row at 176) and five at the bottom, under a little compression:
  // the sagging section puts its neutral axis just above the second row,
  // whose bars are strained a little in tension. The tension steel is the
  // bars on the tension side, sagging and hogging.
  const double d16 = BendingFixture84::BarArea(16) / 100;
  for (const double m : {-85.67e6, 85.67e6}) {
    SCOPED_TRACE(m);
    BendingFixture84 f{DesignRectangle()};
    for (const double x : {-122.0, -81.3, -40.7, 0.0, 40.7, 81.3, 122.0}) f.AddBar(x, 222, 16);
    for (const double x : {-122.0, 81.3, 122.0}) f.AddBar(x, 176, 16);
    for (const double x : {-122.0, -61.0, 0.0, 61.0, 122.0}) f.AddBar(x, -222, 16);
    f.SetForces(-13559, m);
    f.rec.Rb = f.rec.RbUsed = 14.3;  // B25 and A-III
    f.rec.Ra = 410;
    ASSERT_TRUE(Design(f));
    ASSERT_EQ(f.rec.state, 0);
    // Sagging, the second row lies in tension, just under the neutral axis.
    if (m < 0) {
      EXPECT_GT(StrainAt(f.rec.plane, rcdesign::Point2{0, 176}), 0);
    }
    EXPECT_NEAR(f.rec.Fa, (m < 0 ? 5 : 10) * d16, 1e-9);
    EXPECT_NEAR(f.rec.Fac, (m < 0 ? 10 : 5) * d16, 1e-9);
  }
}

TEST(RequiredReinforcement84, ATensionSideLineNeverReachesBeyondItsEnds) {
  // A tension-side line (its midpoint strain −0.002 above e0 = −0.005)
  // whose ends are both compressed, −0.001 and −0.003, on either side of
  // −εy = −0.00148: the cut at +εy would lie outside it, so the line stays
  // whole, one yielded tension-type piece.
  BendingFixture84 f{DesignRectangle()};
  f.rec.state = 0;
  rcdesign::TOdcinekList& lines = f.Context().Shared.OutlineSegments;
  lines.clear();
  lines.push_back(std::make_unique<TOdcinek>(-50, -100, 50, -100, 0, 1));
  const StrainPlane plane{-0.005, -3e-5, 2e-5};
  DesignWork84 work;
  const ExtremeFibres fibres = DesignExtremeFibres(plane, f.vertices, f.edges, false);
  const DesignSums84 s = EvaluateDesignStrainState(f.Context(), plane, f.vertices, f.edges, false, fibres.epsMax,
                                                   fibres.epsMin, f.rec, work);
  EXPECT_EQ(lines.front()->Part, 1);
  EXPECT_NEAR(s.LT.A, 100, 1e-9);
  EXPECT_NEAR(s.LT.Sx, 0, 1e-9);
  EXPECT_NEAR(s.LTY.A, 100, 1e-9);
  EXPECT_NEAR(s.LTs.A, -100, 1e-9);
  EXPECT_EQ(s.LCE.A + s.LCY.A, 0);

  // A tension line crossing the zero strain: a tension piece and a
  // compression piece, cut where ε = 0 (x = 25 of the line from −50 to 50
  // with ε = 0.0005 − 2e-5·x... here 0.001 at x = −50 and −0.001 at x = 50).
  lines.clear();
  lines.push_back(std::make_unique<TOdcinek>(-50, -100, 50, -100, 0, 1));
  const StrainPlane crossing{-0.003, -3e-5, 2e-5};  // e0 below the midpoint strain 0
  const DesignSums84 c = EvaluateDesignStrainState(f.Context(), crossing, f.vertices, f.edges, false, fibres.epsMax,
                                                   fibres.epsMin, f.rec, work);
  EXPECT_NEAR(c.LT.A, 50, 1e-9);
  EXPECT_NEAR(c.LT.Sx / c.LT.A, -25, 1e-9);
  EXPECT_NEAR(c.LCE.A, 50, 1e-9);

  // The mirror case on the compression side (midpoint 0.0012 ≤ e0 = 0.005,
  // ends 0.002 and 0.0004 about εy): the cut at −εy would lie outside too,
  // and is held at the line's end.
  lines.clear();
  lines.push_back(std::make_unique<TOdcinek>(-50, -100, 50, -100, 0, 1));
  const StrainPlane stretched{0.005, 3.8e-5, 1.6e-5};
  const DesignSums84 m = EvaluateDesignStrainState(f.Context(), stretched, f.vertices, f.edges, false, fibres.epsMax,
                                                   fibres.epsMin, f.rec, work);
  EXPECT_EQ(lines.front()->Part, -1);
  EXPECT_NEAR(m.LCE.A, 100, 1e-9);
  EXPECT_NEAR(m.LCE.Sx, 0, 1e-9);
  EXPECT_EQ(m.LCY.A, 0);
  EXPECT_EQ(m.LT.A, 0);
}

// The resultants of the reported state: N, Σσ·y and −Σσ·x of the concrete
// and the two steel resultants at their points.
struct Resultants {
  double n = 0, mx = 0, my = 0;
};
Resultants ReportedResultants(const SectionStateRec84& r) {
  return {r.Nb + r.Na + r.Nac, r.Nb * r.pointFc.y + r.Na * r.pointFs1.y + r.Nac * r.pointFs2.y,
          -(r.Nb * r.pointFc.x + r.Na * r.pointFs1.x + r.Nac * r.pointFs2.x)};
}

TEST(RequiredReinforcement84, TheReportedStateCarriesTheDesignForces) {
  // The design stops on its own test, which in state 1 can come after two
  // passes; its areas stand, and the state shown is that of the section
  // with those areas under the design forces. By hand for the tension
  // case (state 2, 300 kN at 166.7 mm): both lines at Ra, so
  // Fa + Fac = 300000/310 = 967.7 mm² and (Fa − Fac)·222 = 50·10^6/310,
  // Fa − Fac = 726.5 mm²: Fa = 8.471 cm², Fac = 1.206 cm².
  const struct {
    double n, m;  // kN, kNm
    int state;
  } cases[] = {
      {300, -50, 2}, {500, -10, 2},       // tension with a small eccentricity
      {-1200, -250, 1}, {-2500, -50, 1},  // steel on both sides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    BendingFixture84 f{DesignRectangle()};
    f.SetForces(c.n * 1e3, c.m * 1e6);
    ASSERT_TRUE(Design(f));
    EXPECT_EQ(f.rec.state, c.state);
    const Resultants r = ReportedResultants(f.rec);
    const double force = std::max(std::abs(c.n) * 1e3, std::abs(c.m) * 1e6 / 500);
    EXPECT_NEAR(r.n, f.rec.NDes, 2e-4 * force);
    EXPECT_NEAR(r.mx, f.rec.MxDes, 2e-4 * force * 500);
    EXPECT_NEAR(r.my, 0, 2e-4 * force * 500);
    if (c.n == 300) {
      EXPECT_NEAR(f.rec.FaReq, 8.471, 0.001);
      EXPECT_NEAR(f.rec.FacReq, 1.206, 0.001);
    }
  }
}

TEST(RequiredReinforcement84, CompressionSteelBeyondTheNeedShowsTheLimitStateOfItsReserve) {
  // Compression steel only, the design stopped after two passes with it on
  // the safe side. Bars in the compression block count at Ra whatever their
  // strain, so only the block depth is free and no state short of the limit
  // carries both N and M: what is shown is the capacity check's limit state
  // under the design forces times the reserve, the same factor for N and M.
  // The state the design stopped in showed −1657 kN with −232 kNm.
  for (const auto& [n, m] : {std::pair{-1800.0, -200.0}, std::pair{-1500.0, -150.0}}) {
    SCOPED_TRACE(n);
    BendingFixture84 f{DesignRectangle()};
    f.SetForces(n * 1e3, m * 1e6);
    ASSERT_TRUE(Design(f));
    EXPECT_EQ(f.rec.state, 1);
    EXPECT_EQ(f.rec.FaReq, 0);
    EXPECT_GT(f.rec.FacReq, 0);
    const Resultants r = ReportedResultants(f.rec);
    const double reserve = r.n / f.rec.NDes;
    EXPECT_NEAR(r.mx / f.rec.MxDes, reserve, 1e-3);
    EXPECT_GE(reserve, 1);
    EXPECT_LT(reserve, 1.1);
  }
}

}  // namespace
}  // namespace concdesold
