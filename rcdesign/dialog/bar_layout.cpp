/*
 * Turns values typed for a bar layout into admissible counts, spacings and covers, and carries
 * bars from a proposed layout into the record's bar groups. Proposed bars wait in context.NewBars:
 * the circle layout fills it, shifting moves its bars along an edge, and placing converts them
 * into groups without emptying the list. Aligning the groups of an edge borrows the same list for
 * its preview and clears it afterwards, so a pending layout does not survive that preview.
 */
#include "rcdesign/dialog/bar_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/section.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

namespace {

double Whole(double v) { return std::nearbyint(v); }

}  // namespace

EdgeOffsets EdgeOffsetsOf(const OutlinePoints& outline, const OutlinePoints& barLine, int a) {
  EdgeOffsets e;
  if (a < 1 || a >= kOutlinePointCount) return e;
  const Point2& p0 = outline[static_cast<std::size_t>(a)];
  const Point2& p1 = outline[static_cast<std::size_t>(a + 1)];
  const Point2& q0 = barLine[static_cast<std::size_t>(a)];
  const Point2& q1 = barLine[static_cast<std::size_t>(a + 1)];
  e.EdgeLength = PointDistance(p0, p1);
  if (e.EdgeLength <= 0) return e;
  const Point2 u = UnitDirection(p0, p1);
  e.TStart = PointDot(u, PointMinus(q0, p0));
  e.TEnd = PointDot(u, PointMinus(p1, q1));
  e.Lin = PointDistance(q0, q1);
  return e;
}

// Distances that together exceed the edge meet at its middle: 70 and 50 on an edge of 100 become
// 50 and 50.
void ClampCornerDistances(const EdgeOffsets& e, double& s1, double& s2) {
  s1 = std::max(s1, e.TStart);
  s2 = std::max(s2, e.TEnd);
  if (s1 + s2 > e.EdgeLength) s1 = s2 = e.EdgeLength / 2;
}

int BarCountFromValue(double value) { return static_cast<int>(std::fabs(Whole(value))); }

int RowCountFromValue(double value) {
  const int m = static_cast<int>(Whole(value));
  return m > 3 ? 3 : m < 1 ? 1 : m;
}

// In a round section m rows and the m - 1 gaps between them must fit the wall less a cover on both
// faces. Wall 150, cover 30 and three rows of 20 leave gaps of at most (150 - 60 - 60) / 2 = 15.
void RowSpacingFromValue(double value, double d, bool round, int m, double wall, double cover, double& sPrime,
                         double& s) {
  sPrime = Whole(std::fabs(value));
  if (round && m > 1) sPrime = std::min(sPrime, (wall - 2 * cover - m * d) / (m - 1));
  // Rows closer than one diameter are paid for with wider spacing along the row: a gap of 15 with
  // bars of 20 raises s to at least 30.
  if (sPrime < d && 1.5 * d > s) s = Whole(1.5 * d);
}

// Without bars the value is only rounded. With bars of 25 and a row gap of 20, a typed 12 first
// becomes 25, then 1.5 · 25 = 37.5, rounded to 38.
void BarSpacingFromValue(double value, bool withBars, double d, double sPrime, double& s) {
  s = Whole(std::fabs(value));
  if (!withBars) return;
  s = std::max({s, 20.0, d});
  if (sPrime < d && 1.5 * d > s) s = Whole(1.5 * d);
}

// The bound from the diameter is applied last, so it wins over the cap of 100.
double CoverFromValue(double value, double d) { return std::max(std::min(value, 100.0), RoundDiameterUp(d)); }

// Changes of 0.1 or less are ignored, and the negated comparison also rejects NaN. The upper limit
// leaves room for the other corner's distance: 244 + 28 + 28 - 50 = 250.
void CornerDistanceFromValue(double value, double other, double tOwn, const EdgeOffsets& e, double& distance) {
  if (!(std::fabs(value - distance) > 0.1)) return;
  distance = std::min(std::max(value, tOwn), e.Lin + e.TStart + e.TEnd - other);
}

