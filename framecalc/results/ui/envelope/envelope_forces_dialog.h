#pragma once
// The envelope forces dialog of one bar: the largest and smallest force of
// a kind at the cursor with their combinations.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_forces_drawing.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TDialogSilyPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  // showValues: the values flag of the window, which the bar drawing follows.
  TDialogSilyPr(QWidget* owner, int bar, double x, int side, bool showValues);
  TRysPretaSily* Sily() const { return static_cast<TRysPretaSily*>(Drawing); }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
  bool MoveToExtreme(bool maximum);

 private:
  int previousKind_ = -1;
};

}  // namespace framecalc::results::envelope
