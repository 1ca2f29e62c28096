/*
 * Converts between three views of a member's reinforcement: the bar groups stored in the record,
 * the bars of one cross-section, and a group's line along the member. PlaceBarsAlongEdge lays
 * trial bars in NewBars, AddBarGroupForBar turns one into a group, and BuildSectionBarsAt derives
 * the section's bars from the groups. Positions along the member are fractions from 0 to 1. A
 * section bar refers to its group by index in BarGroups, and a negative diameter marks it as
 * selected. Bends rest on BarEdgeOfProfile, which pairs facing outline edges for a given profile
 * shape.
 */
#include "rcdesign/model/bar_groups.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace fs = framecalc::sections;

namespace {

const fs::TProfil* FirstProfileOf(const fs::TPrzekroj* section) {
  if (section == nullptr || section->Profiles.empty()) return nullptr;
  return section->Profiles.front().get();
}

// The distance of P along edge `vertex` from the edge's first point.
double DistanceAlongEdge(const OutlinePoints& points, int vertex, const Point2& p) {
  // An edge runs from its vertex to the next array entry, with no wrap-around, so the entry after
  // the last vertex must hold that edge's end point.
  const Point2& a = points[static_cast<std::size_t>(vertex)];
  return PointDot(PointMinus(p, a), UnitDirection(a, points[static_cast<std::size_t>(vertex + 1)]));
}

// The bar's point on the opposite face for a bar at P on the group's edge.
std::optional<Point2> BentPoint(const TPretGlb& group, const fs::TProfil& profile, const OutlinePoints& points,
                                int orientation, const Point2& p, double bentCover, int* oppositeEdge = nullptr) {
  double q = DistanceAlongEdge(points, group.Edge, p);
  int edge = 0;
  // On success q no longer measures along the group's edge but along the opposite one, which is
  // what PointOnOtherEdge gets below.
  if (!BarEdgeOfProfile(profile, group.Edge, edge, q)) return std::nullopt;
  if (oppositeEdge != nullptr) *oppositeEdge = edge;
  // The bent bar's centre lies half a diameter plus its cover inside the opposite face: 20 / 2 +
  // 30 = 40. The sign of the orientation picks the inner side.
  return PointOnOtherEdge(edge, p, points, (group.Diameter / 2 + bentCover) * orientation, q);
}

// The group's main and bent points on the outline of the member at x.
struct GroupPoints {
  bool Valid = false;
  Point2 Main;
  std::optional<Point2> Bent;
};

// Rebuilds the outline at x, so a member of varying section gives different points at different x.
// Valid without Bent means the bar fits on its own edge but has no face to bend to; SetGroupBend
// refuses such a group.
GroupPoints GroupPointsAt(const DesignContext& context, const TPretGlb& group, double x, double bentCover) {
  GroupPoints result;
  OutlinePoints points{};
  TEdgeList edges;
  SectionSlot slot;
  BuildSectionOutline(context, points, edges, slot, x);
  const fs::TProfil* profile = FirstProfileOf(slot.Section);
  if (profile == nullptr) return result;
  // In a round section EdgePosition is an angle in radians, not a fraction of an edge. Bent stays
  // empty, so round sections have no bends.
  if (profile->FKsztalt == 'R') {
    const double r = profile->Fh / 2 - group.Cover - group.Diameter / 2;
    result.Main = {r * std::cos(group.EdgePosition), r * std::sin(group.EdgePosition)};
    result.Valid = true;
    return result;
  }
  Point2 start, end;
  const int orientation = context.Outline.OutlineOrientation;
  if (!InsetEdgeEnds(group, points, orientation, start, end, result.Main, edges)) return result;
  result.Valid = true;
  result.Bent = BentPoint(group, *profile, points, orientation, result.Main, bentCover);
  return result;
}

// Looks only at the outer contour (Part 0) and treats it as a ring: the first edge's predecessor
// is the last one. The two neighbours are written only when the vertex is found, so test the
// result before using them.
const TEdge* EdgeOfVertex(const TEdgeList& edges, int vertex, const TEdge** previous, const TEdge** next) {
  std::vector<const TEdge*> outer;
  for (const auto& edge : edges) {
    if (edge->Part == 0) outer.push_back(edge.get());
  }
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (outer[i]->Vertex != vertex) continue;
    *previous = outer[i == 0 ? outer.size() - 1 : i - 1];
    *next = outer[i + 1 == outer.size() ? 0 : i + 1];
    return outer[i];
  }
  return nullptr;
}

