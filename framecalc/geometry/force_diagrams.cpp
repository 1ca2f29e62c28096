/*
 * Draws one internal force along the bars as curves offset from each bar's axis, then writes the
 * values beside them. DrawForceDiagrams makes two passes, so labels go on top of finished curves
 * and no later bar is drawn across them. Both passes walk a bar's segments in order, carrying one
 * load interval index that starts at 1. Curves and labels both get their points from DiagramPoint,
 * so they meet only when given the same side and scale. Labels put on a device are remembered in
 * ctx.ValueLabels, and later ones step down to keep clear of them.
 */
#include "framecalc/geometry/force_diagrams.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framecalc/geometry/primitives.h"
#include "framecalc/kernel/float_text.h"

namespace framecalc::geometry {
namespace {

// Slack for comparing positions along a bar, in world units. It keeps rounding from moving the
// walk to the next interval too early or from leaving a sliver as the last step.
constexpr double kPositionTolerance = 0.00001;

// Static, so the reference WalkInterval returns when a bar has no matching interval stays valid
// after the call.
const model::TObcPrzedzialRec& EmptyInterval() {
  static const model::TObcPrzedzialRec none{};
  return none;
}

double EvaluateForce(const model::TModelTables& m, model::TBarResultFunction fn, const model::TPretRec& bar,
                     const model::TPrzedzialRec& segment, const model::TObcPrzedzialRec& interval, double x) {
  return fn != nullptr ? fn(m, bar, segment, interval, x) : 0.0;
}

void WorldLine(DrawingContext& ctx, platform::Dc* device, kernel::PointF from, kernel::PointF to) {
  RysMoveToW(ctx, device, from.x, from.y);
  RysLineToW(ctx, device, to.x, to.y);
}

}  // namespace

// The range is tested before the cast, since a negative kind would turn into a huge index.
model::TBarResultFunction ForceFunction(int kind) {
  return kind >= 0 && kind < 3 ? model::kBarForceFunctions[static_cast<std::size_t>(kind)] : nullptr;
}

double ModelSize(const DrawingContext& ctx) {
  // The seeds lie far outside a usual model, so the first node replaces all four. Nodes at (0, 0)
  // and (6, 4) give ranges 6 and 4, and the result is 6.
  double minX = 1e20, maxX = -1e20, minY = 1e20, maxY = -1e20;
  const model::TModelTables& m = *ctx.Model;
  for (int n = 1; n <= m.NodeCount; ++n) {
    minX = std::min(minX, m.Node(n).X);
    maxX = std::max(maxX, m.Node(n).X);
    minY = std::min(minY, m.Node(n).Y);
    maxY = std::max(maxY, m.Node(n).Y);
  }
  return std::max(maxX - minX, maxY - minY);
}

double CalcForceDiagramScale(const DrawingContext& ctx, int kind) {
  const model::TBarResultFunction fn = ForceFunction(kind);
  double most = 0;
  const model::TModelTables& m = *ctx.Model;
  for (int i = 1; i <= m.BarCount && fn != nullptr; ++i) {
    // Bars without results get no diagram, so they have no say in the scale.
    if (m.Bar(i).HasResults == 0) continue;
    most = std::max(most, model::BarMaxAbsOf(*ctx.Model, fn, i).Value);
  }
  // Also keeps the division below away from zero. With a largest value of 50 in a model of size 10
  // the scale is 10 / 50 * 0.1 = 0.02, which draws that value 1 world unit long.
  if (most < 0.001) return 0;
  return ModelSize(ctx) / most * 0.1;
}

int DiagramSideFactor(int kind, bool globalSides, double cosA, double sinA) {
  // Moments leave here, so globalSides has no effect on them.
  if (kind == kForceM) return -1;
  // Makes the side independent of which way a bar was entered. A bar pointing right (cosA 1, sinA
  // 0) keeps +1 and its normal points up; the same bar pointing left (cosA -1) gets -1 against a
  // normal pointing down, so positive values lie above both.
  if (globalSides && -sinA >= cosA) return -1;
  return 1;
}

kernel::PointF AxisPoint(const DrawingContext& ctx, const model::TPretRec& bar, double x) {
  const model::TWezelRec& a = ctx.Model->Node(bar.NodeA);
  return {a.X + x * bar.CosA, a.Y + x * bar.SinA};
}

kernel::PointF DiagramPoint(const DrawingContext& ctx, const model::TPretRec& bar, double x, double v, int side,
                            double scale) {
  const kernel::PointF p = AxisPoint(ctx, bar, x);
  // For a horizontal bar pointing right, v = 50, scale 0.02 and side -1 give off = -1, a point one
  // unit below the axis.
  const double off = side * v * scale;
  return {p.x - bar.SinA * off, p.y + bar.CosA * off};
}

double DiagramStep(const DrawingContext& ctx) {
  // The option is a length on the device, and dividing by the x scale turns it into world units. A
  // larger scale therefore gives a shorter world step and the same spacing on the drawing.
  return ctx.Options->DokladnoscWykresow * ctx.U() / ctx.Mapping.WorldScaleX;
}

void WipeBar(DrawingContext& ctx, platform::Dc* device, const model::TPretRec& bar) {
  SavedObjects saved(ctx, device);
  saved.Dc().SelectPen(platform::Pen::Solid(ctx.Units(1), DrawingContext::Rgb(ctx.Options->KolorTla)));
  const model::TWezelRec& a = ctx.Model->Node(bar.NodeA);
  const model::TWezelRec& b = ctx.Model->Node(bar.NodeB);
  RysMoveToW(ctx, device, a.X, a.Y);
  RysLineToW(ctx, device, b.X, b.Y);
}

const model::TObcPrzedzialRec& WalkInterval(const model::TPretRec& bar, std::size_t& index,
                                            const model::TPrzedzialRec& segment) {
  // Moves at most one interval per call, so a caller must start at 1 and pass each segment once,
  // in order. With intervals ending at 2 and 5, segments ending at 2, 3.5 and 5 use intervals 1, 2
  // and 2.
  if (index >= 1 && index <= bar.LoadIntervals.size() &&
      segment.XTo > bar.LoadIntervals[index - 1].XTo + kPositionTolerance) {
    ++index;
  }
  // The index may have just stepped past the last interval, so it is tested again; from there on
  // the walk yields the zero record.
  return index >= 1 && index <= bar.LoadIntervals.size() ? bar.LoadIntervals[index - 1] : EmptyInterval();
}

DiagramPens MakeDiagramPens(const DrawingContext& ctx, platform::PenStyle style, platform::Color color) {
  DiagramPens p;
  const std::int32_t thin = ctx.Units(1);
  p.Thin = platform::Pen::Styled(style, thin, color);
  p.Thick = platform::Pen::Styled(style, 2 * thin, color);
  p.Hatching = ctx.Options->KreskowanieWykresow.Checked();
  p.Outline = p.Hatching ? p.Thick : p.Thin;
  return p;
}

void DrawForceDiagrams(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, bool globalSides,
                       double scale, bool showValues) {
  const model::TModelTables& m = *ctx.Model;
  const platform::Color color = DrawingContext::Rgb(ctx.Options->KolorWykresy);
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    if (bar.HasResults == 0) {
      WipeBar(ctx, device, bar);
      continue;
    }
    DrawBarDiagram(ctx, device, kind, i, platform::PenStyle::Solid, color,
                   DiagramSideFactor(kind, globalSides, bar.CosA, bar.SinA), scale);
  }
  if (!showValues) return;
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    if (bar.HasResults == 0) continue;
    // The side must be worked out as in the first pass, or the labels would land across the axis
    // from their curve.
    DrawBarDiagramValues(ctx, device, measure, kind, DiagramSideFactor(kind, globalSides, bar.CosA, bar.SinA), scale,
                         i);
  }
}

