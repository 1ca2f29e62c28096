/*
 * Draws the strain and stress picture of a worked-out section and lays out the bars that a design
 * asks for. The design and check entry points filter on Lambda, choose a colour and pass
 * DrawScheme a callback that adds their own strain ordinates. DrawScheme first fills one Scheme
 * with directions, extreme fibres and scales; the helpers for ordinates, arrows and dimension
 * lines read from it, so those fields must be set before the first line is drawn. Points stay in
 * section coordinates until Dev turns them into device points. Bar placement stands apart: it
 * rebuilds the context's NewBars from the required areas and draws them.
 */
#include "rcdesign/drawing/force_schemes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/section_state.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/section_drawing.h"
#include "rcdesign/model/design_lines.h"
#include "rcdesign/model/outline_geometry.h"

namespace rcdesign {

namespace fk = framecalc::kernel;
using namespace rcdesign::drawing;

namespace {

// Strain, as a plain ratio, where the parabola meets the plateau. The factors 1000 and 250 in
// ConcreteStressAt belong to this value, so they must change together.
constexpr double kEpsC1 = 0.002;

Point2 Add(Point2 p, Point2 q, double f) { return {p.x + q.x * f, p.y + q.y * f}; }

// The scheme's frame: the directions, the extreme fibres and their
// projections on the base line, the scales.
struct Scheme {
  platform::Dc& dc;
  // Unit vectors: u points the way strain grows, w runs along the base line at right angles to it.
  // These defaults stay in force when the strain plane has no gradient.
  Point2 u{-1, 0}, w{0, -1};
  Point2 p1{}, p2{}, b1{}, b2{};
  double e1 = 0, e2 = 0;
  // d is the depth along the base line; ks, kSigma and kF turn strain, stress and force into drawn
  // lengths, and e is the small step that arrow heads are built from.
  double d = 0, ks = 0, kSigma = 0, kF = 0, e = 0;
  platform::Pen dotted, thin, thick, dimension;
  double fontHeight = 0;  // world units

