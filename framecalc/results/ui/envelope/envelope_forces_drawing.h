#pragma once
// The bar drawing of the envelope forces dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TRysPretaSily : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind);
  int Kind;
  // The values flag of the window that opened the dialog.
  bool ShowValues = false;
  void PaintWindow(platform::Dc& dc) override;
};

}  // namespace framecalc::results::envelope
