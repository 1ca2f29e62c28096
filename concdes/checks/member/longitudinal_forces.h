#pragma once
// The forces in the top and bottom longitudinal bars at every shear
// section from bending with axial force, in envelope mode over every load
// combination of the member (framecalc switched to each by "AktywneObc"),
// and their envelopes over the runs of equal moment sign, which limit the
// tensile force with the shear shift.
#include "concdes/checks/shear/shear_sections.h"
#include "rcdesign/checks/member/load_set_switch.h"

namespace concdes {

// Requires the shear sections. In envelope mode the sweep pokes each
// combination to `host` and asks `question` when Escape was pressed.
void ComputeLongitudinalForces(rcdesign::MemberContext& member, ShearCheck& check, rcdesign::DesignHost* host,
                               const rcdesign::YesNoQuestion& question);

// A combination's pair of group sets as a shear section keeps it for the
// larger bar force (two 32-bit sets, low byte first), and back.
std::array<std::uint8_t, 8> GroupBytes(const rcdesign::LoadSetPair& set);
rcdesign::LoadSetPair LoadSetOfGroupBytes(const std::array<std::uint8_t, 8>& bytes);

}  // namespace concdes
