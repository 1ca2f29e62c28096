#pragma once
// The envelope stresses dialog of one bar.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TDialogNaprPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogNaprPr(QWidget* owner, int bar, double x, int side);
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  // "Ekstremum": the cursor to the bar's largest stress ratio; false (and
  // the error box) when the bar has none.
  bool MoveToExtreme();
  void ItemCommand(int id, int notifyCode) override;
};

}  // namespace framecalc::results::envelope
