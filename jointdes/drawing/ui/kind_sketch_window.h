#pragma once
// What the kinds' sketch windows inside their dialogs share: the world
// window with the sketches' span limits, a click that takes the focus, Tab on
// to the dialog's next control (unless a zoom window is being picked), and a
// frame that shows the focus.
#include <cstdint>

#include "framecalc/kernel/ui/window_world.h"

namespace jointdes::drawing {

class TKindSketchWindow : public framecalc::kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  explicit TKindSketchWindow(QWidget* parent);

  std::uint8_t Focused = 0;

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  // Tab while a zoom window is picked stays with the window's own keys.
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 protected:
  // Zoom 1 and the box with a fifth of its larger span round it; a window
  // the limits refuse leaves the view as it was and repaints nothing.
  void FitBox(double x1, double x2, double ytop, double ybottom);
  // The focus frame, when the window has the focus, before the sketch.
  void PaintFocusFrame(platform::Dc& dc);
  // The labels' height at the current zoom.
  std::int32_t LabelHeight() const;

  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void DrawFrame(platform::Dc& dc);
};

}  // namespace jointdes::drawing
