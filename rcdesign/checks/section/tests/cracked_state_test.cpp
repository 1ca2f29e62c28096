#include "rcdesign/checks/section/cracked_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/checks/section/testing/section_fixture.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::SolverFixture;

constexpr double kAsLayer = 3 * framecalc::kernel::kPi * 100;  // 3 ⌀20, mm²

// Ecm 27500 with creep coefficient 1: Ec,eff 13750, n = 200000/13750.
constexpr double kEcEff = 13750;
constexpr double kRatio = 200000 / kEcEff;

struct Cracked : ::testing::Test {
  SolverFixture f;
  double Run(bool& failed) {
    const std::optional<double> sigma = CrackedElasticState(f.member, *f.rc.section, f.bars, f.Edges(), f.Points(),
                                                            f.state);
    failed = !sigma;
    return sigma.value_or(0);
  }
};

TEST_F(Cracked, BendingMatchesTheTransformedSection) {
  f.AddLayer(3, 20, -200, -100, 100);
  f.SetForces(0, -100);
  // b·x²/2 = n·As·(d − x), I = b·x³/3 + n·As·(d − x)², σs = n·M·(d − x)/I.
  const double nAs = kRatio * kAsLayer;
  const double x = (-nAs + std::sqrt(nAs * nAs + 2 * 300 * nAs * 450)) / 300;
  const double inertia = 300 * x * x * x / 3 + nAs * (450 - x) * (450 - x);
  bool failed = true;
  const double sigma = Run(failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(sigma, kRatio * 100e6 * (450 - x) / inertia, 1e-6);
  // Depth of the zone and the lever arm between the bars and the concrete.
  EXPECT_NEAR(250 + f.state.Plane.C / f.state.Plane.A, x, 1e-6);
  EXPECT_NEAR(f.state.zc, 450 - x / 3, 1e-6);
  EXPECT_GE(f.state.Iterations, 3);
  EXPECT_FALSE(f.rc.context.ZoneSegments.empty());
  EXPECT_TRUE(f.rc.context.ZoneSegments2.empty());
}

TEST_F(Cracked, PureCompressionGivesANegativeSteelStress) {
  f.AddLayer(3, 20, -200, -100, 100);
  f.AddLayer(3, 20, 200, -100, 100);
  f.SetForces(-1000, 0);
  bool failed = true;
  const double sigma = Run(failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(sigma, 200000 * -1e6 / (kEcEff * (150000 + kRatio * 2 * kAsLayer)), 1e-6);
}

TEST_F(Cracked, NothingToComputeOrNoConvergenceFails) {
  f.AddLayer(3, 20, -200, -100, 100);
  bool failed = false;
  EXPECT_EQ(Run(failed), 0);  // no forces
  EXPECT_TRUE(failed);
  f.SetForces(0, -100);
  f.rc.context.Options.MaxIterations = 0;
  EXPECT_EQ(Run(failed), 0);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(f.rc.context.ZoneSegments.empty());
}

TEST(ServiceSteelStrain, NoConvergenceSetsTheStatusTextOnlyWhenNoneIsPending) {
  testing::MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.rc.record.BarGroups.push_back(std::make_unique<TPretGlb>(5, 20, 0.5, 30, 30, 30));  // bottom
  f.SetForces(0, 0, 0);
  SectionStateRec state;
  state.Mx = -100e6;
  f.member.Fcd = 13.3;
  double eps = 1;
  int status = 0;
  ServiceSteelStrain(f.member, state, eps, 1.5, status);
  EXPECT_EQ(status, 0);
  // The slenderness run takes Ecm 30000 of B25: n = 200000/15000. The
  // working section holds the group's bar; σs as for a transformed section.
  ASSERT_EQ(f.rc.context.SectionBars.Count(), 1);
  const TPretZbr& bar = f.rc.context.SectionBars[0];
  const double nAs = 200000.0 / 15000 * framecalc::kernel::kPi * 100;
  const double depth = 250 - bar.Centre.y;
  const double x = (-nAs + std::sqrt(nAs * nAs + 2 * 300 * nAs * depth)) / 300;
  const double inertia = 300 * x * x * x / 3 + nAs * (depth - x) * (depth - x);
  EXPECT_NEAR(eps, 100e6 * (depth - x) / inertia / 15000, 1e-9);
  f.rc.context.Options.MaxIterations = 0;
  ServiceSteelStrain(f.member, state, eps, 1.5, status);
  EXPECT_EQ(eps, 0);
  EXPECT_EQ(status, kMsgCrackedNoConvergence);
  status = 801;
  ServiceSteelStrain(f.member, state, eps, 1.5, status);
  EXPECT_EQ(status, 801);
}

TEST(PrepareSectionAt, ResetsAMissingCurrentEdgeAndRaisesItsCover) {
  testing::MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  OutlineState& outline = f.rc.context.Outline;
  outline.CurrentEdge = 9;
  SectionSlot slot;
  const WorkingSectionEdges e = PrepareSectionAt(f.member, slot, 1.0);
  EXPECT_EQ(outline.CurrentEdge, 0);
  ASSERT_EQ(outline.OutlineEdgesList.size(), 4u);
  // The default design bar ⌀16 needs at least 16 mm of cover.
  EXPECT_GE(outline.OutlineEdgesList[0]->Cover, 16);
  const auto mid = [&](int i) {
    const TEdge& edge = *outline.OutlineEdgesList[static_cast<std::size_t>(i)];
    return (outline.OutlineVertices[edge.Vertex].y + outline.OutlineVertices[edge.Vertex + 1].y) / 2;
  };
  EXPECT_NEAR(mid(e.TopEdge), 250, 1e-9);
  EXPECT_NEAR(mid(e.BottomEdge), -250, 1e-9);
  outline.CurrentEdge = 3;
  PrepareSectionAt(f.member, slot, 1.0);
  EXPECT_EQ(outline.CurrentEdge, 3);
}

struct FlangeCase {
  char letter;
  double phi;
  int sign;
  double h, bw, b1, t2, b2, t1;
};

// The width of the placed outline at its top (sign > 0) or bottom face: the
// face a moment of that sign compresses.
double CompressedFaceWidth(const OutlinePoints& points, const TEdgeList& edges, int sign) {
  double extreme = sign > 0 ? -1e300 : 1e300;
  for (const auto& e : edges) {
    const double y = points[e->Vertex].y;
    extreme = sign > 0 ? std::max(extreme, y) : std::min(extreme, y);
  }
  double lo = 1e300, hi = -1e300;
  for (const auto& e : edges) {
    const Point2& p = points[e->Vertex];
    if (std::fabs(p.y - extreme) < 1e-6) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
  }
  return hi - lo;
}

TEST(SectionFlangeDimensions, TheCompressionFlangeIsOnTheCompressedFace) {
  // T: h 600, flange 800 × 120 on the profile's y = 0..t (below when unturned), web 250.
  // I: upper flange 400 × 40, lower (second) flange 200 × 20.
  const FlangeCase cases[] = {
      {'T', 0, 1, 0.6, 0.25, 0.25, 0.12, 0.8, 0},      // unturned, positive moment: the flange is stretched
      {'T', 0, -1, 0.6, 0.25, 0.8, 0, 0.25, 0.12},     // unturned, negative moment: the flange is compressed
      {'T', 180, 1, 0.6, 0.25, 0.8, 0, 0.25, 0.12},    // turned over, positive moment: compressed
      {'T', -180, -1, 0.6, 0.25, 0.25, 0.12, 0.8, 0},  // turned over, negative moment: stretched
      {'I', 0, 1, 0.6, 0.02, 0.4, 0.02, 0.2, 0.04},    // the upper flange compressed
      {'I', 0, -1, 0.6, 0.02, 0.2, 0.04, 0.4, 0.02},   // the lower flange compressed
      {'I', 180, 1, 0.6, 0.02, 0.2, 0.04, 0.4, 0.02},  // turned over: the second flange is on top
      {'B', 90, 1, 0.3, 0.6, 0.3, 0, 0.3, 0},          // a quarter turn exchanges h and the web
  };
  for (const FlangeCase& c : cases) {
    auto section = c.letter == 'T'   ? ConcreteSection('T', {.h = 600, .s = 800, .g = 250, .t = 120})
                   : c.letter == 'I' ? ConcreteSection('I', {.h = 600, .s = 400, .g = 20, .t = 40, .s2 = 200, .t2 = 20})
                                     : ConcreteSection('B', {.h = 600, .s = 300});
    section->Profiles.front()->Ffi = c.phi;
    testing::MemberFixture rc(std::move(section));
    SectionStateRec state;
    MemberContext member(rc.context, rc.record, state);
    double h = -1, bw = -1, b1 = -1, t2 = -1, b2 = -1, t1 = -1;
    SectionFlangeDimensions(member, h, bw, b1, t2, b2, t1, c.sign, 0);
    const auto label = std::string(1, c.letter) + " " + std::to_string(c.phi) + " " + std::to_string(c.sign);
    EXPECT_NEAR(h, c.h, 1e-12) << label;
    EXPECT_NEAR(bw, c.bw, 1e-12) << label;
    EXPECT_NEAR(b1, c.b1, 1e-12) << label;
    EXPECT_NEAR(t1, c.t1, 1e-12) << label;
    EXPECT_NEAR(b2, c.b2, 1e-12) << label;
    EXPECT_NEAR(t2, c.t2, 1e-12) << label;
    // The same side as the section solvers see it in the outline.
    if (c.letter != 'B') {
      const OutlineState& outline = rc.context.Outline;
      EXPECT_NEAR(b1 * 1000, CompressedFaceWidth(outline.OutlineVertices, outline.OutlineEdgesList, c.sign), 1e-6)
          << label;
    }
  }
}

}  // namespace
}  // namespace rcdesign
