#pragma once
// The bar drawing of the envelope stresses dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TRysPretaNap : public geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPretaNap(QWidget* owner, int bar, int side, double x);
  void PaintWindow(platform::Dc& dc) override;
};

}  // namespace framecalc::results::envelope
