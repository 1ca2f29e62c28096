/*
 * Draws shear diagrams along a member and marks where the shear exceeds VRd1. ShearView turns a
 * position and a shear value into world and then device points. Both diagram functions split the
 * member into intervals and hand each to DrawDiagramStretch, which draws the end lines and lets
 * FollowDiagram trace and hatch between them; they differ in where the intervals and forces come
 * from. The capacities are read from the stations of the ShearCheck, so these must be built and
 * computed first. A single shear segment is drawn with the same view at a unit scale.
 */
#include "concdes/checks/shear/shear_diagram.h"

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"

namespace concdes {

using framecalc::kernel::FloatSign;
using rcdesign::MemberContext;
using rcdesign::MemberData;

namespace fm = framecalc::model;
namespace fg = framecalc::geometry;
using framecalc::kernel::PointF;

namespace {

// Holds a reference to the bar, so a view must not outlive the member's tables. Node numbers start
// at 1; with a smaller number the origin stays at 0, 0.
struct ShearView {
  ShearView(const MemberContext& member, double sign, double scale)
      : bar(member.Design.TaskBar(member.Bar)), side(sign), scale(scale) {
    ctx.Model = &member.Design.TaskTables();
    if (bar.NodeA >= 1) {
      const fm::TWezelRec& a = member.Design.TaskNode(bar.NodeA);
      origin = {a.X, a.Y};
    }
  }
  PointF Axis(double x) const { return {origin.x + x * bar.CosA, origin.y + x * bar.SinA}; }
  // Moves off the axis along the normal (-SinA, CosA). On a horizontal bar with CosA = 1, side 1
  // and scale 0.01, a shear of 50 lands 0.5 above the axis; side -1 puts it below.
  PointF At(double x, double v) const {
    const PointF p = Axis(x);
    const double off = side * v * scale;
    return {p.x - bar.SinA * off, p.y + bar.CosA * off};
  }
  platform::Point Dev(const PointF& p) const { return ctx.WorldToDev(p.x, p.y); }