void DrawBarDiagram(DrawingContext& ctx, platform::Dc* device, int kind, int barNumber, platform::PenStyle penStyle,
                    platform::Color color, int side, double scale) {
  const model::TPretRec& bar = ctx.Model->Bar(barNumber);
  const model::TBarResultFunction fn = ForceFunction(kind);
  const DiagramPens pens = MakeDiagramPens(ctx, penStyle, color);
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  dc.SelectPen(pens.Outline);
  const double h = DiagramStep(ctx);
  std::size_t interval = 1;
  for (const model::TPrzedzialRec& segment : bar.Segments) {
    const model::TObcPrzedzialRec& iv = WalkInterval(bar, interval, segment);
    const double a = segment.XFrom;
    const double b = segment.XTo;
    double x = a;
    double v = EvaluateForce(*ctx.Model, fn, bar, segment, iv, x);
    // Each segment opens with its own ordinate from the axis, so where the force jumps between two
    // segments both values are drawn.
    WorldLine(ctx, device, AxisPoint(ctx, bar, a), DiagramPoint(ctx, bar, a, v, side, scale));
    while (b - x > kPositionTolerance) {
      // The last step lands on b itself. From 0 to 1 with a step of 0.4 the points are 0, 0.4, 0.8
      // and 1. A step of zero or less would never advance, so the segment is then drawn as one
      // straight piece.
      const double next = h > 0 && b - (x + h) > kPositionTolerance ? x + h : b;
      const double vNext = EvaluateForce(*ctx.Model, fn, bar, segment, iv, next);
      WorldLine(ctx, device, DiagramPoint(ctx, bar, x, v, side, scale),
                DiagramPoint(ctx, bar, next, vNext, side, scale));
      if (pens.Hatching) {
        // The exact comparison holds because the last step assigns b unchanged. The segment's end
        // gets the thick line, the stations between get thin ones.
        dc.SelectPen(next == b ? pens.Thick : pens.Thin);
        WorldLine(ctx, device, DiagramPoint(ctx, bar, next, vNext, side, scale), AxisPoint(ctx, bar, next));
        // The next piece of the curve needs the outline pen again, which is the thick one while
        // hatching is on.
        dc.SelectPen(pens.Thick);
      }
      x = next;
      v = vNext;
    }
    // With hatching on, the last hatch line at b has already closed the segment.
    if (!pens.Hatching) {
      WorldLine(ctx, device, DiagramPoint(ctx, bar, b, v, side, scale), AxisPoint(ctx, bar, b));
    }
  }
}

