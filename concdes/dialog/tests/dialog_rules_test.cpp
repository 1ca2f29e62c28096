// The design dialog's rules without widgets: the cursor step, the forces
// worth a design, the force shown, the support edges, the design section
// at the cursor and the bar-group tools.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "concdes/dialog/bar_tools.h"
#include "concdes/dialog/dialog_rules.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

TEST(DialogRules, CursorStepIsATenthOfTheLengthInWholeCentimetres) {
  EXPECT_DOUBLE_EQ(CursorStep(6), 0.6);
  EXPECT_DOUBLE_EQ(CursorStep(5.4567), 0.546);
  EXPECT_DOUBLE_EQ(CursorStep(0.004), 0);
}

TEST(DialogRules, ForcesPresentAtTheDisplaysPrecision) {
  const struct {
    double eta1, eta2;
    bool hasM2;
    double n, mx;  // N, N·mm
    bool present;
  } cases[] = {
      {1, 1, false, 0, 30e6, true},
      {1, 1, false, 0, 0.0004e6, false},  // 0.0004 kNm shows as 0 with 3 decimals
      {1, 1, false, 2000, 0, true},
      {-1, 1, false, 0, 30e6, false},     // slenderness too large
      {1, -1, false, 0, 30e6, true},      // no perpendicular moment: its factor does not count
      {1, -1, true, 0, 30e6, false},
  };
  for (const auto& c : cases) {
    rc::SectionStateRec s;
    s.Eta1 = c.eta1;
    s.Eta2 = c.eta2;
    s.HasM2 = c.hasM2 ? 1 : 0;
    s.N = c.n;
    s.Mx = c.mx;
    EXPECT_EQ(ForcesPresent(s, 3), c.present) << c.eta1 << " " << c.eta2 << " " << c.n << " " << c.mx;
  }
}

TEST(DialogRules, AMemberWithoutMomentsShowsItsAxialForce) {
  EXPECT_EQ(ShownForceOnPanel(0, 0.0004, -0.0004, 3), 2);
  EXPECT_EQ(ShownForceOnPanel(1, 0.0004, -0.0004, 3), 2);
  EXPECT_EQ(ShownForceOnPanel(0, 0.002, 0, 3), 0);
  EXPECT_EQ(ShownForceOnPanel(1, 0, -12.5, 3), 1);
  // A bar without results has no extremes.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ShownForceOnPanel(0, -inf, inf, 3), 2);
}

TEST(DialogRules, SupportEdgesAreTypedInCentimetres) {
  EXPECT_DOUBLE_EQ(SupportEdgeFromText("25"), 0.25);
  EXPECT_DOUBLE_EQ(SupportEdgeFromText("-12,5"), 0.125);
  EXPECT_DOUBLE_EQ(SupportEdgeFromText("x"), 0);
  EXPECT_DOUBLE_EQ(SupportEdgeLimit(6), 120);
  EXPECT_FALSE(SupportEdgeChanged(0.25, 0.250005));
  EXPECT_TRUE(SupportEdgeChanged(0.25, 0.2502));
}

TEST(DialogRules, TheDesignSectionAtTheCursorIsFoundBySideOrMade) {
  rc::TPCollection s;
  rc::AddDesignSection(s, 1, 0.5);
  rc::AddDesignSection(s, -1, 0.5);
  rc::TPrzekWym* left = FindDesignSectionAt(s, 0.5, 1);
  rc::TPrzekWym* right = FindDesignSectionAt(s, 0.5, -1);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NE(left, right);
  EXPECT_EQ(DesignSectionAt(s, 0.5, -1), right);
  EXPECT_EQ(s.Count(), 2);
  rc::TPrzekWym* made = DesignSectionAt(s, 0.3, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Kind, 1);
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(DesignSectionAt(s, 1.2, 1), nullptr);
}

rc::TPretGlb Group(double start, double end) {
  rc::TPretGlb g(1, 16, 0.5, 30, 30, 30);
  g.StartPos = g.StartBendBegin = g.MainBegin = start;
  g.EndPos = g.EndBendEnd = g.MainEnd = end;
  return g;
}

TEST(BarTools, CutStartAndEnd) {
  const struct {
    double start, end, p;
    bool startTool;
    BarToolResult result;
    double newStart, newEnd;
  } cases[] = {
      {0, 1, 0.3, true, BarToolResult::kChanged, 0.3, 1},
      {0, 1, 0.04, true, BarToolResult::kBeep, 0, 1},     // too near the end
      {0.3, 1, 0.5, true, BarToolResult::kChanged, 0, 1}, // a cut start returns to 0
      {0.3, 1, 0.2, true, BarToolResult::kBeep, 0.3, 1},  // the cursor is off the group
      {0, 1, 0.7, false, BarToolResult::kChanged, 0, 0.7},
      {0, 1, 0.96, false, BarToolResult::kBeep, 0, 1},
      {0, 0.7, 0.5, false, BarToolResult::kChanged, 0, 1},
  };
  for (const auto& c : cases) {
    rc::TPretGlb g = Group(c.start, c.end);
    const BarToolResult r = c.startTool ? CutStartTool(g, c.p) : CutEndTool(g, c.p);
    EXPECT_EQ(r, c.result) << c.start << " " << c.end << " " << c.p;
    EXPECT_DOUBLE_EQ(g.StartPos, c.newStart) << c.p;
    EXPECT_DOUBLE_EQ(g.EndPos, c.newEnd) << c.p;
    EXPECT_EQ(rc::BarPartAt(g, (g.StartPos + g.EndPos) / 2), 4) << "the group stays whole";
  }
}

