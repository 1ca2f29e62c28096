#pragma once
// The utilisation chart of the design windows (resource 5451): the result
// windows' chart filled with what a design program answered for each bar.
#include "framecalc/design/ui/design_windows.h"
#include "framecalc/results/ui/utilisation_dialog.h"

namespace framecalc::app {

class TDesignChart : public results::TDialogStWyk {
  Q_OBJECT

 public:
  TDesignChart(QWidget* owner, design::TUtilisationRun run);

 protected:
  void FillChartData() override;

 private:
  design::TUtilisationRun run_;
};

// Installs the chart and the force options (630) into the design windows.
void InstallDesignWindowHooks();

}  // namespace framecalc::app
