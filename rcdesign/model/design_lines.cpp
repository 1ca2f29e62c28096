/*
 * Turns the outer outline into the lines along which required reinforcement is laid. The outline
 * is first inset by cover and half a bar; a round section then takes all its inset edges as they
 * are. Otherwise the edges are split, the two extreme ones become main segments, and a
 * neighbouring side segment is trimmed to balance each. The result overwrites OutlineSegments in
 * place, with TrimSegments cutting off what an earlier, longer result left.
 */
#include "rcdesign/model/design_lines.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

void BuildDesignLines(DesignContext& context, const OutlinePoints& points, const TEdgeList& edges,
                      const SectionStateRec& state, bool round) {
  std::size_t used = 0;
  const double mNorm = std::hypot(state.Mx, state.My);
  // u is the unit moment vector and w is u turned by 90 degrees counterclockwise. Without a moment
  // u is (-1, 0), so w is (0, -1) and segment 1 is sought towards negative y.
  const Point2 u = mNorm > 0 ? Point2{state.Mx / mNorm, state.My / mNorm} : Point2{-1, 0};
  const Point2 w{-u.y, u.x};
  OutlinePoints inset{};
  InsetOutlineByCover(points, inset, edges, context.Outline.OutlineOrientation,
                      BarDiameters[context.Options.BarDiameterIndex]);
  if (round) {
    for (const auto& edge : edges) {
      if (edge->Part != 0) continue;
      const Point2& a = inset[edge->Vertex];
      const Point2& b = inset[edge->Vertex + 1];
      PutSegment(context.SpareSegments, context.OutlineSegments, used++, {a.x, a.y, b.x, b.y, 0, static_cast<std::int8_t>(edge->Vertex)});
    }
    TrimSegments(context.SpareSegments, context.OutlineSegments, used);
    return;
  }
  // The context's lists keep their room from one design to the next.
  DesignLineScratch& scratch = context.LineScratch;
  std::vector<DesignLineSegment>& segs = scratch.Segments;
  segs.clear();
  for (const auto& edge : edges) {
    if (edge->Part != 0) continue;
    const Point2 a = inset[edge->Vertex];
    const Point2 b = inset[edge->Vertex + 1];
    const double wa = PointDot(w, a), wb = PointDot(w, b);
    if (wa * wb < 0) {
      // The ends lie on opposite sides, so the divisor cannot be 0. With wa = 30 and wb = -10 the
      // cut is at 0.75 of the edge; both pieces keep the edge's vertex number.
      const Point2 cut = DesignLerp(a, b, wa / (wa - wb));
      segs.push_back({a, cut, 0, edge->Vertex});
      segs.push_back({cut, b, 0, edge->Vertex});
    } else {
      segs.push_back({a, b, 0, edge->Vertex});
    }
  }
  // Segments across the line of the moment vector are the candidates; the
  // one farthest towards w becomes segment 1, the one farthest back segment 2.
  int seg1 = -1, seg2 = -1;
  double best = -1e300, worst = 1e300;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    DesignLineSegment& s = segs[i];
    double a = PointDot(u, s.P1), b = PointDot(u, s.P2);
    // Both ends have u-projections of the same sign, so the segment does not reach the axis along
    // w through the origin and cannot be a main segment.
    if (FloatSign(a) * FloatSign(b) > 0) {
      s.Mark = 100;
      continue;
    }
    double t = a == b ? 0 : a / (a - b);
    // After the swap P1 is the end nearer the crossing, which the side segment search and the
    // balancing below rely on.
    if (t > 0.5) {
      std::swap(s.P1, s.P2);
      std::swap(a, b);
      t = 1 - t;
    }
    const double rating = PointDot(w, DesignLerp(s.P1, s.P2, t));
    // With projections -100 and 300, t is 0.25 and P2 moves to 0.75 of the length, projection 200.
    // The excess beyond the axis is left for a side segment at P1 to balance.
    if (t != 0) s.P2 = DesignLerp(s.P1, s.P2, t + 0.5);
    if (rating > best) best = rating, seg1 = static_cast<int>(i);
    if (rating < worst) worst = rating, seg2 = static_cast<int>(i);
  }
  // A single candidate is both farthest and least far; it stays segment 1 only.
  if (seg2 == seg1) seg2 = -1;
  if (seg1 >= 0) segs[static_cast<std::size_t>(seg1)].Mark = 1;
  if (seg2 >= 0) segs[static_cast<std::size_t>(seg2)].Mark = 2;
  for (std::size_t i = 0; i < segs.size(); ++i) {
    DesignLineSegment& s = segs[i];
    if (s.Mark == 1 || s.Mark == 2) continue;
    const auto touches = [&](int main) {
      if (main < 0) return false;
      const Point2& q = segs[static_cast<std::size_t>(main)].P1;
      return SameDesignPoint(s.P1, q) || SameDesignPoint(s.P2, q);
    };
    if (touches(seg1)) {
      s.Mark = 3;
    } else if (touches(seg2)) {
      s.Mark = 4;
    }
  }
  std::vector<DesignLineSegment>& kept = scratch.Kept;
  kept.clear();
  for (const DesignLineSegment& s : segs) {
    if (s.Mark != 0 && s.Mark != 100) kept.push_back(s);
  }
  // Each main segment with its first side segment: the side segment is
  // cut so that the pair has no first moment about the moment vector's line.
  std::vector<char>& removed = scratch.Removed;
  std::vector<int>& group = scratch.Group;
  removed.assign(kept.size(), 0);
  group.assign(kept.size(), 0);
  // The first side segment of each main one gets the main segment's group byte below; further side
  // segments keep 3 or 4 as their group.
  for (std::size_t i = 0; i < kept.size(); ++i) group[i] = kept[i].Mark;
  for (const auto& [mainMark, sideMark, byte] : {std::array<int, 3>{1, 3, 0}, std::array<int, 3>{2, 4, 1}}) {
    int mainIndex = -1, sideIndex = -1;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].Mark == mainMark && mainIndex < 0) mainIndex = static_cast<int>(i);
      if (kept[i].Mark == sideMark && sideIndex < 0) sideIndex = static_cast<int>(i);
    }
    if (mainIndex < 0) continue;
    DesignLineSegment& main = kept[static_cast<std::size_t>(mainIndex)];
    group[static_cast<std::size_t>(mainIndex)] = byte;
    if (sideIndex < 0) continue;
    DesignLineSegment& side = kept[static_cast<std::size_t>(sideIndex)];
    group[static_cast<std::size_t>(sideIndex)] = byte;
    const double wq = PointDot(w, main.P1), wr = PointDot(w, main.P2);
    if (wq * wr < 0) main.P2 = DesignLerp(main.P1, main.P2, wq / (wq - wr));
    // P1 becomes the shared corner, so that trimming shortens the far end and the pair stays
    // connected.
    if (!SameDesignPoint(side.P1, main.P1)) std::swap(side.P1, side.P2);
    const Point2 mid = DesignLerp(main.P1, main.P2, 0.5);
    const double m = PointDot(u, mid);
    const double lm = PointDistance(main.P1, main.P2);
    const double ls = PointDistance(side.P1, side.P2);
    const double d0 = std::fabs(PointDot(u, side.P1));
    const double d1 = std::fabs(PointDot(u, side.P2));
    const double delta = d1 - d0;
    // c solves delta * c² + 2 * d0 * c = k, which equates the first moments of the two segments.
    // With lm = 300, m = 50, ls = 400 and d0 = d1 = 100, k is 75 and c is 0.375: 150 mm of side at
    // arm 100 balances 300 mm at arm 50.
    const double k = ls > 0 ? 2 * std::fabs(lm * m / ls) : 0;
    double c = 0;
    bool trim = true;
    if (delta != 0) {
      const double radicand = 4 * d0 * d0 + 4 * delta * k;
      c = radicand > 0 ? (std::sqrt(radicand) - 2 * d0) / (2 * delta) : 0;
    } else if (d0 != 0) {
      c = k / (2 * d0);
    } else {
      trim = false;  // a side segment on the line itself has no first moment to balance
    }
    if (trim) {
      const Point2 x = DesignLerp(side.P1, side.P2, c);
      // A cut beyond the far end leaves the side segment whole.
      if (PointDistance(side.P1, x) < ls) side.P2 = x;
    }
    if (PointDistance(side.P1, side.P2) < 1) removed[static_cast<std::size_t>(sideIndex)] = 1;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (removed[i] != 0) continue;
    const DesignLineSegment& s = kept[i];
    PutSegment(context.SpareSegments, context.OutlineSegments, used++,
               {s.P1.x, s.P1.y, s.P2.x, s.P2.y, static_cast<std::int8_t>(group[i]), static_cast<std::int8_t>(s.Vertex)});
  }
  TrimSegments(context.SpareSegments, context.OutlineSegments, used);
}

}  // namespace rcdesign
