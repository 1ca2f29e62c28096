/*
 * Supplies what the profile shapes have in common: placing an outline, hit tests, distances,
 * bounds and rotation, and the creation of a shape from its letter. GetOutline gives the points in
 * the shape's own coordinates, and PlacedOutline moves them to the profile's position, which also
 * refreshes the stored anchor; the hit tests, bounds and rotation start from that. Points count
 * from 1, and each method uses its own part of the range 1..N, so changing the number or order of
 * points in a shape affects them all.
 */
#include "framecalc/sections/profile.h"

#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {
namespace {

// Adds in 64 bits and clamps, so a margin can't wrap a coordinate at the limit. The lower limit is
// -max, not min, which keeps the result negatable.
std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < -std::numeric_limits<std::int32_t>::max()) return -std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(sum);
}

}  // namespace

TPointSet PointSet(std::initializer_list<int> numbers) {
  TPointSet set;
  for (int n : numbers) set.set(static_cast<std::size_t>(n));
  return set;
}

// Both ends are included; from greater than to gives an empty set.
TPointSet PointRange(int from, int to) {
  TPointSet set;
  for (int n = from; n <= to; ++n) set.set(static_cast<std::size_t>(n));
  return set;
}

std::unique_ptr<TProfil> TProfil::Clone() const { return std::make_unique<TProfil>(*this); }
std::unique_ptr<TProfil> TProfil::CreateSame() const { return std::make_unique<TProfil>(); }

// The plain profile has no outline. With N = 0 placing does nothing, the hit tests return false
// and DistanceToPoint returns infinity.
void TProfil::GetOutline(TOutline& points) const { points.N = 0; }

// The order matters: mirror about the vertical line through point 2, rotate by Ffi about point 2,
// then shift so that point 1 lands on (Fx, Fy). The shift must use point 1 as already rotated. Not
// const, because the anchor fields are updated as well.
void TProfil::PlaceOutline(TOutline& p) {
  const int n = p.N;
  if (n < 2) return;
  if (FSymetria) {
    const double cx = p[2].x;
    for (int i = 1; i <= n; ++i) p[i].x = 2 * cx - p[i].x;
  }
  kernel::RotatePointsF(detail::AllPoints(p), p[2].x, p[2].y, Ffi);
  kernel::TranslatePointsF(detail::AllPoints(p), Fx - p[1].x, Fy - p[1].y);
  // An anchor of 0 means not chosen yet and becomes the point n - 6, for example 10 of 16, but at
  // least 1. One beyond n - 6 falls back to point 1.
  if (FKotwica == 0) FKotwica = static_cast<std::uint8_t>(std::max(n - 6, 1));
  if (FKotwica > n - 6) FKotwica = 1;
  FKotwicaX = p[FKotwica].x;
  FKotwicaY = p[FKotwica].y;
}

TOutline TProfil::PlacedOutline() {
  TOutline p;
  GetOutline(p);
  PlaceOutline(p);
  return p;
}

// Only widens the values passed in, so the caller must set them beforehand. Note that maxY comes
// before minY.
void TProfil::GetExtents(const TOutline& p, double& minX, double& maxX, double& maxY, double& minY) const {
  for (int i = 3; i <= p.N - 6; ++i) {
    if (p[i].x < minX) minX = p[i].x;
    if (p[i].x > maxX) maxX = p[i].x;
    if (p[i].y > maxY) maxY = p[i].y;
    if (p[i].y < minY) minY = p[i].y;
  }
}

// Overwrites the rectangle, whatever it held, with the device bounds of the placed outline and a
// margin of 2 on each side. The largest world y goes to the top.
void TProfil::AddToBounds(platform::Rect& rect) {
  const TOutline p = PlacedOutline();
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  for (int i = 3; i <= p.N - 1; ++i) {
    minX = std::min(minX, p[i].x);
    maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y);
    maxY = std::max(maxY, p[i].y);
  }
  rect.left = SaturatedAdd(kernel::WorldToDevX(minX), -2);
  rect.top = SaturatedAdd(kernel::WorldToDevY(maxY), -2);
  rect.right = SaturatedAdd(kernel::WorldToDevX(maxX), 2);
  rect.bottom = SaturatedAdd(kernel::WorldToDevY(minY), 2);
}

bool TProfil::ContainsPoint(double x, double y) {
  const TOutline p = PlacedOutline();
  // Below 8 points the range 3..N - 5 is empty and there is no polygon to build.
  if (p.N < 8) return false;
  platform::PointList polygon;
  for (int i = 3; i <= p.N - 5; ++i) polygon.push_back({kernel::WorldToDevX(p[i].x), kernel::WorldToDevY(p[i].y)});
  // Winding fill doesn't depend on the direction of the points, which mirroring reverses.
  const platform::Region region = platform::Region::FromPolygon(polygon, platform::PolyFillMode::Winding);
  return region.Contains({kernel::WorldToDevX(x), kernel::WorldToDevY(y)});
}