// Removes the marked groups from the record.
void RemoveMarkedGroups(ZelbetRecord& record) {
  // Erasing shifts the indices of later groups, and bars refer to groups by index. Callers
  // therefore finish all lookups and marking first and erase once at the end.
  std::erase_if(record.BarGroups, [](const std::unique_ptr<TPretGlb>& g) { return g->DeleteMark != 0; });
}

// Gives null for a bar without a group, such as a newly laid one, whose Group is -1.
TPretGlb* GroupOfBar(ZelbetRecord& record, const TPretZbr& bar) {
  if (bar.Group < 0 || static_cast<std::size_t>(bar.Group) >= record.BarGroups.size()) return nullptr;
  return record.BarGroups[static_cast<std::size_t>(bar.Group)].get();
}

}  // namespace

// Later tests override earlier ones, so their order decides the shared boundaries: the ends of the
// main part count as 4, and the outer ends of the bends as 2 and 6. With positions 0, 0.2, 0.25,
// 0.75, 0.8 and 1, x = 0.1 gives 2, 0.22 gives 3, 0.5 gives 4, 0.78 gives 5 and 0.9 gives 6. A
// bend of zero length counts as no bend.
int BarPartAt(const TPretGlb& g, double x) {
  if (x < g.StartPos || x > g.EndPos) return 0;
  const bool startBend = FloatSign(g.StartBendBegin - g.MainBegin) != 0;
  const bool endBend = FloatSign(g.EndBendEnd - g.MainEnd) != 0;
  int part = (startBend && x >= g.StartPos && x <= g.StartBendBegin) ? 2 : 1;
  if (x >= g.EndBendEnd && endBend) part = 6;
  if (x > g.StartBendBegin && x < g.MainBegin) part = 3;
  if (x >= g.MainBegin && x <= g.MainEnd) part = 4;
  if (x > g.MainEnd && x < g.EndBendEnd) part = 5;
  return part;
}

