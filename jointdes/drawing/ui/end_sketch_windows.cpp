/*
 * Fits and paints the end face of a welded or bolted end connection. PaintWindow draws the focus
 * frame in pixels before the mapping is set, then the connection, then the welds over it.
 * DrawConnection is the step a kind may replace, as the bolted window does to add its holes
 * beneath the welds.
 */
#include "jointdes/drawing/ui/end_sketch_windows.h"

#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/drawing/end_sketch.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;

TEndSketchWindow::TEndSketchWindow(QWidget* parent, checks::TEndConnection& connection)
    : TKindSketchWindow(parent), connection_(connection) {}

void TEndSketchWindow::ZoomFit() {
  const drawing::EndSketchPlate p = drawing::EndSketchPlateOf(connection_);
  FitBox(p.X1, p.X2, p.Ytop, p.Ybottom);
}

void TEndSketchWindow::PaintWindow(platform::Dc& dc) {
  PaintFocusFrame(dc);
  PrepareDC(dc);
  DrawConnection(dc);
  drawing::PaintEndWelds(dc, connection_, ScaleX, LabelHeight());
  fk::TWindowWorldZoom::PaintWindow(dc);
}

void TEndSketchWindow::DrawConnection(platform::Dc& dc) { drawing::DrawEndSketch(dc, connection_); }

TRysDSpaw::TRysDSpaw(QWidget* parent, checks::TPolaczDSpaw& connection) : TEndSketchWindow(parent, connection) {}

TRysDSrub::TRysDSrub(QWidget* parent, checks::TPolaczDSrub& connection) : TEndSketchWindow(parent, connection) {}

void TRysDSrub::DrawConnection(platform::Dc& dc) {
  TEndSketchWindow::DrawConnection(dc);
  // The cast holds because the constructor accepts only a TPolaczDSrub.
  drawing::DrawEndSketchHoles(dc, static_cast<checks::TPolaczDSrub&>(Connection()));
}

}  // namespace jointdes::drawing
