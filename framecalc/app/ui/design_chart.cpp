/*
 * Fills the result windows' utilisation chart from a design run, and gives the design windows
 * hooks that open this chart and the force options as modal dialogs.
 */
#include "framecalc/app/ui/design_chart.h"

#include <utility>

#include "framecalc/results/ui/result_options.h"

namespace framecalc::app {

TDesignChart::TDesignChart(QWidget* owner, design::TUtilisationRun run)
    : TDialogStWyk(owner, false, results::kTemplateUtilisationChartDesign), run_(std::move(run)) {}

void TDesignChart::FillChartData() {
  // The base fills the chart data first; the design results then go into the same data.
  TDialogStWyk::FillChartData();
  results::FillDesignChartData(ChartData(), run_);
}

void InstallDesignWindowHooks() {
  design::SetUtilisationChartHook([](QWidget* window, const design::TUtilisationRun& run) {
    TDesignChart chart(window, run);
    chart.exec();
  });
  design::SetForceOptionsHook([](QWidget* window) {
    results::TParamSil options(window);
    options.exec();
  });
}

}  // namespace framecalc::app
