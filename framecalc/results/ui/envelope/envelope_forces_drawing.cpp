/*
 * Draws the force envelope of one bar beneath the base class's own picture. Each paint reads the
 * model and combination arrays afresh and scales the diagram to the bar's own largest force, so
 * the drawing keeps no results. Kind and ShowValues are public and are set by the dialog, which
 * must invalidate the drawing after changing them.
 */
#include "framecalc/results/ui/envelope/envelope_forces_drawing.h"

#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TRysPretaSily::TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind)
    : TRysPretaZP(owner, bar, side, x), Kind(kind) {}

void TRysPretaSily::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  const int first = FirstBarInterval(arrays, Bar);
  // The bar number is checked before it is used as an index below; a negative first interval means
  // that there is nothing to draw for the bar.
  if (Bar >= 1 && Bar <= m.BarCount && first >= 0 && CombinationResultsUsable()) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const model::TPretRec& b = m.Bar(Bar);
    const model::TKombPrRec& rec = arrays.Pr[static_cast<std::size_t>(Bar - 1)];
    const double largest = Kind == 0 ? rec.MaxAbsM.Value : Kind == 1 ? rec.MaxAbsT.Value : rec.MaxAbsN.Value;
    // The largest ordinate takes 0.3 of the bar's length: with a length of 6 and a force of 90 the
    // scale is 0.02, so 90 is drawn as 1.8. Forces under 0.001 give scale 0, which avoids dividing
    // by almost nothing.
    const double scale = std::abs(largest) < 0.001 ? 0 : 0.3 * b.Length / largest;
    const int side = geometry::DiagramSideFactor(Kind, ResultSettings().WykresGlobalnieKomb, b.CosA, b.SinA);
    std::size_t index = static_cast<std::size_t>(first);
    geometry::DrawBarForceEnvelope(ctx, &dc, dc, Bar, ShowValues, index, scale, Kind, side);
  }
  // Runs whether or not a diagram was drawn, and after it, so the base picture lies on top.
  TRysPretaZP::PaintWindow(dc);
}

}  // namespace framecalc::results::envelope
