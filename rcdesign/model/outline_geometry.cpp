/*
 * Builds the outline of a concrete section, insets it by the covers, clips it by a line and
 * integrates over the resulting polygons. BuildSectionOutline takes the member's section,
 * interpolated where the ends differ, and writes points plus edges that refer to them by index.
 * Bar positions come from those through CornerOffsetPoint. ClipOutlineByLine turns points and
 * edges into closed segment lists, which the polygon integrals sum part by part. Segment lists are
 * rebuilt in place through PutSegment and must then be cut with TrimSegments, both sharing the
 * run's store of spares.
 */
#include "rcdesign/model/outline_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {

namespace fs = framecalc::sections;

namespace {

// Σ term(x1, y1, x2, y2) / divisor over the segments of one part.
template <class Term>
double GreenSum(const TOdcinekList& segments, int part, double divisor, Term term) {
  // Segments contribute independently, so their order in the list does not matter, but their
  // direction does: a counterclockwise polygon gives a positive area and a clockwise one a
  // negative. The part has to be closed for the sum to equal the integral over its area.
  double sum = 0;
  for (const auto& s : segments) {
    if (s->Part == part) sum += term(s->X1, s->Y1, s->X2, s->Y2);
  }
  return sum / divisor;
}

const Point2& PointAt(const OutlinePoints& points, int index) { return points[static_cast<std::size_t>(index)]; }

// The part-0 edges in list order, held without allocating (an outline has
// at most kOutlinePointCount points).
struct OuterEdgeList {
  std::array<const TEdge*, kOutlinePointCount + 1> Items{};
  std::size_t Count = 0;
  std::size_t size() const { return Count; }
  const TEdge* operator[](std::size_t i) const { return Items[i]; }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.begin() + static_cast<std::ptrdiff_t>(Count); }
};
// The list borrows pointers from `edges`, so it is valid only while those edges exist. Outer edges
// beyond its capacity are left out.
OuterEdgeList OuterEdges(const TEdgeList& edges) {
  OuterEdgeList outer;
  for (const auto& edge : edges) {
    if (edge->Part == 0 && outer.Count < outer.Items.size()) outer.Items[outer.Count++] = edge.get();
  }
  return outer;
}

// Point i of a regular 24-gon of radius r about the origin (point 25 repeats point 1).
Point2 PolygonPoint24(int i, double r) {
  // Point 1 lies at -7.5 degrees and point 2 at 7.5, so the first side is vertical and centred on
  // the x axis. The points run counterclockwise.
  const double angle = ((i - 1) * 15.0 - 7.5) * framecalc::kernel::kDegToRad;
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

namespace {

// Spare segments kept by a store at most.
constexpr std::size_t kSpareSegments = 512;

}  // namespace

void PutSegment(TSegmentStore& store, TOdcinekList& list, std::size_t used, const TOdcinek& s) {
  // `used` may be at most the list's length: a larger value would still append at the end, not at
  // `used`.
  if (used < list.size()) {
    *list[used] = s;
    return;
  }
  TOdcinekList& spares = store.Spares;
  if (spares.empty()) {
    list.push_back(std::make_unique<TOdcinek>(s));
    return;
  }
  // The spare still carries its old values after the move; the assignment below replaces all of
  // them.
  list.push_back(std::move(spares.back()));
  spares.pop_back();
  *list.back() = s;
}

void TrimSegments(TSegmentStore& store, TOdcinekList& list, std::size_t used) {
  TOdcinekList& spares = store.Spares;
  while (list.size() > used) {
    // With the store full, the segment stays in the list's last pointer and pop_back frees it. A
    // list no longer than `used` is left as it is.
    if (spares.size() < kSpareSegments) spares.push_back(std::move(list.back()));
    list.pop_back();
  }
}

double PointDistance(const Point2& p, const Point2& q) { return std::hypot(q.x - p.x, q.y - p.y); }

// Twice the signed area of the triangle, positive when the points run counterclockwise: (0,0),
// (1,0), (0,1) gives 1.
double SignedArea2(const Point2& p1, const Point2& p2, const Point2& p3) {
  return (p2.y - p3.y) * p1.x + (p3.y - p1.y) * p2.x + (p1.y - p2.y) * p3.x;
}

double SegmentsDot(const Point2& p1, const Point2& p2, const Point2& p3, const Point2& p4) {
  return (p2.x - p1.x) * (p4.x - p3.x) + (p2.y - p1.y) * (p4.y - p3.y);
}

// The line runs in direction (a, b) and values are positive on its left. They are true distances
// only when (a, b) has length 1. With a = 1, b = 0, c = -50, a point at y = 80 gives 30.
double DistanceFromLine(const Line& line, const Point2& p) { return line.a * p.y + line.c - line.b * p.x; }

// For a counterclockwise rectangle 300 by 500 with a corner at the origin only the right side
// counts: 500 * 600 / 2 = 150000. Horizontal sides have no y difference, and the left side has x =
// 0.
double PolygonArea(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 2, [](double x1, double y1, double x2, double y2) { return (y2 - y1) * (x1 + x2); });
}

