/*
 * Checks the geometry beneath the section model against values worked out by hand: building an
 * outline from a section, its polygon integrals, clipping by a line, insetting by cover, and a
 * small linear solver. Outlines are points plus a list of edges that name their first vertex, and
 * the integrals run over segments made from both. Most cases use a 300 × 500 rectangle about its
 * centroid, where first moments vanish. Others take an off-centre rectangle, round sections and a
 * haunched member.
 */
#include "rcdesign/model/outline_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::MemberFixture;

// The segments of an outline's edges.
TOdcinekList SegmentsOf(const OutlinePoints& points, const TEdgeList& edges) {
  TOdcinekList segments;
  for (const auto& e : edges) {
    const Point2& a = points[e->Vertex];
    // An edge ends at the next point, so the last edge needs the closing point stored after the
    // outline's last vertex, point 7 for the rectangle.
    const Point2& b = points[e->Vertex + 1u];
    segments.push_back(std::make_unique<TOdcinek>(a.x, a.y, b.x, b.y, static_cast<std::int8_t>(e->Part),
                                                  static_cast<std::int8_t>(e->Vertex)));
  }
  return segments;
}

// The fixture's constructor has already built the outline, so the references see a finished one.
// The member has to be declared before them.
struct Rectangle300x500 : ::testing::Test {
  MemberFixture member{ConcreteSection('B', {.h = 500, .s = 300})};
  const OutlinePoints& points = member.context.Outline.OutlineVertices;
  const TEdgeList& edges = member.context.Outline.OutlineEdgesList;
};

TEST_F(Rectangle300x500, OutlineIsTheRectangleAboutItsCentroid) {
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_EQ(edges[0]->Vertex, 3);
  EXPECT_EQ(edges[3]->Vertex, 6);
  EXPECT_EQ(edges[0]->Cover, 20);
  EXPECT_DOUBLE_EQ(OutlineArea(points, edges), 150000);
  EXPECT_EQ(member.context.Outline.OutlineOrientation, 1);
  const TOdcinekList s = SegmentsOf(points, edges);
  EXPECT_DOUBLE_EQ(PolygonArea(s, 0), 150000);
  EXPECT_NEAR(PolygonFirstMoment(s, 0), 0, 1e-6);
  EXPECT_NEAR(PolygonFirstMomentX(s, 0), 0, 1e-6);
  // b·h³/12 = 3.125e9, which is why the tolerances on the higher moments are looser.
  EXPECT_NEAR(PolygonSecondMoment(s, 0), 300 * std::pow(500, 3) / 12, 1e-3);
  EXPECT_NEAR(PolygonSecondMomentX(s, 0), 500 * std::pow(300, 3) / 12, 1e-3);
  EXPECT_NEAR(PolygonProductMoment(s, 0), 0, 1e-3);
  EXPECT_NEAR(PolygonThirdMoment(s, 0), 0, 1);
  EXPECT_NEAR(PolygonThirdMomentX(s, 0), 0, 1);
  // The outline has part 0 alone, so summing part 1 gives nothing.
  EXPECT_EQ(PolygonArea(s, 1), 0);
}

TEST(PolygonIntegrals, OffCentreRectangleMoments) {
  // 0 <= x <= 2, 0 <= y <= 3, anticlockwise.
  TOdcinekList s;
  // The first point is repeated at the end so that the fourth segment closes the polygon. The
  // anticlockwise order makes the area positive.
  const Point2 p[] = {{0, 0}, {2, 0}, {2, 3}, {0, 3}, {0, 0}};
  for (int i = 0; i < 4; ++i) s.push_back(std::make_unique<TOdcinek>(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, 0, 0));
  EXPECT_DOUBLE_EQ(PolygonArea(s, 0), 6);
  EXPECT_DOUBLE_EQ(PolygonFirstMomentX(s, 0), 6);        // ∫x = 3·2²/2
  EXPECT_DOUBLE_EQ(PolygonFirstMoment(s, 0), 9);         // ∫y = 2·3²/2
  EXPECT_DOUBLE_EQ(PolygonSecondMomentX(s, 0), 8);       // 3·2³/3
  EXPECT_DOUBLE_EQ(PolygonSecondMoment(s, 0), 18);       // 2·3³/3
  EXPECT_DOUBLE_EQ(PolygonThirdMomentX(s, 0), 12);       // 3·2⁴/4
  EXPECT_DOUBLE_EQ(PolygonThirdMoment(s, 0), 40.5);      // 2·3⁴/4
  EXPECT_DOUBLE_EQ(PolygonProductMoment(s, 0), 9);       // (2²/2)(3²/2)
  EXPECT_DOUBLE_EQ(PolygonMomentXXY(s, 0), 12);          // (2³/3)(3²/2)
  EXPECT_DOUBLE_EQ(PolygonMomentXYY(s, 0), 18);          // (2²/2)(3³/3)
}

