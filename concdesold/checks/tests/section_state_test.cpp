/*
 * Follows the state of a cross-section from the member's forces to the quantities the 1984-code
 * checks use. Forces at a position become design forces in N and mm, with eccentricities and
 * minimum steel ratios, and are then turned into an elastic strain plane and steel areas on the
 * tension and compression sides. The geometry tests build the outline and its edges first, because
 * the bar collection is made from them. Expected values are mostly hand calculations on a 300 ×
 * 500 rectangle.
 */
#include "concdesold/checks/section_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "concdesold/checks/testing/old_member_fixture.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;

// Four bars at x = ±100, symmetric about both axes: the first constructor argument is 3 for the
// bottom layer and 5 for the top one. Equal layers keep the centroid in the middle until a test
// adds another bar.
void AddTwoLayers(TZCollection& bars, double d, double y) {
  for (double x : {-100.0, 100.0}) {
    bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(3, 1, 4, 0, 0, d, rcdesign::Point2{x, -y}));
    bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(5, 1, 4, 1, 0, d, rcdesign::Point2{x, y}));
  }
}

TEST(SectionAtX84, BendingWithoutAxialForce) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetForces(-20, 0, 0);  // the section's Mx is the frame moment reversed
  // With N = 0 the quotient M/N does not exist; a moment then gives the fixed large eccentricity
  // 100, and no moment gives 0.
  const Eccentricities e = FirstEccentricities(0, 20, 0);
  EXPECT_EQ(e.ex, 100);
  EXPECT_EQ(e.ey, 0);
  TZCollection bars;
  ComputeSectionAtX(f.context, 1, 1, *f.bar.rc.section, 1.5, f.record, bars, f.rec);
  EXPECT_DOUBLE_EQ(f.rec.Mx, 20);
  EXPECT_DOUBLE_EQ(f.rec.MxDes, 2e7);
  EXPECT_EQ(f.rec.NDes, 0);
  EXPECT_EQ(f.rec.state, 4);
  EXPECT_EQ(f.rec.muMin, 0.0015);
  EXPECT_EQ(f.rec.muMinC, 0);
  // The ratio applies to the concrete area in cm²: 0.0015·1500 = 2.25 cm².
  EXPECT_DOUBLE_EQ(f.rec.FaMin, 0.0015 * 1500);

  f.record.SteelIndex = 4;
  ComputeSectionAtX(f.context, 1, 1, *f.bar.rc.section, 1.5, f.record, bars, f.rec);
  EXPECT_EQ(f.rec.muMin, 0.001);
}

TEST(SectionAtX84, CompressedColumnTakesTheAccidentalEccentricityAwayFromTheBars) {
  // Direction by the bars' centroid when the moment is 0.
  EXPECT_EQ(DesignEccentricities({0, 0}, 1, 1, 0.02, 0.015, 0, 5).ex, -0.02);
  // A centroid in the middle gives no direction, so the positive sense is taken.
  EXPECT_EQ(DesignEccentricities({0, 0}, 1, 1, 0.02, 0.015, 0, 0).ex, 0.02);
  EXPECT_EQ(DesignEccentricities({0, 0}, 1, 1, 0.02, 0.015, -1, 0).ey, -0.015);
  EXPECT_EQ(DesignEccentricities({0, 0}, 1, 1, 0.02, 0.015, 0, 0).ey, 0.015);
  // Otherwise added in the sense of the eccentricity, then magnified.
  EXPECT_DOUBLE_EQ(DesignEccentricities({-0.1, 0.2}, 1.5, 2, 0.02, 0.015, 0, 5).ex, -0.18);
  // The addition comes before the magnification: (0.2 + 0.015)·2 = 0.43, and likewise (-0.1 -
  // 0.02)·1.5 = -0.18 above. The centroid argument 5 has no say once the eccentricity is not 0.
  EXPECT_DOUBLE_EQ(DesignEccentricities({-0.1, 0.2}, 1.5, 2, 0.02, 0.015, 0, 5).ey, 0.43);

  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetForces(0, 0, -1000);
  f.rec.compressed = 1;
  f.record.AddEccentricityY = 0.02;
  // A heavier layer on top puts the centroid above the middle.
  TZCollection bars;
  AddTwoLayers(bars, 16, 200);
  bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(5, 1, 4, 2, 0, 25, rcdesign::Point2{0, 200}));
  ComputeSectionAtX(f.context, 1, 1, *f.bar.rc.section, 1.5, f.record, bars, f.rec);
  EXPECT_GT(f.rec.yc, 0);
  EXPECT_DOUBLE_EQ(f.rec.NDes, -1e6);
  // The member has no moment of its own, so the accidental eccentricity gives all of it: -1e6 N ·
  // -0.02 m · 1000 = 2e7 Nmm.
  EXPECT_DOUBLE_EQ(f.rec.MxDes, 1e6 * -1000 * -0.02);
}

