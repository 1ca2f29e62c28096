#pragma once
// The main window's reading of message 1127 (model changed): which of the
// task's state flags each change flag clears, whether the message goes on
// to the MDI children, and what is freed afterwards. The rules are pure
// functions over a small state record, so every case can be checked without
// a window; HandleModelChange applies them to the process-wide model.
#include <cstdint>
#include <string>

#include "framecalc/kernel/model_change_flags.h"

namespace framecalc::app {

// The change flags are the kernel's (model_change_flags.h).
using namespace kernel::model_change_flags;

// Every flag that changes the task: the task is unsaved and the emergency
// copy out of date afterwards.
inline constexpr std::uint32_t kTaskChangingFlags = kChangeGeometry | kChangeSection | kChangeSectionTable |
                                                    kChangeLoads | kChangeCriteria | kChangeImperfections |
                                                    kChangeDesignData | kChangeSectionsByDde;
// Changes of the structure or its loads: both result sets are stale.
inline constexpr std::uint32_t kModelChangingFlags = kChangeGeometry | kChangeSection | kChangeSectionTable |
                                                     kChangeLoads | kChangeImperfections | kChangeSectionsByDde;
// Flags that only make the static results stale.
inline constexpr std::uint32_t kResultFlags =
    kChangeNewTask | kChangeResults32 | kChangeResults256 | kChangeDesignLoads | kChangeActiveGroups;
// Flags under which the code formulas' and the stability method's buckling
// tables are freed. The stability method works from the axial forces, which
// the imperfections change too.
inline constexpr std::uint32_t kFreesBucklingPN = 0x1003f;
inline constexpr std::uint32_t kFreesBuckling = 0x10c7f | kChangeImperfections;
// An odd section number in the high word sets the bit of
// kChangeSectionsByDde: every set that holds that flag must hold
// kChangeSection too, or the section editor's messages would do more than
// they say.
constexpr bool ReadsDdeAsSection(std::uint32_t set) {
  return (set & kChangeSectionsByDde) == 0 || (set & kChangeSection) != 0;
}
static_assert(ReadsDdeAsSection(kTaskChangingFlags) && ReadsDdeAsSection(kModelChangingFlags) &&
              ReadsDdeAsSection(kResultFlags) && ReadsDdeAsSection(kFreesBucklingPN) &&
              ReadsDdeAsSection(kFreesBuckling));

// The state the message updates.
struct TTaskFlags {
  bool TaskSaved = true;                // ZadanieZapisane
  bool EmergencyCopyCurrent = false;
  bool ResultsValid = false;            // WynikiAktualne
  bool CombinationResultsValid = false;  // KombinacjeAktualne
  bool CopyResultsValid = false;
  bool GeometryChanged = false;
  friend bool operator==(const TTaskFlags&, const TTaskFlags&) = default;
};

// The state after a message with `flags`.
TTaskFlags ApplyChangeFlags(std::uint32_t flags, TTaskFlags state);

// Whether the message goes on to the MDI children: not under second-order
// analysis when the flags are exactly 512 (the imperfections do not change
// second-order results' windows until they are computed again).
bool ForwardsModelChange(std::uint32_t flags, bool secondOrder);

// Whether the task's combination side file goes: the combination results
// of the stored task no longer fit the model.
bool DeletesCombinationFile(std::uint32_t flags);

// What the handler did beyond the flags.
struct TModelChangeOutcome {
  bool Forward = false;
  bool CombinationArraysEmptied = false;
  bool FreedBuckling = false;
  bool FreedBucklingPN = false;
  bool CombinationFileDeleted = false;
  bool SaveToolEnabled = false;   // tool 103
  bool PrintToolEnabled = false;  // tool 105
};

// The whole handler on the process-wide model and task state (the geometry
// flag lives in AppState()): the flags, CopyResultsValid, the combination
// arrays while KombinacjeAktualne is clear, the buckling tables by the masks,
// the side file of the named task `taskName` (path without extension; none
// for an unnamed task), the task's input revision as the design service's
// kept solutions need it (design::StalesKeptSolutions), and the tool states.
TModelChangeOutcome HandleModelChange(std::uint32_t flags, const std::string& taskName);

// Tools 103 (save: unsaved changes and bars) and 105 (print: bars).
bool SaveToolEnabled();
bool PrintToolEnabled();

}  // namespace framecalc::app
