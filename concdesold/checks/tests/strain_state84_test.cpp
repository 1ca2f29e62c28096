#include "concdesold/checks/strain_state84.h"

#include <gtest/gtest.h>

#include "concdesold/checks/testing/bending_fixture84.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using testing::BendingFixture84;

TEST(StrainState84, CompressionBlockRatio) {
  struct Case {
    int state;
    double epsA, epsMax, epsMin, xi;
  };
  // KsiGr 0.55: up to ξ = 1.55/1.1 the block is 2·ξ·0.55/1.55 of the depth
  // to bar A; beyond it u + (1 − u)/ξ with u = (εmax − εmin)/(εA − εmin).
  const Case cases[] = {
      {2, 0.003, 0.004, -0.001, 0},                        // no concrete in tension between the bars
      {0, -0.001, 0.001, -0.001, 1},                       // εA = εmin
      {3, 0.003, 0.004, -0.001, 0.25},                     // plain concrete: ξ itself
      {3, -0.001, -0.0005, -0.002, 1},                     // ξ = 2 capped at 1
      {0, 0.003, 0.004, -0.001, 2 * 0.25 * 0.55 / 1.55},   // ξ = 0.25
      {1, 0.00225, 0.003, -0.00775, 0.55},                 // the balanced ξ = 0.775 gives KsiGr
      {1, -0.001, 0, -0.002, 2 - 1.0 / 2},                 // ξ = 2, u = 2
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CompressionBlockRatio(c.state, 0.55, c.epsA, c.epsMax, c.epsMin), c.xi, 1e-12)
        << c.state << " " << c.epsA;
  }
  EXPECT_EQ(SteelStressRatio(0.55, 0.3), 1);
  EXPECT_EQ(SteelStressRatio(0.55, 0.55), 1);
  EXPECT_EQ(SteelStressRatio(0.55, 1), -1);
  EXPECT_NEAR(SteelStressRatio(0.55, 0.775), 2 * 0.55 * 0.225 / (0.45 * 0.775) - 1, 1e-15);
}

struct ClassifyCase84 {
  const char* name;
  double top, bottom;  // bar diameters of the layers at y = 210 and −210 (0: none)
  double n, mx;        // N, N·mm
  StrainPlane plane;
  int decimals;
  int state;
};

TEST(StrainState84, CaseOfTheSection) {
  const StrainPlane flat{0.001, 0, 0};
  const StrainPlane bent{0, -1e-5, 0};  // tension at the bottom
  const ClassifyCase84 cases[] = {
      // Without gradient the neutral axis runs along (−1, 0): the side of
      // growing strain is below the origin, so the bottom bars are group 1.
      {"flat, force beyond the bottom bars", 0, 20, 1e5, -3e7, flat, 3, 0},
      {"flat, force beyond the top bars only", 20, 0, 1e5, -3e7, flat, 3, 3},
      {"tension between two layers", 20, 20, 1e5, -1e6, bent, 3, 2},
      {"tension inside, one layer empty", 0, 20, 1e5, 0, flat, 3, 4},
      {"bending without axial force", 20, 20, 0, -1e8, bent, 3, 0},
      {"bending, no bar on the tension side", 20, 0, 0, -1e8, bent, 3, 3},
      {"compression inside the bars", 20, 20, -1e6, -1e8, bent, 3, 1},
      {"compression outside the bars", 20, 20, -1e5, -1e8, bent, 3, 0},
      {"0.5 N with three decimals", 20, 20, 0.5, 0, flat, 3, 4},
      {"0.5 N with five decimals", 20, 20, 0.5, 0, flat, 5, 2},
  };
  for (const ClassifyCase84& c : cases) {
    BendingFixture84 f{ConcreteSection('B', {.h = 500, .s = 300})};
    if (c.top > 0) f.AddLayer(210, c.top);
    if (c.bottom > 0) f.AddLayer(-210, c.bottom);
    f.SetForces(c.n, c.mx);
    const ExtremeFibres fibres = FindExtremeFibres(c.plane, f.vertices, f.edges);
    IterationTolerances tol;
    ClassifySectionCase(c.plane, f.rec, fibres.ptMin, fibres.ptMax, f.bars, c.decimals, tol);
    EXPECT_EQ(f.rec.state, c.state) << c.name;
    EXPECT_EQ(tol.xi, c.state == 1 ? 5e-4 : 1e-4) << c.name;
  }
}

TEST(StrainState84, UnstableMembersHaveNothingToCompute) {
  BendingFixture84 f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.AddLayer(-210, 20);
  f.SetForces(-1e5, -1e8);
  const StrainPlane bent{0, -1e-5, 0};
  const ExtremeFibres fibres = FindExtremeFibres(bent, f.vertices, f.edges);
  IterationTolerances tol;
  f.rec.eta2 = -1;  // counts only with a perpendicular eccentricity
  ClassifySectionCase(bent, f.rec, fibres.ptMin, fibres.ptMax, f.bars, 3, tol);
  EXPECT_EQ(f.rec.state, 0);
  f.rec.es2 = 0.02;
  ClassifySectionCase(bent, f.rec, fibres.ptMin, fibres.ptMax, f.bars, 3, tol);
  EXPECT_EQ(f.rec.state, 4);
  f.rec.es2 = 0;
  f.rec.eta1 = 0;
  ClassifySectionCase(bent, f.rec, fibres.ptMin, fibres.ptMax, f.bars, 3, tol);
  EXPECT_EQ(f.rec.state, 4);
}