TEST(SectionAtX84, MinimumRatiosBySlenderness) {
  struct Case {
    bool compressed;
    double ex, l0i, l0h, mu, muC;
  };
  // Both slenderness values count: 90 and 30 with the same l0h of 20 give different ratios, and so
  // do 15 and 10 with the same l0i of 50. The last case differs from the first only in its
  // eccentricity of 2.6 and falls back to the bending minimum, with none for compressed steel.
  const Case cases[] = {
      {true, 0.1, 90, 20, 0.0025, 0.0025}, {true, 0.1, 30, 20, 0.0015, 0.0015}, {true, 0.1, 50, 15, 0.002, 0.002},
      {true, 0.1, 50, 10, 0.0015, 0.0015}, {true, 0.1, 40, 24, 0.0025, 0.0025}, {false, 0.1, 90, 20, 0.002, 0.002},
      {true, 2.6, 90, 20, 0.0015, 0},
  };
  for (const Case& c : cases) {
    SectionStateRec84 rec;
    rec.compressed = c.compressed ? 1 : 0;
    MinimumRatios(rec, {c.ex, 0}, 0.5, 0.3, c.l0i, c.l0h, 1);
    EXPECT_EQ(rec.muMin, c.mu) << c.l0i << " " << c.l0h;
    EXPECT_EQ(rec.muMinC, c.muC) << c.l0i << " " << c.l0h;
  }
}

TEST(SectionAtX84, PhaseIPlaneOfAPlainRectangle) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.context.Eb = 30000;
  f.rec.NDes = -1e6;
  f.rec.MxDes = 1e8;
  StrainPlane plane;
  PhaseIStrainPlane(f.context, true, *f.bar.rc.section, TZCollection{}, plane, f.rec);
  const double a = 300.0 * 500;
  const double i = 300.0 * 500 * 500 * 500 / 12;
  EXPECT_EQ(f.rec.xc, 0);
  EXPECT_EQ(f.rec.yc, 0);
  // Without bars only concrete carries the force: -1e6/(30000·150000) = -2.22e-4.
  EXPECT_NEAR(plane.e0, -1e6 / (30000 * a), 1e-12);
  // The second moment is 3.125e9 mm⁴, so the curvature is 1e8/(30000·3.125e9) = 1.07e-6 per mm.
  EXPECT_NEAR(plane.k1, 1e8 / (30000 * i), 1e-14);
  EXPECT_NEAR(plane.k2, 0, 1e-14);
}

