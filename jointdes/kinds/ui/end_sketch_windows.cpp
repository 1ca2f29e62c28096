/*
 * Shows a welded or bolted end connection in a zoomable window. The common class does the fitting,
 * the painting, the keys and the focus frame, and a paint goes through the frame, the connection,
 * its welds and then the base window. The bolted window adds its holes by overriding one step of
 * that. The connection is held by reference and read at each paint, so it must outlive the window.
 */
#include "jointdes/kinds/ui/end_sketch_windows.h"

#include <QFocusEvent>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/kinds/bolted_end.h"
#include "jointdes/kinds/end_sketch.h"
#include "jointdes/kinds/welded_end.h"

namespace jointdes::kinds {

namespace fk = framecalc::kernel;

namespace {

// The biggest and smallest world span the sketch accepts, mm.
constexpr double kSketchMaxSpan = 20000;
constexpr double kSketchMinSpan = 20;

}  // namespace

TEndSketchWindow::TEndSketchWindow(QWidget* parent, TEndConnection& connection)
    : fk::TWindowWorldZoom(parent, ""), connection_(connection) {
  SetWorldWindow(-1000, 1000, 1000, -1000, 0);
  // The limits of the sketch hold from here on; the call above is judged by
  // the world window's own.
  MaxSpan = kSketchMaxSpan;
  MinSpan = kSketchMinSpan;
  setFocusPolicy(Qt::StrongFocus);
}

void TEndSketchWindow::ZoomFit() {
  // The zoom also scales the weld texts in PaintWindow, so a fitted sketch must start from 1.
  Zoom = 1;
  const EndSketchPlate p = EndSketchPlateOf(connection_);
  // Repaints only when the world window was accepted.
  if (SetWorldWindow(p.X1, p.X2, p.Ytop, p.Ybottom, 0.2)) Invalidate();
}

void TEndSketchWindow::DrawFrame(platform::Dc& dc) {
  const std::int32_t right = width() - 1, bottom = height() - 1;
  dc.MoveTo({0, 0});
  dc.LineTo({right, 0});
  dc.LineTo({right, bottom});
  dc.LineTo({0, bottom});
  dc.LineTo({0, 0});
}

void TEndSketchWindow::PaintWindow(platform::Dc& dc) {
  // Drawn in pixels, hence before PrepareDC sets up the sketch's mapping.
  if (Focused != 0) DrawFrame(dc);
  PrepareDC(dc);
  DrawConnection(dc);
  // Welds come after the connection so that they lie on top of it. ScaleX is read after PrepareDC.
  PaintEndWelds(dc, connection_, ScaleX, fk::ZoomFontSize(fk::Parametry2D().HNumWym, Zoom));
  fk::TWindowWorldZoom::PaintWindow(dc);
}

void TEndSketchWindow::DrawConnection(platform::Dc& dc) { DrawEndSketch(dc, connection_); }

void TEndSketchWindow::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  fk::TWindowWorldZoom::LButtonDown(pos, mods);
  // A click takes the focus only if the window lacks it, which avoids a needless second frame.
  if (Focused == 0) setFocus(Qt::MouseFocusReason);
}

bool TEndSketchWindow::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = fk::TWindowWorldZoom::KeyDown(key, mods);
  // Both Tab keys count as taken whatever the base window answers.
  return taken || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void TEndSketchWindow::focusInEvent(QFocusEvent* event) {
  Focused = 1;
  fk::TWindowWorldZoom::focusInEvent(event);
  // There may be no dc to draw on; the next paint then draws the frame, as Focused is already set.
  if (auto dc = WindowDc()) {
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTekst)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

void TEndSketchWindow::focusOutEvent(QFocusEvent* event) {
  Focused = 0;
  fk::TWindowWorldZoom::focusOutEvent(event);
  // The same lines in the background colour remove the frame without a repaint, and the old pen
  // goes back afterwards.
  if (auto dc = WindowDc()) {
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTla)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

bool TEndSketchWindow::focusNextPrevChild(bool next) {
  // While a zoom window is picked Tab goes to the window's own keys.
  if (ZoomWindowMode) return false;
  return QWidget::focusNextPrevChild(next);
}

TRysDSpaw::TRysDSpaw(QWidget* parent, TPolaczDSpaw& connection) : TEndSketchWindow(parent, connection) {}

TRysDSrub::TRysDSrub(QWidget* parent, TPolaczDSrub& connection) : TEndSketchWindow(parent, connection) {}

void TRysDSrub::DrawConnection(platform::Dc& dc) {
  // The holes go over the finished outline, so the common drawing runs first.
  TEndSketchWindow::DrawConnection(dc);
  // The cast holds because the constructor accepts nothing but a TPolaczDSrub.
  DrawEndSketchHoles(dc, static_cast<TPolaczDSrub&>(Connection()));
}

}  // namespace jointdes::kinds
