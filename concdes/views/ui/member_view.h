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
  // The member across the view with room for its diagrams and dimension.
  void ZoomFit() override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // Moves the cursor to x and side (erased and redrawn) and tells the dialog.
  void SetCursor(double x, int side);
  // The design section within 15 pixels of a click: the cursor goes there.
  // False when none lies so near.
  bool CursorToSectionNear(QPoint pos);
  // A zone boundary is being dragged.
  bool DraggingZone() const { return zoneDragging_; }

 private:
  double AlongBar(QPoint pos, double* across = nullptr) const;
  // The zone whose start (or, for the last zone, end) lies under the mouse.
  void FindZoneBoundary(QPoint pos);

  ZelbetViewHost& host_;
  TStrefa* zone_ = nullptr;
  bool zoneEnd_ = false;
  double zonePosition_ = 0;
  bool zoneDragging_ = false;
  Qt::CursorShape resizeCursor_ = Qt::SizeHorCursor;
};

}  // namespace concdes
