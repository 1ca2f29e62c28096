/*
 * Draws the force diagrams of one bar beneath the inherited bar drawing. PaintWindow fits each
 * diagram to the bar's length by its own largest value, then lets TRysPretaZP paint over them.
 * Without valid results, or with a bar number out of range, only the inherited drawing appears.
 */
#include "framecalc/results/ui/case_stresses_drawing.h"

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
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TRysPretaNaprez::TRysPretaNaprez(QWidget* owner, int bar, int side, double x) : TRysPretaZP(owner, bar, side, x) {}

void TRysPretaNaprez::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const double length = m.Bar(Bar).Length;
    const platform::Color full = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    // Darkens the diagram colour by a fraction per channel. The multiplication comes before the
    // integer division, so a channel of 255 gives 85 for 1/3 and 170 for 2/3.
    const auto channels = [full](int num, int den) {
      return platform::RGB(static_cast<std::uint8_t>((full & 0xFF) * num / den),
                           static_cast<std::uint8_t>(((full >> 8) & 0xFF) * num / den),
                           static_cast<std::uint8_t>(((full >> 16) & 0xFF) * num / den));
    };
    // Makes the largest value as high as the given share of the bar length: length 6, share 0.3
    // and largest value 30 give 0.06, so the peak is drawn 1.8 high. Values below 0.001 give scale
    // 0, which also avoids a division by zero.
    const auto scaleOf = [&](int kind, double share) {
      const double largest = model::BarMaxAbsOf(model::kBarForceFunctions[static_cast<std::size_t>(kind)], Bar).Value;
      return largest < 0.001 ? 0.0 : share * length / largest;
    };
    geometry::DrawBarDiagram(ctx, &dc, 1, Bar, platform::PenStyle::Solid, channels(1, 3), 1, scaleOf(1, 0.1));
    geometry::DrawBarDiagram(ctx, &dc, 2, Bar, platform::PenStyle::Solid, channels(2, 3), 1, scaleOf(2, 0.2));
    geometry::DrawBarDiagram(ctx, &dc, 0, Bar, platform::PenStyle::Solid, full, -1, scaleOf(0, 0.3));
  }
  TRysPretaZP::PaintWindow(dc);
}

}  // namespace framecalc::results
