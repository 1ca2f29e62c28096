#pragma once
// The sketch of the node dialog.
#include <cstdint>
#include <string>

#include "framecalc/geometry/ui/schematic_windows.h"

namespace framecalc::results {

// The surroundings of a node, its support and reaction, clipped to an
// ellipse in the middle of the sketch.
class TRysWezla : public geometry::TOknoSch {
  Q_OBJECT

 public:
  TRysWezla(QWidget* owner, int node);
  int Node;
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
};

}  // namespace framecalc::results
