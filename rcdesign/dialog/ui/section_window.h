#pragma once
// The section window of the design dialog: the outline of the section at
// the cursor, its bars and the placed bars not yet in a group, the current
// outline edge, the compression zone of the last solution; a bar picked by
// click selects its group, PageUp and PageDown step the current edge, and
// Delete removes the selected bars.
#include <QTimer>

#include "framecalc/kernel/ui/window_world.h"
#include "rcdesign/dialog/ui/view_host.h"

namespace rcdesign {

class TRysPrzekZ : public framecalc::kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TRysPrzekZ(QWidget* owner, ZelbetViewHost& host);

  // Zoomed on the current edge (kept through refreshes).
  bool EdgeZoom = false;
  // Escape outside the zoom-window mode cancels the design dialog, or is
  // left to the zoom window's keys, as the program decides.
  bool EscapeCancelsDialog = true;
  // The selected group is marked by a steady cross on its first bar instead
  // of blinking its selected bars.
  bool CrossMarksSelectedGroup = false;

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
  // The number of the blink timer (the section window's 470, the bar layout's 480).
  int BlinkTimer() const { return blink_.objectName().toInt(); }
  // 1124: the selection as another window (the bar list) left it: the
  // selected bars blink and the bar-group tools follow.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;
  // Clears the selection of bars and group.
  void ClearSelection();
  // Selects the group of bar `index` of the section's bars.
  void SelectBar(int index, bool add);
  // Toggles the selection of bar `index` and of the first other bar of its group.
  void ToggleBarPair(int index);

 protected:
  void SetBlinkTimer(int id) { blink_.setObjectName(QString::number(id)); }

 private:
  ZelbetViewHost& host_;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Selects every bar (all), those of the current edge (edge) or none.
  void SelectBars(int which);
  // The cross on the first bar of the selected group (none without one).
  void DrawSelectedGroupCross(platform::Dc& dc) const;
  // Starts the blinking of the selected group unless a cross marks it.
  void StartBlink();

  QTimer blink_;
  bool blinkOn_ = false;
  // The rubber band in client pixels while Shift-dragging; none: x < 0.
  QPoint bandStart_{-1, -1};
  QPoint bandEnd_{-1, -1};
};

}  // namespace rcdesign