// All bars move by one vector, so their spacing is kept; the bar nearest the end in the direction
// of the step sets the limit. A step of -50 with the first bar 30 from q0 moves everything by -30,
// which is also the return value.
double ShiftPendingBars(TPretZbrList& bars, const Point2& q0, const Point2& q1, double step) {
  if (bars.empty() || step == 0) return 0;
  const double length = PointDistance(q0, q1);
  if (length <= 0) return 0;
  const Point2 u = UnitDirection(q0, q1);
  double room = 1e20;
  for (const auto& b : bars) {
    const double along = PointDot(u, PointMinus(b->Centre, q0));
    room = std::min(room, step > 0 ? length - along : along);
  }
  if (room <= 0.1) return 0;
  const double shift = step > 0 ? std::min(step, room) : -std::min(-step, room);
  for (auto& b : bars) b->Centre = PointPlus(b->Centre, PointTimes(u, shift));
  return shift;
}

// n (bars per row) and m (rows) are requests on entry and return what fits. A zero n on entry
// leaves the pending list untouched, while an n reduced to zero leaves it empty and m unchanged.
void PlaceBarsOnCircle(DesignContext& context, const CircleLayout& in, int& n, int& m) {
  if (n == 0) return;
  context.NewBars.clear();
  const double d = in.Diameter;
  // Centre radii of the outermost row and of the innermost one that keeps the cover to the wall's
  // inner face. For D 400, wall 100, cover 30 and bars of 20 they are 160 and 140.
  double r = in.D / 2 - in.Cover - d / 2;
  const double rMin = in.D / 2 - in.Wall + in.Cover + d / 2;
  // Clear gap between neighbours, taken on the chord between their centres. One bar has no
  // neighbour, so its radius or the free diameter stands in.
  const auto clear = [d](double radius, int count, bool single) {
    if (count > 1) return 2 * radius * std::sin(std::numbers::pi / count) - d;
    return single ? radius : 2 * radius - d;
  };
  // No more than fit the circumference (a typed count may be any size), so
  // that the count steps down only a few times.
  if (r > 0 && in.Spacing + d <= 2 * r) {
    // Solves the chord formula for the count, with one extra against rounding. Radius 160, spacing
    // 50 and bars of 20 give 14.2, so 15; the loop below then finds a gap of 46.5 for 15 bars and
    // settles on 14 with 51.2. The condition above keeps the argument of asin within 1.
    const double most = std::floor(std::numbers::pi / std::asin((in.Spacing + d) / (2 * r))) + 1;
    n = static_cast<int>(std::min(static_cast<double>(n), most));
  } else {
    n = std::min(n, 1);
  }
  while (n > 0 && clear(r, n, true) < in.Spacing) --n;
  if (n == 0) return;
  const double phi = 2 * std::numbers::pi / n;
  const OutlineState& o = context.Outline;
  int used = 0;
  for (int j = 1; j <= m; ++j) {
    // Inner rows keep n, so bars stand on common rays and the gaps shrink with the radius.
    if (clear(r, n, false) >= in.Spacing && r >= rMin) {
      ++used;
      for (int k = 1; k <= n; ++k) {
        const double a = phi * (k - 1) - std::numbers::pi / 2;
        const Point2 p{r * std::cos(a), r * std::sin(a)};
        // The edge whose bar-centre segment the ray through the bar crosses.
        const Point2 w{-p.y, p.x};
        // w is p turned by a quarter, so the two signs tell on which side of the ray each end
        // lies. The last test drops the edge on the opposite side of the centre, and the break
        // keeps a ray through a shared vertex from adding the bar twice.
        for (const auto& e : o.OutlineEdgesList) {
          if (e->Vertex < 1 || e->Vertex >= kOutlinePointCount) continue;
          const Point2& q0 = o.BarLineVertices[e->Vertex];
          const Point2& q1 = o.BarLineVertices[e->Vertex + 1u];
          if (fk::FloatSign(PointDot(w, q0)) * fk::FloatSign(PointDot(w, q1)) < 1 && PointDot(q0, p) > 0) {
            context.NewBars.push_back(std::make_unique<TPretZbr>(static_cast<std::int8_t>(-e->Vertex), 0, 0, -1,
                                                                 (in.RowSpacing + d) * (j - 1), d, p));
            break;
          }
        }
      }
    }
    r -= in.RowSpacing + d;
  }
  m = std::max(used, 1);
}

