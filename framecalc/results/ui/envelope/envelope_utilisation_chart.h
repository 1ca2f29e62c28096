#pragma once
// The utilisation chart of the envelope stresses window.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/utilisation_dialog.h"

namespace framecalc::results::envelope {

class TDiagram : public TDialogStWyk {
  Q_OBJECT

 public:
  explicit TDiagram(QWidget* owner);

 protected:
  void FillChartData() override;
};

}  // namespace framecalc::results::envelope
