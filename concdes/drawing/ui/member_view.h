#pragma once
// The member view of the design dialog: the bar with its dimension, the
// diagram of the shown force, the result diagrams of the main-reinforcement
// and capacity panels, the bar groups and stirrup zones along the member,
// the marks of the design sections and the design cursor with its side.
#include "rcdesign/dialog/ui/member_view_base.h"
#include "rcdesign/dialog/ui/view_host.h"

namespace concdes {

class TRysPreta : public rcdesign::TRysPretaZelbet {
  Q_OBJECT

 public:
  TRysPreta(QWidget* owner, rcdesign::ZelbetViewHost& host, int bar, int side, double cursorX);

  void PaintWindow(platform::Dc& dc) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // The design section within 15 pixels of a click: the cursor goes there.
  // False when none lies so near.
  bool CursorToSectionNear(QPoint pos);
  // The selected bar group along the member, XOR-drawn (twice: gone).
  void HighlightBarGroup(platform::Dc& dc, rcdesign::TPretGlb* group);
  // A zone boundary is being dragged.
  bool DraggingZone() const { return zoneDragging_; }
  // The dragged boundary's marker at `position` (m along the member): a
  // tick out of either face, XOR-drawn (twice: gone).
  void DrawZoneBoundaryMarker(platform::Dc& dc, double position);

 private:
  // The zone whose start (or, for the last zone, end) lies under the mouse.
  void FindZoneBoundary(QPoint pos);

  rcdesign::ZelbetViewHost& host_;
  rcdesign::TStrefa* zone_ = nullptr;
  bool zoneEnd_ = false;
  double zonePosition_ = 0;
  bool zoneDragging_ = false;
  Qt::CursorShape resizeCursor_ = Qt::SizeHorCursor;
};

}  // namespace concdes