// Integral of x over the area. The same 300 by 500 rectangle gives 500 * 270000 / 6 = 22500000,
// which is its area times the centroid's x of 150.
double PolygonFirstMomentX(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 6, [](double x1, double y1, double x2, double y2) {
    return (y2 - y1) * (x1 * x1 + x1 * x2 + x2 * x2);
  });
}

double PolygonSecondMomentX(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 12, [](double x1, double y1, double x2, double y2) {
    return (y2 - y1) * (x1 + x2) * (x1 * x1 + x2 * x2);
  });
}

double PolygonThirdMomentX(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 20, [](double x1, double y1, double x2, double y2) {
    return (y2 - y1) * (x1 * x1 * x2 * x2 + (x1 * x1 * x1 + x2 * x2 * x2) * (x1 + x2));
  });
}

// Integral of x * y over the area, taken along the boundary as x² * y / 2 dy. The formula is exact
// for straight segments.
double PolygonProductMoment(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 24, [](double x1, double y1, double x2, double y2) {
    return (y2 - y1) * (2 * x2 * x2 * y2 + (y1 + y2) * (x1 + x2) * (x1 + x2) + 2 * x1 * x1 * y1);
  });
}

double PolygonMomentXXY(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 60, [](double x1, double y1, double x2, double y2) {
    return (y2 - y1) *
           ((x2 * x2 * (4 * x2 + 3 * x1) + x1 * x1 * (x1 + 2 * x2)) * y2 +
            (x2 * x2 * (x2 + 2 * x1) + x1 * x1 * (3 * x2 + 4 * x1)) * y1);
  });
}

// Integral of x * y² over the area. The integrals taken along dx carry a minus sign, so that a
// counterclockwise polygon gives them the same sign as those taken along dy.
double PolygonMomentXYY(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 60, [](double x1, double y1, double x2, double y2) {
    return -(x2 - x1) *
           ((y2 * y2 * (4 * y2 + 3 * y1) + y1 * y1 * (y1 + 2 * y2)) * x2 +
            (y2 * y2 * (y2 + 2 * y1) + y1 * y1 * (3 * y2 + 4 * y1)) * x1);
  });
}

double PolygonFirstMoment(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 6, [](double x1, double y1, double x2, double y2) {
    return -(x2 - x1) * (y1 * y1 + y1 * y2 + y2 * y2);
  });
}

double PolygonSecondMoment(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 12, [](double x1, double y1, double x2, double y2) {
    return -(x2 - x1) * (y1 + y2) * (y1 * y1 + y2 * y2);
  });
}

double PolygonThirdMoment(const TOdcinekList& segments, int part) {
  return GreenSum(segments, part, 20, [](double x1, double y1, double x2, double y2) {
    return -(x2 - x1) * ((y1 * y1 * y1 + y2 * y2 * y2) * (y1 + y2) + y1 * y1 * y2 * y2);
  });
}

