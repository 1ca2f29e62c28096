/*
 * Chooses the stretches of the cover-inset section outline that are to carry reinforcement for the
 * direction of the design moments. BuildDesignReinforcementLines splits the edges, picks a tension
 * and a compression main line, keeps the lines that meet their first ends, and passes each main
 * line with one neighbour to TrimLinePair. The list owns the lines while the code works with raw
 * pointers to them, so erasing an entry ends the use of its pointer.
 */
#include "concdesold/checks/reinforcement_lines84.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace concdesold {

namespace {

using rcdesign::Point2;

Point2 LineStart(const TOdcinek& s) { return {s.X1, s.Y1}; }
Point2 LineEnd(const TOdcinek& s) { return {s.X2, s.Y2}; }
double LineLength(const TOdcinek& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }
void SwapLineEnds(TOdcinek& s) {
  std::swap(s.X1, s.X2);
  std::swap(s.Y1, s.Y2);
}
// Exact comparison works because adjoining lines copy the same cover or split point; a recomputed
// corner could fail to match.
bool SamePoint(const Point2& p, const Point2& q) { return p.x == q.x && p.y == q.y; }

// The unit direction of the design moments, (−1, 0) without them.
Point2 MomentDirection(const SectionStateRec84& rec) {
  const double norm = std::hypot(rec.MxDes, rec.MyDes);
  if (FloatSign(norm) == 0) return {-1, 0};
  return {rec.MxDes / norm, rec.MyDes / norm};
}

}  // namespace

void TrimLinePair(TOdcinek& main, TOdcinek& neighbour, const Point2& m, rcdesign::TOdcinekList& lines) {
  const Point2 v{-m.y, m.x};
  const double va = rcdesign::PointDot(v, LineStart(main));
  const double vb = rcdesign::PointDot(v, LineEnd(main));
  if (FloatSign(va) * FloatSign(vb) < 0) {
    const double t = va / (va - vb);
    main.X2 = main.X1 + t * (main.X2 - main.X1);
    main.Y2 = main.Y1 + t * (main.Y2 - main.Y1);
  }
  // Both lines must share the main line's first end; the neighbour is turned so that shortening
  // moves only its far end.
  if (!SamePoint(LineStart(neighbour), LineStart(main))) SwapLineEnds(neighbour);

  const Point2 mid{(main.X1 + main.X2) / 2, (main.Y1 + main.Y2) / 2};
  const double t = rcdesign::PointDot(m, mid);
  const double u = LineLength(main);
  const double l = LineLength(neighbour);
  const double w0 = std::abs(rcdesign::PointDot(m, LineStart(neighbour)));
  const double w1 = std::abs(rcdesign::PointDot(m, LineEnd(neighbour)));
  const double bigU = 2 * std::abs(u * t / l);
  const double bigW = 2 * w0;
  const double d = w1 - w0;
  double c = 0;
  if (FloatSign(d) != 0) {
    // Positive root of d·c² + 2·w0·c = bigU, which makes the kept part's length times mean lever
    // equal that of the main line. For u = 100, |t| = 30, l = 200, w0 = 20 and w1 = 60, c = (80 −
    // 40)/80 = 0.5, and 100 · 30 matches on both sides.
    const double disc = bigW * bigW + 4 * bigU * d;
    c = disc > 0 ? (std::sqrt(disc) - bigW) / (2 * d) : 0;
  } else {
    c = bigU / (2 * bigW);
  }
  const Point2 x{neighbour.X1 + c * (neighbour.X2 - neighbour.X1), neighbour.Y1 + c * (neighbour.Y2 - neighbour.Y1)};
  // The neighbour is only ever shortened; c above 1 leaves it whole.
  if (l > std::hypot(x.x - neighbour.X1, x.y - neighbour.Y1)) {
    neighbour.X2 = x.x;
    neighbour.Y2 = x.y;
  }
  // Erasing destroys the neighbour itself, so the reference must not be used after this.
  if (LineLength(neighbour) < 1) {
    std::erase_if(lines, [&neighbour](const std::unique_ptr<TOdcinek>& s) { return s.get() == &neighbour; });
  }
}

