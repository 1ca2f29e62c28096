/*
 * Checks how bar groups, which describe reinforcement along a member, become single bars in a
 * cross-section, and how new bars become groups again. Most cases share a 300 × 500 beam: they add
 * groups to the record, rebuild the section's bars at a relative position x from 0 to 1, and
 * compare centres worked out by hand. Changes to a group show up in the section's bars after a
 * rebuild, so the order of edits and rebuilds matters. Further cases cover bends, anchorage,
 * selection, placing bars along an edge and deletion. Bar centres are in mm from the centroid.
 */
#include "rcdesign/model/bar_groups.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::MemberFixture;

// 300 × 500: edges 3 top, 4 left, 5 bottom, 6 right; covers 20 (bar line
// of ⌀20 bars 30 mm in: corners at x ±120, y ±220).
struct BeamBars : ::testing::Test {
  // Must stay the first member: the references below bind to its parts, and members are
  // initialised in order of declaration.
  MemberFixture member{ConcreteSection('B', {.h = 500, .s = 300})};
  DesignContext& context = member.context;
  ZelbetRecord& record = member.record;
  const OutlinePoints& points = context.Outline.OutlineVertices;
  const TEdgeList& edges = context.Outline.OutlineEdgesList;

  // A ⌀20 group in the middle of the bottom edge, cover 30.
  TPretGlb& AddBottomGroup(double edgePosition = 0.5) {
    // The three last arguments are covers: of the edge before, of the bar's own edge and of the
    // edge after.
    record.BarGroups.push_back(std::make_unique<TPretGlb>(5, 20, edgePosition, 30, 30, 30));
    // The group lives on the heap, so this reference stays valid when the vector grows, until the
    // group itself is erased.
    return *record.BarGroups.back();
  }
  // Fills the section's bars from the groups as they stand now, at relative position x.
  void Rebuild(double x) {
    BuildSectionBarsAt(context, record, points, edges, *member.section, context.SectionBars, x);
  }
  OutlinePoints BarLine(double d) const {
    OutlinePoints line{};
    // The inset is the cover of each edge plus half of d, so 20 + 10 = 30 mm for ⌀20.
    InsetOutlineByCover(points, line, edges, 1, d);
    return line;
  }
};

// Parts run 2, 3, 4, 5, 6 from start to end, with 0 outside the bar. The inclined parts 3 and 5
// are open intervals: a position exactly on a bend point belongs to the level part beside it, so
// 0.2 is part 2 and 0.3 is part 4.
TEST(BarPartAt, PartsOfABentGroupAlongTheMember) {
  TPretGlb g(5, 20, 0.5, 30, 30, 30);
  g.StartPos = 0.1;
  g.StartBendBegin = 0.2;
  g.MainBegin = 0.3;
  g.MainEnd = 0.7;
  g.EndBendEnd = 0.8;
  g.EndPos = 0.9;
  const std::pair<double, int> cases[] = {{0.05, 0}, {0.1, 2},  {0.2, 2}, {0.25, 3}, {0.3, 4}, {0.5, 4},
                                          {0.7, 4},  {0.75, 5}, {0.8, 6}, {0.9, 6},  {0.95, 0}};
  for (const auto& [x, part] : cases) EXPECT_EQ(BarPartAt(g, x), part) << x;
  // Without bends: the ends of the bar outside the main part are part 1.
  TPretGlb straight(5, 20, 0.5, 30, 30, 30);
  straight.StartPos = 0.1;
  // Equal bend begin and main begin mean there is no inclined leg at this end.
  straight.StartBendBegin = straight.MainBegin = 0.3;
  EXPECT_EQ(BarPartAt(straight, 0.2), 1);
  EXPECT_EQ(BarPartAt(straight, 0.3), 4);
  EXPECT_EQ(BarPartAt(TPretGlb(5, 20, 0.5, 30, 30, 30), 0), 4);
}