// The sign tells the direction in which the outer outline runs. Inner edges are not counted, so a
// hollow section gives its gross area.
double OutlineArea(const OutlinePoints& points, const TEdgeList& edges) {
  TOdcinekList segments;
  for (const TEdge* edge : OuterEdges(edges)) {
    const Point2& a = PointAt(points, edge->Vertex);
    const Point2& b = PointAt(points, edge->Vertex + 1);
    segments.push_back(std::make_unique<TOdcinek>(a.x, a.y, b.x, b.y, 0, static_cast<std::int8_t>(edge->Vertex)));
  }
  return PolygonArea(segments, 0);
}

// Adds up the signed angles under which P sees the edges. Inside one ring they make a full turn,
// 6.28, which rounds to 6; outside they cancel to 0. In the hole of a hollow round section both
// rings run the same way and give 12.57, so the point counts as outside.
bool PointInsideOutline(const Point2& p, const OutlinePoints& points, const TEdgeList& edges, double tolerance) {
  double sum = 0;
  for (const auto& edge : edges) {
    const Point2& a = PointAt(points, edge->Vertex);
    const Point2& b = PointAt(points, edge->Vertex + 1);
    const double dotAB = SegmentsDot(p, a, p, b);
    const double d = SignedArea2(a, b, p);
    const double f = PointDistance(a, p) * PointDistance(b, p);
    if (FloatSign(f) == 0) return false;  // on a vertex
    const double h = std::fabs(d);
    const double l = h / f;  // sine of the angle APB
    if (dotAB < 0) {
      // The angle at P is obtuse: P lies over the edge itself.
      if (FloatSign(l) == 0) return false;
      // h is twice the area of triangle ABP, so h over the edge length is P's distance from the
      // edge. A point nearer than the tolerance counts as outside.
      if (FloatSign(h / PointDistance(a, b) - tolerance) < 0) return false;
    }
    // Half-angle formula tan(angle / 2) = (1 - cos) / sin. For a right angle it gives 2 * atan(1),
    // about 1.57. A zero sine is skipped because it would be the divisor.
    if (FloatSign(l) != 0) sum += FloatSign(d) * 2 * std::atan((1 - dotAB / f) / l);
  }
  return std::fabs(std::nearbyint(sum)) == 6;
}

void MaxDistanceFromLine(const Line& line, const OutlinePoints& points, const TEdgeList& edges, Point2& pMax,
                         Point2& pMin, double& vMax, double& vMin) {
  vMax = -1e20;
  vMin = 1e20;
  // The outer edges, read in place: the section iterations ask this often.
  for (const auto& edge : edges) {
    if (edge->Part != 0) continue;
    const Point2& q = PointAt(points, edge->Vertex);
    const double v = DistanceFromLine(line, q);
    // The strict comparison keeps the first of several equally distant vertices.
    if (v > vMax) {
      vMax = v;
      pMax = q;
    }
    if (v < vMin) {
      vMin = v;
      pMin = q;
    }
  }
  // The line does not tell the vertices apart, for instance when its a and b are both 0. The
  // highest and lowest vertices are taken instead, while vMax and vMin stay as found. Both
  // searches start from y = 0, so an outline wholly on one side of it keeps the first vertex for
  // the other extreme.
  if (std::fabs(vMax - vMin) < 1e-15) {
    double yMax = 0;
    double yMin = 0;
    for (const auto& edge : edges) {
      if (edge->Part != 0) continue;
      const Point2& q = PointAt(points, edge->Vertex);
      if (q.y > yMax) {
        yMax = q.y;
        pMax = q;
      }
      if (q.y < yMin) {
        yMin = q.y;
        pMin = q;
      }
    }
  }
}

