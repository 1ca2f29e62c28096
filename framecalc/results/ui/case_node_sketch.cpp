/*
 * Draws a close-up of one node: the bars that end there, the node with its support and number, and
 * the reaction if there is one. Each paint reads the node afresh from the model, sets the world
 * window around it and clips to an ellipse before drawing, so the owner only needs to change Node
 * and repaint.
 */
#include "framecalc/results/ui/case_node_sketch.h"

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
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
#include "framecalc/sections/section.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TRysWezla::TRysWezla(QWidget* owner, int node) : TOknoSch(owner, ""), Node(node) {
  ShowLoads = false;
  ShowNumbers = false;
  ShowDimensionLines = false;
  SizeFactor = 1.5;
}

// Outside zoom window mode keys are reported as handled without any effect, which keeps the
// inherited key handling out of the sketch.
bool TRysWezla::KeyDown(int key, Qt::KeyboardModifiers mods) {
  return ZoomWindowMode ? TOknoSch::KeyDown(key, mods) : true;
}

void TRysWezla::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  if (Node < 1 || Node > m.NodeCount) return;
  const model::TWezelRec& n = m.Node(Node);
  // The view is a square of 0.2 by 0.2 world units centred on the node.
  SetWorldWindowFree(n.X - 0.1, n.X + 0.1, n.Y + 0.1, n.Y - 0.1, 0);
  SizeFactor = 1.4;
  PrepareDC(dc);
  // The sketch shows an ellipse in the middle of the window only.
  platform::Point box[2] = {{0, 0}, {width(), height()}};
  // Shrinking about the centre leaves a margin: a window of 200 by 100 gives an ellipse box from
  // (10, 5) to (190, 95).
  kernel::ScalePoints(box, width() / 2, height() / 2, 0.9);
  dc.SetClipEllipse({box[0].x, box[0].y, box[1].x, box[1].y});
  geometry::DrawingContext ctx;
  const platform::Color text = ResultOptionRgb(kernel::Parametry2D().KolorTekst);
  for (int b = 1; b <= m.BarCount; ++b) {
    if (m.Bar(b).NodeA == Node || m.Bar(b).NodeB == Node) geometry::DrawBar(ctx, &dc, b, text, false, true);
  }
  geometry::DrawNode(ctx, &dc, n.Joint != 0, text, n.X, n.Y);
  if (n.Support != nullptr) {
    // As the model drawing shows it: turned by its angle, with its marks.
    const model::TPodporaRec& s = *n.Support;
    geometry::DrawSupport(ctx, &dc, s.Kind, s.HasSpring != 0, n.X, n.Y, s.Angle, s.HasSettlement != 0);
  }
  dc.SetBkMode(platform::BkMode::Transparent);
  geometry::DrawNodeNumber(ctx, &dc, dc, Node, text);
  const double largest = std::max(std::abs(n.ReactX), std::abs(n.ReactY));
  if (n.Support != nullptr && kernel::FloatSign(largest) != 0 && m.ResultsValid != 0) {
    // The larger component is drawn 0.02 long, a tenth of the view's width: for 50 the scale is
    // 0.0004. The test for a nonzero value above guards this division.
    geometry::DrawReactions(ctx, &dc, dc, Node, Node, 0.1 * 0.2 / largest, false);
  }
  dc.ClearClip();
}

}  // namespace framecalc::results