void BuildSectionBarsAt(const DesignContext& context, const ZelbetRecord& record, const OutlinePoints& points,
                        const TEdgeList& edges, const fs::TPrzekroj& section, TZCollection& bars, double x) {
  // The selection lives only in the sign of the bars' diameters, so it has to be saved before
  // Clear and put back by group index once the new bars exist.
  std::vector<std::int32_t> selectedGroups;
  for (const auto& bar : bars) {
    if (bar->Diameter < 0) selectedGroups.push_back(bar->Group);
  }
  bars.Clear();
  const fs::TProfil* profile = FirstProfileOf(&section);
  const int orientation = context.Outline.OutlineOrientation;
  const double length = context.Member.Length;
  for (std::size_t index = 0; index < record.BarGroups.size(); ++index) {
    const TPretGlb& g = *record.BarGroups[index];
    const auto i = static_cast<std::int32_t>(index);
    double lb = 0;
    // The anchorage length becomes a fraction of the member so it can be compared with x.
    if (context.Options.MinAnchorage != 0 && length > 0) lb = AnchorageLength(record, context, g.Diameter) / length;
    // A bar counts only beyond its anchorage: with StartPos 0.3 and lb 0.08 it appears from 0.38
    // on. Ends within 0.05 of the member's ends are not shortened.
    if ((g.StartPos > 0.05 && x < g.StartPos + lb) || (g.EndPos < 0.95 && x > g.EndPos - lb)) continue;
    if (profile != nullptr && profile->FKsztalt == 'R') {
      const double outer = profile->Fh / 2;
      const double r = outer - g.Cover - g.Diameter / 2;
      // The bar would reach into the hole.
      if ((outer - profile->Fg) + g.Diameter > r) continue;
      bars.AddSorted(std::make_unique<TPretZbr>(static_cast<std::int8_t>(g.Edge), 1, 1, i, 0, g.Diameter,
                                                Point2{r * std::cos(g.EdgePosition), r * std::sin(g.EdgePosition)}));
      continue;
    }
    Point2 start, end, p;
    if (!InsetEdgeEnds(g, points, orientation, start, end, p, edges)) continue;
    const int part = BarPartAt(g, x);
    const auto edge = static_cast<std::int8_t>(g.Edge);
    if (part == 2 || part == 3 || part == 5 || part == 6) {
      // The point on the group's own edge goes in with flag 0, as the shadow; the bar's actual
      // place follows with flag 1.
      bars.AddSorted(std::make_unique<TPretZbr>(edge, 0, static_cast<std::uint8_t>(part), i, 0, g.Diameter, p));
      int opposite = 0;
      std::optional<Point2> bent;
      if (profile != nullptr) bent = BentPoint(g, *profile, points, orientation, p, g.BentCover, &opposite);
      // A bend needs an opposite edge; a group without one keeps only its shadow.
      if (!bent) continue;
      Point2 k = *bent;
      if (part == 3) {
        // Moves the bar in a straight line from the opposite face to the main position: for a bend
        // from 0.2 to 0.3, x = 0.25 puts it halfway. Part 3 implies that StartBendBegin < x <
        // MainBegin, so the divisor is positive; the same holds for part 5 at the other end.
        k = PointPlus(k, PointTimes(PointMinus(p, k), (x - g.StartBendBegin) / (g.MainBegin - g.StartBendBegin)));
      }
      if (part == 5) k = PointPlus(p, PointTimes(PointMinus(k, p), (x - g.MainEnd) / (g.EndBendEnd - g.MainEnd)));
      // A bar that has reached the opposite face is listed under that edge, while one still within
      // a bend stays with its own. DeleteBarsOnCurrentEdge selects by this edge.
      const auto barEdge = (part == 2 || part == 6) ? static_cast<std::int8_t>(opposite) : edge;
      bars.AddSorted(std::make_unique<TPretZbr>(barEdge, 1, static_cast<std::uint8_t>(part), i, 0, g.Diameter, k));
    } else {
      bars.AddSorted(std::make_unique<TPretZbr>(edge, 1, static_cast<std::uint8_t>(part), i, 0, g.Diameter, p));
    }
  }
  for (std::int32_t group : selectedGroups) {
    for (auto& bar : bars) {
      if (bar->Group != group) continue;
      // Only the first bar found for the group is marked. The sign test keeps a group listed twice
      // from being flipped back to unselected.
      if (bar->Diameter > 0) bar->Diameter = -bar->Diameter;
      break;
    }
  }
}