// Gaussian elimination that exchanges columns, not rows: in each row the largest remaining
// coefficient is the pivot. The exchange is made in `perm` alone, so the matrix columns stay where
// they are.
bool SolveLinearSystem(const Matrix5& a, const Vector5& b, int n, Vector5& x) {
  n = std::clamp(n, 0, 5);
  // 1-based working matrix of n rows and n + 1 columns; perm orders the columns.
  double m[6][7] = {};
  int perm[7] = {0, 1, 2, 3, 4, 5, 6};
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) m[i][j] = a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    m[i][n + 1] = b[static_cast<std::size_t>(i - 1)];
  }
  perm[n + 1] = n + 1;
  for (int r = 1; r <= n; ++r) {
    int best = r;
    double largest = -1;
    for (int k = r; k <= n; ++k) {
      const double v = std::fabs(m[r][perm[k]]);
      if (v >= largest) {  // ties: the later column
        largest = v;
        best = k;
      }
    }
    // A row without a usable pivot means a singular system; x is left untouched.
    if (largest < 1e-20) return false;
    std::swap(perm[r], perm[best]);
    const int e = perm[r];
    const double pivot = m[r][e];
    // Starting after the pivot column leaves m[i][e] unchanged, and the later columns still need
    // it as their multiplier.
    for (int k = r + 1; k <= n + 1; ++k) {
      const int l = perm[k];
      m[r][l] = m[r][l] / pivot;
      for (int i = r + 1; i <= n; ++i) m[i][l] = m[i][l] - m[i][e] * m[r][l];
    }
  }
  double solution[7] = {};
  for (int r = n; r >= 1; --r) {
    double s = m[r][n + 1];
    for (int k = r + 1; k <= n; ++k) s -= m[r][perm[k]] * solution[perm[k]];
    // Storing by the original column number undoes the exchanges.
    solution[perm[r]] = s;
  }
  // The first three entries are written for any n, as 0 beyond the system's size; entries 4 and 5
  // only when n reaches them.
  for (int i = 0; i < 3; ++i) x[static_cast<std::size_t>(i)] = solution[i + 1];
  if (n >= 4) x[3] = solution[4];
  if (n >= 5) x[4] = solution[5];
  return true;
}

void InterpolatedSectionAt(const fs::TPrzekroj& s1, const fs::TPrzekroj& s2, SectionSlot& slot, double x) {
  // Only the upper end is limited: x = 0 gives s1, x = 1 gives s2, and a negative x would
  // extrapolate.
  x = std::min(x, 1.0);
  auto between = [x](double v1, double v2) { return v1 + x * (v2 - v1); };
  // The slot's former section is destroyed before s1 and s2 are read, so neither may refer to it.
  slot.Owned.reset();
  slot.Section = nullptr;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Kind = s1.Kind;
  section->Material = s1.Material;
  // With several profiles only their placement is interpolated; the dimensions stay those of s1. A
  // profile without a counterpart in s2 keeps its place too.
  if (s1.Profiles.size() > 1) {
    for (std::size_t i = 0; i < s1.Profiles.size(); ++i) {
      std::unique_ptr<fs::TProfil> profile = s1.Profiles[i]->Clone();
      if (i < s2.Profiles.size()) {
        profile->Fx = between(profile->Fx, s2.Profiles[i]->Fx);
        profile->Fy = between(profile->Fy, s2.Profiles[i]->Fy);
      }
      section->Profiles.push_back(std::move(profile));
    }
  } else if (!s1.Profiles.empty()) {
    std::unique_ptr<fs::TProfil> profile = s1.Profiles.front()->Clone();
    if (!s2.Profiles.empty()) {
      const fs::TProfil& target = *s2.Profiles.front();
      // All listed dimensions change linearly: Fh of 400 and 600 gives 450 at x = 0.25. The
      // derived properties must be computed afterwards, from the new values.
      for (double fs::TProfil::*v : {&fs::TProfil::Fh, &fs::TProfil::Fs, &fs::TProfil::Fs2, &fs::TProfil::Ft,
                                     &fs::TProfil::Ft2, &fs::TProfil::Fg, &fs::TProfil::Fr, &fs::TProfil::Fvx,
                                     &fs::TProfil::Fvy}) {
        (*profile).*v = between((*profile).*v, target.*v);
      }
    }
    const std::string name = profile->FNazwa;
    profile->CheckDimensions();
    profile->CalcProperties();
    // The dimension check names the profile after its dimensions; an
    // interpolated profile keeps its own name, marked.
    profile->FNazwa =
        !name.empty() && name.front() == '*' ? name : "*" + std::string(framecalc::kernel::Utf8Prefix(name, 13));
    section->Profiles.push_back(std::move(profile));
  }
  section->CalcProperties(true);
  slot.Owned = std::move(section);
  slot.Section = slot.Owned.get();
}

