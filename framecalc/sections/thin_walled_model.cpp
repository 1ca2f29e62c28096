// The midline model of the thin-walled calculator: building it from the
// profiles, tying in the welds, and the checks and cell search that leave one
// open section.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/thin_walled.h"
#include "framecalc/sections/weld.h"
#include "platform/core/key_state.h"

namespace framecalc::sections {
namespace {

using kernel::kPi;

// A profile's midline in its own axes, mm: points (U, V) and walls between
// them (indices into the points, thickness at start and end).
struct LocalWall {
  int from, to;
  double t1, t2;
};
struct LocalMidline {
  std::vector<std::pair<double, double>> points;
  std::vector<LocalWall> walls;
  char letter = ' ';
};

// Joins consecutive points with walls of one constant thickness, so the points must already be in
// running order along the profile. The last point is not tied back to the first: 10 points give 9
// walls and an open line.
void Chain(LocalMidline& m, double thickness) {
  for (int i = 0; i + 1 < static_cast<int>(m.points.size()); ++i) m.walls.push_back({i, i + 1, thickness, thickness});
}

// I and S: two flanges and the web; `tapered` moves the flange lines by vy/4
// towards the web and thickens the flanges by vy at the web.
LocalMidline IMidline(const TProfil& p, bool tapered, char letter) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, s2 = p.Fs2, t2 = p.Ft2, vy = p.Fvy, ey = p.Fey;
  double vb = -h / 2 + t2 / 2 - ey, vt = h / 2 - t / 2 - ey;
  if (tapered) {
    // The shift keeps the outer face level on average. With h = 200, t2 = 10, vy = 4 and ey = 0
    // the line moves from -95 to -94, and the mean half thickness (10 + 14) / 4 = 6 still reaches
    // -100.
    vb += vy / 4;
    vt -= vy / 4;
  }
  LocalMidline m;
  m.letter = letter;
  m.points = {{-s2 / 2, vb}, {0, vb}, {s2 / 2, vb}, {-s / 2, vt}, {0, vt}, {s / 2, vt}};
  const double bottomRoot = tapered ? t2 + vy : t2, topRoot = tapered ? t + vy : t;
  // The two halves of a flange are separate walls because thickness varies linearly along one
  // wall. Both have their thick end at the web point, 1 or 4, and those two points carry the web.
  m.walls = {{0, 1, t2, bottomRoot}, {1, 2, bottomRoot, t2}, {1, 4, g, g}, {3, 4, t, topRoot}, {4, 5, topRoot, t}};
  return m;
}

LocalMidline TMidline(const TProfil& p) {
  const double h = p.Fh, s = p.Fs, g = p.Fg, t = p.Ft, vy = p.Fvy, ey = p.Fey;
  // Equality counts as tapered. The flange lies at the low V end here, so the taper moves its line
  // by +vy/4, and the web runs from there to its free edge at h - ey.
  const bool tapered = !(s / 4 > p.Fvx);
  const double v = tapered ? t / 2 + vy / 4 - ey : t / 2 - ey;
  const double root = tapered ? t + vy : t;
  LocalMidline m;
  m.letter = 'T';
  m.points = {{-s / 2, v}, {0, v}, {s / 2, v}, {0, h - ey}};
  m.walls = {{0, 1, t, root}, {1, 2, root, t}, {1, 3, g, g}};
  return m;
}

LocalMidline KMidline(const TProfil& p) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, r = p.Fr, ey = p.Fey;
  LocalMidline m;
  m.letter = 'U';
  // The left half of the shape, from the lip to the top. A rounded corner becomes one straight
  // chord between points r away from the corner along each leg.
  m.points = {{-s / 2 - c + g, g / 2},
              {-s / 2 + g / 2 - r, g / 2},
              {-s / 2 + g / 2, g / 2 + r},
              {-s / 2 + g / 2, h - g / 2 - r},
              {-s / 2 + g / 2 + r, h - g / 2}};
  // Mirrors the half in reverse order, so point 5 is the image of point 4 and Chain joins them
  // across the top. Copying in forward order would make the chain jump back to the first lip.
  for (int k = 4; k >= 0; --k) m.points.push_back({-m.points[k].first, m.points[k].second});
  for (auto& pt : m.points) pt.second -= ey;
  Chain(m, g);
  return m;
}

