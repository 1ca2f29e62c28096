#include "steeldes/dialog/ui/member_drawing.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/dc.h"

namespace steeldes {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

TRysPreta::TRysPreta(QWidget* owner, int side, double x) : TRysPretaZP(owner, 1, side, x) {}

double TRysPreta::MomentScale() {
  const fm::TModelTables& m = fm::Model();
  if (m.BarCount < 1) return 0;
  const double largest = std::fabs(fm::BarMaxAbsOf(fm::BarMomentAt, 1).Value);
  return largest < 0.001 ? 0 : 0.3 * m.Bar(1).Length / largest;
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  const double scale = MomentScale();
  if (scale != 0) {
    PrepareDC(dc);
    fg::DrawingContext ctx;
    const fm::TPretRec& bar = fm::Model().Bar(1);
    const int side = fg::DiagramSideFactor(fg::kForceM, false, bar.CosA, bar.SinA);
    fg::DrawBarDiagram(ctx, &dc, fg::kForceM, 1, platform::PenStyle::Solid, fk::ColorRGB(fk::Parametry2D().KolorWykresy),
                       side, scale);
    DrawMomentValues(ctx, dc, side, scale);
  }
  TRysPretaZP::PaintWindow(dc);
}

void TRysPreta::DrawMomentValues(fg::DrawingContext& ctx, platform::Dc& dc, int side, double scale) {
  const fm::TPretRec& bar = fm::Model().Bar(1);
  // The values of the segments' ends and of the extremes, each written once
  // (an extreme at an end is that end's value) and apart from the others.
  std::vector<platform::Rect> boxes;
  ctx.ValueLabels = &boxes;
  std::vector<std::pair<double, std::string>> written;
  const fg::DiagramLabelSetup setup(ctx, &dc, dc);
  const auto label = [&](double x, double v) {
    const std::string text = fk::FloatToText(12, fk::Parametry2D().IloscCyfr, v);
    for (const auto& [at, seen] : written)
      if (std::fabs(at - x) <= 1e-4 && seen == text) return;
    written.emplace_back(x, text);
    fg::DrawDiagramLabel(ctx, &dc, dc, bar, x, v, side, scale);
  };
  std::size_t interval = 1;
  for (const fm::TPrzedzialRec& segment : bar.Segments) {
    const fm::TObcPrzedzialRec& iv = fg::WalkInterval(bar, interval, segment);
    label(segment.XFrom, fm::BarMomentAt(bar, segment, iv, segment.XFrom));
    label(segment.XTo, fm::BarMomentAt(bar, segment, iv, segment.XTo));
  }
  if (bar.Segments.empty()) return;
  const fm::TBarExtreme most = fm::BarMaxOf(fm::BarMomentAt, 1);
  const fm::TBarExtreme least = fm::BarMinOf(fm::BarMomentAt, 1);
  label(most.X, most.Value);
  label(least.X, least.Value);
}

}  // namespace steeldes
