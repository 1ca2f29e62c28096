#include "framecalc/app/ui/design_chart.h"

#include <utility>

#include "framecalc/results/ui/result_options.h"

namespace framecalc::app {

TDesignChart::TDesignChart(QWidget* owner, design::TUtilisationRun run)
    : TDialogStWyk(owner, false, results::kTemplateUtilisationChartDesign), run_(std::move(run)) {}

void TDesignChart::FillChartData() {
  TDialogStWyk::FillChartData();
  results::TChartData& data = ChartData();
  for (std::size_t i = 0; i < run_.Bars.size() && i < run_.Utilisation.size(); ++i) {
    const int bar = run_.Bars[i];
    if (bar >= 1 && bar <= static_cast<int>(data.Ratio.size()))
      data.Ratio[static_cast<std::size_t>(bar - 1)] = run_.Utilisation[i];
  }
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
