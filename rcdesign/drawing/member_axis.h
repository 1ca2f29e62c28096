#pragma once
// Device points along the member view: the axis point at x (m from the
// bar's start node) moved across the member along its left-hand normal
// (-sin, cos), through the drawing's world mapping.
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/model/model_tables.h"

namespace rcdesign {

class MemberAxis {
 public:
  // Bar `bar` of the run's task.
  MemberAxis(const framecalc::model::TModelTables& task, int bar) : bar_(task.Bar(bar)) {
    if (bar_.NodeA >= 1) {
      const framecalc::model::TWezelRec& a = task.Node(bar_.NodeA);
      x0_ = a.X;
      y0_ = a.Y;
    }
  }
  platform::Point At(double x, double across) const {
    return ctx_.WorldToDev(x0_ + x * bar_.CosA - bar_.SinA * across, y0_ + x * bar_.SinA + bar_.CosA * across);
  }
  const framecalc::model::TPretRec& Bar() const { return bar_; }

 private:
  const framecalc::geometry::DrawingContext ctx_;
  const framecalc::model::TPretRec& bar_;
  double x0_ = 0;
  double y0_ = 0;
};

}  // namespace rcdesign
