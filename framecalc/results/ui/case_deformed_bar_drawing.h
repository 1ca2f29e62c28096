#pragma once
// The bar drawing of the displacements dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

// The deformed bar: the current results, under second order also the
// first-order shape in half colour.
class TRysPretaPrzem : public geometry::TRysPretaZ {
  Q_OBJECT

 public:
  TRysPretaPrzem(QWidget* owner, int bar);
  double SkalaDeformacjiPreta = 0;
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // The cursor across the bar, and a line from the bar's point at the
  // cursor to where it moved, at the scale of the picture (XOR: drawn
  // twice it is gone).
  void DrawCursor(platform::Dc* dc, bool visible) override;
};

}  // namespace framecalc::results