void BuildSectionOutline(const DesignContext& context, OutlinePoints& points, TEdgeList& edges, SectionSlot& slot,
                         double x) {
  const MemberData& member = context.Member;
  // Without a start section the points, the edges and the slot keep what they held.
  if (member.StartSection == nullptr) return;
  if (member.EndSection == nullptr || member.EndSection == member.StartSection) {
    // For a prismatic bar the slot only borrows the member's section and owns nothing.
    slot.Owned.reset();
    slot.Section = member.StartSection;
  } else {
    InterpolatedSectionAt(*member.StartSection, *member.EndSection, slot, x);
  }
  const fs::TPrzekroj& section = *slot.Section;
  if (section.Profiles.empty()) {
    edges.clear();
    return;
  }
  // The outline of the first profile, placed in the section.
  std::unique_ptr<fs::TProfil> profile = section.Profiles.front()->Clone();
  fs::TOutline outline;
  profile->GetOutline(outline);
  profile->PlaceOutline(outline);
  const int count = std::min(outline.N, fs::kMaxOutlinePoints);
  for (int i = 1; i <= count; ++i) points[static_cast<std::size_t>(i)] = outline[i];

  // Edges will join consecutive points from `first` to `last`, so the ring closes only if the last
  // point repeats the first.
  int first = 3;
  int last = count - 5;
  bool hollow = false;
  switch (profile->FKsztalt) {
    case 'H':
      last = 11;
      break;
    case 'R': {
      const double radius = profile->Fh / 2;
      for (int i = 1; i <= 25; ++i) points[static_cast<std::size_t>(i)] = PolygonPoint24(i, radius);
      first = 1;
      last = 25;
      // The hole is modelled only if its radius exceeds 25 mm. Fh = 400 with Fg = 80 leaves 120
      // and fills points 26 to 50; Fh = 200 with the same Fg leaves 20 and is treated as solid.
      if (radius - profile->Fg > 25) {
        hollow = true;
        for (int i = 1; i <= 25; ++i) {
          points[static_cast<std::size_t>(25 + i)] = PolygonPoint24(i, radius - profile->Fg);
        }
      }
      break;
    }
    case 'S':
      std::swap(points[3], points[8]);
      std::swap(points[9], points[14]);
      // Copied after the swaps, so that point 15 repeats the new point 3.
      points[15] = points[3];
      break;
    default:
      break;
  }

  // Covers by edge number: the default, then those the user has set.
  std::array<double, kOutlinePointCount + 1> covers;
  covers.fill(context.Options.DefaultCover);
  for (const auto& edge : context.Outline.OutlineEdgesList) {
    if (edge->Vertex <= kOutlinePointCount) covers[edge->Vertex] = edge->Cover;
  }

  // Cleared only after the covers have been read, since a caller may pass the context's own edge
  // list as `edges`.
  edges.clear();
  auto addEdges = [&](int from, int to, std::uint8_t part) {
    for (int k = from; k <= to; ++k) {
      // Coinciding points give no edge, so vertex numbers can have gaps. It also keeps zero
      // lengths out of the divisions in CornerOffsetPoint.
      if (PointDistance(PointAt(points, k), PointAt(points, k - 1)) > 1e-5) {
        edges.push_back(std::make_unique<TEdge>(static_cast<std::uint8_t>(k - 1), part,
                                                covers[static_cast<std::size_t>(k - 1)]));
      }
    }
  };
  addEdges(first + 1, last, 0);
  // Starts at 27 so that no edge joins point 25 of the outer ring to point 26 of the inner one.
  if (hollow) addEdges(27, 50, 1);
}