// Requires identical diameters and covers less than 1 apart: 30 and 30.5 pass, 30 and 31 do not.
bool CanAlignEdge(const ZelbetRecord& record, int edge, bool round) {
  if (round) return false;
  int count = 0;
  double d = 0, lo = 1e20, hi = -1e20;
  for (const auto& g : record.BarGroups) {
    if (g->Edge != edge) continue;
    if (count > 0 && g->Diameter != d) return false;
    d = g->Diameter;
    lo = std::min(lo, g->Cover);
    hi = std::max(hi, g->Cover);
    ++count;
  }
  return count > 0 && hi - lo < 1;
}

// A negative edge selects the circle of a round section. Bars that just touch do not collide,
// since the comparison is strict.
bool GroupCollides(const DesignContext& context, const TPretGlb& group, int edge, int groupIndex) {
  const OutlineState& o = context.Outline;
  Point2 p{};
  if (edge < 0) {
    // On the circle of a round section, by the group's angle.
    const auto diameter = [](const framecalc::sections::TPrzekroj* s) {
      return s != nullptr && !s->Profiles.empty() ? s->Profiles.front()->Fh : 0.0;
    };
    // The smaller end of the member governs the radius.
    const double d = std::min(diameter(context.Member.StartSection), diameter(context.Member.EndSection));
    const double r = d / 2 - group.Cover - group.Diameter / 2;
    p = {r * std::cos(group.EdgePosition), r * std::sin(group.EdgePosition)};
  } else {
    Point2 start{}, end{};
    if (!InsetEdgeEnds(group, o.OutlineVertices, o.OutlineOrientation, start, end, p, o.OutlineEdgesList))
      return false;
  }
  for (const auto& bar : context.SectionBars) {
    // Above 0: bars of other edges; otherwise bars of other groups.
    if (edge > 0 ? bar->Edge == edge : bar->Group == groupIndex) continue;
    if (PointDistance(bar->Centre, p) < (std::fabs(bar->Diameter) + group.Diameter) / 2) return true;
  }
  return false;
}

// All or nothing: one overlap or one bar that gets no group undoes the whole layout. The rollback
// cuts the list back to its former length, so it relies on new groups being appended.
PlacePendingResult PlacePendingBars(const DesignContext& context, ZelbetRecord& record, const OutlinePoints& points,
                                    const OutlinePoints& barLine, bool round, const TEdgeList& edges) {
  const std::size_t before = record.BarGroups.size();
  std::vector<const TPretZbr*> taken;
  for (const auto& bar : context.NewBars) {
    if (!(bar->Diameter > 0)) continue;
    bool refused = false;
    for (const TPretZbr* other : taken)
      if (PointDistance(other->Centre, bar->Centre) < (std::fabs(other->Diameter) + std::fabs(bar->Diameter)) / 2)
        refused = true;
    if (refused || !AddBarGroupForBar(context, record, points, barLine, round, *bar, edges)) {
      // A layout that does not fit leaves the section as it was.
      record.BarGroups.erase(record.BarGroups.begin() + static_cast<std::ptrdiff_t>(before), record.BarGroups.end());
      return PlacePendingResult::kRefused;
    }
    taken.push_back(bar.get());
  }
  return taken.empty() ? PlacePendingResult::kNothingPending : PlacePendingResult::kPlaced;
}

