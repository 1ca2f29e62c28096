/*
 * Fills the utilisation chart with one ratio and one marker per bar, on top of what the inherited
 * fill has prepared. Without valid results it leaves that prepared data as it is.
 */
#include "framecalc/results/ui/case_utilisation_chart.h"

#include <QApplication>
#include <cmath>

#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, true, kTemplateUtilisationChart) {}

void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  if (model::Model().ResultsValid == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TChartData& data = ChartData();
  const model::TModelTables& m = model::Model();
  for (int b = 1; b <= m.BarCount; ++b) {
    // Bars count from 1 and chart entries from 0, so bar 3 fills entry 2. A skipped bar keeps the
    // inherited values.
    const auto i = static_cast<std::size_t>(b - 1);
    if (m.Bar(b).HasResults == 0) continue;  // switched off by the solution
    // The range b to b searches one bar at a time. The sign is dropped, so a ratio of -0.8 is
    // charted as 0.8.
    data.Ratio[i] = std::abs(model::FindBarsMaxStress(ChosenMaterial(), b, b, false).MaxRatio);
    data.Marker[i] = model::BarMinOf(model::BarAxialAt, b).Value;
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace framecalc::results