LocalMidline LMidline(const TProfil& p, bool coldFormed, bool lips) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, t = p.Ft, r = p.Fr, ex = p.Fex, ey = p.Fey;
  LocalMidline m;
  m.letter = 'U';
  if (coldFormed && lips) {
    m.points = {{s - ex - g / 2, c - ey},
                {s - ex - g / 2, g / 2 - ey + r},
                {s - ex - g / 2 - r, g / 2 - ey},
                {g / 2 - ex + r, g / 2 - ey},
                {g / 2 - ex, g / 2 - ey + r},
                {g / 2 - ex, h - ey - g / 2 - r},
                {g / 2 - ex + r, h - ey - g / 2},
                {c - ex, h - ey - g / 2}};
    Chain(m, g);
  } else if (coldFormed) {
    // Without lips the free ends stand at the full s and h; with lips the flange lines stop g/2
    // short, where the midlines of the lips run.
    m.points = {{s - ex, g / 2 - ey}, {g / 2 - ex + r, g / 2 - ey}, {g / 2 - ex, g / 2 - ey + r}, {g / 2 - ex, h - ey}};
    Chain(m, g);
  } else {
    m.points = {{s - ex, t / 2 - ey}, {g / 2 - ex, t / 2 - ey}, {g / 2 - ex, h - ey}};
    m.walls = {{0, 1, t, t}, {1, 2, g, g}};
  }
  return m;
}

LocalMidline UMidline(const TProfil& p, bool coldFormed, bool lips) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, t = p.Ft, r = p.Fr, ex = p.Fex, vy = p.Fvy;
  LocalMidline m;
  m.letter = 'U';
  if (coldFormed && lips) {
    m.points = {{s - ex - g / 2, c - h / 2},
                {s - ex - g / 2, -h / 2 + g / 2 + r},
                {s - ex - g / 2 - r, -h / 2 + g / 2},
                {g / 2 - ex + r, -h / 2 + g / 2},
                {g / 2 - ex, -h / 2 + g / 2 + r},
                {g / 2 - ex, h / 2 - g / 2 - r},
                {g / 2 - ex + r, h / 2 - g / 2},
                {s - ex - g / 2 - r, h / 2 - g / 2},
                {s - ex - g / 2, h / 2 - g / 2 - r},
                {s - ex - g / 2, h / 2 - c}};
    Chain(m, g);
  } else if (coldFormed) {
    m.points = {{s - ex, -h / 2 + g / 2},      {g / 2 - ex + r, -h / 2 + g / 2}, {g / 2 - ex, -h / 2 + g / 2 + r},
                {g / 2 - ex, h / 2 - g / 2 - r}, {g / 2 - ex + r, h / 2 - g / 2}, {s - ex, h / 2 - g / 2}};
    Chain(m, g);
  } else {
    const bool tapered = !(s / 2 > p.Fvx);
    // The web end of the flange moves by vy/2 while the tip stays put, which keeps the outer face
    // straight. With h = 200, t = 10 and vy = 4 the tip is at -95 with half thickness 5 and the
    // root at -93 with half thickness 7, both reaching -100.
    const double v = tapered ? -h / 2 + t / 2 + vy / 2 : -h / 2 + t / 2;
    const double root = tapered ? t + vy : t;
    // The upper half reuses v with its sign changed, which is right only because the V origin is
    // at mid-height; ey plays no part in this shape.
    m.points = {{s - ex, -h / 2 + t / 2}, {g / 2 - ex, v}, {g / 2 - ex, -v}, {s - ex, h / 2 - t / 2}};
    m.walls = {{0, 1, t, root}, {1, 2, g, g}, {2, 3, root, t}};
  }
  return m;
}

LocalMidline ZMidline(const TProfil& p, bool coldFormed, bool lips) {
  const double h = p.Fh, s = p.Fs, c = p.Fc, g = p.Fg, t = p.Ft, r = p.Fr, r1 = p.Fr1, ex = p.Fex, ey = p.Fey;
  LocalMidline m;
  if (coldFormed) {
    // Cold-formed Z profiles carry the torsion letter U; only the branch below gives Z.
    m.letter = 'U';
    if (lips) {
      m.points = {{s + r1 - 3 * g / 2, c - h},
                  {s + r1 - 3 * g / 2, g / 2 - h + r},
                  {s + r1 - 3 * g / 2 - r, g / 2 - h},
                  {r1 - g / 2 + r, g / 2 - h},
                  {r1 - g / 2, g / 2 - h + r},
                  {r1 - g / 2, -g / 2 - r},
                  {r1 - g / 2 - r, -g / 2},
                  {g / 2 + r, -g / 2},
                  {g / 2, -g / 2 - r},
                  {g / 2, -c}};
    } else {
      m.points = {{s + r1 - g, g / 2 - h},     {r1 - g / 2 + r, g / 2 - h}, {r1 - g / 2, g / 2 - h + r},
                  {r1 - g / 2, -g / 2 - r}, {r1 - g / 2 - r, -g / 2},    {0, -g / 2}};
    }
    for (auto& pt : m.points) {
      // The points above are laid out with V from -h to 0. This shift puts the web line, r1 - g/2,
      // at U = -ex and the middle of the height at V = -ey.
      pt.first -= ex + r1 - g / 2;
      pt.second += h / 2 - ey;
    }
    Chain(m, g);
  } else {
    m.letter = 'Z';
    m.points = {{s - g / 2, -h / 2 + t / 2}, {0, -h / 2 + t / 2}, {0, h / 2 - t / 2}, {-(s - g / 2), h / 2 - t / 2}};
    m.walls = {{0, 1, t, t}, {1, 2, g, g}, {2, 3, t, t}};
  }
  return m;
}