// Facing edges run in opposite directions, so a distance is generally mirrored: for 'B' with s =
// 300, q = 100 on edge 3 becomes 200 on edge 5. The result is worked out in locals and copied out
// only when valid.
bool BarEdgeOfProfile(const fs::TProfil& profile, int e, int& oppositeEdge, double& qInOut) {
  const double h = profile.Fh, s = profile.Fs, g = profile.Fg, t = profile.Ft, s2 = profile.Fs2, vy = profile.Fvy;
  const double q = qInOut;
  int e2 = 0;
  double q2 = 0;
  bool valid = false;
  switch (profile.FKsztalt) {
    case 'B':
      if (e == 3 || e == 5) {
        e2 = e == 3 ? 5 : 3;
        q2 = s - q;
        valid = true;
      } else if (e == 4 || e == 6) {
        e2 = e == 4 ? 6 : 4;
        q2 = h - q;
        valid = true;
      }
      break;
    // A right triangle with legs s and h and hypotenuse c. From a leg the bar crosses at right
    // angles to that leg; from the hypotenuse, at right angles to the hypotenuse, reaching
    // whichever leg lies there. With s = 300, h = 400, c = 500, q = 100 on edge 4 lands at 133.3
    // on edge 3, while q = 200 would give -33.3 there and so lands at 375 on edge 5.
    case 'D': {
      const double c = std::sqrt(h * h + s * s);
      if (e == 3) {
        e2 = 4;
        q2 = c * (1 - q / s);
        valid = true;
      } else if (e == 4) {
        q2 = s - q * c / s;
        e2 = 3;
        if (q2 < 0) {
          e2 = 5;
          q2 = c * (c - q) / h;
        }
        valid = true;
      } else if (e == 5) {
        e2 = 4;
        q2 = c * (1 - q / h);
        valid = true;
      }
      break;
    }
    // A crossing is accepted only near the ends of the edge, within t on edges 4 and 8 and within
    // g on edges 6 and 10. With h = 500 and t = 100, q = 450 gives 50 and is accepted; q = 250 is
    // refused.
    case 'H':
      if (e == 4 || e == 8) {
        e2 = e == 4 ? 8 : 4;
        q2 = h - q;
        valid = q2 < t || q2 > h - t;
      } else if (e == 6 || e == 10) {
        e2 = e == 6 ? 10 : 6;
        q2 = s - q;
        valid = q2 < g || q2 > s - g;
      }
      break;
    // The two edges differ in length but share a centre line, hence the mean of s and s2. Only the
    // strip of width g about the centre connects them: with s = 400, s2 = 300 and g = 100, q = 220
    // on edge 6 gives 130 on edge 14, inside 100 to 200.
    case 'I':
      if (e == 6) {
        e2 = 14;
        q2 = (s + s2) / 2 - q;
        valid = (s2 - g) / 2 < q2 && q2 < (s2 + g) / 2;
      } else if (e == 14) {
        e2 = 6;
        q2 = (s + s2) / 2 - q;
        valid = (s - g) / 2 < q2 && q2 < (s + g) / 2;
      }
      break;
    case 'L':
      if (e == 3 || e == 8) {
        e2 = e == 3 ? 8 : 3;
        q2 = g - q;
        valid = e == 8 || q2 < g;
      } else if (e == 4) {
        e2 = 9;
        q2 = h - q;
        valid = true;
      } else if (e == 9) {
        e2 = 4;
        q2 = h - q;
        valid = q2 < t;
      }
      break;
    // Edges 7 and 12 are centred on each other. With s = 600 and g = 200, q = 50 on edge 7 gives
    // 350 on edge 12, and 350 leads back to 50. From edge 12 only the middle strip of width g is
    // accepted.
    case 'T':
      if (e == 7) {
        e2 = 12;
        q2 = (s + g) / 2 - q;
        valid = true;
      } else if (e == 12) {
        e2 = 7;
        q2 = (s + g) / 2 - q;
        valid = (s - g) / 2 < q && q < (s + g) / 2;
      }
      break;
    case 'U':
      if (e == 5) {
        e2 = 7;
        q2 = t - q;
        valid = true;
      } else if (e == 6) {
        e2 = 8;
        q2 = s - q;
        valid = q2 > s - g;
      } else if (e == 7) {
        // Near either flange the bar crosses to that flange's inner face.
        q2 = h - q;
        if (q2 < t) {
          e2 = 5;
          q2 = t - q2;
          valid = true;
        }
        if (q2 > h - t) {
          e2 = 9;
          q2 = h - q2;
          valid = true;
        }
      } else if (e == 8) {
        e2 = 6;
        q2 = s - q;
        valid = q2 < g;
      } else if (e == 9) {
        e2 = 7;
        q2 = h - q;
        valid = true;
      }
      break;
    case 'Z':
      if (e == 3 || e == 8) {
        e2 = e == 3 ? 8 : 3;
        q2 = g - q;
        valid = q2 < g;
      } else if (e == 4) {
        e2 = 12;
        q2 = h - q - vy - t;
        valid = true;
      } else if (e == 9) {
        e2 = 7;
        q2 = h - t - vy - q;
        valid = true;
      } else if (e == 7 || e == 12) {
        e2 = e == 7 ? 9 : 4;
        q2 = h - vy - t - q;
        valid = h - t < t + vy + q2;
      }
      break;
    default:
      break;
  }
  if (!valid) return false;
  oppositeEdge = e2;
  qInOut = q2;
  return true;
}

