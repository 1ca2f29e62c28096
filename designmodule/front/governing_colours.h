#pragma once
// The backgrounds a second-generation design form gives its governing
// check's label: light blue for a check that passes, light red for one that
// fails.
#include "framecalc/kernel/parametry2d.h"

namespace designmodule {

inline constexpr framecalc::kernel::TColor kGoverningBlue = 0xFFC8C8;  // RGB(200, 200, 255)
inline constexpr framecalc::kernel::TColor kGoverningRed = 0xC8C8FF;   // RGB(255, 200, 200)

}  // namespace designmodule
