#pragma once
// The bar drawing of the stresses dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// The stresses dialog's bar drawing: T, N and M of the bar.
class TRysPretaNaprez : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaNaprez(QWidget* owner, int bar, int side, double x);
  void PaintWindow(platform::Dc& dc) override;
};

}  // namespace framecalc::results
