// The plates of the column base: the effective bearing area of the plastic
// model, the bearing strips of the base plate, the plate's thickness under
// the anchors and under the bearing pressure, the unstiffened plate under an
// HE column and the section through the trapezoid plates.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/column_base.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

namespace {

// A set bit marks an edge of a strip that a wall or plate supports. Sums appear below as plain
// numbers: 5 is top and bottom, 10 is right and left, and 7, 11, 13 and 14 leave one edge free.
constexpr std::uint8_t kEdgeTop = 1;     // larger y
constexpr std::uint8_t kEdgeRight = 2;   // larger x
constexpr std::uint8_t kEdgeBottom = 4;  // smaller y
constexpr std::uint8_t kEdgeLeft = 8;    // smaller x

int EdgeCount(std::uint8_t edges) { return std::popcount(static_cast<unsigned>(edges & 15)); }

// Linear between the points; below the first and above the last the caller decides.
template <std::size_t N>
double Interpolate(const std::array<double, N>& xs, const std::array<double, N>& ys, double x) {
  // The first point at or above x closes the interval. In kBond 0.65 lies midway between 0.914 and
  // 1.008 and gives 0.961. An x below the first point would be extrapolated, so callers catch it
  // beforehand.
  for (std::size_t i = 1; i < N; ++i) {
    if (x <= xs[i]) return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  }
  return ys[N - 1];
}

constexpr std::array<double, 6> kRatios2{0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr std::array<double, 6> kBond{0.795, 0.914, 1.008, 1.084, 1.139, 1.187};
constexpr std::array<double, 6> kFourEdges{0.354, 0.414, 0.466, 0.506, 0.537, 0.556};
constexpr std::array<double, 12> kRatios3{0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.5, 2.0};
constexpr std::array<double, 12> kThreeEdges{0.488, 0.595, 0.661, 0.697, 0.714, 0.72,
                                             0.721, 0.719, 0.718, 0.714, 0.711, 0.707};

// The fraction of the segment u1..u2 that lies below (or above) u0.
double FractionBeyond(double u1, double u2, double u0, bool below) {
  // A segment at one constant coordinate lies wholly on one side; exactly on the limit it counts
  // as outside.
  if (u1 == u2) return (below ? u1 < u0 : u1 > u0) ? 1.0 : 0.0;
  const double lo = std::min(u1, u2), hi = std::max(u1, u2);
  // Clamping the limit to the segment keeps the share within 0 and 1: for 0 to 100 with the limit
  // at 30, 0.3 lies below and 0.7 above.
  const double part = below ? std::clamp(u0, lo, hi) - lo : hi - std::clamp(u0, lo, hi);
  return part / (hi - lo);
}

}  // namespace

// Ratios under 0.5 keep the first value and ratios over 1 give 0. BearingFieldFactor passes short
// side over long side, so it stays at or below 1.
double BondCoefficient(double ratio) {
  if (ratio < kRatios2.front()) return kBond.front();
  if (ratio > kRatios2.back()) return 0;
  return Interpolate(kRatios2, kBond, ratio);
}

double PlateBendingCoefficientB(double ratio) {
  if (ratio < kRatios2.front()) return kFourEdges.front();
  if (ratio > kRatios2.back()) return 0;
  return Interpolate(kRatios2, kFourEdges, ratio);
}

// Here the ratio is depth over free edge and can exceed 1, so the table reaches 2 and its last
// value holds beyond that.
double PlateBendingCoefficientA(double ratio) {
  if (ratio < kRatios3.front()) return kThreeEdges.front();
  if (ratio > kRatios3.back()) return kThreeEdges.back();
  return Interpolate(kRatios3, kThreeEdges, ratio);
}

// Straight pieces that meet at their limits, so there is no jump: h 380 gives 7.1 + 0.3·20/40 =
// 7.25. Above 600 the last slope goes on without a cap.
double UnstiffenedOmega(bool isHE, double h) {
  if (!isHE) return 8.0;
  if (h <= 300) return 7.0;
  if (h < 360) return 7.0 + 0.1 * (h - 300) / 60;
  if (h < 400) return 7.1 + 0.3 * (h - 360) / 40;
  if (h < 450) return 7.4 + 0.4 * (h - 400) / 50;
  if (h < 500) return 7.8 + 0.3 * (h - 450) / 50;
  if (h < 550) return 8.1 + 0.5 * (h - 500) / 50;
  if (h < 600) return 8.6 + 0.5 * (h - 550) / 50;
  return 9.1 + 0.5 * (h - 600) / 50;
}

// Gives every wall a bearing strip reaching c beyond its faces and sums the strips, in total and
// for the compressed zones of the two moments. The moments matter by sign only. Coordinates are
// measured from the plate's centre, as the edge distances and caps assume.
BearingAreas EffectiveBearingAreas(const std::vector<BaseWall>& walls, double c, double a, double b, double es,
                                   double w2, double moment, double secondMoment) {
  // The zone ends midway between the anchor row at a/2 - es and the opposite plate edge. With a
  // 600 and es 50 the limit is at -25 for a positive moment, leaving a depth of 275.
  const double yZone = moment >= 0 ? -es / 2 : es / 2;
  const bool yBelow = moment >= 0;
  // The same midpoint across the plate: with b 400 and w2 100 the limit is at -50 and the zone is
  // 150 wide.
  const double xZone = secondMoment >= 0 ? (w2 - b / 2) / 2 : (b / 2 - w2) / 2;
  const bool xBelow = secondMoment >= 0;
  BearingAreas r;
  for (const BaseWall& w : walls) {
    // Free plate between the wall's outer face and the nearer plate edge. Only a wall with exactly
    // equal x ends is measured across b; others are measured across a.
    const double ew = w.X1 == w.X2 ? b / 2 - std::fabs(w.X1) - w.T / 2 : a / 2 - std::fabs(w.Y1) - w.T / 2;
    // The outer side stops at the plate edge. With c 60 and T 10 a free 40 gives 110 in place of
    // 130.
    const double width = c <= ew ? 2 * c + w.T : c + ew + w.T;
    const double area = w.L * width;
    r.Area += area;
    r.AreaX += area * FractionBeyond(w.Y1, w.Y2, yZone, yBelow);
    r.AreaY += area * FractionBeyond(w.X1, w.X2, xZone, xBelow);
  }
  // Where three or four wall ends meet, the strips overlap; every end of
  // the meeting takes its share off.
  for (const BaseWall& w : walls) {
    for (const Point2 p : {Point2{w.X1, w.Y1}, Point2{w.X2, w.Y2}}) {
      int count = 0;
      for (const BaseWall& o : walls) {
        // An end finds itself too, so a count of 3 means two other ends close by. Corners and
        // straight joints, with a count of 2, lose nothing.
        if (std::hypot(o.X1 - p.x, o.Y1 - p.y) <= 2 * o.T) ++count;
        if (std::hypot(o.X2 - p.x, o.Y2 - p.y) <= 2 * o.T) ++count;
      }
      double cut = 0;
      // Three ends together take off 2c², the overlap where one strip runs into two others in
      // line; in a crossing the four ends take off 4c². For c 30 that is 600 per end and 1800 in
      // all, or 900 and 3600.
      if (count == 3) cut = 2 * c * c / 3;
      if (count == 4) cut = c * c;
      r.Area -= cut;
      // A meeting is deducted from a zone only if its point lies inside, by the same strict
      // comparison as for the walls.
      if (yBelow ? p.y < yZone : p.y > yZone) r.AreaX -= cut;
      if (xBelow ? p.x < xZone : p.x > xZone) r.AreaY -= cut;
    }
  }
  // Walls standing close together can add up to more than the plate has, so the total and both
  // zones are capped at the real rectangles.
  r.Area = std::min(r.Area, a * b);
  r.AreaX = std::min(r.AreaX, ((a - es) / 2) * b);
  r.AreaY = std::min(r.AreaY, a * (b / 2 + w2) / 2);
  return r;
}

void TPolaczPS::EffectiveAreas() {
  const fs::TPrzekroj& section = ColumnSection();
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  const double a = PlateA;
  // The trapezoid plates and the ribs bear too, for this step only.
  std::vector<BaseWall> walls = walls_;
  // The plate is centred on the column's outline, and the added walls stop 10 mm short of its
  // edges.
  const double yTop = (a + ymax + ymin) / 2 - 10, yBottom = (ymax + ymin - a) / 2 + 10;
  if (TrapezT > 0) {
    for (double x : {xmin - TrapezT / 2, xmax + TrapezT / 2}) {
      // The plate is split at the column's top and bottom because EffectiveBearingAreas looks for
      // meetings only at wall ends; one long wall would hide the joints with the flanges.
      walls.push_back(MakeBaseWall(x, yTop, x, ymax, TrapezT));
      walls.push_back(MakeBaseWall(x, ymax, x, ymin, TrapezT));
      walls.push_back(MakeBaseWall(x, ymin, x, yBottom, TrapezT));
    }
  }
  if (RibT > 0) {
    walls.push_back(MakeBaseWall(0, yTop, 0, ymax, RibT));
    walls.push_back(MakeBaseWall(0, ymin, 0, yBottom, RibT));
  }
  const BearingAreas r = EffectiveBearingAreas(walls, EffectiveWidth, a, PlateB, AnchorEdge, AnchorHalfSpacing, M1,
                                               SecondMoment());
  BearingArea = r.Area;
  BearingAreaX = r.AreaX;
  BearingAreaY = r.AreaY;
}

void TPolaczPS::BuildBearingStrips() {
  const fs::TPrzekroj& section = ColumnSection();
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2;
  const double a = PlateA, b = PlateB;
  const bool trapez = TrapezT > 0;
  // The strips are rebuilt from nothing, and GoverningStrip is an index into them, so the old
  // index must go as well.
  BearingStrips.clear();
  GoverningStrip = -1;
  auto& s = BearingStrips;
  // Five rectangles cover the plate: the column's outline, the parts above and below it, and the
  // two sides. Trapezoid plates are not in walls_, so their support has to be flagged here; the
  // column's own walls add theirs in CutBearingStrips.
  s.push_back({xc, yc, xmax - xmin, ymax - ymin, static_cast<std::uint8_t>(trapez ? kEdgeRight | kEdgeLeft : 0)});
  // From the column's top to the plate edge: with a 600, yc 0 and ymax 150 it is 150 deep, centred
  // at 225, and rests on the column at its lower edge.
  s.push_back({xc, (ymax + yc + a / 2) / 2, xmax - xmin, yc + a / 2 - ymax,
               static_cast<std::uint8_t>(trapez ? kEdgeRight | kEdgeBottom | kEdgeLeft : kEdgeBottom)});
  s.push_back({xc, (yc - a / 2 + ymin) / 2, xmax - xmin, ymin - (yc - a / 2),
               static_cast<std::uint8_t>(trapez ? kEdgeTop | kEdgeRight | kEdgeLeft : kEdgeTop)});
  // The side strips run the plate's full length and are supported only towards the column.
  s.push_back({(xc - b / 2 + xmin) / 2, yc, xmin - (xc - b / 2), a, kEdgeRight});
  s.push_back({(xmax + xc + b / 2) / 2, yc, (xc + b / 2) - xmax, a, kEdgeLeft});
  // Cutting comes first because merging relies on the edge flags that the cuts set.
  CutBearingStrips(s, walls_);
  MergeBearingStrips(s);
}

// A strip is worked in its wall-aligned frame: u across the wall, v along
// it; lowU/highU are the edge bits at smaller and larger u, lowV/highV
// those at smaller and larger v. Along the wall the same tolerance decides
// whether the wall ends inside the strip.
void CutBearingStrips(std::vector<BearingStrip>& s, const std::vector<BaseWall>& walls) {
  for (const BaseWall& w : walls) {
    // Also keeps the slope divisions below away from zero.
    if (w.L <= 0) continue;
    // A wall counts as aligned while its sideways run is under a quarter of its length: 20 in 100
    // passes, 30 does not. A wall too oblique for both directions cuts nothing.
    const bool alongY = std::fabs(w.X1 - w.X2) / w.L < 0.25;
    const bool alongX = std::fabs(w.Y1 - w.Y2) / w.L < 0.25;
    if (!alongY && !alongX) continue;
    const double uw = alongY ? (w.X1 + w.X2) / 2 : (w.Y1 + w.Y2) / 2;
    const double v1 = alongY ? std::min(w.Y1, w.Y2) : std::min(w.X1, w.X2);
    const double v2 = alongY ? std::max(w.Y1, w.Y2) : std::max(w.X1, w.X2);
    const std::uint8_t lowU = alongY ? kEdgeLeft : kEdgeBottom, highU = alongY ? kEdgeRight : kEdgeTop;
    const std::uint8_t lowV = alongY ? kEdgeBottom : kEdgeLeft, highV = alongY ? kEdgeTop : kEdgeRight;
    std::vector<BearingStrip> next;
    for (const BearingStrip& st : s) {
      const double cu = alongY ? st.X : st.Y, cv = alongY ? st.Y : st.X;
      const double du = alongY ? st.Dx : st.Dy, dv = alongY ? st.Dy : st.Dx;
      // At least the wall's thickness, or 5% of the strip's width: a wall 8 thick in a strip 300
      // wide gives 15.
      const double tol = std::max(w.T, 0.05 * du);
      const double u0 = cu - du / 2, u1 = cu + du / 2, s0 = cv - dv / 2, s1 = cv + dv / 2;
      const double o0 = std::max(s0, v1), o1 = std::min(s1, v2);
      auto make = [&](double ua, double ub, double va, double vb, std::uint8_t edges) {
        BearingStrip r;
        const double mu = (ua + ub) / 2, mv = (va + vb) / 2;
        r.X = alongY ? mu : mv;
        r.Y = alongY ? mv : mu;
        r.Dx = alongY ? ub - ua : vb - va;
        r.Dy = alongY ? vb - va : ub - ua;
        r.Edges = edges;
        return r;
      };
      // The overlap is negative when the wall lies beyond the strip's end, so this also catches
      // walls that miss it completely.
      if (o1 - o0 <= tol) {
        next.push_back(st);
      } else if (std::fabs(uw - u0) <= tol) {
        next.push_back(st);
        // A wall along the border does not split the strip; it only turns that edge into a
        // supported one.
        next.back().Edges |= lowU;
      } else if (std::fabs(uw - u1) <= tol) {
        next.push_back(st);
        next.back().Edges |= highU;
      } else if (uw > u0 && uw < u1) {
        // The parts beyond the wall's ends keep the strip's flags there.
        double m0 = s0, m1 = s1;
        // Take a strip 200 wide and 500 long with a wall 10 thick at mid-width over the first 300.
        // The last 200 stay one piece at full width, and the first 300 become two halves 100 wide.
        if (o0 - s0 > tol) {
          next.push_back(make(u0, u1, s0, o0, static_cast<std::uint8_t>(st.Edges & ~highV)));
          m0 = o0;
        }
        if (s1 - o1 > tol) {
          next.push_back(make(u0, u1, o1, s1, static_cast<std::uint8_t>(st.Edges & ~lowV)));
          m1 = o1;
        }
        // Where a piece was cut off, the border to it is open plate, so the middle loses that
        // flag; an end that was not cut keeps its own.
        std::uint8_t middle = st.Edges;
        if (m0 != s0) middle = static_cast<std::uint8_t>(middle & ~lowV);
        if (m1 != s1) middle = static_cast<std::uint8_t>(middle & ~highV);
        // The wall supports both halves, on the high side of one and the low side of the other.
        next.push_back(make(u0, uw, m0, m1, static_cast<std::uint8_t>((middle & ~highU) | highU)));
        next.push_back(make(uw, u1, m0, m1, static_cast<std::uint8_t>((middle & ~lowU) | lowU)));
      } else {
        next.push_back(st);
      }
    }
    // The next wall works on the pieces left by this one, so crossing walls divide a strip in
    // turn.
    s = std::move(next);
  }

}

// Merging strips that lie side by side with the same edges across the
// joint and no wall in it.
void MergeBearingStrips(std::vector<BearingStrip>& s) {
  // The erase shifts the indices, so the scan starts again after each merge. It ends because every
  // merge leaves one strip fewer.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < s.size() && !merged; ++i) {
      for (std::size_t j = 0; j < s.size() && !merged; ++j) {
        if (i == j) continue;
        BearingStrip& p = s[i];
        const BearingStrip& q = s[j];
        for (const bool inX : {true, false}) {
          // p below q along the joining direction.
          const double pc = inX ? p.X : p.Y, qc = inX ? q.X : q.Y;
          // Only the pair with p on the lower side goes on; the reversed pair comes up when i and
          // j trade places.
          if (pc >= qc) continue;
          const double pd = inX ? p.Dx : p.Dy, qd = inX ? q.Dx : q.Dy;
          const double pa = inX ? p.Y : p.X, qa = inX ? q.Y : q.X;
          const double ps = inX ? p.Dy : p.Dx, qs = inX ? q.Dy : q.Dx;
          // The merged strip has a single flag for each long side, so both parts must agree there.
          const std::uint8_t across = inX ? kEdgeTop | kEdgeBottom : kEdgeLeft | kEdgeRight;
          const std::uint8_t pHigh = inX ? kEdgeRight : kEdgeTop, qLow = inX ? kEdgeLeft : kEdgeBottom;
          if ((p.Edges & across) != (q.Edges & across)) continue;
          if ((p.Edges & pHigh) != 0 || (q.Edges & qLow) != 0) continue;
          const double gap = (qc - qd / 2) - (pc + pd / 2);
          const double size = std::min(ps, qs);
          // Cutting and rounding leave the parts slightly uneven, hence the tolerances. Widths 200
          // and 185 pass since 15 is under 18.5, but their centres must then differ by less than
          // 9.25.
          if (std::fabs(gap) >= 0.3 * std::min(pd, qd) || std::fabs(pa - qa) >= 0.05 * size ||
              std::fabs(ps - qs) >= 0.1 * size)
            continue;
          const double lo = pc - pd / 2, hi = qc + qd / 2;
          // Centre and width are averages weighted by length along the joining direction, so the
          // longer part dominates.
          const double ca = (pa * pd + qa * qd) / (pd + qd);
          const double sa = (ps * pd + qs * qd) / (pd + qd);
          // The outer ends keep their own flags, the low one from p and the high one from q; the
          // joint itself disappears.
          const auto edges = static_cast<std::uint8_t>((p.Edges & ~pHigh) | (q.Edges & pHigh));
          BearingStrip r;
          r.X = inX ? (lo + hi) / 2 : ca;
          r.Y = inX ? ca : (lo + hi) / 2;
          r.Dx = inX ? hi - lo : sa;
          r.Dy = inX ? sa : hi - lo;
          r.Edges = edges;
          // Written only after everything has been read from p and q, because the erase
          // invalidates the references; the break then leaves at once.
          p = r;
          s.erase(s.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
}

// Applies only to a strip with exactly one free edge. A is half the distance between the two
// facing supports, B the anchor's distance from the support opposite the free edge, and C the
// whole depth from that support. B must be above zero, which holds for a point strictly inside the
// strip.
std::optional<AnchorField> AnchorFieldFactor(const BearingStrip& st, Point2 p) {
  AnchorField f;
  switch (st.Edges & 15) {
    case 7:  // free at smaller x
      f.A = st.Dy / 2, f.B = st.X + st.Dx / 2 - p.x, f.C = st.Dx;
      break;
    case 11:  // free at smaller y
      f.A = st.Dx / 2, f.B = st.Y + st.Dy / 2 - p.y, f.C = st.Dy;
      break;
    case 13:  // free at larger x
      f.A = st.Dy / 2, f.B = p.x - (st.X - st.Dx / 2), f.C = st.Dx;
      break;
    case 14:  // free at larger y
      f.A = st.Dx / 2, f.B = p.y - (st.Y - st.Dy / 2), f.C = st.Dy;
      break;
    default:
      return std::nullopt;
  }
  const double A = f.A, B = f.B, C = f.C;
  // The smaller of two candidates governs. With A 100, B 50 and C 100 they are 9.75 and 7.5, so
  // 7.5 is taken.
  f.Factor = std::min(2 * A / B + (B / A) * (6.5 * C / B - 5.5) + 2, A / B + (B / A) * (7 * C / B - 3));
  // C equal to B puts the anchor at the free edge; if A is also below B, the fixed value replaces
  // the formula.
  if (FloatSign(C / B - 1) == 0 && FloatSign(A / B - 1) < 0) f.Factor = 5.1;
  return f;
}

TrapezSection TrapezPlateSection(double tt, double th, double b, double t) {
  TrapezSection r;
  // The centroid's height is measured from the top face of the base plate, so the base plate's own
  // moment is negative. Two plates 10 × 200 on a base 300 × 20 give (400000 - 60000) / 10000 = 34.
  r.Z0 = (2 * tt * th * th / 2 - b * t * t / 2) / (2 * tt * th + b * t);
  r.Inertia = 2 * tt * th * th * th / 12 + 2 * tt * th * (r.Z0 - th / 2) * (r.Z0 - th / 2) + b * t * t * t / 12 +
              b * t * (t / 2 + r.Z0) * (t / 2 + r.Z0);
  // Taken for the plates' upper edge, here 200 - 34 = 166 above the centroid.
  r.Modulus = r.Inertia / (th - r.Z0);
  return r;
}

void TPolaczPS::CheckPlateUnderAnchors() {
  // The huge factor means that no strip has taken an anchor yet; the test against 1e19 further
  // down relies on it. BearingStrips must have been built before this runs.
  AnchorPlateFactor = 1e20;
  PlateTReqAnchorField = PlateTReqAnchorCantilever = 0;
  const double es = AnchorEdge;
  if (es <= 0) return;
  const fs::TPrzekroj& section = ColumnSection();
  const double xc = (section.MinX + section.MaxX) / 2, yc = (section.MinY + section.MaxY) / 2;
  const double a = PlateA, b = PlateB, t = PlateT, w2 = AnchorHalfSpacing;
  // The row's force is shared equally among its anchors, so rowForce is the force of one.
  const double rowForce = AnchorRowForce / AnchorsPerRow;
  if (TrapezT > 0 || Pinned != 0) {
    std::vector<Point2> points;
    if (Pinned != 0) {
      // A pinned base has its anchors on the column's axis; otherwise they stand es in from both
      // plate ends, with the second column of points only for two anchors per row.
      points = {{xc + w2, yc}, {xc - w2, yc}};
    } else {
      points = {{xc + w2, yc + a / 2 - es}, {xc + w2, yc - a / 2 + es}};
      if (AnchorsPerRow == 2) {
        points.push_back({xc - w2, yc + a / 2 - es});
        points.push_back({xc - w2, yc - a / 2 + es});
      }
    }
    for (const Point2 p : points) {
      for (std::size_t i = 0; i < BearingStrips.size(); ++i) {
        const BearingStrip& st = BearingStrips[i];
        // An anchor exactly on a strip's border belongs to neither neighbour, which keeps B above
        // zero in AnchorFieldFactor.
        if (!(std::fabs(p.x - st.X) < st.Dx / 2 && std::fabs(p.y - st.Y) < st.Dy / 2)) continue;
        const std::optional<AnchorField> f = AnchorFieldFactor(st, p);
        if (!f) continue;
        // The 5.1 of a square field governs even when a factor was smaller.
        if (f->Factor < AnchorPlateFactor || f->Factor == 5.1) {
          // The exact comparison works because AnchorFieldFactor assigns the same literal. Strip
          // and dimensions are stored together with the factor so that they describe one field.
          AnchorPlateFactor = f->Factor;
          GoverningStrip = static_cast<int>(i);
          AnchorPlateHalfWidth = f->A;
          AnchorPlateEdge = f->B;
          AnchorPlateSpan = f->C;
        }
      }
    }
    if (AnchorPlateFactor < 1e19) {
      AnchorPlateFactor = std::min(AnchorPlateFactor, 4 * std::numbers::pi);
      // kN times 0.001 over N/mm² gives m², hence the final 1000 for mm. A force of 100 kN, factor
      // 10 and strength 205 require 15.4 mm. The strength is that of the present thickness, so a
      // changed plate needs a new run.
      PlateTReqAnchorField = 2.2 * std::sqrt(0.001 * rowForce / AnchorPlateFactor / PlateFd(t)) * 1000;
      if (FloatSign(t - PlateTReqAnchorField) < 0) SetStatus(Status, kStatusBasePlateTooThin);
    }
  } else {
    // Without trapezoid plates the base plate is a cantilever from the column's face: a 600 and a
    // column 300 deep leave 150, and es 50 makes the lever arm 100.
    const double lc = (a - (section.MaxY - section.MinY)) / 2;
    AnchorPlateSpan = lc;
    // Anchors without spacing, or not standing outside the column, leave no width or lever arm to
    // work with, so the base is reported instead.
    if (FloatSign(w2) == 0 || lc - es <= 0) {
      SetStatus(Status, kStatusBadBase);
      return;
    }
    // The bending width is the anchor spacing, at most half the plate. A lever arm of 100 with 100
    // kN, strength 205 and width 200 requires 34.4 mm.
    PlateTReqAnchorCantilever =
        2.2 * std::sqrt(0.001 * (lc - es) * rowForce / (PlateFd(t) * std::min(2 * w2, b / 2))) * 1000;
    if (FloatSign(t - PlateTReqAnchorCantilever) < 0) SetStatus(Status, kStatusBasePlateTooThin);
  }
}

namespace {

// The table's coefficient times its length while the ratio reaches the
// table, else the short strip's factor times the short length.
BearingField TableOrShort(double (*table)(double), double ratio, double from, double length, double shortFactor,
                          double shortLength) {
  // Below the table the strip is so narrow that it bends one way, across its short side.
  if (ratio >= from) return {table(ratio) * length, length};
  return {shortFactor * shortLength, shortLength};
}

}  // namespace

BearingField BearingFieldFactor(const BearingStrip& st) {
  const std::uint8_t edges = st.Edges & 15;
  const double L = std::max(st.Dx, st.Dy), s = std::min(st.Dx, st.Dy);
  switch (EdgeCount(edges)) {
    case 1: {
      // The cantilever spans away from its supported edge: in y from a top or bottom edge, in x
      // from a side.
      const double across = (edges & (kEdgeTop | kEdgeBottom)) != 0 ? st.Dy : st.Dx;
      return {1.73 * across, across};
    }
    case 2:
      if (edges == 5 || edges == 10) {
        const double between = edges == 5 ? st.Dy : st.Dx;
        return {0.707 * between, between};
      }
      // Two adjacent edges: sides 100 and 200 give 0.795 · 200 = 159, while 80 and 200 fall below
      // the table and give 1.73 · 80 = 138.4.
      return TableOrShort(BondCoefficient, s / L, 0.5, L, 1.73, s);
    case 3: {
      // These two patterns have their free edge along x. lf is the free edge and lp the depth
      // behind it: 200 and 100 give 0.661 · 200 = 132.2.
      const bool alongX = edges == 11 || edges == 14;
      const double lf = alongX ? st.Dx : st.Dy, lp = alongX ? st.Dy : st.Dx;
      return TableOrShort(PlateBendingCoefficientA, lp / lf, 0.3, lf, 1.73, lp);
    }
    case 4:
      return TableOrShort(PlateBendingCoefficientB, s / L, 0.5, L, 0.707, s);
    default:
      // Without support the factor stays at its default, and such a strip needs a factor above the
      // current maximum to govern.
      return {};
  }
}

void TPolaczPS::ClearPlateUnderBearing() {
  PlateFieldLong = 1;
  PlateFieldFactor = PlateFieldShort = PlateFieldSpan = 0;
  PlateFieldEdges = 0;
  UnstiffenedFactor = PlateTReqUnstiffened = PlateTReqBearing = 0;
}

// Needs BearingStress and the strips from the earlier steps. An unstiffened HE base uses its own
// formula and returns before the strips, so the cleared field values stay in place.
void TPolaczPS::CheckPlateUnderBearing() {
  ClearPlateUnderBearing();
  const double a = PlateA, b = PlateB, t = PlateT, sigma = BearingStress;
  if (HEUnstiffened != 0) {
    const fs::TProfil& column = *ColumnSection().Profiles.front();
    const double h = column.Fh, bf = column.Fs;
    const double omega = UnstiffenedOmega(column.FNazwa.find("HE") != std::string::npos, h);
    UnstiffenedFactor = omega;
    PlateTReqUnstiffened = 1.7 * std::sqrt(bf * h * sigma / omega / PlateFd(t));
    // The plate may project only as far as the unstiffened model lets it bear. For h and bf 300
    // and omega 7 the limit on a is 300 + 2 · 113.4 = 526.8; across, b may exceed bf by twice the
    // thickness.
    if (FloatSign(a - h - 2 * std::sqrt(bf * h / omega)) > 0 || FloatSign((b - bf) - 2 * t) > 0)
      SetStatus(Status, kStatusPlateTooLarge);
    if (t < PlateTReqUnstiffened) SetStatus(Status, kStatusBasePlateTooThin);
    return;
  }
  for (std::size_t i = 0; i < BearingStrips.size(); ++i) {
    const BearingStrip& st = BearingStrips[i];
    const BearingField f = BearingFieldFactor(st);
    const double k = f.Factor;
    // Strictly greater, so the first of equal strips governs. GoverningStrip is also written by
    // CheckPlateUnderAnchors, so the later of the two checks to find a field decides it.
    if (k > PlateFieldFactor) {
      PlateFieldFactor = k;
      PlateFieldShort = std::min(st.Dx, st.Dy);
      PlateFieldLong = std::max(st.Dx, st.Dy);
      PlateFieldSpan = f.Span;
      PlateFieldEdges = EdgeCount(st.Edges);
      GoverningStrip = static_cast<int>(i);
    }
  }
  // A factor of 159 at a pressure of 10 and strength 205 requires 35.1 mm.
  PlateTReqBearing = PlateFieldFactor * std::sqrt(sigma / PlateFd(t));
  if (t < PlateTReqBearing) SetStatus(Status, kStatusBasePlateTooThin);
}

void TPolaczPS::CheckTrapezSection() {
  TrapezCantilever = TrapezCentroid = TrapezInertia = TrapezModulus = 0;
  TrapezBendingStress = TrapezShearStress = TrapezReducedStress = 0;
  const double tt = TrapezT, th = TrapezH;
  // Without trapezoid plates the results stay at the zeros just set; the negated test sends a NaN
  // out here too.
  if (!(tt * th > 0)) return;
  const fs::TPrzekroj& section = ColumnSection();
  const double a = PlateA, b = PlateB, t = PlateT, es = AnchorEdge, sigma = BearingStress;
  const TrapezSection ts = TrapezPlateSection(tt, th, b, t);
  TrapezInertia = ts.Inertia;
  TrapezModulus = ts.Modulus;
  const double z0 = ts.Z0;
  // Moves the origin from the top of the base plate to its underside.
  TrapezCentroid = t + z0;
  const double lc = (a - (section.MaxY - section.MinY)) / 2;
  TrapezCantilever = lc;
  // The elastic model loads the full width; otherwise only the bearing strips under the two plates
  // count, 2c + tt for each.
  const double bw = ElasticModel != 0 ? b : 2 * (2 * EffectiveWidth + tt);
  // Bearing pressure and anchor pull bend the cantilever in separate cases, so the larger moment
  // in kNm counts. Pressure 5 on a width of 300 over 150 gives 16.9; 200 kN at an arm of 100 gives
  // 20 and governs.
  const double m = std::max(1e-6 * sigma * bw * lc * lc / 2, 0.001 * (lc - es) * AnchorRowForce);
  TrapezBendingStress = m / TrapezModulus * 1e6;
  const double v = std::max(AnchorRowForce, 0.001 * sigma * bw * lc);
  // Shear is carried by the two upright plates alone, as an average over their height.
  TrapezShearStress = v / (2 * th * tt) * 1000;
  TrapezReducedStress = std::sqrt(TrapezBendingStress * TrapezBendingStress + 3 * TrapezShearStress * TrapezShearStress);
  // The strength is taken for the trapezoid plate's thickness, not the base plate's.
  if (FloatSign(TrapezReducedStress - PlateFd(tt)) > 0) SetStatus(Status, kStatusTrapezOverstressed);
}

}  // namespace jointdes::checks
