#pragma once
// The member view of the design dialog: the bar with its dimension, the
// diagram of the shown force, the result diagrams of the main-reinforcement
// and capacity panels, the bar groups and stirrup zones along the member,
// the marks of the design sections and the design cursor with its side.
#include "concdes/views/ui/view_host.h"
#include "framecalc/geometry/ui/bar_drawings.h"

namespace concdes {

class TRysPreta : public framecalc::geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPreta(QWidget* owner, ZelbetViewHost& host, int bar, int side, double cursorX);

  void PaintWindow(platform::Dc& dc) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // Moves the cursor to x and side (erased and redrawn) and tells the dialog.
  void SetCursor(double x, int side);

 private:
  ZelbetViewHost& host_;
};

}  // namespace concdes
