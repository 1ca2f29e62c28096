#pragma once
// What the member views of concdes and concdesold share: the member across
// the view with room for its diagrams and dimension, the cursor moved with
// its side, and where a point of the view lies along the bar.
#include <QPoint>

#include "framecalc/geometry/ui/bar_drawings.h"

namespace rcdesign {

class TRysPretaZelbet : public framecalc::geometry::TRysPretaZP {
  Q_OBJECT

 public:
  using TRysPretaZP::TRysPretaZP;

  // The member across the view with room for its diagrams and dimension.
  void ZoomFit() override;
  // Moves the cursor to x and side (erased and redrawn) and tells the dialog.
  void SetCursor(double x, int side);

 protected:
  // The distance of a point along the bar from end A (m); `across` gets
  // its distance from the bar's axis.
  double AlongBar(QPoint pos, double* across = nullptr) const;
};

}  // namespace rcdesign
