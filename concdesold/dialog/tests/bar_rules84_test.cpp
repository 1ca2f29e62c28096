#include <gtest/gtest.h>

#include <cmath>

#include "concdesold/dialog/bar_rules84.h"
#include "rcdesign/dialog/bar_layout.h"
#include "rcdesign/dialog/bar_list.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using rcdesign::testing::MemberFixture;

// The rules the 1984 program takes from the shared bar tools, with the
// cases of its own dialogs.
TEST(BarRules84, CoversOfTheLayoutDialog) {
  // 120 mm becomes 100; below the bar's least cover it is raised to it.
  EXPECT_DOUBLE_EQ(rcdesign::CoverFromValue(120, 16), 100);
  EXPECT_DOUBLE_EQ(rcdesign::CoverFromValue(5, 16), 16);
  EXPECT_DOUBLE_EQ(rcdesign::CoverFromValue(35, 16), 35);
  // 0 on a polygonal section: every edge at the least cover of the diameter.
  EXPECT_TRUE(rcdesign::CoverOnAllEdges(0, false, false));
  EXPECT_FALSE(rcdesign::CoverOnAllEdges(30, false, false));
  EXPECT_DOUBLE_EQ(rcdesign::CoverFromValue(0, 20), 20);
}

TEST(BarRules84, SpacingWithPendingBars) {
  double c = 0;
  rcdesign::BarSpacingFromValue(15, true, 12, 40, c);
  EXPECT_DOUBLE_EQ(c, 20);
  rcdesign::BarSpacingFromValue(15, true, 25, 40, c);
  EXPECT_DOUBLE_EQ(c, 25);
  rcdesign::BarSpacingFromValue(15, false, 25, 40, c);
  EXPECT_DOUBLE_EQ(c, 15);
}

TEST(BarRules84, ListTabStopsByScreenDensity) {
  EXPECT_EQ(rcdesign::BarListTabStops(96),
            (std::vector<int>{4, 22, 48, 73, 102, 134, 167, 200, 217, 244, 263, 293, 326}));
  // 120 dpi: × 15/16; 144 dpi: × 7/8.
  EXPECT_EQ(rcdesign::BarListTabStops(120),
            (std::vector<int>{4, 21, 45, 68, 96, 126, 157, 188, 203, 229, 247, 275, 306}));
  EXPECT_EQ(rcdesign::BarListTabStops(144),
            (std::vector<int>{4, 19, 42, 64, 89, 117, 146, 175, 190, 214, 230, 256, 285}));
}

TEST(BarRules84, ListCoversAndTheGroupsStart) {
  EXPECT_FALSE(ListCoverAccepted84(0.9));
  EXPECT_TRUE(ListCoverAccepted84(1.0));
  EXPECT_TRUE(ListCoverAccepted84(10.0));
  EXPECT_FALSE(ListCoverAccepted84(10.1));

  rcdesign::TPretGlb g(0, 16, 0.5, 30, 30, 30);
  g.StartPos = 0.1;
  g.EndPos = 0.6;
  EXPECT_FALSE(rcdesign::SetGroupStartAlong(g, 0.56));  // within 5 cm of xB on a 1 m member
  EXPECT_DOUBLE_EQ(g.StartPos, 0.1);
  EXPECT_TRUE(rcdesign::SetGroupStartAlong(g, 0.54));
  EXPECT_DOUBLE_EQ(g.StartPos, 0.54);
  EXPECT_FALSE(rcdesign::SetGroupEndAlong(g, 0.58));
}

struct Overlap : ::testing::Test {
  Overlap() : f(ConcreteSection('B', {.h = 500, .s = 300})) {
    rcdesign::OutlineState& o = f.context.Outline;
    rcdesign::InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation, 20);
    edge = o.OutlineEdgesList.front()->Vertex;
    other = o.OutlineEdgesList.back()->Vertex;
  }
  // The group's bar point in the section.
  rcdesign::Point2 PointOf(const rcdesign::TPretGlb& g) {
    const rcdesign::OutlineState& o = f.context.Outline;
    rcdesign::Point2 a{}, b{}, p{};
    EXPECT_TRUE(rcdesign::InsetEdgeEnds(g, o.OutlineVertices, o.OutlineOrientation, a, b, p, o.OutlineEdgesList));
    return p;
  }
  void AddBar(int edge, int group, double d, rcdesign::Point2 centre) {
    f.context.SectionBars.AddSorted(
        std::make_unique<rcdesign::TPretZbr>(static_cast<std::int8_t>(edge), 1, 0, group, 0, d, centre));
  }
  MemberFixture f;
  int edge = 0;
  int other = 0;
};

TEST_F(Overlap, TouchingOverlappingAndSeparateGroups) {
  const rcdesign::TPretGlb g(static_cast<std::uint8_t>(edge), 20, 0.5, 30, 30, 30);
  const rcdesign::Point2 p = PointOf(g);
  // Another group's bar of 20 mm: touching at 20 mm apart, overlapping at 19.
  AddBar(edge, 1, 20, {p.x + 20, p.y});
  EXPECT_FALSE(CheckBarGroupOverlap(f.context, g, 0, std::nullopt));
  AddBar(edge, 2, 20, {p.x - 19, p.y});
  EXPECT_TRUE(CheckBarGroupOverlap(f.context, g, 0, std::nullopt));
  // The group's own bar does not count; a selected (negative) diameter counts by its size.
  f.context.SectionBars.Clear();
  AddBar(edge, 0, 20, p);
  AddBar(edge, 3, -20, {p.x + 60, p.y});
  EXPECT_FALSE(CheckBarGroupOverlap(f.context, g, 0, std::nullopt));
  AddBar(other, 4, -20, {p.x + 10, p.y});
  EXPECT_TRUE(CheckBarGroupOverlap(f.context, g, 0, std::nullopt));
  // With an edge only bars of other edges count.
  EXPECT_TRUE(CheckBarGroupOverlap(f.context, g, 0, edge));
  // A bar of another group on the same edge counts in the list only.
  f.context.SectionBars.Clear();
  AddBar(edge, 5, 20, {p.x + 10, p.y});
  EXPECT_TRUE(CheckBarGroupOverlap(f.context, g, 0, std::nullopt));
  EXPECT_FALSE(CheckBarGroupOverlap(f.context, g, 0, edge));
}

}  // namespace
}  // namespace concdesold