DiagramLabelSetup::DiagramLabelSetup(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure)
    : fonts_(ctx, device, measure, ArialFont(ctx.FontSize(ctx.Options->HNumWyn))), dc_(ctx.Target(device)) {
  dc_.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  // The measuring device gets the same alignment as the drawing one, because DrawDiagramLabel
  // places text by sizes taken from it.
  measure.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  // The text background is filled with the drawing's background colour, so a value stays readable
  // over curves and hatching.
  dc_.SetBkMode(platform::BkMode::Opaque);
  oldText_ = dc_.SetTextColor(DrawingContext::Rgb(ctx.Options->KolorWykresy));
  dc_.SetBkColor(DrawingContext::Rgb(ctx.Options->KolorTla));
}

DiagramLabelSetup::~DiagramLabelSetup() { dc_.SetTextColor(oldText_); }

void DrawDiagramLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const model::TPretRec& bar,
                      double x, double v, int side, double scale) {
  // The negated comparison is also true for NaN, and isfinite drops the infinities.
  if (!(std::fabs(v) >= 0.001) || !std::isfinite(v)) return;
  const std::string text = kernel::FloatToText(12, ctx.Options->IloscCyfr, v);
  const platform::Size size = measure.GetTextExtent(text);
  const double w = size.cx;
  const double t = size.cy;
  const double u = ctx.U();
  const double sx = ctx.Mapping.WorldScaleX;
  const double sy = ctx.Mapping.WorldScaleY;
  const double c = bar.CosA;
  const double s = bar.SinA;
  // The gap between curve and text is half of g, in drawing units: 2 along the bar, 0.5 at its
  // ends.
  double g = 4;
  double shiftX = 0;
  double shiftY = 0;
  // At the bar's ends the label moves along the bar, into it.
  if (std::fabs(x) <= kPositionTolerance) {
    g = 1;
    // Half the text plus 2 units, so on a horizontal bar the label begins 2 units in from the node
    // instead of straddling it.
    shiftX = (2 * u + w / 2) / sx * c;
    shiftY = (2 * u + t / 2) / sy * s;
  } else if (std::fabs(x - bar.Length) <= kPositionTolerance) {
    g = 1;
    shiftX = -(2 * u + w / 2) / sx * c;
    shiftY = -(2 * u + t / 2) / sy * s;
  }
  // The sign times the side tells which way the curve leaves the axis, and the label is pushed
  // further that way. A negative value with side -1 gives +1, towards the left normal.
  const int sigma = kernel::FloatSign(v);
  const kernel::PointF q = DiagramPoint(ctx, bar, x, v, side, scale);
  const double cx = q.x + shiftX - s * sigma * side * (g * u + w) / 2 / sx;
  const double cy = q.y + shiftY + c * sigma * side * (g * u + t) / 2 / sy;
  const std::int32_t left = ctx.WorldToDevX(cx);
  // The text is aligned centre and top, so left is really its middle, while top has to be raised
  // by half the height.
  std::int32_t top = ctx.WorldToDevY(cy) - size.cy / 2;
  if (device != nullptr && ctx.ValueLabels != nullptr && size.cy > 0) {
    // Captures by reference, so the box follows top as the loop below moves it.
    auto box = [&] { return platform::Rect{left - size.cx / 2, top, left + size.cx / 2 + 1, top + size.cy}; };
    auto covers = [&](const platform::Rect& a) {
      const platform::Rect b = box();
      return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // Every move is tested against all earlier labels again, as the new place may hit another one.
    // After eight moves the label stays where it is, even if it still overlaps. Boxes that only
    // touch do not count as overlapping.
    for (int moved = 0; moved < 8 && std::any_of(ctx.ValueLabels->begin(), ctx.ValueLabels->end(), covers); ++moved)
      top += size.cy;
    ctx.ValueLabels->push_back(box());
  }
  RysTextOut(ctx, device, measure, left, top, text);
}

void DrawBarDiagramValues(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, int side,
                          double scale, int barNumber) {
  const model::TPretRec& bar = ctx.Model->Bar(barNumber);
  const model::TBarResultFunction fn = ForceFunction(kind);
  // Has to live until the last label is drawn, since DrawDiagramLabel relies on the font,
  // alignment and colours set here.
  DiagramLabelSetup setup(ctx, device, measure);
  std::size_t interval = 1;
  for (const model::TPrzedzialRec& segment : bar.Segments) {
    const model::TObcPrzedzialRec& iv = WalkInterval(bar, interval, segment);
    const double atStart = EvaluateForce(*ctx.Model, fn, bar, segment, iv, segment.XFrom);
    const double atEnd = EvaluateForce(*ctx.Model, fn, bar, segment, iv, segment.XTo);
    DrawDiagramLabel(ctx, device, measure, bar, segment.XFrom, atStart, side, scale);
    DrawDiagramLabel(ctx, device, measure, bar, segment.XTo, atEnd, side, scale);
  }
  // The loop above copes with a null function by using 0, but the searches for the extremes need a
  // real one and at least one segment.
  if (fn == nullptr || bar.Segments.empty()) return;
  // The extremes come from the process-wide model's result routines.
  const model::TBarExtreme most = model::BarMaxOf(*ctx.Model, fn, barNumber);
  const model::TBarExtreme least = model::BarMinOf(*ctx.Model, fn, barNumber);
  DrawDiagramLabel(ctx, device, measure, bar, most.X, most.Value, side, scale);
  DrawDiagramLabel(ctx, device, measure, bar, least.X, least.Value, side, scale);
}

}  // namespace framecalc::geometry