std::optional<int> BentFaceOf(const DesignContext& context, const TPretGlb& group, double x) {
  OutlinePoints points{};
  TEdgeList edges;
  SectionSlot slot;
  BuildSectionOutline(context, points, edges, slot, x);
  const fs::TProfil* profile = FirstProfileOf(slot.Section);
  if (profile == nullptr || profile->FKsztalt == 'R') return std::nullopt;
  Point2 start, end, main;
  if (!InsetEdgeEnds(group, points, context.Outline.OutlineOrientation, start, end, main, edges)) return std::nullopt;
  double q = DistanceAlongEdge(points, group.Edge, main);
  int face = 0;
  if (!BarEdgeOfProfile(*profile, group.Edge, face, q)) return std::nullopt;
  return face;
}

std::optional<double> BentCoverOf(const DesignContext& context, const TPretGlb& group, double x) {
  const std::optional<int> face = BentFaceOf(context, group, x);
  if (!face) return std::nullopt;
  // The face is found on the outline at x, but its cover is read from the edge list held in the
  // context.
  for (const auto& e : context.Outline.OutlineEdgesList) {
    if (e->Part == 0 && e->Vertex == *face) return e->Cover;
  }
  return RoundDiameterUp(group.Diameter);
}

// Works in the member's plane, in mm: the main and bent lines are taken as straight between their
// points at x = 0 and x = 1, and the bend is a line at the given angle through position p on one
// of them. Where it cuts the other line is the second end of the bend. Nothing is written to the
// group until the checks have passed.
bool SetGroupBend(const DesignContext& context, TPretGlb& g, int end, bool givenIsMain, double angle,
                  double bentCover, double p) {
  const GroupPoints at0 = GroupPointsAt(context, g, 0, bentCover);
  const GroupPoints at1 = GroupPointsAt(context, g, 1, bentCover);
  if (!at0.Valid || !at0.Bent || !at1.Valid || !at1.Bent) return false;
  Point2 m0 = at0.Main, b0 = *at0.Bent, m1 = at1.Main, b1 = *at1.Bent;
  ProjectOnDirection(m0, b0);
  // From here on x is the distance along the member, no longer a section coordinate.
  m0.x = b0.x = 0;
  // The bend rises along the member when the bent face is higher at an end bend or lower at a
  // start bend; otherwise it falls, and its direction is pi minus the angle.
  const double theta = (b0.y - m0.y) * end > 0 ? angle : framecalc::kernel::kPi - angle;
  const Point2 n{-std::sin(theta), std::cos(theta)};
  ProjectOnDirection(m1, b1);
  m1.x = b1.x = context.Member.Length * 1000;
  const double mn0 = PointDot(m0, n), mn1 = PointDot(m1, n), bn0 = PointDot(b0, n), bn1 = PointDot(b1, n);
  // Points on the bend line share one product with its normal n, so the crossing follows by linear
  // interpolation. Over 10 m, with the faces 400 mm apart and a 45 degree start bend, p = 0.25 on
  // the main line meets the opposite face at 0.21, which is 400 mm earlier.
  const double meet = givenIsMain ? ((1 - p) * mn0 - bn0 + p * mn1) / (bn1 - bn0)
                                  : ((1 - p) * bn0 - mn0 + p * bn1) / (mn1 - mn0);
  // A bend parallel to the other line makes the divisor zero and the result infinite or NaN; this
  // test has to come before the comparisons.
  if (!std::isfinite(meet) || FloatSign(meet) < 0 || FloatSign(meet - 1) > 0) return false;
  if (end == -1 && FloatSign(meet - g.StartPos) >= 0 && FloatSign(meet - g.MainEnd) < 0 &&
      FloatSign(p - g.MainEnd) < 0) {
    g.StartBendBegin = givenIsMain ? meet : p;
    g.MainBegin = givenIsMain ? p : meet;
    // Both ends share one BentCover, so placing a bend at one end also changes the cover used for
    // the other.
    g.BentCover = bentCover;
    g.StartBendAngle = angle;
    return true;
  }
  if (end == 1 && FloatSign(meet - g.EndPos) <= 0 && FloatSign(meet - g.MainBegin) > 0 &&
      FloatSign(p - g.MainBegin) > 0) {
    g.EndBendEnd = givenIsMain ? meet : p;
    g.MainEnd = givenIsMain ? p : meet;
    g.BentCover = bentCover;
    g.EndBendAngle = angle;
    return true;
  }
  return false;
}

