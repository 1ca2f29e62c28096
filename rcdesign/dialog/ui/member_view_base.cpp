/*
 * Fits the view to a member and converts between screen points and positions along it, using the
 * member's nodes and direction from the model tables.
 */
#include "rcdesign/dialog/ui/member_view_base.h"

#include <algorithm>
#include <cmath>

#include "framecalc/model/model_tables.h"

namespace rcdesign {

namespace fm = framecalc::model;

void TRysPretaZelbet::ZoomFit() {
  Zoom = 1.0;
  const fm::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  const fm::TPretRec& b = m.Bar(Bar);
  const fm::TWezelRec& a = m.Node(b.NodeA);
  const fm::TWezelRec& e = m.Node(b.NodeB);
  // Room across the member for a diagram (at most 0.3 L).
  const double room = 0.3 * b.Length;
  // The room is added square to the member: a horizontal one of length 10 gets 3 above and below
  // and nothing at its ends.
  const double left = std::min(a.X, e.X) - room * std::fabs(b.SinA), right = std::max(a.X, e.X) + room * std::fabs(b.SinA);
  const double low = std::min(a.Y, e.Y) - room * std::fabs(b.CosA), high = std::max(a.Y, e.Y) + room * std::fabs(b.CosA);
  if (SetWorldWindow(left, right, high, low, 0.05)) Invalidate();
}

void TRysPretaZelbet::SetCursor(double x, int side) {
  PlaceCursor(std::clamp(x, 0.0, BarLength()), side);
  TellDialog();
}

// Projects the point, taken from node A, onto the member's direction and its normal. Bar must be
// valid, and the result is not clamped to the member.
double TRysPretaZelbet::AlongBar(QPoint pos, double* across) const {
  const fm::TModelTables& m = ModelTables();
  const fm::TPretRec& b = m.Bar(Bar);
  const double wx = ClientToWorldX(pos.x()) - m.Node(b.NodeA).X;
  const double wy = ClientToWorldY(pos.y()) - m.Node(b.NodeA).Y;
  if (across != nullptr) *across = -b.SinA * wx + b.CosA * wy;
  return wx * b.CosA + wy * b.SinA;
}

}  // namespace rcdesign
