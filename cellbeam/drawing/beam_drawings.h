#pragma once
// The design form's drawings of a castellated beam made from the results,
// without a window: the deflected shape in two lines, the deflection with
// its shear part (× 1.2) red and 2 wide, the deflection itself magenta.
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/structure_task.h"

namespace cellbeam {

// The larger line's greatest magnitude drawn at a fifth of L, 20 lines
// each, turned to the bar's direction; the scale it drew at.
double AddBeamDeflection(designmodule::TRysunek& drawing, const designmodule::TWynikiPreta& results, const designmodule::TPret& bar);

}  // namespace cellbeam
