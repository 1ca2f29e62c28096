#include "steeldes/dialog/ui/member_drawing.h"

#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/dc.h"

namespace steeldes {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

TRysPreta::TRysPreta(QWidget* owner, int side, double x) : TRysPretaZP(owner, 1, side, x) {}

double TRysPreta::MomentScale() {
  const fm::TModelTables& m = fm::Model();
  if (m.BarCount < 1) return 0;
  const double largest = std::fabs(fm::BarMaxAbsOf(fm::BarMomentAt, 1).Value);
  return largest < 0.001 ? 0 : 0.3 * m.Bar(1).Length / largest;
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  const double scale = MomentScale();
  if (scale != 0) {
    PrepareDC(dc);
    fg::DrawingContext ctx;
    const int side = fg::DiagramSideFactor(fg::kForceM, false, fm::Model().Bar(1).CosA, fm::Model().Bar(1).SinA);
    fg::DrawBarDiagram(ctx, &dc, fg::kForceM, 1, platform::PenStyle::Solid, fk::ColorRGB(fk::Parametry2D().KolorWykresy),
                       side, scale);
    fg::DrawBarDiagramValues(ctx, &dc, dc, fg::kForceM, side, scale, 1);
  }
  TRysPretaZP::PaintWindow(dc);
}

}  // namespace steeldes