  // Drops the part of p along u, so the base line passes through the section's origin. With w =
  // (0, -1), the point (30, 40) lands on (0, 40). This holds only while w has length 1.
  Point2 Project(Point2 p) const { return PointTimes(w, PointDot(p, w)); }
  void Line(Point2 a, Point2 b) const {
    dc.MoveTo(Dev(a.x, a.y));
    dc.LineTo(Dev(b.x, b.y));
  }
  // The ordinate of strain eps at P, from the base line along u.
  void Ordinate(Point2 p, double eps) const {
    // ks is not negative, so a compressive (negative) strain is drawn on the -u side and a tensile
    // one on the +u side.
    const Point2 b = Project(p);
    Line(b, Add(b, u, eps * ks));
  }
};

// The stress is returned without a sign and tension is not told apart, so pass compressive strains
// only. At 0.001 it gives 0.75·fcd; at 0.002 the parabola gives 1000 · 0.002 · 0.5 = 1, exactly
// fcd, so both branches meet without a step.
double ConcreteStressAt(double fcd, double eps) {
  const double a = std::fabs(eps);
  return a <= kEpsC1 ? fcd * 1000 * a * (1 - 250 * a) : fcd;
}

// The arrow of force F (N) at the point's projection on the base line, on
// the -u side, with its label beyond the far end.
void ForceArrow(const Scheme& s, Point2 at, double force, const char* label, int decimals, platform::Color colour) {
  // A force that would show as 0 kN at the chosen number of decimals gets neither arrow nor label.
  if (RoundToDisplay(force / 1000, decimals) == 0) return;
  const Point2 b = s.Project(at);
  const Point2 back = PointTimes(s.u, -1);
  const double head = 4 * s.e;
  Point2 tip, headBase, tail;
  // Compression points at the base line and tension points away from it, yet both arrows lie on
  // the -u side. Only the roles of the two ends change.
  if (force < 0) {
    tip = b;
    headBase = Add(b, back, head);
    tail = Add(headBase, back, std::fabs(force) * s.kF + head);
  } else {
    tail = b;
    headBase = Add(b, back, std::fabs(force) * s.kF);
    tip = Add(headBase, back, head);
  }
  s.dc.SelectPen(s.thick);
  s.Line(tail, headBase);
  // The head is 4e long and reaches e to either side of the shaft.
  const Point2 side = PointTimes(s.w, s.e);
  const std::array<platform::Point, 3> triangle{Dev(tip.x, tip.y), Dev(headBase.x + side.x, headBase.y + side.y),
                                                Dev(headBase.x - side.x, headBase.y - side.y)};
  s.dc.SelectBrush(platform::Brush::Solid(colour));
  s.dc.Polygon(triangle);
  // The text is centred on its reference point, so it moves out by half its own width to clear the
  // arrow's end.
  const Point2 far = force < 0 ? tail : tip;
  const double half = WorldLength(s.dc.GetTextExtent(label).cx) / 2;
  const Point2 text = Add(far, back, half);
  s.dc.TextOut(Dev(text.x, text.y), label);
}

// A dimension line between a and b beside the section, `level` rows out.
void Dimension(const Scheme& s, const OutlinePoints& points, const TEdgeList& edges, Point2 a, Point2 b, int level,
               const char* label) {
  // Chooses between u and -u so that the rows fall to the right of the section or below it. For u
  // = (-1, 0) side is -1 and the rows go to the right.
  const double side = s.u.x - s.u.y >= 0 ? 1 : -1;
  double extent = 0;
  for (const auto& edge : edges) {
    if (edge->Part == 0) extent = std::max(extent, side * PointDot(points[edge->Vertex], s.u));
  }
  // Rows are counted from the farthest Part 0 vertex on that side: level 1 lies 0.8 font heights
  // beyond it, level 3 lies 2.4.
  const double distance = level * 0.8 * s.fontHeight + extent;
  const Point2 a2 = Add(s.Project(a), s.u, side * distance);
  const Point2 b2 = Add(s.Project(b), s.u, side * distance);
  s.dc.SelectPen(s.dimension);
  s.Line(a, a2);
  s.Line(b, b2);
  s.Line(a2, b2);
  s.dc.TextOut(Dev((a2.x + b2.x) / 2, (a2.y + b2.y) / 2), label);
}

// Everything of the scheme but the ordinates that differ between design and check.
void DrawScheme(platform::Dc& dc, const platform::Dc& reference, const MemberContext& member,
                const SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                platform::Color colour, const std::function<void(const Scheme&)>& ordinates) {
  const SavedDc saved(dc);
  Scheme s{dc};
  const StrainPlaneValues& plane = state.Plane;
  const double n = std::hypot(plane.A, plane.B);
  if (n > 0) s.u = {plane.A / n, plane.B / n};
  s.w = {-s.u.y, s.u.x};
  // The second fibre's outputs are passed before the first's. Swapping them would put the stress
  // block at the wrong end, since the code below looks for compression at p1.
  MaxDistanceFromLine(PlaneLine(plane), points, edges, s.p2, s.p1, s.e2, s.e1);
  s.b1 = s.Project(s.p1);
  s.b2 = s.Project(s.p2);
  s.d = PointDistance(s.b1, s.b2);
  const double epsMax = std::max(std::fabs(s.e1), std::fabs(s.e2));
  // The largest strain is drawn 0.3·d long: with d = 500 mm that is 150 mm. A scale stays 0 when
  // its largest value is 0, which avoids the division and collapses that part onto the base line.
  s.ks = epsMax > 0 ? 0.3 * s.d / epsMax : 0;
  // Negative because ConcreteStressAt returns a positive stress: the block then lies on the -u
  // side, together with the compressive strains.
  s.kSigma = member.Fcd > 0 ? -0.3 * s.d / member.Fcd : 0;
  const double fMax = std::max({std::fabs(state.Fc), std::fabs(state.Fs1), std::fabs(state.Fs2)});
  s.kF = fMax > 0 ? 0.25 * s.d / fMax : 0;
  s.e = 0.02 * s.d;

  // Compares the objects themselves: only passing the same Dc twice counts as the screen.
  const bool screen = &dc == &reference;
  platform::Font font;
  font.face = "ARIAL";
  font.height = fk::ZoomFontSize(fk::Parametry2D().HNumWym, (screen ? 1.5 : 1) * TextScale());
  dc.SelectFont(font);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(TextColour());
  // Dimension spaces its rows by this height, so it has to be known before the first dimension
  // line.
  s.fontHeight = WorldLength(reference.Measure().Metrics(font).height);
  s.dotted = platform::Pen::Styled(platform::PenStyle::Dot, 1, colour);
  s.thin = platform::Pen::Solid(1, colour);
  s.thick = platform::Pen::Solid(Units(2), colour);
  s.dimension = platform::Pen::Solid(1, DimensionColour());

  dc.SelectPen(s.dotted);
  s.Line(s.b1, s.b2);
  dc.SelectPen(s.thin);
  s.Line(Add(s.b1, s.u, s.e1 * s.ks), Add(s.b2, s.u, s.e2 * s.ks));
  s.Ordinate(s.p1, s.e1);
  s.Ordinate(s.p2, s.e2);
  // The callback runs while the thin pen is still selected; it draws its ordinates without
  // choosing a pen.
  ordinates(s);

  // Below, t runs from 0 at b1 to 1 at b2. With e1 = -0.003 and e2 = 0.006 the strain is zero at t
  // = 0.003 / 0.009 = 1/3; when e2 is not tensile, the block covers the full depth.
  if (s.e1 < 0) {
    // The compressed part of the base line: B1 to the strain's zero.
    const double tZero = s.e2 > 0 ? s.e1 / (s.e1 - s.e2) : 1;
    const auto baseAt = [&](double t) { return Add(s.b1, PointMinus(s.b2, s.b1), t); };
    const auto strainAt = [&](double t) { return s.e1 + (s.e2 - s.e1) * t; };
    const auto block = [&](double t) { return Add(baseAt(t), s.u, ConcreteStressAt(member.Fcd, strainAt(t)) * s.kSigma); };
    double tParabola = 0;
    dc.SelectPen(s.thick);
    if (std::fabs(s.e1) > kEpsC1) {
      // Where the strain has come down to 0.002. For e1 = -0.003 and e2 = 0.006 that is 0.001 /
      // 0.009 = 0.11, so the plateau fills the first ninth of the depth.
      tParabola = (-kEpsC1 - s.e1) / (s.e2 - s.e1);
      const Point2 top0 = Add(s.b1, s.u, member.Fcd * s.kSigma);
      const Point2 top1 = Add(baseAt(tParabola), s.u, member.Fcd * s.kSigma);
      s.Line(s.b1, top0);
      s.Line(top0, top1);
      dc.SelectPen(s.thin);
      s.Line(top1, baseAt(tParabola));
      dc.SelectPen(s.thick);
    } else {
      // No fibre reaches the plateau, so the block opens with the stress at b1 and the curve
      // starts there, tParabola being 0.
      s.Line(s.b1, block(0));
    }
    platform::PointList curve;
    // Eleven points, ten chords, from the end of the plateau to the end of the compressed part.
    for (int i = 0; i <= 10; ++i) {
      const Point2 p = block(tParabola + (tZero - tParabola) * i / 10);
      curve.push_back(Dev(p.x, p.y));
    }
    dc.Polyline(curve);
  }

  dc.SelectPen(platform::Pen::Null());
  dc.SelectBrush(platform::Brush::Solid(HighlightColour()));
  for (const Point2& p : {state.PFs1, state.PFs2}) {
    // A resultant within 1 mm of the origin is not marked.
    if (std::hypot(p.x, p.y) > 1.0) dc.Ellipse(CircleBox(Dev(p.x, p.y), Units(3)));
  }

  const int decimals = fk::Parametry2D().IloscCyfr;
  ForceArrow(s, state.PFs1, state.Fs1, " Fs1 ", decimals, colour);
  ForceArrow(s, state.PFs2, state.Fs2, " Fs2 ", decimals, colour);
  ForceArrow(s, state.PFc, state.Fc, " Fc ", decimals, colour);

  // The smaller the level, the nearer the row is to the section. d and a1 can share row 2 because
  // they meet at the resultant PFs1 and together span the depth.
  if (!screen) {
    Dimension(s, points, edges, s.p1, s.p2, 3, "h");
    if (state.EpsS1 != 0) {
      Dimension(s, points, edges, s.p1, state.PFs1, 2, "d");
      Dimension(s, points, edges, s.p2, state.PFs1, 2, "a1");
      if (state.zc > 0) Dimension(s, points, edges, state.PFs1, state.PFc, 1, "zc");
    }
    if (state.EpsS2 != 0) Dimension(s, points, edges, s.p1, state.PFs2, 1, "a2");
  }
}

// An exact (0, 0) is read as "no point".
bool AtOrigin(const Point2& p) { return p.x == 0 && p.y == 0; }

}  // namespace

void DrawSectionForcesDesign(platform::Dc& dc, const platform::Dc& reference, const MemberContext& member,
                             const SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                             const TOdcinekList& lines) {
  // A design result has Lambda from -1 to 0, a check result 0 or more; other values draw nothing
  // here.
  if (state.Lambda < -1 || state.Lambda > 0) return;
  const platform::Color colour = FloatSign(state.Lambda) == 0 ? kRed : kNavy;
  DrawScheme(dc, reference, member, state, points, edges, colour, [&](const Scheme& s) {
    // The design lines' end points of largest and smallest strain (their
    // midpoints when the plane has no gradient).
    const bool flat = state.Plane.A == 0 && state.Plane.B == 0;
    Point2 pMax{}, pMin{};
    double eMax = -1e300, eMin = 1e300;
    for (const auto& l : lines) {
      // With equal strain everywhere the comparisons below are strict, so the first line's
      // midpoint is kept for both extremes.
      const std::array<Point2, 2> ends =
          flat ? std::array<Point2, 2>{Point2{(l->X1 + l->X2) / 2, (l->Y1 + l->Y2) / 2}, Point2{(l->X1 + l->X2) / 2, (l->Y1 + l->Y2) / 2}}
               : std::array<Point2, 2>{Point2{l->X1, l->Y1}, Point2{l->X2, l->Y2}};
      for (const Point2& p : ends) {
        const double eps = PlaneStrain(state.Plane, p);
        if (eps > eMax) {
          eMax = eps;
          pMax = p;
        }
        if (eps < eMin) {
          eMin = eps;
          pMin = p;
        }
      }
    }
    // Leaves only the callback; DrawScheme goes on with the stress block and arrows. Without lines
    // eMax and eMin would still hold their ±1e300 start values.
    if (lines.empty()) return;
    if (state.AsDensity1 > 0 && !AtOrigin(pMax)) s.Ordinate(pMax, eMax);
    if (state.AsDensity2 > 0 && !AtOrigin(pMin)) s.Ordinate(pMin, eMin);
  });
}

void DrawSectionForcesCheck(platform::Dc& dc, const platform::Dc& reference, const MemberContext& member,
                            const SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                            const TZCollection& bars) {
  // Written as a negation so that a NaN Lambda also returns.
  if (!(state.Lambda >= 0)) return;
  const platform::Color colour = state.Lambda >= 1 ? kNavy : kRed;
  DrawScheme(dc, reference, member, state, points, edges, colour, [&](const Scheme& s) {
    const TPretZbr* most = nullptr;
    const TPretZbr* least = nullptr;
    for (const auto& bar : bars) {
      if (!BarTakesPart(*bar)) continue;
      const double eps = PlaneStrain(state.Plane, bar->Centre);
      // Strict comparison keeps the first of several bars with equal strain. Both pointers stay
      // null when no bar takes part.
      if (most == nullptr || eps > PlaneStrain(state.Plane, most->Centre)) most = bar.get();
      if (least == nullptr || eps < PlaneStrain(state.Plane, least->Centre)) least = bar.get();
    }
    for (const TPretZbr* bar : {most, least}) {
      if (bar != nullptr) s.Ordinate(bar->Centre, PlaneStrain(state.Plane, bar->Centre));
    }
  });
}

void DrawResultantPoints(platform::Dc& dc, const TOdcinekList& lines, const SectionStateRec& state, bool xorMode,
                         double textScale) {
  if (lines.empty()) return;
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(static_cast<std::int32_t>(std::lround(3 * textScale)), TextColour()));
  dc.SelectBrush(platform::Brush::Solid(BackgroundColour()));
  if (xorMode) dc.SetRasterOp(platform::RasterOp::Not);
  for (const auto& l : lines) {
    if ((l->Part == 1 && state.AsReq1 > 0) || (l->Part == 2 && state.AsReq2 > 0)) {
      dc.MoveTo(Dev(l->X1, l->Y1));
      dc.LineTo(Dev(l->X2, l->Y2));
    }
  }
  // The resultant points are painted normally even with xorMode, so a repeated call removes the
  // thick lines but paints the circles again.
  dc.SetRasterOp(platform::RasterOp::CopyPen);
  dc.SelectPen(platform::Pen::Solid(1, TextColour()));
  const auto radius = static_cast<std::int32_t>(std::lround(2 * textScale));
  for (const Point2& p : {state.PFs1, state.PFs2}) {
    if (!AtOrigin(p)) dc.Ellipse(CircleBox(Dev(p.x, p.y), radius));
  }
}