TEST(StrainState84, BarASearchAndTheGroups) {
  BendingFixture84 f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.AddLayer(-210, 20);
  f.AddBar(0, 0, 16);  // exactly at the strain e0
  DesignContext& context = f.Context();
  f.rec.state = 0;
  {
    // Strain grows upwards: no bar is strained more than e0 but the one at
    // y = 100; the bar at the origin is at e0 and goes to the bar B search.
    const StrainPlane plane{0, 1e-5, 0};
    const ExtremeFibres fibres = FindExtremeFibres(plane, f.vertices, f.edges);
    StrainStateSums s = EvaluateStrainState(context, plane, f.vertices, f.edges, f.bars, fibres.epsMax,
                                            fibres.epsMin, f.rec);
    EXPECT_EQ(s.barA, nullptr);
    EXPECT_EQ(s.epsA, 0.0025);  // εmax of the top fibre
    ASSERT_NE(s.barB, nullptr);
    EXPECT_EQ(s.barB->Centre.y, -210);
    // ξ = 0.0025/0.005 = 0.5, block ratio 2·0.5·0.55/1.55.
    EXPECT_NEAR(f.rec.xi, 0.55 / 1.55, 1e-15);
    f.AddBar(50, 100, 12);
    s = EvaluateStrainState(context, plane, f.vertices, f.edges, f.bars, fibres.epsMax, fibres.epsMin, f.rec);
    ASSERT_NE(s.barA, nullptr);
    EXPECT_EQ(s.barA->Centre.y, 100);
  }
  {
    // Bending with tension at the bottom, εmin −0.0035 at the top, εA =
    // 0.0042 at the bottom bars: ξ = 0.0035/0.0077, the block boundary at
    // εref = −0.0035 + 0.0077·ξ·1.1/1.55 = −0.00102. The bottom bars yield
    // beyond it; the bar at the origin (0.0007) and the one at y = 100
    // (−0.00098) stay elastic beyond it; the one at y = 200 lies in it.
    f.AddBar(-50, 200, 10);
    const StrainPlane plane{0.0007, -1.68e-5, 0};
    const ExtremeFibres fibres = FindExtremeFibres(plane, f.vertices, f.edges);
    EXPECT_NEAR(fibres.epsMin, -0.0035, 1e-15);
    const StrainStateSums s =
        EvaluateStrainState(context, plane, f.vertices, f.edges, f.bars, fibres.epsMax, fibres.epsMin, f.rec);
    const double layer = 3 * BendingFixture84::BarArea(20);
    EXPECT_NEAR(s.TY.A, layer, 1e-9);
    EXPECT_NEAR(s.B.A, layer + BendingFixture84::BarArea(16) + BendingFixture84::BarArea(12), 1e-9);
    EXPECT_NEAR(s.TY.Sy, -210 * layer, 1e-6);
    EXPECT_NEAR(s.TE.A, BendingFixture84::BarArea(16), 1e-9);
    EXPECT_NEAR(s.CE.A, BendingFixture84::BarArea(12), 1e-9);
    EXPECT_NEAR(s.CE.Iyy, BendingFixture84::BarArea(12) * 100 * 100, 1e-6);
    EXPECT_NEAR(s.CY.A, BendingFixture84::BarArea(10), 1e-9);
    // The block: ξ = 0.0035/(0.0042 + 0.0035) of the 460 mm to bar A,
    // times 1.1/1.55; its area is b times that depth.
    const double depth = 2 * 0.55 / 1.55 * (0.0035 / (0.0007 + 1.68e-5 * 210 + 0.0035)) * 460;
    EXPECT_NEAR(s.Cc.A, 300 * depth, 1e-6);
    EXPECT_NEAR(s.Cc.Sy / s.Cc.A, 250 - depth / 2, 1e-9);
    EXPECT_EQ(s.Ct.A, 0);  // only plain concrete keeps its tension zone
  }
  {
    // State 2: bars strained beyond e0 are the tension groups, no concrete.
    f.rec.state = 2;
    const StrainPlane plane{0.001, -2e-6, 0};
    const ExtremeFibres fibres = FindExtremeFibres(plane, f.vertices, f.edges);
    const StrainStateSums s =
        EvaluateStrainState(context, plane, f.vertices, f.edges, f.bars, fibres.epsMax, fibres.epsMin, f.rec);
    EXPECT_EQ(f.rec.xi, 0);
    EXPECT_EQ(s.Cc.A, 0);
    EXPECT_TRUE(context.Shared.ZoneSegments.empty());
    EXPECT_NEAR(s.TE.A, 3 * BendingFixture84::BarArea(20), 1e-9);  // 0.00142 < Ra/Es
    // The others at or below e0, elastic.
    EXPECT_NEAR(s.CE.A, BendingFixture84::BarArea(16) + BendingFixture84::BarArea(12) + BendingFixture84::BarArea(10),
                1e-9);
    EXPECT_EQ(s.B.A, 0);
  }
}

TEST(StrainState84, AHoleSubtractsWhicheverWayItRuns) {
  // A ring D 400 with a 100 mm wall is hollow; under a uniform compression
  // the whole ring is the zone: the 24-gon areas of radii 200 and 100.
  BendingFixture84 f{ConcreteSection('R', {.h = 400, .g = 100})};
  f.rec.state = 1;
  const StrainPlane plane{-0.002, 0, 0};
  const ExtremeFibres fibres = FindExtremeFibres(plane, f.vertices, f.edges);
  const StrainStateSums s =
      EvaluateStrainState(f.Context(), plane, f.vertices, f.edges, f.bars, fibres.epsMax, fibres.epsMin, f.rec);
  // The area of a regular 24-gon of circumradius r is 12·r²·sin 15°.
  const double sin15 = std::sin(framecalc::kernel::kPi / 12);
  EXPECT_NEAR(s.Cc.A, 12 * sin15 * (200.0 * 200 - 100.0 * 100), 1e-6);
}

}  // namespace
}  // namespace concdesold
