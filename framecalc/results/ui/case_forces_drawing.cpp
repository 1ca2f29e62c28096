/*
 * Paints one bar's force diagram, with a scale chosen from that bar's own largest value, and lets
 * the inherited painting finish on top. Under second-order results the first-order diagram is
 * drawn first with the same side and scale, so the two can be compared directly. A bar number out
 * of range or results that are not valid leave only the inherited painting.
 */
#include "framecalc/results/ui/case_forces_drawing.h"

#include <algorithm>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TRysPretaSily::TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind)
    : TRysPretaZP(owner, bar, side, x), Kind(kind) {}

void TRysPretaSily::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const model::TPretRec& b = m.Bar(Bar);
    const int side = geometry::DiagramSideFactor(Kind, ResultSettings().WykresGlobalnie, b.CosA, b.SinA);
    const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(Kind, 0, 2))];
    double largest = model::BarMaxAbsOf(fn, Bar).Value;
    const bool secondOrder = m.SecondOrder != 0;
    // The scale has to fit both diagrams, so the first-order maximum counts too.
    if (secondOrder) WithFirstOrder([&] { largest = std::max(largest, model::BarMaxAbsOf(fn, Bar).Value); });
    // The largest ordinate takes 0.3 of the bar's length: with a length of 5 and a largest value
    // of 30 the scale is 0.05, and the peak is drawn 1.5 high. Below 0.001 the scale is 0, which
    // avoids dividing by almost nothing.
    const double scale = largest < 0.001 ? 0 : 0.3 * b.Length / largest;
    const platform::Color colour = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    if (secondOrder) {
      // The first-order diagram beneath, dimmed, for comparison.
      const platform::Color half = HalfColour(colour);
      WithFirstOrder([&] {
        geometry::DrawBarDiagram(ctx, &dc, Kind, Bar, platform::PenStyle::Solid, half, side, scale);
      });
    }
    geometry::DrawBarDiagram(ctx, &dc, Kind, Bar, platform::PenStyle::Solid, colour, side, scale);
    geometry::DrawBarDiagramValues(ctx, &dc, dc, Kind, side, scale, Bar);
  }
  TRysPretaZP::PaintWindow(dc);
}

}  // namespace framecalc::results
