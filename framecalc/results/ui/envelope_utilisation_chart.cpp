/*
 * Supplies the utilisation chart with envelope data for each bar that has an entry in the results.
 * The base class fills the chart data first; each bar's ratio and marker are then replaced by its
 * largest stress ratio and the lowest third force value from its minimum N rows. A wait cursor is
 * shown during the scan of the intervals.
 */
#include "framecalc/results/ui/envelope_utilisation_chart.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/analysis/division_forces.h"
#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/envelope_combinations.h"
#include "framecalc/results/ui/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::komb {

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, false, kTemplateUtilisationChart) {}

void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  TChartData& data = ChartData();
  // Bars beyond the end of the results array are left as the base class filled them.
  const int bars = std::min(model::Model().BarCount, static_cast<int>(arrays.Pr.size()));
  for (int b = 1; b <= bars; ++b) {
    const auto i = static_cast<std::size_t>(b - 1);
    data.Ratio[i] = arrays.Pr[i].MaxStress.Value;
    // Starting from infinity lets the first force value replace it, whatever its sign. A bar with
    // no intervals keeps infinity.
    double smallest = std::numeric_limits<double>::infinity();
    const int first = FirstBarInterval(arrays, b);
    if (first >= 0) {
      // A bar's intervals lie one after another: first 12 with 3 segments reads 12, 13 and 14.
      for (int k = first; k < first + arrays.Pr[i].SegmentCount; ++k) {
        for (const model::TKombForce& e : arrays.Przedz[static_cast<std::size_t>(k)].Forces[model::kRowMinN]) {
          smallest = std::min(smallest, e.Values[2]);
        }
      }
    }
    data.Marker[i] = smallest;
  }
  // Override cursors form a stack in Qt, so this has to match the set call above, or the wait
  // cursor would stay.
  QApplication::restoreOverrideCursor();
}

}  // namespace framecalc::results::komb
