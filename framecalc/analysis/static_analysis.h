#pragma once
// The one entry point of the static solver: prepares the model, assembles
// and solves the current load state in first or second order with
// tension-only cables, and leaves the results in the model tables.
#include <cstdint>

namespace framecalc::analysis {

inline constexpr std::uint16_t kTextBadSectionGeometry = 134;  // "Zła geometria przekroju nr: "

// True: the results are in the model tables. They are valid (WynikiAktualne
// set) unless the user stopped the second-order iterations early: then they
// stay to be looked at but are marked unconverged and WynikiAktualne stays
// clear, so combinations and design programs never take them (see
// StaticResultsValid). False: the analysis failed (its message shown) or was
// stopped, or another analysis is running (refused without a message);
// message 1127 with flag 4096 has gone to the main window, except on a
// refusal.
bool RunStaticAnalysis();

// Whether every section that a user bar uses has valid properties; text 134
// with the first bad section's number otherwise.
bool CheckBarSections();

// The larger of the spans in x and in y of the user's nodes.
double FrameExtent();

}  // namespace framecalc::analysis
