#pragma once
// The section as a polygon: the outline of its concrete profile at any
// position along the member with an edge list (each edge with its cover),
// the line of bar centres inset by the covers, the polygon integrals by
// Green's formula, the point-in-outline test, the extreme fibres of a line,
// clipping by a line, and the small linear solver of the section
// iterations. Section coordinates in mm, origin at the concrete centroid.
#include <array>
#include <memory>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/reinforcement_records.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// L(P) = a·y + c − b·x; a strain plane is such a line.
struct Line {
  double c = 0;
  double a = 0;
  double b = 0;
};

// The concrete section at a position: the table's own section for a
// prismatic bar, else an interpolated one that the slot owns.
struct SectionSlot {
  std::unique_ptr<framecalc::sections::TPrzekroj> Owned;
  const framecalc::sections::TPrzekroj* Section = nullptr;
};

double PointDistance(const Point2& p, const Point2& q);
inline Point2 PointPlus(const Point2& p, const Point2& q) { return {p.x + q.x, p.y + q.y}; }
inline Point2 PointMinus(const Point2& p, const Point2& q) { return {p.x - q.x, p.y - q.y}; }
inline Point2 PointTimes(const Point2& p, double f) { return {p.x * f, p.y * f}; }
inline double PointDot(const Point2& p, const Point2& q) { return p.x * q.x + p.y * q.y; }
// The unit vector from one point toward another.
inline Point2 UnitDirection(const Point2& from, const Point2& to) {
  const double length = PointDistance(from, to);
  return {(to.x - from.x) / length, (to.y - from.y) / length};
}
// Twice the signed area of the triangle; positive when it turns anticlockwise.
double SignedArea2(const Point2& p1, const Point2& p2, const Point2& p3);
// (P2 − P1)·(P4 − P3).
double SegmentsDot(const Point2& p1, const Point2& p2, const Point2& p3, const Point2& p4);
double DistanceFromLine(const Line& line, const Point2& p);

// Integrals over the polygon of the segments with part number `part`;
// anticlockwise polygons count positive.
double PolygonArea(const TOdcinekList& segments, int part);
double PolygonFirstMomentX(const TOdcinekList& segments, int part);   // ∫x dA
double PolygonSecondMomentX(const TOdcinekList& segments, int part);  // ∫x² dA
double PolygonThirdMomentX(const TOdcinekList& segments, int part);   // ∫x³ dA
double PolygonProductMoment(const TOdcinekList& segments, int part);  // ∫xy dA
double PolygonMomentXXY(const TOdcinekList& segments, int part);      // ∫x²y dA
double PolygonMomentXYY(const TOdcinekList& segments, int part);      // ∫xy² dA
double PolygonFirstMoment(const TOdcinekList& segments, int part);    // ∫y dA
double PolygonSecondMoment(const TOdcinekList& segments, int part);   // ∫y² dA
double PolygonThirdMoment(const TOdcinekList& segments, int part);    // ∫y³ dA

// Signed area of the outer outline.
double OutlineArea(const OutlinePoints& points, const TEdgeList& edges);
// True when P lies inside the outline and at least `tolerance` mm from its edges.
bool PointInsideOutline(const Point2& p, const OutlinePoints& points, const TEdgeList& edges, double tolerance);
// The outer-outline vertices of the largest and smallest line value and the
// values. A line without gradient over the outline picks the vertices by y.
void MaxDistanceFromLine(const Line& line, const OutlinePoints& points, const TEdgeList& edges, Point2& pMax,
                         Point2& pMin, double& vMax, double& vMin);

using Matrix5 = std::array<std::array<double, 5>, 5>;
using Vector5 = std::array<double, 5>;
// Gauss elimination with pivoting over columns for the first n (<= 5)
// unknowns. On success writes x[0..2] (0 for unknowns beyond n), x[3] only
// when n >= 4 and x[4] only when n >= 5, and returns true; a matrix without
// a usable pivot (below 1e-20) returns false and leaves x as it was.
[[nodiscard]] bool SolveLinearSystem(const Matrix5& a, const Vector5& b, int n, Vector5& x);

// The section at relative position x (capped at 1) between s1 and s2, into the slot.
void InterpolatedSectionAt(const framecalc::sections::TPrzekroj& s1, const framecalc::sections::TPrzekroj& s2,
                           SectionSlot& slot, double x);
// The concrete section of the member at relative position x and its
// outline: points and edges, the edges with the covers of the context's
// current edge list (the default cover for the others). A section without
// profiles leaves the points and empties the edges.
void BuildSectionOutline(const DesignContext& context, OutlinePoints& points, TEdgeList& edges, SectionSlot& slot,
                         double x);

// The bar-centre corner at point a between the previous edge (from b) and edge a.
Point2 CornerOffsetPoint(const OutlinePoints& points, int a, int b, int orientation, double d, double coverPrev,
                         double coverCur);
// The line of bar centres of the outer outline for bars of diameter d.
void InsetOutlineByCover(const OutlinePoints& points, OutlinePoints& out, const TEdgeList& edges, int orientation,
                         double d);
// The bar-centre line of the group's edge and the bar's point on it; false
// when the group's edge is not in the list.
[[nodiscard]] bool InsetEdgeEnds(const TPretGlb& group, const OutlinePoints& points, int orientation, Point2& start,
                                 Point2& end, Point2& barPoint, const TEdgeList& edges);
// The point on the line from the point at distance q along edge a toward P
// whose distance from edge a is `offset`.
Point2 PointOnOtherEdge(int a, const Point2& p, const OutlinePoints& points, double offset, double q);
// Replaces the y of P and of Q by their projections on the direction from P to Q.
void ProjectOnDirection(Point2& p, Point2& q);
// The polygons of the outline where σ·(L(P) − t) >= 0, closed part by
// part, into `out` (its segments reused, spares from `store`).
void ClipOutlineByLine(TSegmentStore& store, const Line& line, int orientation, const OutlinePoints& points,
                       TOdcinekList& out, const TEdgeList& edges, double t);

}  // namespace rcdesign