// The six points run from the group's start through the start bend, main part and end bend to its
// end. Without a bent part the three points of that side coincide. The group is modified: the bend
// angles are recomputed from the geometry and replace the stored ones.
void BarShapeAlongMember(const DesignContext& context, TPretGlb& g, std::array<Point2, 6>& out) {
  const double length = context.Member.Length * 1000;  // mm
  auto mainAt = [&](double x) { return GroupPointsAt(context, g, x, g.BentCover); };
  const GroupPoints start = mainAt(g.StartPos);
  out[0] = out[1] = out[2] = {g.StartPos * length / 1000, start.Main.y / 1000};
  if (g.MainBegin > g.StartPos) {
    const GroupPoints bendBegin = mainAt(g.StartBendBegin);
    const GroupPoints mainBegin = mainAt(g.MainBegin);
    if (start.Bent) out[0].y = start.Bent->y / 1000;
    const Point2 bent = bendBegin.Bent.value_or(bendBegin.Main);
    out[1] = {g.StartBendBegin * length / 1000, bent.y / 1000};
    out[2] = {g.MainBegin * length / 1000, mainBegin.Main.y / 1000};
    if (FloatSign(g.MainBegin - g.StartBendBegin) != 0) {
      // The angle is the distance across the section over the length along the member, both in mm:
      // 400 across over 0.04 of 10 m gives atan(1), or 45 degrees.
      g.StartBendAngle =
          std::atan(PointDistance(bent, mainBegin.Main) / (std::fabs(g.MainBegin - g.StartBendBegin) * length));
    }
  }
  const GroupPoints finish = mainAt(g.EndPos);
  out[3] = out[4] = out[5] = {g.EndPos * length / 1000, finish.Main.y / 1000};
  if (g.MainEnd < g.EndPos) {
    const GroupPoints bendEnd = mainAt(g.EndBendEnd);
    const GroupPoints mainEnd = mainAt(g.MainEnd);
    if (finish.Bent) out[5].y = finish.Bent->y / 1000;
    const Point2 bent = bendEnd.Bent.value_or(bendEnd.Main);
    out[4] = {g.EndBendEnd * length / 1000, bent.y / 1000};
    out[3] = {g.MainEnd * length / 1000, mainEnd.Main.y / 1000};
    if (FloatSign(g.EndBendEnd - g.MainEnd) != 0) {
      g.EndBendAngle =
          std::atan(PointDistance(bent, mainEnd.Main) / (std::fabs(g.EndBendEnd - g.MainEnd) * length));
    }
  }
}