// The last argument is the least distance to keep from the edges. (100, 200) is 50 mm from the two
// nearest and passes at 40. With 0, points on the boundary still count as outside.
TEST_F(Rectangle300x500, PointInsideOutline) {
  EXPECT_TRUE(PointInsideOutline({0, 0}, points, edges, 40));
  EXPECT_TRUE(PointInsideOutline({100, 200}, points, edges, 40));
  EXPECT_FALSE(PointInsideOutline({120, 0}, points, edges, 40));   // 30 mm from an edge
  EXPECT_TRUE(PointInsideOutline({120, 0}, points, edges, 20));
  EXPECT_FALSE(PointInsideOutline({150, 250}, points, edges, 0));  // on a corner
  EXPECT_FALSE(PointInsideOutline({150, 0}, points, edges, 0));    // on an edge
  EXPECT_FALSE(PointInsideOutline({400, 0}, points, edges, 0));    // outside
}

TEST_F(Rectangle300x500, ExtremeFibresOfALine) {
  Point2 pMax, pMin;
  double vMax = 0, vMin = 0;
  // The line's value is its first coefficient plus the second times y, so y 250 gives 0.001 +
  // 0.0025 = 0.0035. Two corners tie at each extreme, so only y is checked.
  MaxDistanceFromLine({0.001, 0.00001, 0}, points, edges, pMax, pMin, vMax, vMin);
  EXPECT_EQ(pMax.y, 250);
  EXPECT_EQ(pMin.y, -250);
  EXPECT_NEAR(vMax, 0.0035, 1e-12);
  EXPECT_NEAR(vMin, -0.0015, 1e-12);
  // A line without gradient: the values stay, the points go by y.
  MaxDistanceFromLine({0, 0, 0}, points, edges, pMax, pMin, vMax, vMin);
  EXPECT_EQ(vMax, 0);
  EXPECT_EQ(vMin, 0);
  EXPECT_EQ(pMax.y, 250);
  EXPECT_EQ(pMin.y, -250);
}

TEST_F(Rectangle300x500, ClippingByALine) {
  TSegmentStore store;
  TOdcinekList out;
  // L(P) = y: keep y >= 0. Cuts the rectangle in two.
  ClipOutlineByLine(store, {0, 1, 0}, 1, points, out, edges, 0);
  ASSERT_EQ(out.size(), 4u);
  int closing = 0;
  for (const auto& s : out) {
    EXPECT_GE(std::min(s->Y1, s->Y2), -1e-9);
    // Counts segments lying on the cut itself; the clipped polygon has to be closed by exactly
    // one.
    if (s->Y1 == 0 && s->Y2 == 0) ++closing;
  }
  EXPECT_EQ(closing, 1);
  EXPECT_NEAR(PolygonArea(out, 0), 75000, 1e-6);
  // The same line, the other side, at a level above the section: nothing.
  ClipOutlineByLine(store, {0, 1, 0}, 1, points, out, edges, 300);
  EXPECT_TRUE(out.empty());
  // The whole section on the kept side: the outline as it is.
  ClipOutlineByLine(store, {0, 1, 0}, -1, points, out, edges, 300);
  EXPECT_EQ(out.size(), 4u);
  EXPECT_NEAR(PolygonArea(out, 0), 150000, 1e-6);
}

