#pragma once
// The working section of the checks (slot 0 of the section table) and the
// check options that depend on it.
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// Makes slot 0 a copy of section n (0..60) for the checks: its fields and
// welds, and of its profiles only the steel ones with an area; then its
// properties are computed. std::out_of_range for n outside 0..60 (the
// operation in progress is given up). A pointer to slot 0 taken earlier is
// stale afterwards.
void CopyWorkingSection(int n);

// Makes slot 0 the working section of bar 1 at `x` (m from its start): a
// copy of its section when the bar is prismatic, else its end sections
// interpolated (half way along a bar without length), with the thin-walled
// properties (Jw, Jt, shear centre, symmetry) that the checks read. Slot 0.
framecalc::sections::TPrzekroj& WorkingSectionAt(double x);

// Sets HasTube, TubeWeldingApplies and HasPlateOrWeldedI from the section's
// profiles and clears the member's options that do not apply: HotRolledTube
// for a tapered member (taperedMember) or a section without a tube,
// WeldingStresses where tube welding does not apply.
void SetCheckOptions(const framecalc::sections::TPrzekroj& section, bool taperedMember, MemberRecord& member,
                     CheckData& data);

}  // namespace steeldes