// A straight bar's bend points lie at 0 and 1 whatever the cut; points left
// at the cut would make a later bend or uncut start from there.
TEST(BarTools, CuttingAStraightBarLeavesItsBendPointsAtTheEnds) {
  rc::TPretGlb g(1, 16, 0.5, 30, 30, 30);
  g.StartPos = 0;
  g.EndPos = 1;
  g.StartBendBegin = g.MainBegin = 0.4;  // straight, points off the start
  g.EndBendEnd = g.MainEnd = 0.6;        // straight, points off the end
  ASSERT_EQ(rc::BarPartAt(g, 0.2), 1);
  EXPECT_EQ(CutStartTool(g, 0.2), BarToolResult::kChanged);
  EXPECT_DOUBLE_EQ(g.StartPos, 0.2);
  EXPECT_DOUBLE_EQ(g.StartBendBegin, 0);
  EXPECT_DOUBLE_EQ(g.MainBegin, 0);
  ASSERT_EQ(rc::BarPartAt(g, 0.8), 1);
  EXPECT_EQ(CutEndTool(g, 0.8), BarToolResult::kChanged);
  EXPECT_DOUBLE_EQ(g.EndPos, 0.8);
  EXPECT_DOUBLE_EQ(g.EndBendEnd, 1);
  EXPECT_DOUBLE_EQ(g.MainEnd, 1);
}

TEST(BarTools, TheButtonsFollowTheSelectedGroup) {
  rc::TPretGlb g = Group(0.2, 1);
  EXPECT_FALSE(BarToolButtonsOf(nullptr, false).Enabled);
  EXPECT_FALSE(BarToolButtonsOf(&g, true).Enabled);  // a round section
  const BarToolButtons b = BarToolButtonsOf(&g, false);
  EXPECT_TRUE(b.Enabled);
  EXPECT_TRUE(b.CutStart);
  EXPECT_FALSE(b.CutEnd);
  EXPECT_FALSE(b.BendA);
}

TEST(BarTools, BendAtTheCursorAndOffAgain) {
  rcdesign::testing::MemberFixture rc(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  // The bottom edge: the one whose middle lies lowest.
  const rc::OutlineState& o = rc.context.Outline;
  int bottom = 0;
  double low = 1e10;
  for (const auto& e : o.OutlineEdgesList) {
    const double mid = (o.OutlineVertices[e->Vertex].y + o.OutlineVertices[e->Vertex + 1u].y) / 2;
    if (mid < low) {
      low = mid;
      bottom = e->Vertex;
    }
  }
  rc::TPretGlb g(static_cast<std::uint8_t>(bottom), 16, 0.5, 30, 30, 30);
  const double angle = std::atan(1.0);
  // Off the group: nothing, no sound.
  rc::TPretGlb cut = g;
  cut.StartPos = cut.StartBendBegin = cut.MainBegin = 0.5;
  EXPECT_EQ(BendTool(rc.context, cut, {.End = -1, .P = 0.2, .Angle = angle}), BarToolResult::kNothing);

  EXPECT_EQ(BendTool(rc.context, g, {.End = -1, .P = 0.2, .Angle = angle}), BarToolResult::kChanged);
  EXPECT_TRUE(rc::GroupHasBend(g, -1));
  EXPECT_FALSE(rc::GroupHasBend(g, 1));
  EXPECT_TRUE(BarToolButtonsOf(&g, false).BendA);
  // Toward end B beyond the start's bend is refused.
  rc::TPretGlb refused = g;
  EXPECT_EQ(BendTool(rc.context, refused, {.End = 1, .P = g.StartBendBegin / 2, .Angle = angle}), BarToolResult::kBeep);
  // The same button again takes the bend off.
  EXPECT_EQ(BendTool(rc.context, g, {.End = -1, .P = 0.5, .Angle = angle}), BarToolResult::kChanged);
  EXPECT_FALSE(rc::GroupHasBend(g, -1));
  EXPECT_DOUBLE_EQ(g.MainBegin, g.StartPos);
  // With Ctrl before mid-length both ends are bent.
  EXPECT_EQ(BendTool(rc.context, g, {.End = -1, .P = 0.2, .Angle = angle, .Ctrl = true}), BarToolResult::kChanged);
  EXPECT_TRUE(rc::GroupHasBend(g, -1));
  EXPECT_TRUE(rc::GroupHasBend(g, 1));
  // Ctrl with the button of one side takes both bends off.
  EXPECT_EQ(BendTool(rc.context, g, {.End = 1, .P = 0.5, .Angle = angle, .Ctrl = true}), BarToolResult::kChanged);
  EXPECT_FALSE(rc::GroupHasBend(g, -1));
  EXPECT_FALSE(rc::GroupHasBend(g, 1));
}

}  // namespace
}  // namespace concdes