LocalMidline BMidline(const TProfil& p) {
  LocalMidline m;
  m.letter = 'B';
  // The single wall runs along the longer side and takes the shorter one as its thickness. A
  // square falls to the second branch and gets a wall along U.
  if (p.Fh > p.Fs) {
    m.points = {{0, -p.Fh / 2}, {0, p.Fh / 2}};
    m.walls = {{0, 1, p.Fs, p.Fs}};
  } else {
    m.points = {{-p.Fs / 2, 0}, {p.Fs / 2, 0}};
    m.walls = {{0, 1, p.Fh, p.Fh}};
  }
  return m;
}

// The constructor uses this test twice, to count and to build, so both passes agree on which
// profiles belong to the model. Zero and negative areas are left out.
bool TakesPart(const TProfil& p) {
  return p.FMaterial != nullptr && p.FMaterial->FRodzaj == kRodzajStal && p.FPole > 1e-5;
}

double Distance(const TPunkt& a, const TPunkt& b) { return std::hypot(b.FX - a.FX, b.FY - a.FY); }

// The z component of the vector product, positive when b lies counter-clockwise from a. It serves
// both as a side-of-line test and as a term of the polygon area.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

// Counts the steel profiles first, so a missing weld or missing steel is reported before any point
// is added. An unsupported shape is met later, and then the points of the profiles before it stay
// in the lists; FBlad tells that the model is incomplete.
TCienkoscian::TCienkoscian(const TPrzekroj& section) {
  const int count = std::min(section.ProfileCount(), kThinMaxProfiles);
  int steel = 0;
  for (int i = 0; i < count; ++i)
    if (TakesPart(*section.Profiles[i])) ++steel;
  if (steel == 0) {
    FBlad = kThinNoSteel;
    return;
  }
  if (steel > 1 && !section.HasWelds()) {
    FBlad = kThinNoWeld;
    return;
  }

  for (int i = 0; i < count; ++i) {
    const TProfil& p = *section.Profiles[i];
    if (!TakesPart(p)) continue;
    const bool coldFormed = p.FRodzaj == kColdFormed;
    const bool lips = std::fabs(p.Fc) > 1e-5;
    LocalMidline m;
    switch (p.FKsztalt) {
      case 'B': m = BMidline(p); break;
      case 'I': m = IMidline(p, !(p.Fs / 4 > p.Fvx), 'I'); break;
      case 'S': m = IMidline(p, false, 'S'); break;
      case 'T': m = TMidline(p); break;
      case 'K': m = KMidline(p); break;
      case 'L': m = LMidline(p, coldFormed, lips); break;
      case 'U': m = UMidline(p, coldFormed, lips); break;
      case 'Z': m = ZMidline(p, coldFormed, lips); break;
      case 'H':
      case 'R':
        FBlad = kThinClosed;
        return;
      default:
        FBlad = kThinNoMidline;
        return;
    }
    // The mirror is applied in the profile's own axes, before the rotation below; after it the
    // result would depend on the angle Ffi.
    if (p.FSymetria && (p.FKsztalt == 'L' || p.FKsztalt == 'Z'))
      for (auto& pt : m.points) pt.first = -pt.first;

    const double phi = p.Ffi * kPi / 180;
    const double cs = std::cos(phi), sn = std::sin(phi);
    // The index fits because count is at most 128, so i ends at 127. The sign matters: negative
    // owners are reserved for welds.
    const auto owner = static_cast<std::int8_t>(i);
    // The wall indices of a local midline start at 0, so they are offset by the number of points
    // already stored.
    const int base = static_cast<int>(FPunkty.size());
    for (const auto& [u, v] : m.points)
      FPunkty.emplace_back(owner, (p.Fx + u * cs - v * sn) / 10, (p.Fy + u * sn + v * cs) / 10, 0.0);
    for (const LocalWall& w : m.walls) {
      const int a = base + w.from, b = base + w.to;
      FOdcinki.emplace_back(a, b, w.t1 / 10, w.t2 / 10, Distance(FPunkty[a], FPunkty[b]), owner, m.letter,
                            p.FRodzaj == kRolled);
    }
  }
}

