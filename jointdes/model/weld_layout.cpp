/*
 * Builds the list of welds at a member end in stages. The section's outlines come first, then the
 * plates, which are placed from the section's box. Next a straight weld is cut where another one
 * ends on it, and last the welds with too narrow a gap on both sides are dropped and the others
 * turned so that the freer side is on their left. One list is passed by reference through all the
 * stages and is emptied at the start of each build.
 */
#include "jointdes/model/weld_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace jointdes {

namespace fs = framecalc::sections;

namespace dk = designkernel;

namespace {

constexpr double kJunctionDistance = 1.0;    // mm
constexpr double kWeldingToolAngle = 45.0;   // degrees
constexpr int kHollowBridgeFirstPoint = 11;  // the H outline runs from the outer to the inner contour here

// One zero value is enough to drop a plate, which also keeps the third value away from zero where
// the flange depth divides by it.
bool PlateExists(double a, double b, double c) { return dk::FloatSign(a * b * c) != 0; }

void AddWeld(TSpoinaList& welds, Point2 from, Point2 to, double plateValue) {
  welds.push_back(TSpoina{kWeldStraight, from, to, 0, plateValue, 0});
}

// The outline welds of every profile; ordinates divided by `cosine`, tube
// radii (D/2, D/2 × tubeAlongFactor).
void AddOutlineWelds(TSpoinaList& welds, const fs::TPrzekroj& section, double cosine, double tubeAlongFactor) {
  for (const auto& profile : section.Profiles) {
    if (profile->FKsztalt == 'R') {
      const double radius = profile->Fh / 2;
      welds.push_back(TSpoina{kWeldCircular,
                              {profile->Fx, profile->Fy / cosine},
                              {radius, radius * tubeAlongFactor},
                              0,
                              0,
                              1});
      continue;
    }
    fs::TOutline outline;
    profile->GetOutline(outline);
    profile->PlaceOutline(outline);
    const bool hollow = profile->FKsztalt == 'H';
    // A weld joins points i and i + 1, from point 3 up to point N - 5, so an outline of fewer than
    // nine points gives none.
    for (int i = 3; i + 1 <= outline.N - 5; ++i) {
      if (hollow && i == kHollowBridgeFirstPoint) continue;
      TSpoina weld{kWeldStraight,
                   {outline[i].x, outline[i].y / cosine},
                   {outline[i + 1].x, outline[i + 1].y / cosine},
                   0,
                   0,
                   static_cast<std::uint8_t>(hollow ? 1 : 0)};
      welds.push_back(weld);
    }
  }
}

Point2 Minus(const Point2& a, const Point2& b) { return {a.x - b.x, a.y - b.y}; }
double Dot(const Point2& a, const Point2& b) { return a.x * b.x + a.y * b.y; }

// The angle of a point seen from `mid` in the axes of the normal; a point
// behind the midpoint is replaced by the crossing of its weld with the line
// along the weld through the midpoint. False when there is no such crossing.
bool ShadowAngle(Point2 point, const TSpoina& other, const Point2& mid, const Point2& along, const Point2& normal,
                 double& angle) {
  Point2 d = Minus(point, mid);
  dk::RotateToAxis(d, normal.x, normal.y);
  angle = dk::AngleDeg(d.x, d.y);
  if (std::fabs(angle) <= 90) return true;
  Point2 crossing;
  // When both ends lie behind, they give the same crossing and so an interval of no width.
  if (!dk::IntersectLines(crossing, mid, along, other.Start, Minus(other.End, other.Start))) return false;
  d = Minus(crossing, mid);
  dk::RotateToAxis(d, normal.x, normal.y);
  angle = dk::AngleDeg(d.x, d.y);
  return true;
}

struct AngleInterval {
  double lo, hi;
};

// Cutting 10..30 out of -90..90 leaves -90..10 and 30..90. Intervals that only touch the cut are
// kept whole, and one that is fully covered disappears.
void CutInterval(std::vector<AngleInterval>& free, double lo, double hi) {
  std::vector<AngleInterval> left;
  for (const AngleInterval& f : free) {
    if (hi <= f.lo || lo >= f.hi) {
      left.push_back(f);
      continue;
    }
    if (lo > f.lo) left.push_back({f.lo, lo});
    if (hi < f.hi) left.push_back({hi, f.hi});
  }
  free = std::move(left);
}

// Splitting has to come first: an opening is measured from the midpoint only, so a long weld
// partly hidden under a plate would otherwise be kept or dropped as a whole.
void FinishLayout(TSpoinaList& welds) {
  SplitWeldsAtJunctions(welds);
  RemoveInaccessibleWelds(welds);
}

}  // namespace