// Finds the bar centre in the corner where edge b ends and edge a begins. It moves inwards from
// edge a by its cover and half the bar, then along edge a until the distance from edge b is right
// too. At a square corner with d = 20, coverPrev = 30 and coverCur = 25, the centre lies 35 from
// edge a and 40 from edge b.
Point2 CornerOffsetPoint(const OutlinePoints& points, int a, int b, int orientation, double d, double coverPrev,
                         double coverCur) {
  const Point2& pa = PointAt(points, a);
  const Point2& pa1 = PointAt(points, a + 1);
  const Point2& pb = PointAt(points, b);
  const double g = PointDistance(pb, PointAt(points, b + 1));
  const double o = PointDistance(pa, pa1);
  const double sine = SignedArea2(pb, pa, pa1) / (g * o);
  const double cosine = SegmentsDot(pb, pa, pa, pa1) / (g * o);
  const Point2 u = UnitDirection(pa, pa1);
  const Point2 n{-u.y, u.x};
  const double e = d / 2 + coverCur;
  Point2 out = PointPlus(pa, PointTimes(n, orientation * e));
  // Edges in one line have no intersection to solve for; the offset from the current edge alone is
  // used.
  if (FloatSign(sine) != 0) {
    const double along = ((d / 2 + coverPrev) - e * cosine) * orientation / sine;
    out = PointPlus(out, PointTimes(u, along));
  }
  return out;
}

void InsetOutlineByCover(const OutlinePoints& points, OutlinePoints& out, const TEdgeList& edges, int orientation,
                         double d) {
  // The copy keeps the points that no outer edge touches. `out` must be a different array from
  // `points`, because each corner is computed from the original neighbours.
  out = points;
  const OuterEdgeList outer = OuterEdges(edges);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const TEdge& edge = *outer[i];
    const TEdge& previous = *outer[i == 0 ? outer.size() - 1 : i - 1];
    const Point2 corner = CornerOffsetPoint(points, edge.Vertex, previous.Vertex, orientation, d, previous.Cover,
                                            edge.Cover);
    out[edge.Vertex] = corner;
    // The closing point has its own index though it coincides with the first, so a corner is
    // stored both as the start of its edge and as the end of the previous one.
    out[static_cast<std::size_t>(previous.Vertex + 1)] = corner;
  }
}

bool InsetEdgeEnds(const TPretGlb& group, const OutlinePoints& points, int orientation, Point2& start, Point2& end,
                   Point2& barPoint, const TEdgeList& edges) {
  const OuterEdgeList outer = OuterEdges(edges);
  const auto found =
      std::find_if(outer.begin(), outer.end(), [&group](const TEdge* e) { return e->Vertex == group.Edge; });
  // An edge number that is not in the outer outline leaves the three output points unset.
  if (found == outer.end()) return false;
  const std::size_t i = static_cast<std::size_t>(found - outer.begin());
  const TEdge& previous = *outer[i == 0 ? outer.size() - 1 : i - 1];
  const TEdge& next = *outer[i + 1 == outer.size() ? 0 : i + 1];
  start = CornerOffsetPoint(points, group.Edge, previous.Vertex, orientation, group.Diameter, group.CoverPrev,
                            group.Cover);
  end = CornerOffsetPoint(points, next.Vertex, group.Edge, orientation, group.Diameter, group.Cover,
                          group.CoverNext);
  // EdgePosition runs from 0 at the inset start to 1 at the inset end. The covers used here are
  // the group's own, not those of the edges.
  barPoint = PointPlus(start, PointTimes(PointMinus(end, start), group.EdgePosition));
  return true;
}

Point2 PointOnOtherEdge(int a, const Point2& p, const OutlinePoints& points, double offset, double q) {
  const Point2& pa = PointAt(points, a);
  const Point2 u = UnitDirection(pa, PointAt(points, a + 1));
  const Point2 n{-u.y, u.x};
  const Point2 p0 = PointPlus(pa, PointTimes(u, q));
  const Point2 v = UnitDirection(p0, p);
  // The step along v is the offset divided by the cosine between v and the edge normal: at 30
  // degrees to the edge, an offset of 40 takes 80. The point p must lie off the edge's line, or
  // the divisor is 0.
  return PointPlus(p0, PointTimes(v, offset / PointDot(n, v)));
}

void ProjectOnDirection(Point2& p, Point2& q) {
  // Taken before either point changes. Only the y values are replaced, and their difference
  // becomes the distance between the points: (0,0) and (3,4) end with y of 0 and 5.
  const Point2 u = UnitDirection(p, q);
  p.y = PointDot(p, u);
  q.y = PointDot(q, u);
}