// A true result means FBlad is already set and the caller must return at once, leaving the model
// half processed.
bool TCienkoscian::EscapeAt(int stage) {
  if (!platform::EscapePressed()) return false;
  FBlad = ThinStageError(stage, kThinEscape);
  return true;
}

bool TCienkoscian::OverPassLimit(int passes, int stage) {
  // The limit follows the current number of walls: 5 walls allow 40 passes and the 41st fails.
  // With a single wall the limit is 0, so Connected and SpanningTree ask only while work is left.
  if (passes <= 10 * (static_cast<int>(FOdcinki.size()) - 1)) return false;
  FBlad = ThinStageError(stage, kThinPassLimit);
  return true;
}

// Cuts a wall at the fraction lambda, strictly between 0 and 1, of its length. The first part
// keeps the index `wall` and ends at the new point; later walls move up by one. Point indices held
// by a caller go stale, which is why weldPoint is passed by reference and corrected here.
void TCienkoscian::SplitWall(int wall, double lambda, int& weldPoint) {
  TOdcinek& w = FOdcinki[wall];
  const TPunkt& s = FPunkty[w.FPoczatek];
  const TPunkt& e = FPunkty[w.FKoniec];
  // The new point is computed before the insertion below, which invalidates the references s and
  // e.
  const TPunkt q(w.FCzesc, s.FX + lambda * (e.FX - s.FX), s.FY + lambda * (e.FY - s.FY), 0.0);
  // The new point goes where the end point stands, so a profile's points
  // stay together in the list.
  const int at = w.FKoniec;
  FPunkty.insert(FPunkty.begin() + at, q);
  // Indices from `at` upwards move by one, the cut wall's own end included. A wall 3→4 becomes 3→5
  // here, and the lines below turn it into 3→4 and 4→5.
  for (TOdcinek& o : FOdcinki) {
    if (o.FPoczatek >= at) ++o.FPoczatek;
    if (o.FKoniec >= at) ++o.FKoniec;
  }
  if (weldPoint >= at) ++weldPoint;

  TOdcinek& cut = FOdcinki[wall];
  const int end = cut.FKoniec;
  const double length = cut.FDlugosc;
  const double oldT2 = cut.FGrubosc2;
  // Thickness is interpolated at the cut: from 1.0 to 1.4 at lambda 0.25 it is 1.1, the end of the
  // first part and the start of the second.
  const double mid = cut.FGrubosc1 + lambda * (cut.FGrubosc2 - cut.FGrubosc1);
  cut.FKoniec = at;
  cut.FDlugosc = lambda * length;
  cut.FGrubosc2 = mid;
  const TOdcinek rest(at, end, mid, oldT2, (1 - lambda) * length, cut.FCzesc, cut.FKsztalt, cut.FWalcowany);
  // This insertion comes last because it may move the list and leave the reference `cut` dangling.
  FOdcinki.insert(FOdcinki.begin() + wall + 1, rest);
}

// For each weld adds a point and links it to the nearest place on each joined profile, either an
// existing point or a new one cut into a wall. Points cut for one weld are open to the welds after
// it.
void TCienkoscian::LinkWelds(const TPrzekroj& section) {
  if (FBlad != 0) return;
  const int welds = std::min(static_cast<int>(section.Welds.size()), kThinMaxWelds);
  for (int i = 0; i < welds; ++i) {
    const TSpaw& weld = *section.Welds[i];
    const auto owner = static_cast<std::int8_t>(-(i + 1));
    FPunkty.emplace_back(owner, weld.X / 10, weld.Y / 10, 0.0);
    int weldPoint = FOstatniPunkt();
    bool linked = false;

    for (std::int16_t p : weld.Joined) {
      if (p < 0) break;
      double best = std::numeric_limits<double>::infinity();
      int bestWall = -1, target = -1;
      double bestLambda = 0;
      // A copy, not a reference, because SplitWall inserts into FPunkty while this profile is
      // handled.
      const TPunkt w = FPunkty[weldPoint];
      for (int k = 0; k <= FOstatniOdcinek(); ++k) {
        const TOdcinek& o = FOdcinki[k];
        if (o.FCzesc != p) continue;
        const TPunkt& s = FPunkty[o.FPoczatek];
        const TPunkt& e = FPunkty[o.FKoniec];
        const double length = o.FDlugosc;
        // The fraction along the wall of the foot of the perpendicular from the weld. A wall of
        // almost no length gets -1, which avoids the division and fails the range test below.
        const double lambda =
            length <= 1e-10 ? -1 : ((w.FX - s.FX) * (e.FX - s.FX) + (w.FY - s.FY) * (e.FY - s.FY)) / (length * length);
        // A foot within 5 % of an end is left to the search over points, so no tiny stub is cut
        // off. On a 10 cm wall the foot must lie between 0.5 and 9.5 cm.
        if (!(lambda > 0.05 && lambda < 0.95)) continue;
        const double d = std::hypot(w.FX - (s.FX + lambda * (e.FX - s.FX)), w.FY - (s.FY + lambda * (e.FY - s.FY)));
        if (d < best) {
          best = d;
          bestWall = k;
          bestLambda = lambda;
        }
      }
      for (int k = 0; k <= FOstatniPunkt(); ++k) {
        if (k == weldPoint || FPunkty[k].FCzesc != p) continue;
        const double d = Distance(w, FPunkty[k]);
        // The comparison continues from the best wall distance, so a point wins only when strictly
        // nearer; on a tie the wall is split.
        if (d < best) {
          best = d;
          target = k;
          bestWall = -1;
          bestLambda = 0;
        }
      }
      // A profile that takes no part in the model has nothing to link to.
      if (bestWall < 0 && target < 0) continue;
      if (bestWall >= 0) {
        SplitWall(bestWall, bestLambda, weldPoint);
        // After the split the first part still has the index bestWall, and its end is the new
        // point.
        target = FOdcinki[bestWall].FKoniec;
      }
      // A link has no thickness and so adds nothing to the wall area of a cell. Its negative owner
      // is what the crossing test and the cell search recognise it by.
      FOdcinki.emplace_back(weldPoint, target, 0.0, 0.0, best, owner, 'J', false);
      linked = true;
      if (EscapeAt(kStageWeldLinking)) return;
    }
    // A weld point without links would stand alone, outside the section.
    if (!linked) FPunkty.pop_back();
  }
}

