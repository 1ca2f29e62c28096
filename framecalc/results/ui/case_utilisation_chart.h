#pragma once
// The utilisation chart of the per-load-case stresses window.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/utilisation_dialog.h"

namespace framecalc::results {

// The utilisation chart of the stresses window: per bar the largest ratio
// for the chosen material, the marker the smallest axial force.
class TDiagram : public TDialogStWyk {
  Q_OBJECT

 public:
  explicit TDiagram(QWidget* owner);

 protected:
  void FillChartData() override;
};

}  // namespace framecalc::results