// Starts with a half-plane of 180° and cuts out the shadow of each other straight weld. The result
// is the widest single gap, not the sum, so two gaps of 7° count as 7°; with nothing in front it
// is 180°.
double WeldOpening(std::span<const TSpoina> welds, std::size_t index, double nx, double ny) {
  const TSpoina& weld = welds[index];
  const Point2 mid{(weld.Start.x + weld.End.x) / 2, (weld.Start.y + weld.End.y) / 2};
  const Point2 along = Minus(weld.End, weld.Start);
  const Point2 normal{nx, ny};
  std::vector<AngleInterval> free{{-90, 90}};
  for (std::size_t j = 0; j < welds.size(); ++j) {
    const TSpoina& other = welds[j];
    if (j == index || other.Kind == kWeldCircular) continue;
    double a = 0, b = 0;
    if (!ShadowAngle(other.Start, other, mid, along, normal, a)) continue;
    if (!ShadowAngle(other.End, other, mid, along, normal, b)) continue;
    CutInterval(free, std::min(a, b), std::max(a, b));
  }
  double widest = 0;
  for (const AngleInterval& f : free) widest = std::max(widest, f.hi - f.lo);
  return widest;
}

void SplitWeldsAtJunctions(TSpoinaList& welds) {
  // The size is read again on each pass, so the parts appended below are tested too. Both parts of
  // a split are longer than 1 mm, so the splitting comes to an end.
  for (std::size_t i = 0; i < welds.size(); ++i) {
    if (welds[i].Kind == kWeldCircular) continue;
    for (int end = 0; end < 2; ++end) {
      const Point2 point = end == 0 ? welds[i].Start : welds[i].End;
      for (std::size_t j = 0; j < welds.size(); ++j) {
        TSpoina& target = welds[j];
        if (target.Kind == kWeldCircular) continue;
        const Point2 along = Minus(target.End, target.Start);
        const double length = std::sqrt(Dot(along, along));
        if (length <= 0) continue;
        const Point2 rel = Minus(point, target.Start);
        // For the point (50, 0.5) against a weld from (0, 0) to (100, 0), position is 50 and
        // offset 0.5. A weld is not split by its own ends, as their position is 0 or the full
        // length.
        const double position = Dot(rel, along) / length;
        const double offset = (-along.y * rel.x + along.x * rel.y) / length;
        if (!(std::fabs(offset) < kJunctionDistance && position > kJunctionDistance &&
              length - position > kJunctionDistance)) {
          continue;
        }
        // The cut lies on the target's own line, not at the other weld's end, so both parts keep
        // the direction of the target.
        const Point2 split{target.Start.x + along.x * position / length, target.Start.y + along.y * position / length};
        TSpoina rest = target;
        rest.Start = split;
        target.End = split;
        welds.push_back(rest);  // target is not used past this point
        break;
      }
    }
  }
}