bool TCienkoscian::FindCrossingWalls() {
  const int n = static_cast<int>(FOdcinki.size());
  for (int a = 0; a < n; ++a) {
    const TOdcinek& wa = FOdcinki[a];
    if (wa.FCzesc < 0) continue;
    const TPunkt& a1 = FPunkty[wa.FPoczatek];
    const TPunkt& a2 = FPunkty[wa.FKoniec];
    for (int b = a + 1; b < n; ++b) {
      const TOdcinek& wb = FOdcinki[b];
      if (wb.FCzesc < 0) continue;
      const TPunkt& b1 = FPunkty[wb.FPoczatek];
      const TPunkt& b2 = FPunkty[wb.FKoniec];
      // d1 and d2 tell on which side of wall a the ends of wall b lie, d3 and d4 the reverse. Both
      // products must be strictly negative, so walls that merely touch at an end or run parallel
      // do not count.
      const double d1 = Cross(a2.FX - a1.FX, a2.FY - a1.FY, b1.FX - a1.FX, b1.FY - a1.FY);
      const double d2 = Cross(a2.FX - a1.FX, a2.FY - a1.FY, b2.FX - a1.FX, b2.FY - a1.FY);
      if (!(d1 * d2 < 0)) continue;
      const double d3 = Cross(b2.FX - b1.FX, b2.FY - b1.FY, a1.FX - b1.FX, a1.FY - b1.FY);
      const double d4 = Cross(b2.FX - b1.FX, b2.FY - b1.FY, a2.FX - b1.FX, a2.FY - b1.FY);
      if (!(d3 * d4 < 0)) continue;
      // Walls that cross near an end of both are taken as meeting there.
      const double e1 = std::fabs(d1), e2 = std::fabs(d2), e3 = std::fabs(d3), e4 = std::fabs(d4);
      // The ratio of the two values is the ratio in which the crossing point divides a wall, and
      // 19 is 0.95 / 0.05. Values 1 and 3 put it at 25 % of the wall, an error; 1 and 30 put it at
      // about 3 %, near an end. One wall crossed in its middle part is enough for the error.
      if ((e1 / 19 < e2 && e2 < 19 * e1) || (e4 / 19 < e3 && e3 < 19 * e4)) {
        FBlad = kThinWallsCross;
        return true;
      }
    }
  }
  return false;
}