void PlaceBarsAlongEdge(DesignContext& context, int v, const OutlinePoints& barLine, int& n, double layerSpacing,
                        double clearSpacing, double d, double offsetStart, double offsetEnd, int orientation,
                        int& layers) {
  context.NewBars.clear();
  const Point2& q0 = barLine[static_cast<std::size_t>(v)];
  const Point2& q1 = barLine[static_cast<std::size_t>(v + 1)];
  const Point2 u = UnitDirection(q0, q1);
  const Point2 start = PointPlus(q0, PointTimes(u, offsetStart));
  const Point2 finish = PointMinus(q1, PointTimes(u, offsetEnd));
  const double usable = PointDistance(start, finish);
  // The usable length runs between the outermost bar centres, so k bars need k - 1 steps of d +
  // clearSpacing. With 240 usable, d = 20 and spacing 30, 290 / 50 gives 5 bars, then spread
  // evenly at 60.
  const int fit = static_cast<int>(std::trunc((usable + d + clearSpacing) / (d + clearSpacing)));
  if (fit < 1) {
    n = 0;
    layers = 1;
    return;
  }
  int layerCount = layers;
  int perLayer = n;
  int remainder = 0;
  if (n > fit) {
    // With fewer than two layers requested, surplus bars spill into further layers: 12 bars at 5
    // per layer make 2 full layers and 2 left over. Otherwise the requested layers are each filled
    // to the limit and n is cut to it.
    if (layers < 2) {
      layerCount = n / fit;
      remainder = n - layerCount * fit;
    } else {
      n = fit;
    }
    perLayer = fit;
  }
  const double spacing = perLayer < 2 ? usable / 2 : usable / (perLayer - 1);
  // The left normal of the edge, turned by the orientation so that further layers go into the
  // section.
  const Point2 inward{-u.y * orientation, u.x * orientation};
  auto place = [&](double distance, double offset) {
    const Point2 centre = PointPlus(PointPlus(start, PointTimes(u, distance)), PointTimes(inward, offset));
    // New bars carry the negated edge vertex and group -1, which is why AddBarGroupForBar takes
    // the absolute value of Edge.
    context.NewBars.push_back(std::make_unique<TPretZbr>(static_cast<std::int8_t>(-v), 0, 0, -1, offset, d, centre));
  };
  for (int i = 1; i <= layerCount; ++i) {
    const double offset = (layerSpacing + d) * (i - 1);
    if (perLayer == 1) {
      // For a single bar the spacing is half the usable length, so it sits in the middle.
      place(spacing, offset);
    } else {
      for (int j = 1; j <= perLayer; ++j) place((j - 1) * spacing, offset);
    }
  }
  if (remainder >= 1 && layers < 2) {
    const double offset = (layerSpacing + d) * layerCount;
    // Leftover bars take the outer places of the layer, filled from both ends, the odd one going
    // to the start: 3 left of 5 places use 1, 2 and 5.
    const int head = (remainder + 1) / 2;
    for (int j = 1; j <= head; ++j) place((j - 1) * spacing, offset);
    for (int j = fit - (remainder - head) + 1; j <= fit; ++j) place((j - 1) * spacing, offset);
  }
}

