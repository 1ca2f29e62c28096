/*
 * Supplies the stateless arithmetic for comparing and rounding reals and for working with plane
 * points, angles and line intersections. The intersection tests build on one another:
 * IntersectLines solves for the crossing of two endless lines, and the ray and segment versions
 * then reject a crossing behind an origin or beyond an end. They therefore may have written the
 * result even when they return false. Tolerances are absolute, so the length of a direction vector
 * matters as well as its slope.
 */
#include "designmodule/kernel/number_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace designmodule {

namespace {

int Sign(double v) { return (v > 0) - (v < 0); }

// The intersection lies on the ray's side of its origin in x and in y.
bool OnRaySide(const TModelPoint& r, const TModelPoint& origin, const TModelPoint& dir) {
  // A zero component of the direction, or of the offset, makes the product 0 and passes; only a
  // crossing strictly behind the origin fails.
  return Sign(r.X - origin.X) * Sign(dir.X) >= 0 && Sign(r.Y - origin.Y) * Sign(dir.Y) >= 0;
}

}  // namespace

int SignEps(std::int32_t n, double x) {
  // The bound itself counts as zero. With n = 3, 0.0005 gives 0 and -0.002 gives -1.
  if (std::fabs(x) <= std::pow(10.0, -n)) return 0;
  return Sign(x);
}

double RoundDecimals(std::int32_t n, double x) {
  if (n < -37 || n > 37) throw std::out_of_range("RoundDecimals: places outside -37..37");
  // A negative n rounds to tens, hundreds and so on: 1250 with n = -2 is 12.5 units of 100, and
  // the tie goes to 1200 in the default rounding mode.
  const double unit = std::pow(10.0, -n);
  return std::nearbyint(x / unit) * unit;
}

std::string RelationText(std::int32_t n, double a, double b) {
  const double tolerance = std::pow(10.0, -std::abs(n));
  if (std::fabs(a - b) <= tolerance) return " = ";
  return a < b ? " < " : " > ";
}

void ExchangeBytes(void* block1, void* block2, std::size_t count) {
  if (count < 1 || count > 32768) throw std::out_of_range("ExchangeBytes: count outside 1..32768");
  auto* a = static_cast<unsigned char*>(block1);
  auto* b = static_cast<unsigned char*>(block2);
  // The blocks must not overlap, as swap_ranges requires.
  std::swap_ranges(a, a + count, b);
}

double VectorAngleDeg(double dx, double dy) {
  if (std::fabs(dx) <= 0.001) return std::fabs(dy) <= 0.001 ? 0.0 : 90.0 * Sign(dy);
  double a = std::atan(dy / dx) * 180.0 / std::numbers::pi;
  // atan covers only the right half-plane, so the left half is turned by 180 and brought back into
  // range: (-1, -1) gives 45, then 225, then -135.
  if (dx < 0) a += 180.0;
  if (std::fabs(a) > 180.0) a -= 360.0 * Sign(a);
  return a;
}

double PointAngleDeg(const TModelPoint& p) { return VectorAngleDeg(p.X, p.Y); }

void MakePoint2D(TModelPoint& p, double x, double y) {
  p.X = x;
  p.Y = y;
}

TIntPoint MakeIntPoint(std::int32_t x, std::int32_t y) { return {x, y}; }

void RotateToLocal(TModelPoint& p, double dx, double dy) {
  const double e = std::sqrt(dx * dx + dy * dy);
  if (e <= 0.001) return;
  // Both coordinates are saved because p.X is overwritten before p.Y is worked out. The point (3,
  // 4) in direction (3, 4) becomes (5, 0).
  const double x = p.X;
  const double y = p.Y;
  p.X = (x * dx + y * dy) / e;
  p.Y = (-x * dy + y * dx) / e;
}

TModelPoint DeflectedPoint(double along, double across, double Lx, double Ly) {
  TModelPoint p{along, across};
  // Negating Ly turns the rotation round, from bar axes to drawing axes: along 5, across 0 on a
  // bar (3, 4) gives (3, 4).
  RotateToLocal(p, Lx, -Ly);
  return p;
}

TModelPoint AddPoint2D(const TModelPoint& p, const TModelPoint& q) {
  TModelPoint r = p;
  r.X += q.X;
  r.Y += q.Y;
  return r;
}

TModelPoint SubPoint2D(const TModelPoint& p, const TModelPoint& q) {
  TModelPoint r = p;
  r.X -= q.X;
  r.Y -= q.Y;
  return r;
}