TEST(RoundOutline, HollowOnlyWhenTheHoleIsWiderThan25mm) {
  // A wall of 150 leaves an inner radius of 50 and a second ring of 24 edges as part 1. Point 25
  // repeats point 1 to close the outer ring, so the inner one starts at vertex 26.
  MemberFixture tube(ConcreteSection('R', {.h = 400, .g = 150}));
  const TEdgeList& edges = tube.context.Outline.OutlineEdgesList;
  ASSERT_EQ(edges.size(), 48u);
  EXPECT_EQ(edges.front()->Vertex, 1);
  EXPECT_EQ(edges[23]->Vertex, 24);
  EXPECT_EQ(edges[24]->Vertex, 26);
  EXPECT_EQ(edges[24]->Part, 1);
  const OutlinePoints& p = tube.context.Outline.OutlineVertices;
  EXPECT_NEAR(std::hypot(p[1].x, p[1].y), 200, 1e-9);
  // Each ring has 24 corners 15° apart, and the first lies half a step below the x axis.
  EXPECT_NEAR(std::atan2(p[1].y, p[1].x), -7.5 * framecalc::kernel::kDegToRad, 1e-12);
  EXPECT_NEAR(p[25].x, p[1].x, 1e-9);
  EXPECT_NEAR(std::hypot(p[26].x, p[26].y), 50, 1e-9);

  // The inner radius is now 20, and the outline has the outer ring alone.
  MemberFixture solid(ConcreteSection('R', {.h = 400, .g = 180}));
  EXPECT_EQ(solid.context.Outline.OutlineEdgesList.size(), 24u);
}

TEST_F(Rectangle300x500, CoversFromTheCurrentEdgesAndTheInsetLine) {
  // Set in the context's list, while the build below writes to separate outputs. This shows that
  // covers are taken over from the current edges.
  member.context.Outline.OutlineEdgesList[0]->Cover = 40;  // top edge
  member.context.Options.DefaultCover = 25;
  OutlinePoints p{};
  TEdgeList e;
  SectionSlot slot;
  BuildSectionOutline(member.context, p, e, slot, 0.5);
  EXPECT_EQ(slot.Section, member.section.get());
  EXPECT_EQ(e[0]->Cover, 40);
  EXPECT_EQ(e[1]->Cover, 20);  // the current list gives every edge it holds
  OutlinePoints inset{};
  // Each edge moves inward by its own cover plus half the diameter of 20, and the new corners are
  // where the moved edges meet.
  InsetOutlineByCover(p, inset, e, 1, 20);
  // The top-right corner (point 3) moves 10 + 20 in from the right and 10 + 40 down.
  EXPECT_NEAR(inset[3].x, 150 - 30, 1e-9);
  EXPECT_NEAR(inset[3].y, 250 - 50, 1e-9);
  EXPECT_NEAR(inset[7].x, inset[3].x, 1e-12);  // the closing point follows
  EXPECT_NEAR(inset[5].x, -150 + 30, 1e-9);
  EXPECT_NEAR(inset[5].y, -250 + 30, 1e-9);
}

TEST_F(Rectangle300x500, EdgeEndsOfAGroupAndAGroupWhoseEdgeIsGone) {
  // Covers 30, 40 and 50 belong to the top edge before it, the left edge itself and the bottom
  // edge after it.
  TPretGlb group(4, 20, 0.25, 30, 40, 50);  // left edge, top to bottom
  Point2 start, end, bar;
  ASSERT_TRUE(InsetEdgeEnds(group, points, 1, start, end, bar, edges));
  EXPECT_NEAR(start.x, -150 + 50, 1e-9);  // 10 + 40 from the left face
  EXPECT_NEAR(start.y, 250 - 40, 1e-9);   // 10 + 30 from the top
  EXPECT_NEAR(end.x, -100, 1e-9);
  EXPECT_NEAR(end.y, -250 + 60, 1e-9);    // 10 + 50 from the bottom
  // The bar line runs from y 210 down to -190, so a quarter of its 400 mm gives y 110.
  EXPECT_NEAR(bar.y, 210 - 0.25 * 400, 1e-9);
  // The rectangle's edges are 3 to 6, so 9 is not among them.
  group.Edge = 9;
  EXPECT_FALSE(InsetEdgeEnds(group, points, 1, start, end, bar, edges));
}