bool TProfil::IsOnEdge(double x, double y) {
  const TOutline p = PlacedOutline();
  for (int k = 3; k <= p.N - 6; ++k) {
    const double dx = p[k + 1].x - p[k].x;
    const double dy = p[k + 1].y - p[k].y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (kernel::FloatSign(length) == 0) continue;
    const double ux = dx / length;
    const double uy = dy / length;
    // Splits the offset from the edge's start into a part along the edge and a part across it. For
    // an edge from (0, 0) to (10, 0), the point (4, 0.5) gives 4 and 0.5 and is a hit; (10, 0)
    // isn't, since the ends are excluded.
    const double along = (x - p[k].x) * ux + (y - p[k].y) * uy;
    const double across = -(x - p[k].x) * uy + (y - p[k].y) * ux;
    if (along > 0 && along < length && std::fabs(across) < 1) return true;
  }
  return false;
}

// Compares squared distances and takes the root once at the end. On a tie the lower point number
// wins. If no point is in range, the result is infinity and the output arguments keep their
// values.
double TProfil::DistanceToPoint(std::uint8_t& pointNumber, double& nearestX, double x, double y, double& nearestY) {
  const TOutline p = PlacedOutline();
  double best = std::numeric_limits<double>::infinity();
  for (int k = 2; k <= p.N - 5; ++k) {
    const double dx = x - p[k].x;
    const double dy = y - p[k].y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < best) {
      best = d2;
      pointNumber = static_cast<std::uint8_t>(k);
      nearestX = p[k].x;
      nearestY = p[k].y;
    }
  }
  return std::sqrt(best);
}

// Placing the outline first brings FKotwicaX and FKotwicaY up to date. Afterwards the new angle
// and the rotated point 1 are stored, from which the next placing rebuilds the turned outline.
void TProfil::RotateAboutAnchor(double angle) {
  TOutline p = PlacedOutline();
  if (p.N < 2) return;
  kernel::RotatePointsF(detail::AllPoints(p), FKotwicaX, FKotwicaY, angle);
  Ffi += angle;
  // Brings the angle back by one full turn: 170 + 30 = 200 becomes -160.
  if (std::fabs(Ffi) > 180) Ffi += Ffi > 0 ? -360 : 360;
  Fx = p[1].x;
  Fy = p[1].y;
}

std::string TProfil::Describe() const { return {}; }

bool TProfil::CheckDimensions() { return true; }

void TProfil::CalcProperties() {
  Ftm = Ft;
  Ftm2 = Ft;
  Fys = Frx = Fis = Fby = FJw = FJt = 0;
}

void TProfil::GetDimensionPoints(TPointSet& x, TPointSet& y) const { x = y = PointSet({1}); }
void TProfil::GetDimensionPoints2(TPointSet& x, TPointSet& y) const { x = y = PointSet({1}); }

// Capital letters only; any other character gives 0. The letters are the same as in NewProfil, and
// the two switches must stay in step.
int ShapeNumber(char letter) {
  switch (letter) {
    case 'I': return 1;
    case 'U': return 2;
    case 'T': return 3;
    case 'L': return 4;
    case 'Z': return 5;
    case 'R': return 6;
    case 'H': return 7;
    case 'S': return 8;
    case 'B': return 9;
    case 'D': return 10;
    case 'K': return 11;
    default: return 0;
  }
}

// Never returns null: an unknown letter gives a plain TProfil that still stores the letter.
std::unique_ptr<TProfil> NewProfil(char letter) {
  std::unique_ptr<TProfil> p;
  switch (letter) {
    case 'I': p = std::make_unique<TProfilI>(); break;
    case 'U': p = std::make_unique<TProfilU>(); break;
    case 'T': p = std::make_unique<TProfilT>(); break;
    case 'L': p = std::make_unique<TProfilL>(); break;
    case 'Z': p = std::make_unique<TProfilZ>(); break;
    case 'R': p = std::make_unique<TProfilR>(); break;
    case 'H': p = std::make_unique<TProfilH>(); break;
    case 'S': p = std::make_unique<TProfilS>(); break;
    case 'B': p = std::make_unique<TProfilB>(); break;
    case 'D': p = std::make_unique<TProfilD>(); break;
    case 'K': p = std::make_unique<TProfilK>(); break;
    default: p = std::make_unique<TProfil>(); break;
  }
  p->FKsztalt = letter;
  return p;
}

// Clone and CreateSame of the shapes.
#define FC_PROFILE_CLASS(Cls)                                                               \
  std::unique_ptr<TProfil> Cls::Clone() const { return std::make_unique<Cls>(*this); }  \
  std::unique_ptr<TProfil> Cls::CreateSame() const { return std::make_unique<Cls>(); }
// Each shape needs its own pair, since the base versions would create a plain TProfil and lose the
// shape's part. A new shape needs a line here as well as its cases in ShapeNumber and NewProfil.
FC_PROFILE_CLASS(TProfilI)
FC_PROFILE_CLASS(TProfilU)
FC_PROFILE_CLASS(TProfilT)
FC_PROFILE_CLASS(TProfilL)
FC_PROFILE_CLASS(TProfilZ)
FC_PROFILE_CLASS(TProfilR)
FC_PROFILE_CLASS(TProfilH)
FC_PROFILE_CLASS(TProfilS)
FC_PROFILE_CLASS(TProfilB)
FC_PROFILE_CLASS(TProfilD)
FC_PROFILE_CLASS(TProfilK)
#undef FC_PROFILE_CLASS

}  // namespace framecalc::sections
