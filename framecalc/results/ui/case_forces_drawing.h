#pragma once
// The bar drawing of the forces dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// The bar drawing of the forces dialog: the diagram of the dialog's kind.
class TRysPretaSily : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind);
  int Kind;
  void PaintWindow(platform::Dc& dc) override;
};

}  // namespace framecalc::results
