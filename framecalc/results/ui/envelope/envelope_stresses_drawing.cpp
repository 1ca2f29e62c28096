/*
 * Draws the stress envelope of one bar beneath the ordinary bar drawing of the stresses dialog.
 * The envelope is left out when the bar number is out of range, the bar has no intervals or the
 * combination results cannot be used; the base drawing is painted in either case.
 */
#include "framecalc/results/ui/envelope/envelope_stresses_drawing.h"

#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TRysPretaNap::TRysPretaNap(QWidget* owner, int bar, int side, double x) : TRysPretaZP(owner, bar, side, x) {}

void TRysPretaNap::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  const int first = FirstBarInterval(arrays, Bar);
  if (Bar >= 1 && Bar <= m.BarCount && first >= 0 && CombinationResultsUsable()) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const double r = arrays.Pr[static_cast<std::size_t>(Bar - 1)].MaxStress.Value;
    // The largest ratio is drawn 0.3 of the bar length high: length 6 and ratio 0.9 give 1.8 / 0.9
    // = 2. Ratios under 0.001 get scale 0, which avoids dividing by almost nothing.
    const double scale = std::abs(r) < 0.001 ? 0 : 0.3 * m.Bar(Bar).Length / r;
    std::size_t index = static_cast<std::size_t>(first);
    geometry::DrawBarStressEnvelope(ctx, &dc, Bar, index, scale, PoziomOdniesieniaKomb());
  }
  TRysPretaZP::PaintWindow(dc);
}

}  // namespace framecalc::results::envelope
