#include "jointdes/drawing/ui/end_sketch_windows.h"

#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/end_sketch.h"
#include "jointdes/checks/welded_end.h"

namespace jointdes::checks {

namespace fk = framecalc::kernel;

TEndSketchWindow::TEndSketchWindow(QWidget* parent, TEndConnection& connection)
    : TKindSketchWindow(parent), connection_(connection) {}

void TEndSketchWindow::ZoomFit() {
  const EndSketchPlate p = EndSketchPlateOf(connection_);
  FitBox(p.X1, p.X2, p.Ytop, p.Ybottom);
}

void TEndSketchWindow::PaintWindow(platform::Dc& dc) {
  PaintFocusFrame(dc);
  PrepareDC(dc);
  DrawConnection(dc);
  PaintEndWelds(dc, connection_, ScaleX, LabelHeight());
  fk::TWindowWorldZoom::PaintWindow(dc);
}

void TEndSketchWindow::DrawConnection(platform::Dc& dc) { DrawEndSketch(dc, connection_); }

TRysDSpaw::TRysDSpaw(QWidget* parent, TPolaczDSpaw& connection) : TEndSketchWindow(parent, connection) {}

TRysDSrub::TRysDSrub(QWidget* parent, TPolaczDSrub& connection) : TEndSketchWindow(parent, connection) {}

void TRysDSrub::DrawConnection(platform::Dc& dc) {
  TEndSketchWindow::DrawConnection(dc);
  DrawEndSketchHoles(dc, static_cast<TPolaczDSrub&>(Connection()));
}

}  // namespace jointdes::checks