TEST(SectionAtX84, SteelAreasBySideOfTheDesignMoment) {
  // Dividing by 400 instead of 4 turns mm² into cm²; a 16 mm bar has 2.01 cm².
  const double a16 = std::acos(-1.0) * 16 * 16 / 400;
  TZCollection bars;
  AddTwoLayers(bars, 16, 200);
  bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(3, 1, 3, 2, 0, 16, rcdesign::Point2{0, 0}));     // a bent part
  bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(3, 0, 4, 3, 0, 16, rcdesign::Point2{0, -200}));  // not counted
  SectionStateRec84 rec;
  rec.MxDes = 1e8;  // tension on top
  SteelAreasBySide(bars, rec);
  EXPECT_NEAR(rec.Fa, 2 * a16, 1e-12);
  EXPECT_NEAR(rec.Fac, 2 * a16, 1e-12);
  // The bent part goes into its own sum and into neither side.
  EXPECT_NEAR(rec.Fo, a16, 1e-12);
  // Arms are in cm: 20² = 400 here and 10² = 100 below. The bent part lies at the origin and adds
  // nothing; the bar not counted would have added a fifth share here.
  EXPECT_NEAR(rec.IaxCm, 4 * a16 * 400, 1e-9);
  EXPECT_NEAR(rec.IayCm, 4 * a16 * 100, 1e-9);

  // Compression with a moment of the other sense: the bottom in tension.
  rec.MxDes = -1e8;
  rec.NDes = -5e5;
  TZCollection bottom;
  bottom.AddSorted(std::make_unique<rcdesign::TPretZbr>(3, 1, 4, 0, 0, 20, rcdesign::Point2{0, -200}));
  SteelAreasBySide(bottom, rec);
  EXPECT_GT(rec.Fa, 0);
  // The record still held the compression steel of the first call, so 0 shows that the areas are
  // set afresh each time.
  EXPECT_EQ(rec.Fac, 0);

  // No moment: each bar by its y.
  rec.MxDes = rec.MyDes = 0;
  // With both moments 0 a bar below the middle counts as compression steel.
  SteelAreasBySide(bottom, rec);
  EXPECT_EQ(rec.Fa, 0);
  EXPECT_GT(rec.Fac, 0);
}

TEST(SectionEdges84, HaunchedMemberGetsANewSectionAtEveryPosition) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  auto end = ConcreteSection('B', {.h = 700, .s = 300});
  // The member only points to the end section, so the local owner must outlive the builds below.
  f.context.Shared.Member.EndSection = end.get();
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot first;
  BuildSectionEdges(f.context, vertices, edges, first, 0.5);
  ASSERT_NE(first.Owned, nullptr);
  EXPECT_EQ(first.Section->Name, "*P1");
  // Halfway between depths 500 and 700 the section is 600 deep.
  EXPECT_NEAR(first.Section->MaxY - first.Section->MinY, 600, 1e-9);
  rcdesign::SectionSlot second;
  BuildSectionEdges(f.context, vertices, edges, second, 0.25);
  ASSERT_NE(second.Owned, nullptr);
  // The first slot still owns its section, so two sections with the same name exist at once; the
  // name cannot tell them apart.
  EXPECT_NE(second.Section, first.Section);
  EXPECT_EQ(second.Section->Name, "*P1");
  // Four edges after two builds: the list is refilled, not extended.
  EXPECT_EQ(edges.size(), 4u);

  // A prismatic member keeps the table's section.
  f.context.Shared.Member.EndSection = f.context.Shared.Member.StartSection;
  rcdesign::SectionSlot own;
  BuildSectionEdges(f.context, vertices, edges, own, 0.5);
  // Nothing is owned here: the slot only points to the table's section, which must outlive it.
  EXPECT_EQ(own.Owned, nullptr);
  EXPECT_EQ(own.Section, f.bar.rc.section.get());
}