void BuildDesignReinforcementLines(const DesignContext& context, const rcdesign::OutlinePoints& vertices,
                                   const rcdesign::TEdgeList& edges, const SectionStateRec84& rec, bool round,
                                   rcdesign::TOdcinekList& lines) {
  lines.clear();
  const Point2 m = MomentDirection(rec);
  const Point2 v{-m.y, m.x};
  const std::size_t index = std::min<std::size_t>(context.Options.BarDiameterIndex, rcdesign::BarDiameters.size() - 1);
  const int orientation = rcdesign::OutlineArea(vertices, edges) > 0 ? 1 : -1;
  rcdesign::OutlinePoints cover{};
  rcdesign::InsetOutlineByCover(vertices, cover, edges, orientation, rcdesign::BarDiameters[index]);

  rcdesign::TOdcinekList all;
  for (const auto& edge : edges) {
    if (edge->Part != 0) continue;
    const Point2 a = cover[edge->Vertex];
    const Point2 b = cover[static_cast<std::size_t>(edge->Vertex) + 1];
    const auto vertex = static_cast<std::int8_t>(edge->Vertex);
    const double va = rcdesign::PointDot(v, a);
    const double vb = rcdesign::PointDot(v, b);
    if (!round && FloatSign(va) * FloatSign(vb) < 0) {
      const double t = va / (va - vb);
      const Point2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      all.push_back(std::make_unique<TOdcinek>(a.x, a.y, p.x, p.y, 0, vertex));
      all.push_back(std::make_unique<TOdcinek>(p.x, p.y, b.x, b.y, 0, vertex));
    } else {
      all.push_back(std::make_unique<TOdcinek>(a.x, a.y, b.x, b.y, 0, vertex));
    }
  }
  if (round) {
    lines = std::move(all);
    return;
  }

  // The candidates cross (or touch) the m-axis; each keeps the end nearer
  // to its crossing as A and reaches half its length beyond it.
  TOdcinek* mainTension = nullptr;
  TOdcinek* mainCompression = nullptr;
  double largest = -1e20;
  double smallest = 1e20;
  for (const auto& s : all) {
    const double a = rcdesign::PointDot(m, LineStart(*s));
    const double b = rcdesign::PointDot(m, LineEnd(*s));
    if (FloatSign(a) == FloatSign(b) && FloatSign(a) != 0) continue;
    double c = FloatSign(a - b) == 0 ? 0 : a / (a - b);
    const Point2 x{s->X1 + c * (s->X2 - s->X1), s->Y1 + c * (s->Y2 - s->Y1)};
    // With a = 30 and b = −10 the crossing is at 0.75; the ends are swapped, c becomes 0.25 and
    // the line keeps 0.75 of its length. End 1 stays an exact corner, which the neighbour search
    // relies on.
    if (FloatSign(c - 0.5) > 0) {
      SwapLineEnds(*s);
      c = 1 - c;
    }
    if (FloatSign(c) != 0) {
      s->X2 = s->X1 + (c + 0.5) * (s->X2 - s->X1);
      s->Y2 = s->Y1 + (c + 0.5) * (s->Y2 - s->Y1);
    }
    const double vx = rcdesign::PointDot(v, x);
    if (vx > largest) {
      largest = vx;
      mainTension = s.get();
    }
    if (vx < smallest) {
      smallest = vx;
      mainCompression = s.get();
    }
  }
  // The first candidate sets both main lines, so this test also covers mainCompression. Without a
  // candidate the result stays empty.
  if (mainTension == nullptr) return;

  TOdcinek* tensionNeighbour = nullptr;
  TOdcinek* compressionNeighbour = nullptr;
  const Point2 tensionA = LineStart(*mainTension);
  const Point2 compressionA = LineStart(*mainCompression);
  for (auto& s : all) {
    TOdcinek* p = s.get();
    if (p == mainTension || p == mainCompression) {
      p->Part = p == mainTension ? 0 : 1;
    } else if (SamePoint(LineStart(*p), tensionA) || SamePoint(LineEnd(*p), tensionA)) {
      p->Part = 0;
      if (tensionNeighbour == nullptr) tensionNeighbour = p;
    } else if (SamePoint(LineStart(*p), compressionA) || SamePoint(LineEnd(*p), compressionA)) {
      p->Part = 1;
      if (compressionNeighbour == nullptr) compressionNeighbour = p;
    } else {
      s.reset();
    }
  }
  std::erase_if(all, [](const std::unique_ptr<TOdcinek>& s) { return !s; });
  // Moving the list leaves the lines where they are, so the raw pointers remain valid for the
  // trimming.
  lines = std::move(all);
  if (tensionNeighbour != nullptr) TrimLinePair(*mainTension, *tensionNeighbour, m, lines);
  // One line can be both main lines; this check keeps it from being trimmed twice.
  if (compressionNeighbour != nullptr && mainCompression != mainTension) {
    TrimLinePair(*mainCompression, *compressionNeighbour, m, lines);
  }
}

}  // namespace concdesold
