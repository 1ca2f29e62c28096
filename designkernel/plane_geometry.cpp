/*
 * Intersects lines, rays and segments in the plane and turns vectors into the axes of a direction.
 * Each intersection first solves for the two infinite lines, then accepts or rejects the point by
 * tests on its coordinates. The tests share one zero tolerance, so a point just past an end still
 * counts.
 */
#include "designkernel/plane_geometry.h"

#include <cmath>
#include <utility>

namespace designkernel {

namespace {

// The intersection lies on the ray's side of its origin in x and in y.
bool OnRaySide(const Point2& result, const Point2& origin, const Point2& direction) {
  // A direction component that counts as zero makes its product 0 and passes, so a vertical ray is
  // judged by y alone.
  return FloatSign(result.x - origin.x) * FloatSign(direction.x) >= 0 &&
         FloatSign(result.y - origin.y) * FloatSign(direction.y) >= 0;
}

}  // namespace

// The direction need not have unit length: (0, 2) turned to the direction (0, 5) becomes (2, 0).
void RotateToAxis(Point2& vector, double dirX, double dirY) {
  const double length = std::sqrt(dirX * dirX + dirY * dirY);
  if (FloatSign(length) == 0) return;
  const double c = dirX / length;
  const double s = dirY / length;
  // Both old coordinates are kept, since the second result needs x after it has been overwritten.
  const double x = vector.x;
  const double y = vector.y;
  vector.x = x * c + y * s;
  vector.y = -x * s + y * c;
}

bool IntersectLines(Point2& result, const Point2& p1, const Point2& d1, const Point2& p2, const Point2& d2) {
  const bool firstVertical = FloatSign(d1.x) == 0;
  const bool secondVertical = FloatSign(d2.x) == 0;
  // Vertical lines are sorted out first because the slopes below divide by the x component.
  if (firstVertical && secondVertical) return false;
  if (firstVertical) {
    result.x = p1.x;
    result.y = p2.y + (d2.y / d2.x) * (result.x - p2.x);
    return true;
  }
  if (secondVertical) {
    result.x = p2.x;
    result.y = p1.y + (d1.y / d1.x) * (result.x - p1.x);
    return true;
  }
  const double m1 = d1.y / d1.x;
  const double m2 = d2.y / d2.x;
  // Coinciding lines end here too, so they give no point. For slopes 1 through (0, 0) and -1
  // through (4, 0), x is 4 / 2 = 2 and y is 2.
  if (FloatSign(m1 - m2) == 0) return false;
  result.x = (m1 * p1.x - m2 * p2.x + p2.y - p1.y) / (m1 - m2);
  result.y = p1.y + m1 * (result.x - p1.x);
  return true;
}

bool IntersectRays(Point2& result, const Point2& p1, const Point2& d1, const Point2& p2, const Point2& d2) {
  if (!IntersectLines(result, p1, d1, p2, d2)) return false;
  return OnRaySide(result, p1, d1) && OnRaySide(result, p2, d2);
}

// The bounds are taken by value, so swapping them does not touch the caller's.
bool InRange(double value, double bound1, double bound2) {
  if (bound1 > bound2) std::swap(bound1, bound2);
  return !(FloatSign(value - bound1) < 0 || FloatSign(value - bound2) > 0);
}

bool IntersectSegments(Point2& result, const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2) {
  if (!IntersectLines(result, a1, {a2.x - a1.x, a2.y - a1.y}, b1, {b2.x - b1.x, b2.y - b1.y})) return false;
  // Both coordinates are tested because one range shrinks to a single value on a vertical or
  // horizontal segment, leaving the other to decide.
  return InRange(result.x, a1.x, a2.x) && InRange(result.y, a1.y, a2.y) && InRange(result.x, b1.x, b2.x) &&
         InRange(result.y, b1.y, b2.y);
}

bool IntersectSegmentRay(Point2& result, const Point2& a1, const Point2& a2, const Point2& p, const Point2& d) {
  if (!IntersectLines(result, a1, {a2.x - a1.x, a2.y - a1.y}, p, d)) return false;
  return InRange(result.x, a1.x, a2.x) && InRange(result.y, a1.y, a2.y) && OnRaySide(result, p, d);
}

}  // namespace designkernel