double AngleBetweenVectors(const TModelPoint& u, const TModelPoint& v) {
  const double l = std::hypot(u.X, u.Y) * std::hypot(v.X, v.Y);
  if (std::fabs(l) <= 1e-12) return std::numbers::pi / 2;
  // Rounding can push the sine a hair past 1.
  double r = std::asin(std::clamp((u.X * v.Y - u.Y * v.X) / l, -1.0, 1.0));
  // asin alone stays within a quarter turn either way; a negative dot product means the angle is
  // wider. From (1, 0) to (-1, 1) the sine gives 45 degrees, corrected to 135.
  const double d = u.X * v.X + u.Y * v.Y;
  if (r > 0 && d < 0) r = std::numbers::pi - r;
  else if (r < 0 && d < 0) r = -r - std::numbers::pi;
  return r;
}

void WidenBox2D(const TModelPoint& p, TModelBox& box) {
  if (p.X < box.XMin) box.XMin = p.X;
  if (p.X > box.XMax) box.XMax = p.X;
  if (p.Y > box.YMax) box.YMax = p.Y;
  if (p.Y < box.YMin) box.YMin = p.Y;
}

void RotatePointRecords(std::span<TModelPoint> points, int lastIndex, const TModelPoint& centre, double angleRad) {
  const double c = std::cos(angleRad);
  const double s = std::sin(angleRad);
  // Clamped to the span, so a lastIndex that is too large is harmless, and an empty span or
  // negative index moves nothing.
  const int last = std::min(lastIndex, static_cast<int>(points.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    TModelPoint& p = points[static_cast<std::size_t>(i)];
    const double x = p.X - centre.X;
    const double y = p.Y - centre.Y;
    p.X = centre.X + c * x - s * y;
    p.Y = centre.Y + s * x + c * y;
  }
}

void ShiftPointRecords(std::span<TModelPoint> points, int lastIndex, double dx, double dy) {
  const int last = std::min(lastIndex, static_cast<int>(points.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    points[static_cast<std::size_t>(i)].X += dx;
    points[static_cast<std::size_t>(i)].Y += dy;
  }
}

int WindowsVersionCode() { return 0; }

bool IntersectLines(TModelPoint& result, const TModelPoint& p1, const TModelPoint& d1, const TModelPoint& p2,
                    const TModelPoint& d2) {
  const bool vertical1 = std::fabs(d1.X) <= 0.001;
  const bool vertical2 = std::fabs(d2.X) <= 0.001;
  if (vertical1 && vertical2) return false;
  // A vertical line has no usable slope, so its x is taken directly and y comes from the other
  // line.
  if (vertical1) {
    result.X = p1.X;
    result.Y = d2.Y / d2.X * (p1.X - p2.X) + p2.Y;
    return true;
  }
  if (vertical2) {
    result.X = p2.X;
    result.Y = d1.Y / d1.X * (p2.X - p1.X) + p1.Y;
    return true;
  }
  const double k1 = d1.Y / d1.X;
  const double k2 = d2.Y / d2.X;
  if (std::fabs(k1 - k2) <= 0.001) return false;
  // Equates both line equations. Through (0, 0) with slope 1 and (4, 0) with slope -1, x = 4 / 2 =
  // 2 and y = 2.
  result.X = (k1 * p1.X - k2 * p2.X + p2.Y - p1.Y) / (k1 - k2);
  result.Y = k1 * (result.X - p1.X) + p1.Y;
  return true;
}

bool IntersectRays(TModelPoint& result, const TModelPoint& p1, const TModelPoint& d1, const TModelPoint& p2,
                   const TModelPoint& d2) {
  if (!IntersectLines(result, p1, d1, p2, d2)) return false;
  return OnRaySide(result, p1, d1) && OnRaySide(result, p2, d2);
}

bool InRangeEps(double x, double a, double b) {
  return std::min(a, b) - 0.001 <= x && x <= std::max(a, b) + 0.001;
}

bool IntersectSegmentRay(TModelPoint& result, const TModelPoint& a, const TModelPoint& b, const TModelPoint& p,
                         const TModelPoint& d) {
  if (!IntersectLines(result, a, SubPoint2D(b, a), p, d)) return false;
  // Both coordinates are tested because on a vertical segment x tells nothing about the ends, and
  // on a horizontal one y does not.
  if (!InRangeEps(result.X, a.X, b.X) || !InRangeEps(result.Y, a.Y, b.Y)) return false;
  return OnRaySide(result, p, d);
}

}  // namespace designmodule
