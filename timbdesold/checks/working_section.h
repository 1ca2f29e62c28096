#pragma once
// The working copy of the bar's section that every check uses (section
// slot 0), and the first fields of the results record.
#include "framecalc/sections/section.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/data/design_record.h"

namespace timbdesold {

// Replaces slot 0 by a copy of section n (0..60, a filled slot;
// std::out_of_range otherwise) that keeps its welds and only the solid
// 1981-timber profiles, and computes it.
void MakeWorkingSection(int n);

// The governing timber (the least Rdm · m3), the single-profile flags and
// whether the principal axes are the first profile's; end notches stay only
// on a single rectangular profile. The section needs a profile; its
// profiles must be of 1981-code timber (std::bad_cast otherwise).
void PrepareMemberResults(const framecalc::sections::TPrzekroj& section, TDaneDrewna& dane, TWynikiDrewna& wyniki);

}  // namespace timbdesold
