#pragma once
// The deflection lines of the design form's bar drawing: the girder's total
// deflection (bending and the corrugated web's shear part) and its bending
// deflection alone, so the user sees what the shear adds.
#include <functional>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/profile.h"
#include "designmodule/kernel/structure_task.h"

namespace wavebeam {

// The total line in red 2 wide, its largest magnitude at the 21 points
// x = i L / 20 drawn at a fifth of L, then the bending line in magenta 1
// wide at the same scale; across the bar (projections Lx, Ly), centred on
// its middle. shearAt gives the shear deflection at x (m). The scale drawn
// at, 0 for a bar that does not deflect.
double AddGirderDeflectionLines(designmodule::TRysunek& drawing, const designmodule::TWynikiPreta& results, double L, double Lx,
                                double Ly, const std::function<double(double x)>& shearAt);

// The depth of the web's folds in the section drawing: two silver lines
// 22 mm either side of the girder's vertical axis, from the underside of
// the top flange to the top of the bottom flange.
void AddWebFoldLines(designmodule::TRysunek& drawing, designmodule::TProfil& girder);

}  // namespace wavebeam