  fg::DrawingContext ctx;
  const fm::TPretRec& bar;
  double side;
  double scale;
  PointF origin{};
};

// Zero counts as positive, so the result can multiply a capacity without wiping it out.
double SignOf(double v) { return v < 0 ? -1.0 : 1.0; }

// Follows the diagram from x0 to x1 in steps of four line widths, hatching
// the band beyond VRd1; `d` and `c` hold the diagram and capacity points at
// x0 and end as those at x1.
template <typename ShearAt>
void FollowDiagram(platform::Dc& dc, const ShearView& view, const MemberContext& member, const ShearCheck& check,
                   const platform::Pen& thick, const platform::Pen& thin, double x0, double x1, double dx,
                   ShearAt shearAt, PointF& d, PointF& c) {
  double x = x0;
  // dx must be positive or the loop would not end; both callers check this beforehand.
  while (x < x1) {
    // The last step is cut at x1, so the curve ends exactly there: from 0 to 1 in steps of 0.3 the
    // points are 0.3, 0.6, 0.9 and 1.
    const double xn = std::min(x + dx, x1);
    const double v = shearAt(xn);
    // Side 1 reads the value on the left of a jump, which belongs to the interval that ends at xn.
    const int i = FindShearSectionIndex(member, check, 1, xn);
    // Without a station the huge capacity leaves the band empty instead of hatching it.
    const double vrd1 = i >= 0 ? StationVRd1(member, check, i, member.Record.Cover) : 1e20;
    const PointF dn = view.At(xn, v);
    dc.SelectPen(thick);
    dc.MoveTo(view.Dev(d));
    dc.LineTo(view.Dev(dn));
    // While the shear is within VRd1 the capacity point lies on the diagram, so the band closes to
    // zero width and the next hatched step starts from the curve.
    PointF cn = dn;
    if (FloatSign(std::fabs(v) - vrd1) > 0) {
      // The capacity takes the sign of the shear: for -80 kN against 57 kN the band runs from -57
      // to -80.
      cn = view.At(xn, SignOf(v) * vrd1);
      // Along the VRd1 level, across the band to the diagram and back along
      // it: one stroke across the band at every step hatches it.
      dc.SelectPen(thin);
      dc.MoveTo(view.Dev(c));
      dc.LineTo(view.Dev(cn));
      dc.LineTo(view.Dev(dn));
      dc.LineTo(view.Dev(d));
    }
    d = dn;
    c = cn;
    x = xn;
  }
}

// Gives the first capacity point of a stretch. Side -1 reads the station on the right of a jump,
// as the stretch starts there.
PointF CapacityPoint(const ShearView& view, const MemberContext& member, const ShearCheck& check, double x, double v,
                     const PointF& d) {
  const int i = FindShearSectionIndex(member, check, -1, x);
  const double vrd1 = i >= 0 ? StationVRd1(member, check, i, member.Record.Cover) : 1e20;
  return FloatSign(std::fabs(v) - vrd1) <= 0 ? d : view.At(x, SignOf(v) * vrd1);
}

// Draws one segment: the closing line from the axis at x0, the diagram with
// its hatched band beyond VRd1 from x0 to x1, and the closing line back to the
// axis at x1.
template <typename ShearAt>
void DrawDiagramStretch(platform::Dc& dc, const ShearView& view, const MemberContext& member,
                        const ShearCheck& check, const platform::Pen& thick, const platform::Pen& thin, double x0,
                        double x1, double v0, double dx, ShearAt shearAt) {
  dc.SelectPen(thick);
  dc.MoveTo(view.Dev(view.Axis(x0)));
  PointF d = view.At(x0, v0);
  dc.LineTo(view.Dev(d));
  PointF c = CapacityPoint(view, member, check, x0, v0, d);
  FollowDiagram(dc, view, member, check, thick, thin, x0, x1, dx, shearAt, d, c);
  dc.SelectPen(thick);
  dc.MoveTo(view.Dev(d));
  dc.LineTo(view.Dev(view.Axis(x1)));
}

}  // namespace

void DrawShearDiagram(platform::Dc& dc, const MemberContext& member, const ShearCheck& check, std::int64_t colour,
                      int sign, double scale, const ShearDiagramStyle& style) {
  if (!check.Sections || colour < 0) return;
  const ShearView view(member, sign, scale);
  const auto rgb = static_cast<platform::Color>(colour);
  const platform::Pen thick = platform::Pen::Solid(static_cast<std::int32_t>(std::lround(style.LineWidth)), rgb);
  const platform::Pen thin = platform::Pen::Solid(0, rgb);
  const double dx = 4 * style.LineWidth / view.ctx.Mapping.WorldScaleX;
  // The step is four line widths converted to world units. The negated test also stops on NaN,
  // which a plain `dx <= 0` would let through.
  if (!(dx > 0)) return;
  const auto shearAt = [&](double x) { return fm::BarValueAt(member.Design.TaskTables(), fm::BarShearAt, member.Bar, 1, x); };
  for (const fm::TPrzedzialRec& segment : view.bar.Segments) {
    const double s = segment.XFrom;
    const double e = segment.XTo;
    // The start value is taken on side -1 and the later ones on side 1, so a jump at a segment
    // border shows as two separate ordinates.
    const double v = fm::BarValueAt(member.Design.TaskTables(), fm::BarShearAt, member.Bar, -1, s);
    DrawDiagramStretch(dc, view, member, check, thick, thin, s, e, v, dx, shearAt);
  }
  fg::DrawingContext ctx;
  ctx.Model = &member.Design.TaskTables();
  fg::DrawBarDiagramValues(ctx, &dc, dc, fg::kForceT, sign, scale, member.Bar);
}

void DrawShearDiagramValues(platform::Dc& dc, const MemberContext& member, const ShearCheck& check,
                            std::int64_t colour, int sign, double scale, const ShearDiagramStyle& style) {
  if (!check.Sections || colour < 0) return;
  ShearView view(member, sign, scale);
  const auto rgb = static_cast<platform::Color>(colour);
  const platform::Pen thick = platform::Pen::Solid(static_cast<std::int32_t>(std::lround(style.LineWidth)), rgb);
  const platform::Pen thin = platform::Pen::Solid(0, rgb);
  const double dx = 4 * style.LineWidth / view.ctx.Mapping.WorldScaleX;
  if (!(dx > 0)) return;
  const fm::TCombinationArrays& arrays = member.Design.CombinationResults();
  const int bar = member.HostBar;
  if (bar < 1 || bar > static_cast<int>(arrays.Pr.size())) return;
  int first = 0;
  // The intervals of all bars lie in one array, so the counts of the bars before give the start.
  // With counts 2, 3 and 1, bar 3 starts at index 5.
  for (int b = 1; b < bar; ++b) first += arrays.Pr[static_cast<std::size_t>(b - 1)].SegmentCount;
  const int count = arrays.Pr[static_cast<std::size_t>(bar - 1)].SegmentCount;
  // Draws nothing when the counts do not fit the interval array, which also keeps the loop below
  // within its bounds.
  if (count <= 0 || first + count > static_cast<int>(arrays.Przedz.size())) return;
  const auto shearAt = [&](double x) { return ActiveShearForceAt(member, check, 1, x); };
  const platform::Pen oldPen = dc.State().pen;
  {
    // The block ends the label setup before the old pen is selected again.
    fg::DiagramLabelSetup labels(view.ctx, &dc, dc);
    for (int k = first; k < first + count; ++k) {
      const fm::TKombPrzedzRec& r = arrays.Przedz[static_cast<std::size_t>(k)];
      const double x0 = r.XFrom;
      const double x1 = r.XTo;
      // Values[1] is the shear force; the first and the last sample are the two ends of the
      // interval.
      const double max0 = r.Forces[fm::kRowMaxT][0].Values[1];
      const double min0 = r.Forces[fm::kRowMinT][0].Values[1];
      const double max1 = r.Forces[fm::kRowMaxT][fm::kSegmentSamples - 1].Values[1];
      const double min1 = r.Forces[fm::kRowMinT][fm::kSegmentSamples - 1].Values[1];
      // The stretch opens at the end value of larger magnitude, for example -45 out of 30 and -45,
      // and the maximum on a tie. Past this point the curve follows ActiveShearForceAt.
      const double v0 = std::fabs(max0) >= std::fabs(min0) ? max0 : min0;
      DrawDiagramStretch(dc, view, member, check, thick, thin, x0, x1, v0, dx, shearAt);
      // Zero values are left without a label.
      for (const auto& [x, v] : {std::pair{x0, max0}, {x0, min0}, {x1, max1}, {x1, min1}}) {
        if (FloatSign(v) != 0) fg::DrawDiagramLabel(view.ctx, &dc, dc, view.bar, x, v, sign, scale);
      }
    }
  }
  dc.SelectPen(oldPen);
}

void DrawShearSegment(platform::Dc& dc, const MemberContext& member, const TOdcinekSc& segment, bool selected,
                      double penScale, double zoom) {
  const MemberData& data = member.Design.Member;
  if (data.StartSection == nullptr || data.EndSection == nullptr) return;
  const platform::Color colour = selected ? platform::RGB(255, 0, 0) : platform::RGB(0, 0, 255);
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(static_cast<std::int32_t>(std::lround(3 * penScale)), colour));
  // The fibre ordinates go across the axis at a unit scale.
  const ShearView across1(member, 1, 1);
  const double length = across1.bar.Length;
  const auto line = [&](double x) {
    const double t = x / length;
    // Extreme fibres are interpolated linearly between the end sections and turned from mm into m:
    // 250 and 300 give 0.275 at mid-length.
    const double top = (data.StartSection->MaxY + t * (data.EndSection->MaxY - data.StartSection->MaxY)) / 1000;
    const double bottom = (data.StartSection->MinY + t * (data.EndSection->MinY - data.StartSection->MinY)) / 1000;
    dc.MoveTo(across1.Dev(across1.At(x, top)));
    dc.LineTo(across1.Dev(across1.At(x, bottom)));
  };
  line(segment.Xa);
  line(segment.Xb);

  // The returned wide pen is dropped on purpose, since oldPen already holds the caller's pen for
  // the end.
  dc.SelectPen(platform::Pen::Solid(static_cast<std::int32_t>(std::lround(penScale)), colour));
  const std::string label = framecalc::kernel::FloatToText(8, 0, segment.Kind);
  const std::int32_t size =
      framecalc::kernel::ZoomFontSize(framecalc::kernel::Parametry2D().HNumWym, zoom) * 5 / 4;
  const platform::Point centre = across1.Dev(across1.Axis((segment.Xa + segment.Xb) / 2));
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
  // Right and bottom are left and top plus size, so an odd size is not cut by the halving: 15 runs
  // from -7 to +8.
  dc.Ellipse({centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size});
  platform::Font font;
  font.face = "ARIAL";
  font.height = size;
  font.weight = platform::kFwBold;
  const platform::Font oldFont = dc.SelectFont(font);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color oldText = dc.SetTextColor(colour);
  // The text hangs from the top of the circle, and its font height equals the diameter, so the
  // label sits inside.
  dc.TextOut({centre.x, centre.y - size / 2}, label);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(oldFont);
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);
}

}  // namespace concdes