namespace {

// The group moved to `position` with its bends rebuilt through their
// points on the main part (xdA, xdB), the other points recomputed; false
// when a bend does not fit there.
bool MoveGroup(const DesignContext& context, TPretGlb& g, double position) {
  // Angles are refreshed while the group is still at its old position, then handed to the rebuild.
  // A false return leaves the group partly changed, so callers keep a copy to restore.
  UpdateBendAngles(context, g);
  g.EdgePosition = position;
  if (GroupHasBend(g, -1) && !SetGroupBend(context, g, -1, true, g.StartBendAngle, g.BentCover, g.MainBegin))
    return false;
  if (GroupHasBend(g, 1) && !SetGroupBend(context, g, 1, true, g.EndBendAngle, g.BentCover, g.MainEnd))
    return false;
  return true;
}

}  // namespace

// Spreads the groups evenly from 0 to 1 along the edge, three of them to 0, 0.5 and 1, and a
// single one to 0.5. The record changes only after consent and a trial of every group.
AlignResult AlignEdgeGroups(DesignContext& context, ZelbetRecord& record, int edge, const AlignEnvironment& env) {
  std::vector<TPretGlb*> groups;
  for (const auto& g : record.BarGroups)
    if (g->Edge == edge) groups.push_back(g.get());
  if (groups.empty()) return AlignResult::kNoGroups;
  // One diameter serves the whole preview, which presumes the equal diameters CanAlignEdge
  // demands.
  const double d = groups.back()->Diameter;
  const int count = static_cast<int>(groups.size());
  // Only the pointers are sorted: groups keep their order along the edge and their places in the
  // record.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const TPretGlb* a, const TPretGlb* b) { return a->EdgePosition < b->EdgePosition; });
  const auto target = [count](int i) { return count == 1 ? 0.5 : static_cast<double>(i) / (count - 1); };
  bool even = true;
  for (int i = 0; i < count; ++i)
    if (std::fabs(groups[static_cast<std::size_t>(i)]->EdgePosition - target(i)) > 0.0001) even = false;
  if (even) return AlignResult::kAlreadyEven;

  // Clears the preview on every return from here on, including a refusal.
  struct Finish {
    DesignContext& c;
    ~Finish() { c.NewBars.clear(); }
  } finish{context};
  int n = count, layers = 1;
  PlaceBarsAlongEdge(context, edge, context.Outline.BarLineVertices, n, env.RowSpacing, env.Spacing, d,
                     env.OffsetStart, env.OffsetEnd, context.Outline.OutlineOrientation, layers);
  if (env.Preview) env.Preview();
  // Without an Ask callback the answer counts as no.
  if (!env.Ask || !env.Ask()) return AlignResult::kDeclined;

  // For a positive edge the default test skips bars on that edge, so the groups being moved do not
  // block each other.
  const auto collides = [&](const TPretGlb& g) { return env.Collides ? env.Collides(g) : GroupCollides(context, g, edge); };
  // The check pass: every group tried at its place and put back.
  for (int i = 0; i < count; ++i) {
    TPretGlb& g = *groups[static_cast<std::size_t>(i)];
    const TPretGlb kept = g;
    const bool fits = MoveGroup(context, g, target(i));
    const bool collision = fits && collides(g);
    g = kept;
    if (!fits || collision) {
      if (env.Stop) env.Stop(fits ? kTextAlignCollision : kTextAlignBend);
      return AlignResult::kRefused;
    }
  }
  for (int i = 0; i < count; ++i) {
    TPretGlb& g = *groups[static_cast<std::size_t>(i)];
    const TPretGlb kept = g;
    if (!MoveGroup(context, g, target(i))) {
      g = kept;
      if (env.Stop) env.Stop(kTextAlignBend);
    }
  }
  return AlignResult::kAligned;
}

}  // namespace rcdesign