TEST(BarEdgeOfProfile, OppositeEdgesByShape) {
  namespace fs = framecalc::sections;
  struct Case {
    char shape;
    fs::ProfileDimensions dims;
    int edge;
    double q;
    bool valid;
    int opposite;
    double newQ;
  };
  // The hypotenuse is 500, so a position of 400 on edge 4 projects to 500 × 100 / 400 = 125 on
  // edge 5.
  const double c = std::hypot(400.0, 300.0);  // triangle h 400, s 300
  // Edges run around the outline, so positions on facing edges count in opposite directions: 100
  // along the 300 mm top edge of 'B' faces 300 - 100 = 200 on the bottom one. The rows marked
  // false have no partner edge, such as 'H' at 250 on edge 4 or an unknown shape letter.
  const Case cases[] = {
      {'B', {.h = 500, .s = 300}, 3, 100, true, 5, 200},
      {'B', {.h = 500, .s = 300}, 6, 100, true, 4, 400},
      {'B', {.h = 500, .s = 300}, 7, 100, false, 0, 0},
      {'D', {.h = 400, .s = 300}, 3, 150, true, 4, c / 2},
      {'D', {.h = 400, .s = 300}, 4, 100, true, 3, 300 - 100 * c / 300},
      {'D', {.h = 400, .s = 300}, 4, 400, true, 5, c * (c - 400) / 400},
      {'H', {.h = 500, .s = 400, .g = 100, .t = 80}, 4, 450, true, 8, 50},
      {'H', {.h = 500, .s = 400, .g = 100, .t = 80}, 4, 250, false, 0, 0},
      {'U', {.h = 600, .s = 300, .g = 100, .t = 80}, 7, 560, true, 5, 40},
      {'U', {.h = 600, .s = 300, .g = 100, .t = 80}, 7, 30, true, 9, 30},
      {'U', {.h = 600, .s = 300, .g = 100, .t = 80}, 7, 300, false, 0, 0},
      {'T', {.h = 500, .s = 400, .g = 200, .t = 100}, 12, 150, true, 7, 150},
      {'T', {.h = 500, .s = 400, .g = 200, .t = 100}, 12, 50, false, 0, 0},
      {'Z', {.h = 500, .s = 200, .g = 100, .t = 20, .vy = 10}, 4, 100, true, 12, 370},
      {'K', {.h = 500, .s = 300}, 3, 100, false, 0, 0},
  };
  for (const Case& k : cases) {
    auto profile = fs::ProfileWithDimensions(k.shape, fs::kUserDefined, k.dims);
    // The -1 shows whether the call wrote an output. q goes in as the position on the first edge
    // and comes out as the position on the opposite one.
    int opposite = -1;
    double q = k.q;
    ASSERT_EQ(BarEdgeOfProfile(*profile, k.edge, opposite, q), k.valid) << k.shape << k.edge << " " << k.q;
    if (!k.valid) {
      // A refused edge must leave both outputs as they were.
      EXPECT_EQ(opposite, -1);
      EXPECT_EQ(q, k.q);
      continue;
    }
    EXPECT_EQ(opposite, k.opposite) << k.shape << k.edge;
    EXPECT_NEAR(q, k.newQ, 1e-9) << k.shape << k.edge;
  }
}

TEST_F(BeamBars, AStraightGroupGivesOneMainBarEverywhere) {
  AddBottomGroup(0.25);
  for (double x : {0.0, 0.5, 1.0}) {
    Rebuild(x);
    ASSERT_EQ(context.SectionBars.Count(), 1);
    const TPretZbr& bar = context.SectionBars[0];
    EXPECT_EQ(bar.Part, 4);
    EXPECT_EQ(bar.Present, 1);
    EXPECT_EQ(bar.Edge, 5);
    EXPECT_EQ(bar.Group, 0);
    EXPECT_NEAR(bar.Centre.x, -55, 1e-9);  // a quarter of -110..110
    EXPECT_NEAR(bar.Centre.y, -210, 1e-9);
  }
}

