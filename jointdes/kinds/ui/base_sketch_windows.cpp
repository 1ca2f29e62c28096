/*
 * Shows a column base in a zoomable window inside its input dialog. The common window handles
 * fitting, painting, keys and the focus frame, and asks the two derived windows for just the
 * drawing and the plate's extents. Those read the connection by reference at each paint, so a
 * changed input shows after Invalidate, and the connection must outlive the window.
 */
#include "jointdes/kinds/ui/base_sketch_windows.h"

#include <QFocusEvent>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/kinds/column_base.h"
#include "jointdes/kinds/column_base_1985.h"

namespace jointdes::kinds {

namespace fk = framecalc::kernel;

namespace {

// The biggest and smallest world span the sketch accepts, mm.
constexpr double kBaseSketchMaxSpan = 20000;
constexpr double kBaseSketchMinSpan = 20;

}  // namespace

TBaseSketchWindow::TBaseSketchWindow(QWidget* parent) : fk::TWindowWorldZoom(parent, "") {
  // A provisional view: the derived class's Plate() cannot be reached from this constructor, so
  // the real fit waits for ZoomFit. The span limits are set after the call and do not affect it.
  SetWorldWindow(-1000, 1000, 1000, -1000, 0);
  MaxSpan = kBaseSketchMaxSpan;
  MinSpan = kBaseSketchMinSpan;
  setFocusPolicy(Qt::StrongFocus);
}

void TBaseSketchWindow::ZoomFit() {
  // Zoom goes back to 1 because LabelHeight scales the text by it.
  Zoom = 1;
  const BaseSketchPlate p = Plate();
  if (SetWorldWindow(p.X1, p.X2, p.Ytop, p.Ybottom, 0.2)) Invalidate();
}

std::int32_t TBaseSketchWindow::LabelHeight() const { return fk::ZoomFontSize(fk::Parametry2D().HNumWym, Zoom); }

void TBaseSketchWindow::DrawFrame(platform::Dc& dc) {
  // The last pixel inside the window is at size minus 1; a line at width() would fall outside.
  const std::int32_t right = width() - 1, bottom = height() - 1;
  dc.MoveTo({0, 0});
  dc.LineTo({right, 0});
  dc.LineTo({right, bottom});
  dc.LineTo({0, bottom});
  dc.LineTo({0, 0});
}

void TBaseSketchWindow::PaintWindow(platform::Dc& dc) {
  // The frame is in window pixels, so it has to be drawn before PrepareDC sets up the sketch's
  // mapping.
  if (Focused != 0) DrawFrame(dc);
  PrepareDC(dc);
  DrawSketch(dc);
  fk::TWindowWorldZoom::PaintWindow(dc);
}

void TBaseSketchWindow::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  fk::TWindowWorldZoom::LButtonDown(pos, mods);
  if (Focused == 0) setFocus(Qt::MouseFocusReason);
}

bool TBaseSketchWindow::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = fk::TWindowWorldZoom::KeyDown(key, mods);
  // Tab is reported as taken even if the base window did not use it.
  return taken || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void TBaseSketchWindow::focusInEvent(QFocusEvent* event) {
  Focused = 1;
  fk::TWindowWorldZoom::focusInEvent(event);
  // Draws the frame at once, without a full repaint; focusOutEvent wipes it by drawing the same
  // lines in the background colour.
  if (auto dc = WindowDc()) {
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTekst)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

void TBaseSketchWindow::focusOutEvent(QFocusEvent* event) {
  Focused = 0;
  fk::TWindowWorldZoom::focusOutEvent(event);
  if (auto dc = WindowDc()) {
    const platform::Pen old = dc->SelectPen(platform::Pen::Solid(1, fk::ColorRGB(fk::Parametry2D().KolorTla)));
    DrawFrame(*dc);
    dc->SelectPen(old);
  }
}

bool TBaseSketchWindow::focusNextPrevChild(bool next) {
  // While a zoom window is being picked, Tab must not move the focus away.
  if (ZoomWindowMode) return false;
  return QWidget::focusNextPrevChild(next);
}

TRysPS::TRysPS(QWidget* parent, TPolaczPS& connection) : TBaseSketchWindow(parent), Connection(connection) {}
void TRysPS::DrawSketch(platform::Dc& dc) { DrawBaseSketch(dc, Connection, ScaleX, LabelHeight(), ShowStrips != 0); }
BaseSketchPlate TRysPS::Plate() const { return BaseSketchPlateOf(Connection); }

TRysPSU::TRysPSU(QWidget* parent, TPolaczPSo& connection) : TBaseSketchWindow(parent), Connection(connection) {}
void TRysPSU::DrawSketch(platform::Dc& dc) { DrawBaseSketch(dc, Connection, ScaleX, LabelHeight(), ShowStrips != 0); }
BaseSketchPlate TRysPSU::Plate() const { return BaseSketchPlateOf(Connection); }

}  // namespace jointdes::kinds
