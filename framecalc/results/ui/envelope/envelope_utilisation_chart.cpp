/*
 * Fills the utilisation chart with two values per bar: the largest stress ratio and the smallest
 * third force value found in the minimum N rows of the bar's intervals. The base class fills its
 * data first, and the envelope values are then written over it.
 */
#include "framecalc/results/ui/envelope/envelope_utilisation_chart.h"

#include <QApplication>
#include <algorithm>
#include <limits>

#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, false, kTemplateUtilisationChart) {}

void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  TChartData& data = ChartData();
  // The smaller count keeps the loop inside the results array: 10 bars with results for 8 give 8
  // passes.
  const int bars = std::min(model::Model().BarCount, static_cast<int>(arrays.Pr.size()));
  for (int b = 1; b <= bars; ++b) {
    const auto i = static_cast<std::size_t>(b - 1);
    data.Ratio[i] = arrays.Pr[i].MaxStress.Value;
    double smallest = std::numeric_limits<double>::infinity();
    const int first = FirstBarInterval(arrays, b);
    if (first >= 0) {
      for (int k = first; k < first + arrays.Pr[i].SegmentCount; ++k) {
        for (const model::TKombForce& e : arrays.Przedz[static_cast<std::size_t>(k)].Forces[model::kRowMinN]) {
          smallest = std::min(smallest, e.Values[2]);
        }
      }
    }
    // A bar without intervals keeps infinity as its marker.
    data.Marker[i] = smallest;
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace framecalc::results::envelope