void PlaceRequiredBarsInSection(platform::Dc& dc, DesignContext& context, const SectionStateRec& state) {
  const TOdcinekList& lines = context.OutlineSegments;
  // Returns before the clear: without design lines the earlier NewBars stay as they are.
  if (lines.empty()) return;
  context.NewBars.clear();
  const double d = BarDiameters[std::min<std::size_t>(context.Options.BarDiameterIndex, BarDiameters.size() - 1)];
  // Diameter in mm, area in cm²: d = 20 gives π · 400 / 400 = 3.14.
  const double barArea = std::numbers::pi * d * d / 400;
  const double mNorm = std::hypot(state.Mx, state.My);
  const Point2 m = mNorm > 0 ? Point2{state.Mx / mNorm, state.My / mNorm} : Point2{-1, 0};
  const auto length = [](const TOdcinek& l) { return std::hypot(l.X2 - l.X1, l.Y2 - l.Y1); };
  const auto add = [&](const TOdcinek& l, Point2 p) {
    context.NewBars.push_back(
        std::make_unique<TPretZbr>(static_cast<std::int8_t>(-l.Vertex), 1, 0, -1, 0, d, p));
  };
  for (const int group : {1, 2}) {
    const double as = group == 1 ? state.AsReq1 : state.AsReq2;
    if (!(as > 0)) continue;
    double total = 0;
    for (const auto& l : lines) total += l->Part == group ? length(*l) : 0;
    // Rounds up, but forgives an excess of about a hundredth of a bar: 3.18 bars become 4, while
    // 3.005 + 0.49 = 3.495 stays 3.
    int remaining = static_cast<int>(std::nearbyint(as / barArea + 0.49));
    // The first line of the group across the moment vector's line, read as
    // the design lines are built: its ends on either side along m.
    const TOdcinek* first = nullptr;
    for (const auto& l : lines) {
      const double s1 = m.x * l->X1 + m.y * l->Y1;
      const double s2 = m.x * l->X2 + m.y * l->Y2;
      // A line lying wholly on the zero line is left out, because s1 - s2 would then be 0 and is
      // the divisor for a single bar below.
      if (l->Part == group && s1 * s2 <= 0 && (s1 != 0 || s2 != 0)) {
        first = l.get();
        break;
      }
    }
    if (first == nullptr || total <= 0) continue;
    const Point2 a{first->X1, first->Y1}, b{first->X2, first->Y2};
    // The line gets its share by length: 6 bars on 200 of 600 mm gives 2.
    const int k = static_cast<int>(std::nearbyint(remaining * length(*first) / total));
    // A single bar goes where the line crosses the zero line: s1 = 30 and s2 = -10 give 30 / 40 =
    // 0.75 of the way from a to b. Two or more are spread evenly with one at each end.
    if (k == 1) {
      const double s1 = PointDot(m, a);
      const double s2 = PointDot(m, b);
      add(*first, DesignLerp(a, b, s1 / (s1 - s2)));
    } else {
      for (int i = 0; i < k; ++i) add(*first, DesignLerp(a, b, static_cast<double>(i) / (k - 1)));
    }
    remaining -= k;
    if (remaining <= 0) continue;
    for (const auto& l : lines) {
      if (l.get() == first || l->Part != group) continue;
      const Point2 c{l->X1, l->Y1}, e{l->X2, l->Y2};
      const bool fromStart = SameDesignPoint(c, a) || SameDesignPoint(c, b);
      if (!fromStart && !SameDesignPoint(e, a) && !SameDesignPoint(e, b)) continue;
      const Point2 near = fromStart ? c : e, far = fromStart ? e : c;
      // The first neighbour sharing an end with the first line takes the whole rest. Counting from
      // 1 leaves the shared end free, so no bar is doubled there: 4 bars sit at 1/4, 1/2, 3/4 and
      // the far end.
      for (int i = 1; i <= remaining; ++i) add(*l, DesignLerp(near, far, static_cast<double>(i) / remaining));
      break;
    }
  }
  for (const auto& bar : context.NewBars) DrawBar(*bar, dc);
}

}  // namespace rcdesign
