#pragma once
// The section window of the design dialog: the outline of the section at
// the cursor, its bars and the placed bars not yet in a group, the current
// outline edge, the compression zone of the last solution; a bar picked by
// click selects its group, PageUp and PageDown step the current edge, and
// Delete removes the selected bars.
#include <QTimer>

#include "concdes/views/ui/view_host.h"
#include "framecalc/kernel/ui/window_world.h"

namespace concdes {

class TRysPrzekZ : public framecalc::kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TRysPrzekZ(QWidget* owner, ZelbetViewHost& host);

  // Zoomed on the current edge (kept through refreshes).
  bool EdgeZoom = false;

  void PaintWindow(platform::Dc& dc) override;
  void ZoomFit() override;
  void ZoomToCurrentEdge();
  // The outline, the bar-centre line and the bars at the cursor again; the selection cleared.
  void RebuildSection(double x);
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // The selected group blinks.
  bool Blinking() const { return blink_.isActive(); }
  // Clears the selection of bars and group.
  void ClearSelection();
  // Selects the group of bar `index` of the section's bars.
  void SelectBar(int index, bool add);

 private:
  ZelbetViewHost& host_;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Selects every bar (all), those of the current edge (edge) or none.
  void SelectBars(int which);

  QTimer blink_;
  bool blinkOn_ = false;
  // The rubber band in client pixels while Shift-dragging; none: x < 0.
  QPoint bandStart_{-1, -1};
  QPoint bandEnd_{-1, -1};
};

}  // namespace concdes