void ClipOutlineByLine(TSegmentStore& store, const Line& line, int orientation, const OutlinePoints& points,
                       TOdcinekList& out, const TEdgeList& edges, double t) {
  // The section iterations clip the same outline again and again: the
  // list's segments are overwritten in place, and only a list that grows
  // allocates. `used` is the length of the result while it is built.
  std::size_t used = 0;
  const auto place = [&store, &out, &used](std::size_t at, double x1, double y1, double x2, double y2, int part,
                                   int vertex) {
    PutSegment(store, out, used, {x1, y1, x2, y2, static_cast<std::int8_t>(part), static_cast<std::int8_t>(vertex)});
    // Into position `at`: the segment moves there from the end.
    std::rotate(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(used),
                out.begin() + static_cast<std::ptrdiff_t>(used) + 1);
    ++used;
  };
  struct Kept {
    double cA, cB;
  };
  // Signed distances of the end points, by position in `out`. They match the segments only until
  // closing segments are inserted, so the cutting is finished first.
  std::array<Kept, kOutlinePointCount + 1> levels{};
  for (const auto& edge : edges) {
    const Point2& a = PointAt(points, edge->Vertex);
    const Point2& b = PointAt(points, edge->Vertex + 1);
    const double cA = DistanceFromLine(line, a) - t;
    const double cB = DistanceFromLine(line, b) - t;
    // Keeps edges wholly on the wanted side and those that cross the line. An edge that merely
    // touches it from the other side is dropped, as the product is 0.
    if (((cA * orientation >= 0 && cB * orientation >= 0) || cA * cB < 0) && used < levels.size()) {
      levels[used] = {cA, cB};
      place(used, a.x, a.y, b.x, b.y, edge->Part, edge->Vertex);
    }
  }
  // Fewer than two segments cannot enclose an area, so the result is empty.
  if (used < 2) {
    TrimSegments(store, out, 0);
    return;
  }
  for (std::size_t i = 0; i < used; ++i) {
    const auto [cA, cB] = levels[i];
    if (!(cA * cB < 0)) continue;
    TOdcinek& s = *out[i];
    // Distances of 30 and -10 put the cut at 0.75 of the segment. The end on the discarded side is
    // then moved to the cut.
    const double f = std::fabs(cA) / (std::fabs(cA) + std::fabs(cB));
    const Point2 cut{s.X1 + f * (s.X2 - s.X1), s.Y1 + f * (s.Y2 - s.Y1)};
    if (cA * orientation < 0) {
      s.X1 = cut.x;
      s.Y1 = cut.y;
    } else {
      s.X2 = cut.x;
      s.Y2 = cut.y;
    }
  }
  const int lastPart = out[used - 1]->Part;
  for (int part = 0; part <= lastPart; ++part) {
    int lastOfPart = -1;
    for (std::size_t i = 0; i < used; ++i) {
      if (out[i]->Part == part) lastOfPart = static_cast<int>(i);
    }
    if (lastOfPart < 0) continue;
    // Starting from the end of the part's last segment lets the first pass also find a gap between
    // the last and the first.
    Point2 previousEnd{out[static_cast<std::size_t>(lastOfPart)]->X2, out[static_cast<std::size_t>(lastOfPart)]->Y2};
    for (std::size_t i = 0; i < used; ++i) {
      if (out[i]->Part != part) continue;
      const Point2 start{out[i]->X1, out[i]->Y1};
      // A gap marks where the line cut the polygon. A square of side 100 clipped to its upper half
      // leaves an end at (0,50) and a start at (100,50); the closing segment between them goes in
      // before the latter.
      if (PointDistance(previousEnd, start) > 1e-5) {
        // The closing segment takes its list position as its edge number.
        place(i, previousEnd.x, previousEnd.y, start.x, start.y, part, static_cast<int>(i));
        // The insertion pushed the current segment one place on, so the index follows it;
        // otherwise it would be visited twice.
        ++i;
      }
      previousEnd = {out[i]->X2, out[i]->Y2};
    }
  }
  TrimSegments(store, out, used);
}

}  // namespace rcdesign