// Where the bar has moved to the other face, its main-part position stays in the list as a second
// entry with Present 0.
TEST_F(BeamBars, ABentGroupHasAShadowAndABarOnTheOtherFace) {
  TPretGlb& g = AddBottomGroup();
  g.StartBendBegin = 0.2;
  g.MainBegin = 0.3;
  Rebuild(0.1);  // start part, on the top face
  ASSERT_EQ(context.SectionBars.Count(), 2);
  const TPretZbr* shadow = nullptr;
  const TPretZbr* bent = nullptr;
  // Sorts the two entries by Present, so the test does not depend on their order. Two of the same
  // kind would leave one pointer null and fail the next check.
  for (const auto& bar : context.SectionBars) (bar->Present == 0 ? shadow : bent) = bar.get();
  ASSERT_TRUE(shadow && bent);
  EXPECT_EQ(shadow->Part, 2);
  EXPECT_NEAR(shadow->Centre.y, -210, 1e-9);
  EXPECT_EQ(bent->Edge, 3);
  EXPECT_NEAR(bent->Centre.x, 0, 1e-9);
  EXPECT_NEAR(bent->Centre.y, 210, 1e-9);

  // The leg climbs from y -210 at 0.2 to 210 at 0.3, so its middle lies at y 0. Both entries still
  // carry the group's own edge.
  Rebuild(0.25);  // halfway along the inclined leg
  ASSERT_EQ(context.SectionBars.Count(), 2);
  for (const auto& bar : context.SectionBars) {
    EXPECT_EQ(bar->Part, 3);
    EXPECT_EQ(bar->Edge, 5);
    if (bar->Present == 1) {
      EXPECT_NEAR(bar->Centre.y, 0, 1e-9);
    }
  }
  Rebuild(0.5);
  EXPECT_EQ(context.SectionBars.Count(), 1);
}

TEST_F(BeamBars, AnchorageKeepsBarsAwayFromAnEndInsideTheMember) {
  context.Options.MinAnchorage = 1;
  TPretGlb& late = AddBottomGroup();
  late.StartPos = late.StartBendBegin = late.MainBegin = 0.3;
  // The basic length is 0.674 m, or 0.225 of the member. The bar is therefore counted from about
  // 0.525 on, and the two rebuilds step 0.001 to either side of that point.
  const double lb = 20 * 310 / 2.3 / 4000 / 3;  // ribbed ⌀20, L = 3 m
  Rebuild(0.3 + lb - 0.001);
  EXPECT_EQ(context.SectionBars.Count(), 0);
  Rebuild(0.3 + lb + 0.001);
  EXPECT_EQ(context.SectionBars.Count(), 1);
  // A start within the first 5 %: a bar, of part 0, even at x = 0.
  late.StartPos = late.StartBendBegin = late.MainBegin = 0.03;
  Rebuild(0);
  ASSERT_EQ(context.SectionBars.Count(), 1);
  EXPECT_EQ(context.SectionBars[0].Part, 0);
}

TEST_F(BeamBars, SelectionSurvivesARebuild) {
  AddBottomGroup(0.2);
  AddBottomGroup(0.8);
  Rebuild(0.5);
  ASSERT_EQ(context.SectionBars.Count(), 2);
  // A negative diameter marks a bar as selected. The rebuild makes the list anew at another
  // position and must carry the mark over to the bar of the same group.
  context.SectionBars[1].Diameter = -context.SectionBars[1].Diameter;
  Rebuild(0.6);
  EXPECT_GT(context.SectionBars[0].Diameter, 0);
  EXPECT_EQ(context.SectionBars[1].Diameter, -20);
  EXPECT_EQ(context.SectionBars[1].Group, 1);
}

TEST(RoundSectionBars, BarsOnACircleUnlessTheyReachIntoTheHole) {
  MemberFixture solid(ConcreteSection('R', {.h = 400, .g = 200}));
  // On a round section the edge position is an angle in radians, so π/2 is the top. The centre
  // lies at 200 - 30 - 10 = 160 from the middle.
  solid.record.BarGroups.push_back(std::make_unique<TPretGlb>(1, 20, framecalc::kernel::kPi / 2, 30, 30, 30));
  BuildSectionBarsAt(solid.context, solid.record, solid.context.Outline.OutlineVertices,
                     solid.context.Outline.OutlineEdgesList, *solid.section, solid.context.SectionBars, 0.5);
  ASSERT_EQ(solid.context.SectionBars.Count(), 1);
  EXPECT_NEAR(solid.context.SectionBars[0].Centre.x, 0, 1e-9);
  EXPECT_NEAR(solid.context.SectionBars[0].Centre.y, 160, 1e-9);
  EXPECT_EQ(solid.context.SectionBars[0].Part, 1);

  // A wall of 50 leaves a hole of radius 150, too close to a bar centre at 160.
  MemberFixture tube(ConcreteSection('R', {.h = 400, .g = 50}));
  tube.record.BarGroups.push_back(std::make_unique<TPretGlb>(1, 20, 0, 30, 30, 30));
  BuildSectionBarsAt(tube.context, tube.record, tube.context.Outline.OutlineVertices,
                     tube.context.Outline.OutlineEdgesList, *tube.section, tube.context.SectionBars, 0.5);
  EXPECT_EQ(tube.context.SectionBars.Count(), 0);  // 150 + 20 > 160
}