// Spreads a mark from point 0 along the walls until no wall is left. Marks set in a pass count at
// once in the same pass, so walls listed in running order are done in one. Needs at least one
// point.
bool TCienkoscian::Connected() {
  for (TPunkt& p : FPunkty) p.FOdwiedzony = false;
  for (TOdcinek& o : FOdcinki) o.FOdwiedzony = false;
  FPunkty[0].FOdwiedzony = true;
  int left = static_cast<int>(FOdcinki.size());
  int passes = 0;
  while (left > 0) {
    int handled = 0;
    for (TOdcinek& o : FOdcinki) {
      if (o.FOdwiedzony) continue;
      TPunkt& s = FPunkty[o.FPoczatek];
      TPunkt& e = FPunkty[o.FKoniec];
      if (!s.FOdwiedzony && !e.FOdwiedzony) continue;
      s.FOdwiedzony = e.FOdwiedzony = true;
      o.FOdwiedzony = true;
      ++handled;
    }
    left -= handled;
    ++passes;
    // A pass that reaches nothing new while walls remain means those walls hang on no marked
    // point.
    if (handled == 0) {
      FBlad = kThinNotConnected;
      return false;
    }
    if (EscapeAt(kStageConnectivity)) return false;
    if (left > 0 && OverPassLimit(passes, kStageConnectivity)) return false;
  }
  return true;
}

// Marks a set of walls that reaches the points without a loop. It relies on Connected having
// succeeded, since the loop ends normally only when the last point is marked.
bool TCienkoscian::SpanningTree() {
  for (TPunkt& p : FPunkty) p.FOdwiedzony = false;
  for (TOdcinek& o : FOdcinki) o.FOdwiedzony = false;
  FPunkty[0].FOdwiedzony = true;
  int marked = 1;
  int passes = 0;
  while (marked < static_cast<int>(FPunkty.size())) {
    for (TOdcinek& o : FOdcinki) {
      TPunkt& s = FPunkty[o.FPoczatek];
      TPunkt& e = FPunkty[o.FKoniec];
      // Equal marks mean the wall is out of reach so far or would close a loop; only a wall with
      // one marked end joins the tree.
      if (s.FOdwiedzony == e.FOdwiedzony) continue;
      s.FOdwiedzony = e.FOdwiedzony = true;
      o.FOdwiedzony = true;
      ++marked;
    }
    ++passes;
    if (EscapeAt(kStageSpanningTree)) return false;
    if (marked < static_cast<int>(FPunkty.size()) && OverPassLimit(passes, kStageSpanningTree)) return false;
  }
  // Walls outside the tree number walls - points + 1, one for each independent cell: 6 points and
  // 7 walls leave 2. SearchCells starts from these unmarked walls.
  FKomorki = static_cast<std::int32_t>(std::count_if(FOdcinki.begin(), FOdcinki.end(),
                                                      [](const TOdcinek& o) { return !o.FOdwiedzony; }));
  return true;
}

// Dijkstra's method with a plain scan for the nearest open point. The result is read backwards:
// via[to] is the last wall of the path, and its other end leads to the next.
std::optional<std::vector<int>> TCienkoscian::ShortestPath(int closing, int from, int to) {
  double total = 0;
  for (const TOdcinek& o : FOdcinki) total += o.FDlugosc;
  // Longer than any path without repeats, and also the starting distance of each point. A step
  // over `closing` costs at least this much and so never improves a distance, which keeps that
  // wall out of the path.
  const double far = 2 * total;
  const int n = static_cast<int>(FPunkty.size());
  std::vector<double> distance(n, far);
  std::vector<int> via(n, -1);
  std::vector<bool> fixed(n, false);
  distance[from] = 0;
  int steps = 0;
  for (;;) {
    int u = -1;
    for (int k = 0; k < n; ++k)
      if (!fixed[k] && (u < 0 || distance[k] < distance[u])) u = k;
    if (u < 0) break;
    fixed[u] = true;
    if (u == to) break;
    for (int k = 0; k < static_cast<int>(FOdcinki.size()); ++k) {
      const TOdcinek& o = FOdcinki[k];
      int v;
      if (o.FPoczatek == u)
        v = o.FKoniec;
      else if (o.FKoniec == u)
        v = o.FPoczatek;
      else
        continue;
      if (fixed[v]) continue;
      const double d = distance[u] + (k == closing ? far : o.FDlugosc);
      if (d < distance[v]) {
        distance[v] = d;
        via[v] = k;
      }
    }
    ++steps;
    if (EscapeAt(kStageShortestPath)) return std::nullopt;
    if (OverPassLimit(steps, kStageShortestPath)) return std::nullopt;
  }
  if (via[to] < 0 || via[to] == closing) return std::nullopt;
  return via;
}

// A plain mean over the wall ends meeting at the point, not weighted by length: 1.0 and 0.6 give
// 0.8. Weld links count with their zero thickness, so SearchCells deletes the links of the cell
// before asking.
double TCienkoscian::MeanThicknessAt(int point) const {
  double sum = 0;
  int count = 0;
  for (const TOdcinek& o : FOdcinki) {
    if (o.FPoczatek == point) {
      sum += o.FGrubosc1;
      ++count;
    }
    if (o.FKoniec == point) {
      sum += o.FGrubosc2;
      ++count;
    }
  }
  return count == 0 ? 0 : sum / count;
}

