#pragma once
// The member drawing of the design dialog: framecalc's bar-force drawing of
// the member (its moment diagram with the values) under the point of
// evaluation. The member and its moments are the run's tables'.
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/ui/bar_drawings.h"

namespace framecalc::model {
struct TModelTables;
}

namespace steeldes {

class TRysPreta : public framecalc::geometry::TRysPretaZP {
  Q_OBJECT

 public:
  // `tables` (the run's) outlive the drawing.
  TRysPreta(QWidget* owner, const framecalc::model::TModelTables& tables, int side, double x);
  void PaintWindow(platform::Dc& dc) override;
  // The scale of the moment diagram (a third of the member's length for
  // the largest |M|); 0 without a moment.
  double MomentScale() const;

 private:
  // Where the dimension line's texts stand now (device units).
  std::vector<platform::Rect> DimensionTextBoxes(platform::Dc& dc) const;
  void DrawMomentValues(framecalc::geometry::DrawingContext& ctx, platform::Dc& dc, int side, double scale);

  const framecalc::model::TModelTables& tables_;
};

}  // namespace steeldes