TEST_F(BeamBars, BendsArePlacedWhereTheInclinedLegMeetsTheOtherFace) {
  TPretGlb& g = AddBottomGroup();
  const double angle = 45 * framecalc::kernel::kDegToRad;
  // From the main part at 0.3 back at 45° across 420 mm: the top face at 0.16.
  ASSERT_TRUE(SetGroupBend(context, g, -1, true, angle, 30, 0.3));
  EXPECT_NEAR(g.StartBendBegin, 0.16, 1e-9);
  EXPECT_EQ(g.MainBegin, 0.3);
  EXPECT_EQ(g.StartBendAngle, angle);
  // At the other end, false says that 0.84 is the outer bend point, so the main part ends at 0.84
  // - 0.14 = 0.7.
  ASSERT_TRUE(SetGroupBend(context, g, 1, false, angle, 30, 0.84));
  EXPECT_NEAR(g.MainEnd, 0.7, 1e-9);
  EXPECT_EQ(g.EndBendEnd, 0.84);
  // A bend that would leave the member changes nothing.
  const TPretGlb before = g;
  // The outer bend point would fall at 0.1 - 0.14, before the start of the member.
  EXPECT_FALSE(SetGroupBend(context, g, -1, true, angle, 30, 0.1));
  EXPECT_EQ(g.StartBendBegin, before.StartBendBegin);
  EXPECT_EQ(g.MainBegin, before.MainBegin);

  std::array<Point2, 6> shape{};
  // Cleared so that the check below proves BarShapeAlongMember works the angles out from the bend
  // points.
  g.StartBendAngle = g.EndBendAngle = 0;
  // The six points are in metres: 0.16, 0.3, 0.7 and 0.84 of 3 m give 0.48, 0.9, 2.1 and 2.52. The
  // level ends lie at +0.21 and the main part at -0.21.
  BarShapeAlongMember(context, g, shape);
  EXPECT_NEAR(shape[0].x, 0, 1e-12);
  EXPECT_NEAR(shape[0].y, 0.21, 1e-12);
  EXPECT_NEAR(shape[1].x, 0.48, 1e-9);
  EXPECT_NEAR(shape[1].y, 0.21, 1e-12);
  EXPECT_NEAR(shape[2].x, 0.9, 1e-12);
  EXPECT_NEAR(shape[2].y, -0.21, 1e-12);
  EXPECT_NEAR(shape[3].x, 2.1, 1e-9);
  EXPECT_NEAR(shape[4].x, 2.52, 1e-9);
  EXPECT_NEAR(shape[5].y, 0.21, 1e-12);
  EXPECT_NEAR(g.StartBendAngle, angle, 1e-9);
  EXPECT_NEAR(g.EndBendAngle, angle, 1e-9);
}

TEST_F(BeamBars, SevenBarsWhereFiveFit) {
  const OutlinePoints line = BarLine(20);  // bottom bar line: 240 mm
  int n = 7;
  int layers = 1;
  // With 40 mm clear between ⌀20 bars the pitch is 60, so 240 mm takes five bars. The two left
  // over start a second layer, 25 + 20 = 45 mm further in. Group -1 says that a bar belongs to no
  // group yet.
  PlaceBarsAlongEdge(context, 5, line, n, 25, 40, 20, 0, 0, 1, layers);
  EXPECT_EQ(n, 7);
  ASSERT_EQ(context.NewBars.size(), 7u);
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(context.NewBars[j]->Centre.x, -120 + 60 * j, 1e-9);
    EXPECT_NEAR(context.NewBars[j]->Centre.y, -220, 1e-9);
  }
  EXPECT_NEAR(context.NewBars[5]->Centre.x, -120, 1e-9);  // first position
  EXPECT_NEAR(context.NewBars[6]->Centre.x, 120, 1e-9);   // last position
  EXPECT_NEAR(context.NewBars[6]->Centre.y, -220 + 45, 1e-9);
  EXPECT_EQ(context.NewBars[6]->LayerOffset, 45);
  EXPECT_EQ(context.NewBars[6]->Edge, -5);
  EXPECT_EQ(context.NewBars[6]->Group, -1);

  n = 7;
  layers = 2;
  // With two layers asked for, n comes back cut to the five that fit in one layer, giving 10 bars.
  // The list is replaced by each call, not extended.
  PlaceBarsAlongEdge(context, 5, line, n, 25, 40, 20, 0, 0, 1, layers);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(layers, 2);
  EXPECT_EQ(context.NewBars.size(), 10u);

  n = 1;
  layers = 1;
  PlaceBarsAlongEdge(context, 5, line, n, 25, 40, 20, 0, 0, 1, layers);
  ASSERT_EQ(context.NewBars.size(), 1u);
  EXPECT_NEAR(context.NewBars[0]->Centre.x, 0, 1e-9);  // one bar: in the middle

}

