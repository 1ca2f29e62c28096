/*
 * Fits and paints the plan of a column base. Painting runs through the focus frame, the device
 * mapping, the sketch and last the world window's own painting; the frame is in pixels, so it must
 * come before PrepareDC. Both concrete windows hold their connection by reference and read it at
 * each fit and paint, so it must outlive them.
 */
#include "jointdes/drawing/ui/base_sketch_windows.h"

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;

TBaseSketchWindow::TBaseSketchWindow(QWidget* parent) : TKindSketchWindow(parent) {}

void TBaseSketchWindow::ZoomFit() {
  const drawing::BaseSketchPlate p = Plate();
  FitBox(p.X1, p.X2, p.Ytop, p.Ybottom);
}

void TBaseSketchWindow::PaintWindow(platform::Dc& dc) {
  PaintFocusFrame(dc);
  PrepareDC(dc);
  DrawSketch(dc);
  fk::TWindowWorldZoom::PaintWindow(dc);
}

TRysPS::TRysPS(QWidget* parent, checks::TPolaczPS& connection) : TBaseSketchWindow(parent), Connection(connection) {}
void TRysPS::DrawSketch(platform::Dc& dc) { drawing::DrawBaseSketch(dc, Connection, ScaleX, LabelHeight(), ShowStrips != 0); }
drawing::BaseSketchPlate TRysPS::Plate() const { return drawing::BaseSketchPlateOf(Connection); }

TRysPSU::TRysPSU(QWidget* parent, checks::TPolaczPSo& connection) : TBaseSketchWindow(parent), Connection(connection) {}
void TRysPSU::DrawSketch(platform::Dc& dc) { drawing::DrawBaseSketch(dc, Connection, ScaleX, LabelHeight(), ShowStrips != 0); }
drawing::BaseSketchPlate TRysPSU::Plate() const { return drawing::BaseSketchPlateOf(Connection); }

}  // namespace jointdes::drawing