TEST(SectionEdges84, CoversAndTheHollowOfARoundSection) {
  // The hole of a 400 mm circle is 400 - 2·wall wide: 120, 80 and 100 mm. Only 120 gives inner
  // edges; 100 exactly still counts as solid.
  for (const auto& [wall, hollow] : {std::pair{140.0, true}, std::pair{160.0, false}, std::pair{150.0, false}}) {
    testing::OldMemberFixture f{ConcreteSection('R', {.h = 400, .g = wall})};
    rcdesign::OutlinePoints vertices{};
    rcdesign::TEdgeList edges;
    rcdesign::SectionSlot slot;
    BuildSectionEdges(f.context, vertices, edges, slot, 0);
    const bool inner = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e->Part == 1; });
    EXPECT_EQ(inner, hollow) << wall;
    EXPECT_NEAR(vertices[1].x, 200 * std::cos(-7.5 * std::acos(-1.0) / 180), 1e-9);
  }
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  f.context.Options.DefaultCover = 10;
  f.context.Options.BarDiameterIndex = 7;  // 20 mm
  BuildSectionEdges(f.context, vertices, edges, slot, 0);
  ASSERT_FALSE(edges.empty());
  // The cover is not less than the bar diameter: 10 is raised to 20, while 35 below stays.
  for (const auto& e : edges) EXPECT_EQ(e->Cover, 20);
  f.context.Options.DefaultCover = 35;
  BuildSectionEdges(f.context, vertices, edges, slot, 0);
  for (const auto& e : edges) EXPECT_EQ(e->Cover, 35);
}

TEST(SectionEdges84, AnchorageLeavesOutGroupsNearTheirInnerEnds) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300}), 6};
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  BuildSectionEdges(f.context, vertices, edges, slot, 0);
  f.record.BarGroups.push_back(NewBarGroup(3, 20, 0.5, 30, 30, 30));
  // The start and the bend positions move together, so the group begins at 0.2 of the member with
  // no bent length before its main part.
  f.record.BarGroups.back()->StartPos = 0.2;
  f.record.BarGroups.back()->StartBendBegin = 0.2;
  f.record.BarGroups.back()->MainBegin = 0.2;
  f.record.BarGroups.push_back(NewBarGroup(5, 20, 0.5, 30, 30, 30));
  TZCollection bars;
  BuildBarCollection(f.context, f.record, vertices, edges, *slot.Section, bars, 0.25);
  EXPECT_EQ(bars.Count(), 2);
  // A-II in Rbk 16.7: 35·20 = 0.7 m, 0.1167 of 6 m.
  f.context.Options.AnchorageLength = 1;
  BuildBarCollection(f.context, f.record, vertices, edges, *slot.Section, bars, 0.25);
  EXPECT_EQ(bars.Count(), 1);
  // The bottom group counts from 0.2 + 0.1167 = 0.3167 on, so it is left out at 0.25 and back at
  // 0.32.
  BuildBarCollection(f.context, f.record, vertices, edges, *slot.Section, bars, 0.32);
  EXPECT_EQ(bars.Count(), 2);
}

TEST(SectionEdges84, BarGroupSideByShapeAndRotation) {
  struct Case {
    char shape;
    double angle;
    int edge;
    int side;
  };
  // A half turn swaps the sides of edges 3 and 5, and a quarter turn brings in edge 6. Angles off
  // the right-angle steps, such as 45, and round sections give 0, but 0.000001 still passes for 0.
  const Case cases[] = {
      {'B', 0, 3, 1},   {'B', 0, 5, -1},  {'B', 0, 4, 0},     {'B', 90, 6, 1},   {'B', -90, 6, -1},
      {'B', 180, 5, 1}, {'B', -180, 3, -1}, {'I', 0, 6, 1},   {'I', 0, 14, -1},  {'I', 90, 18, 1},
      {'I', 90, 10, -1}, {'I', -90, 13, 1}, {'T', 0, 7, 1},   {'T', 0, 12, -1},  {'T', 90, 6, 1},
      {'T', -90, 3, -1}, {'T', 180, 12, 1}, {'B', 45, 3, 0},  {'R', 0, 3, 0},    {'B', 0.000001, 3, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(BarGroupSideOf(c.shape, c.angle, c.edge), c.side) << c.shape << c.angle << c.edge;

  // The arguments are a point on the line, its unit direction and the point measured. The distance
  // has no sign: a point 3 below the axis gives 3.
  EXPECT_DOUBLE_EQ(PointLineDistance({0, 0}, {1, 0}, {5, -3}), 3);
  EXPECT_NEAR(PointLineDistance({1, 1}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 2}), std::sqrt(2.0), 1e-12);
}

}  // namespace
}  // namespace concdesold