TEST(HaunchedMember, TheOutlineIsInterpolatedAlongTheMember) {
  auto start = ConcreteSection('B', {.h = 400, .s = 300});
  auto end = ConcreteSection('B', {.h = 600, .s = 300});
  MemberFixture member(std::move(start));
  // The context holds a plain pointer, so end has to outlive its use. It is declared before the
  // fixture and destroyed after it.
  member.context.Member.EndSection = end.get();
  OutlinePoints p{};
  TEdgeList e;
  SectionSlot slot;
  BuildSectionOutline(member.context, p, e, slot, 0.5);
  // Between two different ends the section is interpolated, and the slot owns the result. Halfway
  // the height is 500, so the area is 500 × 300 = 150000.
  ASSERT_NE(slot.Owned, nullptr);
  EXPECT_DOUBLE_EQ(OutlineArea(p, e), 150000);
  EXPECT_EQ(slot.Section->Profiles.front()->FNazwa.front(), '*');
  // Positions are fractions of the length, so 3 is treated as 1 and gives the end height of 600.
  BuildSectionOutline(member.context, p, e, slot, 3);  // capped at the end
  EXPECT_DOUBLE_EQ(OutlineArea(p, e), 180000);
}

TEST(LinearSolver, SolvesAFourByFourSystemAndLeavesTheFifth) {
  const Matrix5 a{{{2, 1, 0, 0, 0}, {1, 3, 1, 0, 0}, {0, 1, 4, 1, 0}, {0, 0, 1, 5, 0}, {0, 0, 0, 0, 0}}};
  // x = (1, 2, 3, 4)
  const Vector5 b{4, 10, 18, 23, 0};
  // The nines show which outputs the solver writes: with four unknowns the fifth has to stay 9.
  Vector5 x{9, 9, 9, 9, 9};
  ASSERT_TRUE(SolveLinearSystem(a, b, 4, x));
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 2, 1e-12);
  EXPECT_NEAR(x[2], 3, 1e-12);
  EXPECT_NEAR(x[3], 4, 1e-12);
  EXPECT_EQ(x[4], 9);
  // Two unknowns: x3 written as 0.
  ASSERT_TRUE(SolveLinearSystem({{{0, 2}, {3, 1}}}, {4, 5}, 2, x));
  EXPECT_NEAR(x[0], 1, 1e-12);
  EXPECT_NEAR(x[1], 2, 1e-12);
  EXPECT_EQ(x[2], 0);
}

TEST(LinearSolver, ASingularSystemLeavesTheOutputs) {
  Vector5 x{9, 9, 9, 9, 9};
  EXPECT_FALSE(SolveLinearSystem(Matrix5{}, Vector5{1, 2, 3, 4, 5}, 5, x));
  // The second row is twice the first, so elimination leaves a zero pivot although the matrix
  // itself is not zero.
  EXPECT_FALSE(SolveLinearSystem({{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}}, {1, 2, 3}, 3, x));
  EXPECT_EQ(x, (Vector5{9, 9, 9, 9, 9}));
}

TEST(VectorHelpers, SignedAreaDotAndProjection) {
  // Twice the triangle's area, positive for anticlockwise points; swapping two of them changes the
  // sign.
  EXPECT_EQ(SignedArea2({0, 0}, {1, 0}, {0, 1}), 1);
  EXPECT_EQ(SignedArea2({0, 0}, {0, 1}, {1, 0}), -1);
  EXPECT_EQ(SegmentsDot({0, 0}, {2, 0}, {1, 1}, {4, 5}), 6);
  Point2 p{0, 0}, q{3, 4};
  // Both points are changed in place: y becomes the distance along the direction from p to q, here
  // 5 for the 3-4-5 triangle.
  ProjectOnDirection(p, q);
  EXPECT_NEAR(p.y, 0, 1e-12);
  EXPECT_NEAR(q.y, 5, 1e-12);
  // From the bottom edge's start point q = 100 along, toward (100, 0), 30 mm off the edge.
  OutlinePoints pts{};
  pts[1] = {0, -100};
  pts[2] = {200, -100};
  const Point2 k = PointOnOtherEdge(1, {100, 0}, pts, 30, 100);
  EXPECT_NEAR(k.x, 100, 1e-12);
  EXPECT_NEAR(k.y, -70, 1e-12);
}

}  // namespace
}  // namespace rcdesign
