/*
 * Draws the bending moment diagram of bar 1 with its values, and then the base class's drawing of
 * the member over it. PaintWindow takes the scale from MomentScale and passes the same scale and
 * side to the diagram and to DrawMomentValues, so that the numbers belong to the curve as drawn.
 * DrawMomentValues first asks DimensionTextBoxes for the space taken by the dimension texts, which
 * the base writes only afterwards. Everything is read from the referenced tables at each paint, so
 * changed results show at the next repaint.
 */
#include "steeldes/dialog/ui/member_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/dc.h"

namespace steeldes {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

TRysPreta::TRysPreta(QWidget* owner, const fm::TModelTables& tables, int side, double x)
    : TRysPretaZP(owner, 1, side, x), tables_(tables) {
  // The bases draw the tables they are handed; the base's bar data again
  // (not TRysPretaZ's, which would move the cursor to mid-bar).
  SetModelTables(&tables);
  TRysPretaBase::SetBarData();
}

// The largest |M| is drawn 0.3 of the bar's length high: length 6 and moment 45 give 0.3 * 6 / 45
// = 0.04. Without a bar, or with a moment below 0.001, the result is 0, which avoids dividing by
// almost nothing and makes PaintWindow skip the diagram.
double TRysPreta::MomentScale() const {
  const fm::TModelTables& m = tables_;
  if (m.BarCount < 1) return 0;
  const double largest = std::fabs(fm::BarMaxAbsOf(m, fm::BarMomentAt, 1).Value);
  return largest < 0.001 ? 0 : 0.3 * m.Bar(1).Length / largest;
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  const double scale = MomentScale();
  if (scale != 0) {
    PrepareDC(dc);
    fg::DrawingContext ctx;
    ctx.Model = &tables_;
    const fm::TPretRec& bar = tables_.Bar(1);
    const int side = fg::DiagramSideFactor(fg::kForceM, false, bar.CosA, bar.SinA);
    fg::DrawBarDiagram(ctx, &dc, fg::kForceM, 1, platform::PenStyle::Solid, fk::ColorRGB(fk::Parametry2D().KolorWykresy),
                       side, scale);
    DrawMomentValues(ctx, dc, side, scale);
  }
  TRysPretaZP::PaintWindow(dc);
}

std::vector<platform::Rect> TRysPreta::DimensionTextBoxes(platform::Dc& dc) const {
  // As the position marker writes them: the length, or the two parts on
  // either side of the point, centred above the dimension line and turned
  // with it.
  std::vector<platform::Rect> boxes;
  const fm::TModelTables& m = tables_;
  if (Bar < 1 || Bar > m.BarCount) return boxes;
  const double l = BarLength();
  const double x = std::clamp(CursorX, 0.0, l);
  const DimensionGeometry g = Dimension(50 / ScaleX * Zoom, x);
  const bool atEnd = fk::FloatSign(x) == 0 || fk::FloatSign(x - l) == 0;
  // The threshold is divided by ScaleX because the ends of the dimension line are in world units.
  const bool split = std::hypot(g.XB - g.XA, g.YB - g.YA) >= 30 / ScaleX;
  platform::Font font;
  font.face = "Arial";
  font.height = 12;
  const double f = Factors[ProjectionMode];
  const double angle = std::atan2(g.Uy, g.Ux);
  const double c = std::cos(angle), s = std::sin(angle);
  const auto add = [&](double x1, double y1, double x2, double y2, double value) {
    // The middle of the stretch, moved by Off at right angles to the line's direction (Ux, Uy).
    const double mx = (x1 + x2) / 2 + g.Off * g.Uy, my = (y1 + y2) / 2 - g.Off * g.Ux;
    const platform::Size size = dc.Measure().Extent(font, fk::FloatToText(7, 2, value));
    const double px = fk::WorldToDevX(mx), py = fk::WorldToDevY(my);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    // Turns the four corners about the bottom middle of the text and keeps their upright bounding
    // box. At angle 0, a 40 by 12 text at (100, 50) spans 80 to 120 and 38 to 50. Rounding
    // outwards keeps the box from being smaller than the text.
    for (const double dx : {-size.cx / 2.0, size.cx / 2.0})
      for (const double dy : {-static_cast<double>(size.cy), 0.0}) {
        const double cx = px + dx * c + dy * s, cy = py - dx * s + dy * c;
        left = std::min(left, cx), right = std::max(right, cx);
        top = std::min(top, cy), bottom = std::max(bottom, cy);
      }
    boxes.push_back({static_cast<std::int32_t>(std::floor(left)), static_cast<std::int32_t>(std::floor(top)),
                     static_cast<std::int32_t>(std::ceil(right)) + 1, static_cast<std::int32_t>(std::ceil(bottom)) + 1});
  };
  // With length 6, x = 2 and factor 1 a long enough line carries 2 and 4; a short line, or a point
  // at either end, carries just 6.
  if (!split || atEnd) {
    add(g.XA, g.YA, g.XB, g.YB, f * l);
  } else {
    add(g.XA, g.YA, g.XC, g.YC, x * f);
    add(g.XC, g.YC, g.XB, g.YB, (l - x) * f);
  }
  return boxes;
}

void TRysPreta::DrawMomentValues(fg::DrawingContext& ctx, platform::Dc& dc, int side, double scale) {
  const fm::TPretRec& bar = tables_.Bar(1);
  // The values of the segments' ends and of the extremes, each written once
  // (an extreme at an end is that end's value) and apart from the others.
  std::vector<platform::Rect> boxes = DimensionTextBoxes(dc);
  // ctx keeps a pointer to this local list, so it must not draw labels after this method returns.
  ctx.ValueLabels = &boxes;
  std::vector<std::pair<double, std::string>> written;
  // Needs a name, since a temporary would be destroyed before the first label is drawn.
  const fg::DiagramLabelSetup setup(ctx, &dc, dc);
  const auto label = [&](double x, double v) {
    const std::string text = fk::FloatToText(12, fk::Parametry2D().IloscCyfr, v);
    // Compares the written text, not the number. Neighbouring segments that both give 12.5 at x =
    // 3 get one label, while a jump from 12.5 to 8 there gets both.
    for (const auto& [at, seen] : written)
      if (std::fabs(at - x) <= 1e-4 && seen == text) return;
    written.emplace_back(x, text);
    fg::DrawDiagramLabel(ctx, &dc, dc, bar, x, v, side, scale);
  };
  std::size_t interval = 1;
  for (const fm::TPrzedzialRec& segment : bar.Segments) {
    const fm::TObcPrzedzialRec& iv = fg::WalkInterval(bar, interval, segment);
    label(segment.XFrom, fm::BarMomentAt(tables_, bar, segment, iv, segment.XFrom));
    label(segment.XTo, fm::BarMomentAt(tables_, bar, segment, iv, segment.XTo));
  }
  if (bar.Segments.empty()) return;
  const fm::TBarExtreme most = fm::BarMaxOf(tables_, fm::BarMomentAt, 1);
  const fm::TBarExtreme least = fm::BarMinOf(tables_, fm::BarMomentAt, 1);
  // The extremes come last, so one that falls on a segment end already written is dropped.
  label(most.X, most.Value);
  label(least.X, least.Value);
}

}  // namespace steeldes
