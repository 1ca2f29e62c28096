#pragma once
// Plane geometry of the sketches and connection layouts: turning vectors
// into the axes of a direction and intersecting lines, rays and segments.
// Every comparison uses the kernel's zero test (|x| <= 1e-5). A routine that
// returns false may have written a partial result; use it only on true.
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/world_mapping.h"

namespace designkernel {

using Point2 = framecalc::kernel::PointF;

using framecalc::kernel::AngleDeg;
using framecalc::kernel::FloatSign;

// Expresses the vector in axes whose x axis points along (dirX, dirY);
// (dirX, -dirY) turns it back. A zero direction leaves it unchanged.
void RotateToAxis(Point2& vector, double dirX, double dirY);

// Intersection of the lines through P1 along D1 and P2 along D2. Lines whose
// slopes differ by no more than the tolerance count as parallel (false),
// and so do two vertical lines.
[[nodiscard]] bool IntersectLines(Point2& result, const Point2& p1, const Point2& d1, const Point2& p2,
                                  const Point2& d2);
// The same for the half-lines from P1 and P2; a crossing at an origin passes.
[[nodiscard]] bool IntersectRays(Point2& result, const Point2& p1, const Point2& d1, const Point2& p2,
                                 const Point2& d2);
[[nodiscard]] bool IntersectSegments(Point2& result, const Point2& a1, const Point2& a2, const Point2& b1,
                                     const Point2& b2);
[[nodiscard]] bool IntersectSegmentRay(Point2& result, const Point2& a1, const Point2& a2, const Point2& p,
                                       const Point2& d);
// The value lies between the bounds (either order) within the tolerance.
bool InRange(double value, double bound1, double bound2);

}  // namespace designkernel