void TCienkoscian::DeleteWall(int wall, int& cursor) {
  FOdcinki.erase(FOdcinki.begin() + wall);
  // Keeps the cursor on the same wall after the list closes up: with the cursor at 8, deleting
  // wall 3 makes it 7. Other stored indices above `wall` are not corrected.
  if (wall < cursor) --cursor;
}

// Takes each wall outside the tree, finds the shortest way round between its ends, and examines
// the cell so formed. Thin cells are merged or cut open where possible, and the rest are counted
// as closed.
void TCienkoscian::SearchCells() {
  int left = 0;
  int handled = 0;
  int i = 0;
  while (i < static_cast<int>(FOdcinki.size())) {
    if (FOdcinki[i].FOdwiedzony) {
      ++i;
      continue;
    }
    const int closing = i;
    int next = i + 1;
    // From here the wall counts as handled, so the loop does not take it again as a closing wall.
    FOdcinki[closing].FOdwiedzony = true;
    const int from = FOdcinki[closing].FPoczatek, to = FOdcinki[closing].FKoniec;

    const std::optional<std::vector<int>> path = ShortestPath(closing, from, to);
    if (FBlad != 0) return;
    if (!path) {
      FBlad = kThinClosed;
      return;
    }
    const std::vector<int>& via = *path;

    // The cell: its walls and corners from `to` back to `from`, then the
    // closing wall.
    std::vector<int> walls, corners;
    int links = 0, plates = 0;
    double wallArea = 0, twiceArea = 0;
    int steps = 0;
    // Follows `via` from `to` back to `from`, stepping to the other end of each wall. The corners
    // come out in order round the cell, as the area sum below needs.
    for (int at = to;;) {
      corners.push_back(at);
      if (at == from) break;
      const int k = via[at];
      walls.push_back(k);
      at = FOdcinki[k].FPoczatek == at ? FOdcinki[k].FKoniec : FOdcinki[k].FPoczatek;
      ++steps;
      if (EscapeAt(kStageCellWalk)) return;
      if (OverPassLimit(steps, kStageCellWalk)) return;
    }
    walls.push_back(closing);
    for (int k : walls) {
      const TOdcinek& o = FOdcinki[k];
      (o.FCzesc < 0 ? links : plates) += 1;
      wallArea += (o.FGrubosc1 + o.FGrubosc2) / 2 * o.FDlugosc;
    }
    for (std::size_t c = 0; c < corners.size(); ++c) {
      const TPunkt& p = FPunkty[corners[c]];
      const TPunkt& q = FPunkty[corners[(c + 1) % corners.size()]];
      twiceArea += Cross(p.FX, p.FY, q.FX, q.FY);
    }

    bool resolved = false;
    // Thin means the enclosed area is at most 0.75 of the wall area. Two plates 10 cm long and 1
    // cm thick, 1 cm apart, give 20 <= 30; a 10 by 10 cm box with 1 cm walls gives 200 > 60 and
    // stays closed.
    if (std::fabs(twiceArea) <= 1.5 * wallArea) {
      // A thin cell: parts lying on each other.
      std::vector<int> weldPoints, profilePoints;
      for (int c : corners) (FPunkty[c].FCzesc < 0 ? weldPoints : profilePoints).push_back(c);

      if (plates == 0 && links == 4) {
        // Two welds, each linked to the same two profile points: one link
        // between the profile points instead.
        std::vector<int> doomed = walls;
        // Deleting from the highest index down keeps the smaller ones valid.
        std::sort(doomed.rbegin(), doomed.rend());
        for (int k : doomed) DeleteWall(k, next);
        const int j = weldPoints.size() > 0 ? weldPoints[0] : -1;
        const int j2 = weldPoints.size() > 1 ? weldPoints[1] : -1;
        if (profilePoints.size() >= 2) {
          const int l = profilePoints[0], k = profilePoints[1];
          const std::int8_t owner = j >= 0 ? FPunkty[j].FCzesc : static_cast<std::int8_t>(-1);
          TOdcinek link(l, k, MeanThicknessAt(l), MeanThicknessAt(k), Distance(FPunkty[l], FPunkty[k]), owner, 'J',
                        false);
          // The replacements go to the end of the list, where the outer loop will still come by;
          // the mark stops it from searching them for cells.
          link.FOdwiedzony = true;
          FOdcinki.push_back(link);
          resolved = true;
          if (j >= 0 && j2 >= 0) {
            // Deleting the four links cut off both weld points. One link each, to different
            // profile points, ties them back without forming a new loop.
            TOdcinek jl(j, l, 0, 0, Distance(FPunkty[j], FPunkty[l]), FPunkty[j].FCzesc, 'J', false);
            TOdcinek j2k(j2, k, 0, 0, Distance(FPunkty[j2], FPunkty[k]), FPunkty[j2].FCzesc, 'J', false);
            jl.FOdwiedzony = j2k.FOdwiedzony = true;
            FOdcinki.push_back(jl);
            FOdcinki.push_back(j2k);
          }
        }
      } else if (plates == 2 && links == 4 && weldPoints.size() >= 2) {
        // Two plates welded together at both edges: one plate of the summed
        // thickness between the two weld points.
        const int j = weldPoints[0], j2 = weldPoints[1];
        int plate[2], n = 0;
        for (int k : walls)
          if (FOdcinki[k].FCzesc >= 0 && n < 2) plate[n++] = k;
        int endJ[2], endJ2[2];
        double tJ[2], tJ2[2];
        for (int m = 0; m < 2; ++m) {
          const TOdcinek& o = FOdcinki[plate[m]];
          // The plates may run in opposite directions, so their ends are first sorted by which
          // lies nearer to weld point j.
          const bool startNearJ =
              Distance(FPunkty[o.FPoczatek], FPunkty[j]) <= Distance(FPunkty[o.FKoniec], FPunkty[j]);
          endJ[m] = startNearJ ? o.FPoczatek : o.FKoniec;
          endJ2[m] = startNearJ ? o.FKoniec : o.FPoczatek;
          tJ[m] = startNearJ ? o.FGrubosc1 : o.FGrubosc2;
          tJ2[m] = startNearJ ? o.FGrubosc2 : o.FGrubosc1;
        }
        const auto weighted = [&](int point, const int ends[2], const double t[2]) {
          const TPunkt& a = FPunkty[ends[0]];
          const TPunkt& b = FPunkty[ends[1]];
          // The weld point moves to the thickness-weighted mean of the two plate ends: with 1 and
          // 3 cm it lies 0.75 of the way to the second. Without thickness it takes the middle.
          const double f = t[0] + t[1] > 0 ? t[1] / (t[0] + t[1]) : 0.5;
          FPunkty[point].FX = a.FX + f * (b.FX - a.FX);
          FPunkty[point].FY = a.FY + f * (b.FY - a.FY);
        };
        weighted(j, endJ, tJ);
        weighted(j2, endJ2, tJ2);
        const auto weight = [&](int k) {
          const TOdcinek& o = FOdcinki[k];
          return (o.FGrubosc1 + o.FGrubosc2) * o.FDlugosc;
        };
        // The plate with more area survives, plate[0] on a tie, and the merged wall keeps its
        // owner, torsion letter and rolled flag.
        const int keep = weight(plate[1]) > weight(plate[0]) ? plate[1] : plate[0];
        const int drop = keep == plate[0] ? plate[1] : plate[0];
        TOdcinek& merged = FOdcinki[keep];
        merged.FPoczatek = j;
        merged.FKoniec = j2;
        merged.FGrubosc1 = tJ[0] + tJ[1];
        merged.FGrubosc2 = tJ2[0] + tJ2[1];
        merged.FDlugosc = Distance(FPunkty[j], FPunkty[j2]);
        DeleteWall(drop, next);
        resolved = true;
      } else {
        // Any other thin cell: open it at its first weld link.
        int walked = 0;
        // Removing one wall of a loop leaves its points connected the other way round. A thin cell
        // without any weld link is not opened and counts as closed.
        for (int k : walls) {
          if (FOdcinki[k].FCzesc < 0) {
            DeleteWall(k, next);
            resolved = true;
            break;
          }
          ++walked;
          if (EscapeAt(kStageThinCell)) return;
          if (OverPassLimit(walked, kStageThinCell)) return;
        }
      }
    }
    if (!resolved) ++left;

    ++handled;
    if (EscapeAt(kStageClosingWalls)) return;
    // `next` already allows for walls deleted before it, so no wall is skipped or taken twice.
    i = next;
    if (i < static_cast<int>(FOdcinki.size()) && OverPassLimit(handled, kStageClosingWalls)) return;
  }
  FKomorki = left;
  // The count sits above the low byte: two cells left give 14 + 512 = 526.
  if (left > 0) FBlad = static_cast<std::int16_t>(kThinClosed + 256 * left);
}

// The order matters: SpanningTree needs a connected model, and SearchCells needs the marks it
// leaves. With no wall outside the tree the section is already open and the search is skipped.
void TCienkoscian::CheckCells() {
  if (FBlad != 0 || FPunkty.empty()) return;
  if (FindCrossingWalls()) return;
  if (!Connected()) return;
  if (!SpanningTree()) return;
  if (FKomorki == 0) return;
  SearchCells();
}

}  // namespace framecalc::sections
