/*
 * Gives the sketch windows their span limits, fitting, and focus behaviour. Focused is the shared
 * state: the focus events set it, a click consults it before asking for the focus, and a paint
 * draws the frame from it. The focus events also draw the frame straight on the window, so a
 * change of focus needs no full repaint.
 */
#include "jointdes/drawing/ui/kind_sketch_window.h"

#include <QFocusEvent>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;

namespace {

// The biggest and smallest world span the sketches accept, mm.
constexpr double kSketchMaxSpan = 20000;
constexpr double kSketchMinSpan = 20;

}  // namespace

TKindSketchWindow::TKindSketchWindow(QWidget* parent) : fk::TWindowWorldZoom(parent, "") {
  SetWorldWindow(-1000, 1000, 1000, -1000, 0);
  // The limits of the sketch hold from here on; the call above is judged by
  // the world window's own.
  MaxSpan = kSketchMaxSpan;
  MinSpan = kSketchMinSpan;
  setFocusPolicy(Qt::StrongFocus);
}

void TKindSketchWindow::FitBox(double x1, double x2, double ytop, double ybottom) {
  Zoom = 1;
  // Only an accepted window is invalidated; a span of 30000, for example, is over the 20000 limit
  // and asks for no repaint.
  if (SetWorldWindow(x1, x2, ytop, ybottom, 0.2)) Invalidate();
}

std::int32_t TKindSketchWindow::LabelHeight() const { return fk::ZoomFontSize(fk::Parametry2D().HNumWym, Zoom); }

void TKindSketchWindow::DrawFrame(platform::Dc& dc) {
  // The last pixel lies one short of the size: a window 360 wide has its right edge at 359.
  const std::int32_t right = width() - 1, bottom = height() - 1;
  dc.MoveTo({0, 0});
  dc.LineTo({right, 0});
  dc.LineTo({right, bottom});
  dc.LineTo({0, bottom});
  dc.LineTo({0, 0});
}

void TKindSketchWindow::PaintFocusFrame(platform::Dc& dc) {
  if (Focused != 0) DrawFrame(dc);
}

void TKindSketchWindow::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  fk::TWindowWorldZoom::LButtonDown(pos, mods);
  if (Focused == 0) setFocus(Qt::MouseFocusReason);
}

bool TKindSketchWindow::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = fk::TWindowWorldZoom::KeyDown(key, mods);
  // The world window sees the key first; Tab and Backtab count as taken even when it had no use
  // for them.
  return taken || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void TKindSketchWindow::focusInEvent(QFocusEvent* event) {
  Focused = 1;
  fk::TWindowWorldZoom::focusInEvent(event);
  if (auto dc = WindowDc()) {
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTekst)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

void TKindSketchWindow::focusOutEvent(QFocusEvent* event) {
  Focused = 0;
  fk::TWindowWorldZoom::focusOutEvent(event);
  if (auto dc = WindowDc()) {
    // The background colour over the same pixels wipes the frame that focusInEvent drew.
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTla)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

// Returning false makes Qt deliver Tab as an ordinary key press, which then reaches KeyDown.
bool TKindSketchWindow::focusNextPrevChild(bool next) {
  // While a zoom window is picked Tab goes to the window's own keys.
  if (ZoomWindowMode) return false;
  return QWidget::focusNextPrevChild(next);
}

}  // namespace jointdes::drawing
