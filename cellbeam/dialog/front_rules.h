#pragma once
// The rules of cellbeam's front and design form without a window: the
// sections cellbeam can design, whether a design still holds only its
// defaults, and the force positions the concentrated-force check walks,
// rebuilt from the bar's point loads by the shared rule.
#include <string>
#include <vector>

#include "cellbeam/checks/beam_state.h"

namespace cellbeam {

// The bar is a castellated I of steel: one section at both ends, at most
// one profile, the profile's material steel, its shape 'I', castellated
// and not turned.
bool CastellatedSectionAdmissible(const TZadanie& task, int barIndex);

// Nothing of the design differs from the defaults for a bar of L m (µx
// itself apart while it is not given): framecalc then gets the two zero
// bytes. Every stored distribution width takes part.
bool IsDefaultDesign(const TDane& dane, double L);

// The force positions for the form (beamdesign::RebuildForcePositions) with
// their two widths.
std::vector<TRozdzialEntry> RebuildForcePositions(const TPret& bar, const std::vector<TRozdzialEntry>& stored);

// "Masa: " with the bar's length times its section's mass per metre, " kg".
std::string MassText(const TZadanie& task, int barIndex);

}  // namespace cellbeam