void RemoveInaccessibleWelds(TSpoinaList& welds) {
  // Going backwards keeps the indices still to be visited valid after an erase. A weld already
  // removed casts no shadow on those visited later, so the result depends on the order of the
  // list.
  for (std::size_t k = welds.size(); k-- > 0;) {
    if (welds[k].Kind == kWeldCircular) continue;
    const Point2 along = Minus(welds[k].End, welds[k].Start);
    const double left = WeldOpening(welds, k, -along.y, along.x);
    const double right = WeldOpening(welds, k, along.y, -along.x);
    // The normal (-dy, dx) points to the left of the direction from Start to End, so the swap puts
    // the freer side on the left; equal openings keep the direction.
    if (right > left) std::swap(welds[k].Start, welds[k].End);
    if (left < kWeldingToolAngle && right < kWeldingToolAngle) welds.erase(welds.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

void BuildWeldLayout(TSpoinaList& welds, int sectionIndex, double alpha, const EndPlates& plates) {
  welds.clear();
  const fs::TPrzekroj* section = fs::SectionTable().Get(sectionIndex);
  if (section == nullptr) return;
  // At alpha = 60° c is 0.5: ordinates double and a tube's weld becomes an ellipse twice as long
  // along y. The angle must stay clear of 90°, where c reaches zero.
  const double c = std::cos(alpha * framecalc::kernel::kPi / 180);
  AddOutlineWelds(welds, *section, c, 1 / c);

  const double yTop = section->MaxY / c;
  const double yBottom = section->MinY / c;
  const auto& [t1, c1, l1] = plates.UpperStiffener;
  if (PlateExists(t1, c1, l1)) {
    AddWeld(welds, {-t1 / 2, yTop}, {-t1 / 2, yTop + c1}, t1);
    AddWeld(welds, {-t1 / 2, yTop + c1}, {t1 / 2, yTop + c1}, 0);
    AddWeld(welds, {t1 / 2, yTop + c1}, {t1 / 2, yTop}, t1);
    const double tf1 = plates.UpperFlange[0], bf1 = plates.UpperFlange[1];
    if (dk::FloatSign(tf1 * bf1) > 0) {
      const double y = yTop + c1;
      // The flange plate follows the slope of the stiffener, so the cut through it is deeper than
      // its thickness: tf = 6, c = 40 and l = 30 give 6 × 50 / 30 = 10.
      const double d = tf1 * std::sqrt(c1 * c1 + l1 * l1) / l1;
      AddWeld(welds, {bf1 / 2, y}, {-bf1 / 2, y}, tf1);
      AddWeld(welds, {-bf1 / 2, y}, {-bf1 / 2, y + d}, 0);
      AddWeld(welds, {-bf1 / 2, y + d}, {bf1 / 2, y + d}, tf1);
      AddWeld(welds, {bf1 / 2, y + d}, {bf1 / 2, y}, 0);
    }
  }
  const auto& [t2, c2, l2] = plates.LowerStiffener;
  if (PlateExists(t2, c2, l2)) {
    AddWeld(welds, {-t2 / 2, yBottom}, {-t2 / 2, yBottom - c2}, t2);
    AddWeld(welds, {-t2 / 2, yBottom - c2}, {t2 / 2, yBottom - c2}, 0);
    AddWeld(welds, {t2 / 2, yBottom - c2}, {t2 / 2, yBottom}, t2);
    const double tf2 = plates.LowerFlange[0], bf2 = plates.LowerFlange[1];
    if (dk::FloatSign(tf2 * bf2) > 0) {
      const double y = yBottom - c2;
      const double d = tf2 * std::sqrt(c2 * c2 + l2 * l2) / l2;
      AddWeld(welds, {-bf2 / 2, y}, {bf2 / 2, y}, tf2);
      AddWeld(welds, {bf2 / 2, y}, {bf2 / 2, y - d}, 0);
      AddWeld(welds, {bf2 / 2, y - d}, {-bf2 / 2, y - d}, tf2);
      AddWeld(welds, {-bf2 / 2, y - d}, {-bf2 / 2, y}, 0);
    }
  }
  FinishLayout(welds);
}

void BuildColumnWeldLayout(TSpoinaList& welds, int sectionIndex, const SideRibRecord& sideRibs,
                           const EndRibRecord& endRibs) {
  welds.clear();
  const fs::TPrzekroj* section = fs::SectionTable().Get(sectionIndex);
  if (section == nullptr) return;
  AddOutlineWelds(welds, *section, 1, 1);

  const double xMin = section->MinX, xMax = section->MaxX, yMin = section->MinY, yMax = section->MaxY;
  const double xm = (xMin + xMax) / 2;
  const double ym = (yMin + yMax) / 2;
  // s1 and s3 give the coordinates, while s2 only decides whether the ribs exist. With xMin = -50
  // and s1 = 8 the left rib reaches out to x = -58.
  const double s1 = sideRibs[0], s2 = sideRibs[1], s3 = sideRibs[2];
  if (PlateExists(s1, s2, s3)) {
    for (const auto& [edge, outer] : {std::pair{xMin, xMin - s1}, std::pair{xMax, xMax + s1}}) {
      AddWeld(welds, {edge, ym + s3 / 2}, {edge, ym - s3 / 2}, s1);
      AddWeld(welds, {outer, ym + s3 / 2}, {edge, ym + s3 / 2}, 0);
      AddWeld(welds, {edge, ym - s3 / 2}, {outer, ym - s3 / 2}, 0);
    }
  }
  const auto& [e1, e2, e3] = endRibs;
  if (PlateExists(e1, e2, e3)) {
    for (const auto& [edge, outer] : {std::pair{yMax, yMax + e2}, std::pair{yMin, yMin - e2}}) {
      AddWeld(welds, {xm - e1 / 2, edge}, {xm - e1 / 2, outer}, e1);
      AddWeld(welds, {xm - e1 / 2, outer}, {xm + e1 / 2, outer}, 0);
      AddWeld(welds, {xm + e1 / 2, outer}, {xm + e1 / 2, edge}, e1);
    }
  }
  FinishLayout(welds);
}

}  // namespace jointdes
