#pragma once
// The forces dialog of one bar: the value at the cursor, its extremes and
// zeros.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/case_forces_drawing.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TDialogSilyPr : public geometry::TDialogPretaZ {
  Q_OBJECT

 public:
  TDialogSilyPr(QWidget* owner, int bar, double x, int side);
  TRysPretaSily* Sily() const { return static_cast<TRysPretaSily*>(Drawing); }
  void Refresh(std::intptr_t w, std::intptr_t bits) override;
  void ItemCommand(int id, int notifyCode) override;
  // Items 650 and 651: the cursor to the largest or smallest value.
  bool MoveToExtreme(bool maximum);
  // Item 652: the cursor to the nearest zero.
  bool MoveToZero();
};

}  // namespace framecalc::results