TEST_F(BeamBars, PlacedBarsBecomeGroupsUnlessRejected) {
  const OutlinePoints line = BarLine(20);
  int n = 7;
  int layers = 1;
  PlaceBarsAlongEdge(context, 5, line, n, 25, 40, 20, 0, 0, 1, layers);
  // The second bar stands at x -60, so its position on the line is (-60 + 120) / 240 = 0.25.
  ASSERT_TRUE(AddBarGroupForBar(context, record, points, line, false, *context.NewBars[1], edges));
  const TPretGlb& first = *record.BarGroups.back();
  EXPECT_EQ(first.Edge, 5);
  EXPECT_NEAR(first.EdgePosition, 0.25, 1e-12);
  EXPECT_EQ(first.Cover, 20);
  ASSERT_TRUE(AddBarGroupForBar(context, record, points, line, false, *context.NewBars[5], edges));
  EXPECT_NEAR(record.BarGroups.back()->EdgePosition, 0, 1e-12);
  // The 45 mm of the second layer are added to the edge's cover of 20.
  EXPECT_EQ(record.BarGroups.back()->Cover, 65);  // second layer

  // Too near the outline: 20 mm from the left face, less than 10 + 20.
  const TPretZbr nearFace(-5, 0, 0, -1, 0, 20, Point2{-130, -180});
  EXPECT_FALSE(AddBarGroupForBar(context, record, points, line, false, nearFace, edges));
  // Overlapping a bar of the section.
  Rebuild(0.5);
  const TPretZbr overlapping(-5, 0, 0, -1, 0, 20, Point2{-50, -210});
  EXPECT_FALSE(AddBarGroupForBar(context, record, points, line, false, overlapping, edges));
  EXPECT_EQ(record.BarGroups.size(), 2u);
}

TEST_F(BeamBars, DeletingBarsDeletesTheirGroups) {
  AddBottomGroup(0.2);
  AddBottomGroup(0.8);
  record.BarGroups.push_back(std::make_unique<TPretGlb>(3, 16, 0.5, 30, 30, 30));  // top
  record.BarGroups.push_back(std::make_unique<TPretGlb>(4, 16, 0.5, 30, 30, 30));  // left
  const TPretGlb* keep = record.BarGroups[1].get();
  const TPretGlb* top = record.BarGroups[2].get();
  const TPretGlb* left = record.BarGroups[3].get();
  Rebuild(0.5);
  // An index into the edge list, not an edge number: entry 2 is edge 5.
  context.Outline.CurrentEdge = 2;  // the bottom edge
  // Erases both bottom groups, including the one keep points to, so keep is set again before its
  // next use. The section's bars shrink without a rebuild.
  DeleteBarsOnCurrentEdge(context, record);
  ASSERT_EQ(record.BarGroups.size(), 2u);
  EXPECT_EQ(record.BarGroups[0].get(), top);
  EXPECT_EQ(context.SectionBars.Count(), 2);

  // Inserting at the front shifts the others, so the top group becomes number 1 and the left group
  // number 2.
  record.BarGroups.insert(record.BarGroups.begin(), std::make_unique<TPretGlb>(5, 20, 0.5, 30, 30, 30));
  keep = record.BarGroups[0].get();
  Rebuild(0.5);
  for (auto& bar : context.SectionBars) {
    if (bar->Group == 1) bar->Diameter = -bar->Diameter;  // select the top bar
  }
  const TPretGlb* current = left;
  // The current group goes along with the selected ones although its own bar is not selected, and
  // the pointer is cleared because its target is gone.
  DeleteSelectedBars(context, record, current);
  EXPECT_EQ(current, nullptr);
  ASSERT_EQ(record.BarGroups.size(), 1u);
  EXPECT_EQ(record.BarGroups[0].get(), keep);
}

}  // namespace
}  // namespace rcdesign
