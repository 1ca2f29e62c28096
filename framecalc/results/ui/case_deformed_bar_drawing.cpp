/*
 * Draws a bar's displaced shape under the base class's picture and joins the cursor's point on the
 * bar to its displaced position. Painting works out the magnification and keeps it in
 * SkalaDeformacjiPreta, which the cursor line reads, so the line has no length until a paint has
 * set it. Both parts are skipped when the bar number is out of range or the results are not valid.
 * The page keys change the bar and then bring data, dialog and view into line with it.
 */
#include "framecalc/results/ui/case_deformed_bar_drawing.h"

#include <algorithm>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TRysPretaPrzem::TRysPretaPrzem(QWidget* owner, int bar) : TRysPretaZ(owner, bar) { ShowLoads = false; }

void TRysPretaPrzem::PaintWindow(platform::Dc& dc) {
  model::TModelTables& m = model::Model();
  if (Bar >= 1 && Bar <= m.BarCount && m.ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    double largest = LargestBarDisplacement(Bar);
    // One scale serves both shapes, so it is taken from the larger displacement of the two orders;
    // with separate scales the curves could not be compared.
    if (m.SecondOrder != 0) WithFirstOrder([&] { largest = std::max(largest, LargestBarDisplacement(Bar)); });
    const double length = m.Bar(Bar).Length;
    // The largest displacement is drawn as a fifth of the bar's length: 0.02 on a bar of 5 gives a
    // scale of 50. For displacements up to 1e-5 the scale is 0, which avoids dividing by zero and
    // leaves the bar straight.
    SkalaDeformacjiPreta = largest <= 1e-5 ? 0 : 0.2 * length / largest;
    const platform::Color full = ResultOptionRgb(kernel::Parametry2D().KolorWykresy);
    if (m.SecondOrder != 0) {
      const platform::Color half = HalfColour(full);
      WithFirstOrder([&] {
        geometry::DrawBarDeformedShape(ctx, &dc, Bar, half, platform::PenStyle::Solid, SkalaDeformacjiPreta);
      });
    }
    // Drawn after the half-colour shape, so that the current results stay on top where the two
    // overlap.
    geometry::DrawBarDeformedShape(ctx, &dc, Bar, full, platform::PenStyle::Solid, SkalaDeformacjiPreta);
    const model::TPretRec& b = m.Bar(Bar);
    const model::TWezelRec& a = m.Node(b.NodeA);
    const model::TWezelRec& e = m.Node(b.NodeB);
    // The release code reads as two digits, tens for end A and units for end B: 10 frees A, 1
    // frees B and 11 both. A joint in the node itself also counts as a hinge.
    const bool hingeA = a.Joint != 0 || b.Release == 10 || b.Release == 11;
    const bool hingeB = e.Joint != 0 || b.Release == 1 || b.Release == 11;
    geometry::DrawNode(ctx, &dc, hingeA, full, a.X + a.Ux * SkalaDeformacjiPreta, a.Y + a.Uy * SkalaDeformacjiPreta);
    geometry::DrawNode(ctx, &dc, hingeB, full, e.X + e.Ux * SkalaDeformacjiPreta, e.Y + e.Uy * SkalaDeformacjiPreta);
  }
  TRysPretaZ::PaintWindow(dc);
}

void TRysPretaPrzem::DrawCursor(platform::Dc* device, bool visible) {
  TRysPretaZ::DrawCursor(device, visible);
  const model::TModelTables& m = model::Model();
  if (Bar < 1 || Bar > m.BarCount || m.ResultsValid == 0) return;
  // Declared outside the branch because device points into it until the function ends.
  kernel::FeedbackDc own;
  if (device == nullptr) {
    own = WindowDc();
    if (!own) return;
    device = &*own;
  }
  platform::Dc& dc = *device;
  PrepareDC(dc);
  const model::TPretRec& b = m.Bar(Bar);
  const model::TWezelRec& a = m.Node(b.NodeA);
  const double x = std::clamp(CursorX, 0.0, b.Length);
  const double u = model::BarValueAt(model::BarAxialDisplacementAt, Bar, 1, x);
  const double w = model::BarValueAt(model::BarDeflectionAt, Bar, 1, x);
  const double c = b.CosA, s = b.SinA, scale = SkalaDeformacjiPreta;
  const double px = a.X + x * c, py = a.Y + x * s;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(1, ResultOptionRgb(o.KolorWyroznione) ^ ResultOptionRgb(o.KolorTla)));
  const platform::RasterOp oldOp = dc.SetRasterOp(platform::RasterOp::XorPen);
  kernel::WorldMoveTo(dc, px, py);
  // Turns the axial part u and the transverse part w into world axes: a horizontal bar moves by
  // (u, w), a vertical one by (-w, u).
  kernel::WorldLineTo(dc, px + scale * (u * c - w * s), py + scale * (u * s + w * c));
  dc.SetRasterOp(oldOp);
  dc.SelectPen(oldPen);
}

bool TRysPretaPrzem::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const int count = model::Model().BarCount;
  if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && count > 0) {
    // Wraps at both ends: with three bars, Page Down on 3 leads to 1 and Page Up on 1 leads to 3.
    Bar = key == Qt::Key_PageDown ? (Bar >= count ? 1 : Bar + 1) : (Bar <= 1 ? count : Bar - 1);
    SetBarData();
    if (auto* dialog = qobject_cast<geometry::TDialogPretaZ*>(parentWidget())) dialog->Refresh(0, 0xFFFF);
    ZoomFit();
    Invalidate();
    return true;
  }
  return TRysPretaZ::KeyDown(key, mods);
}

}  // namespace framecalc::results
