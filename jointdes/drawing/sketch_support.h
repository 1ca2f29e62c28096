#pragma once
// What the kinds' sketches share: world points to the device and a line
// between two of them.
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/dc.h"

namespace jointdes::drawing {

inline platform::Point Dev(double x, double y) {
  return {framecalc::kernel::WorldToDevX(x), framecalc::kernel::WorldToDevY(y)};
}

inline void Line(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  dc.MoveTo(Dev(x1, y1));
  dc.LineTo(Dev(x2, y2));
}

}  // namespace jointdes::drawing