bool AddBarGroupForBar(const DesignContext& context, ZelbetRecord& record, const OutlinePoints& points,
                       const OutlinePoints& barLine, bool round, const TPretZbr& bar, const TEdgeList& edges) {
  // Selected bars have negative diameters, so radii are compared by absolute value.
  const double d = std::fabs(bar.Diameter);
  for (const auto& other : context.SectionBars) {
    if (PointDistance(other->Centre, bar.Centre) < (std::fabs(other->Diameter) + d) / 2) return false;
  }
  if (!round && !PointInsideOutline(bar.Centre, points, edges, d / 2 + RoundDiameterUp(d))) return false;
  const TEdge* previous = nullptr;
  const TEdge* next = nullptr;
  const TEdge* edge = EdgeOfVertex(edges, std::abs(bar.Edge), &previous, &next);
  if (edge == nullptr) return false;
  double position = 0;
  if (round) {
    // The inverse of the cosine and sine placement used for round sections, with the section's
    // centre at the origin.
    position = std::atan2(bar.Centre.y, bar.Centre.x);
  } else {
    const Point2& p = bar.Centre;
    Point2 a0 = barLine[previous->Vertex];
    const Point2& a = barLine[edge->Vertex];
    const Point2& b = barLine[static_cast<std::size_t>(edge->Vertex + 1)];
    Point2 b1 = barLine[static_cast<std::size_t>(next->Vertex + 1)];
    const double ab = PointDistance(a, b);
    const Point2 u = UnitDirection(a, b);
    const Point2 normal{-u.y, u.x};
    // A neighbouring edge of practically no length has no direction, so a line at right angles to
    // this edge stands in for it.
    if (PointDistance(a0, a) <= 1e-5) a0 = PointPlus(a, PointTimes(normal, ab));
    if (PointDistance(b1, b) <= 1e-5) b1 = PointPlus(b, PointTimes(normal, ab));
    // Along the neighbouring edges' lines to the bar's own layer.
    const double level = PointDot(PointMinus(p, a), normal);
    // Slides the corner along the neighbouring edge to the bar's depth, so the fraction refers to
    // the width available in that layer. Between upright sides 300 apart, a bar 75 from the first
    // gets 0.25.
    a0 = PointPlus(a, PointTimes(PointMinus(a0, a), level / PointDot(PointMinus(a0, a), normal)));
    const double bLevel = PointDot(PointMinus(p, b), normal);
    b1 = PointPlus(b, PointTimes(PointMinus(b1, b), bLevel / PointDot(PointMinus(b1, b), normal)));
    const Point2 span = PointMinus(b1, a0);
    const double spanSquared = PointDot(span, span);
    if (FloatSign(std::sqrt(spanSquared)) != 0) {
      position = std::clamp(PointDot(PointMinus(p, a0), span) / spanSquared, 0.0, 1.0);
    }
    // A neighbour parallel to this edge gives a zero divisor above; a position that is not finite
    // becomes 0.
    if (!std::isfinite(position)) position = 0;
  }
  // The layer offset is stored as extra cover on the group's own edge: cover 30 in a layer offset
  // by 50 gives 80.
  record.BarGroups.push_back(std::make_unique<TPretGlb>(static_cast<std::uint8_t>(std::abs(bar.Edge)), d, position,
                                                        previous->Cover, edge->Cover + bar.LayerOffset,
                                                        next->Cover));
  return true;
}

void DeleteBarsOnCurrentEdge(DesignContext& context, ZelbetRecord& record) {
  const TEdgeList& edges = context.Outline.OutlineEdgesList;
  const int current = context.Outline.CurrentEdge;
  if (current < 0 || static_cast<std::size_t>(current) >= edges.size()) return;
  const int vertex = edges[static_cast<std::size_t>(current)]->Vertex;
  // Runs backwards because RemoveAt shifts the bars that follow.
  for (int i = context.SectionBars.Count() - 1; i >= 0; --i) {
    const TPretZbr& bar = context.SectionBars[i];
    if (bar.Edge != vertex) continue;
    // One bar on this edge, even a shadow or a part bent onto it, removes its whole group along
    // the member.
    if (TPretGlb* group = GroupOfBar(record, bar)) group->DeleteMark = 1;
    context.SectionBars.RemoveAt(i);
  }
  RemoveMarkedGroups(record);
}

void DeleteSelectedBars(DesignContext& context, ZelbetRecord& record, const TPretGlb*& currentGroup) {
  for (int i = context.SectionBars.Count() - 1; i >= 0; --i) {
    const TPretZbr& bar = context.SectionBars[i];
    TPretGlb* group = GroupOfBar(record, bar);
    // The null test keeps bars without a group from matching when there is no current group.
    if (!(bar.Diameter < 0 || (group != nullptr && group == currentGroup))) continue;
    if (group != nullptr) group->DeleteMark = 1;
    context.SectionBars.RemoveAt(i);
  }
  // The current group may have no bar in this section, so it is also looked for in the record
  // itself.
  for (auto& group : record.BarGroups) {
    if (group.get() == currentGroup) group->DeleteMark = 1;
  }
  RemoveMarkedGroups(record);
  // Erasing destroyed the group, so the caller's pointer must not outlive it.
  currentGroup = nullptr;
}

}  // namespace rcdesign
