#pragma once
// The change flags of message 1127 (model changed), carried in LParam: what a
// window or a run changed, so that the main window and every other window
// drop or redraw what depends on it. This is their one definition, for every
// sender and reader in framecalc and in the design programs that post the
// message to framecalc's main window.
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace framecalc::kernel {
// Inline, so that kernel::kChangeGeometry names a flag and the main window's
// rules can take all of them in with one using-directive.
inline namespace model_change_flags {

// Not posted by any window of framecalc; the section editor closes on it as
// on a new task, and it frees the buckling tables.
inline constexpr std::uint32_t kChangeFlag1 = 1;
// A new task was created or opened. Posted for nothing else, so the windows
// that draw the model or its results read it as "results and geometry are
// another task's now": they fit their drawing again and clear a selection.
inline constexpr std::uint32_t kChangeNewTask = 2;
inline constexpr std::uint32_t kChangeGeometry = 4;
// A section's contents or profiles changed. The section editor adds its
// section number × 65536 to name the section: with this flag the high word
// of LParam is that number (0 when no section is named), not flags.
inline constexpr std::uint32_t kChangeSection = 8;
// The section table, or the sections or EJ factor of bars.
inline constexpr std::uint32_t kChangeSectionTable = 16;
inline constexpr std::uint32_t kChangeResults32 = 32;  // the static results only
inline constexpr std::uint32_t kChangeLoads = 64;      // bar loads, self weight or settlements
// Combination criteria or load-group relations.
inline constexpr std::uint32_t kChangeCriteria = 128;
inline constexpr std::uint32_t kChangeResults256 = 256;  // the static results only
inline constexpr std::uint32_t kChangeImperfections = 512;
inline constexpr std::uint32_t kChangeDesignLoads = 1024;  // the design-load switch was toggled
// The active or minimum-factor load groups (also after a design program's
// combination search).
inline constexpr std::uint32_t kChangeActiveGroups = 2048;
// Notices of a run: they change no state of the task.
inline constexpr std::uint32_t kChangeAnalysisFailed = 4096;
inline constexpr std::uint32_t kChangeCombinationsStopped = 8192;
inline constexpr std::uint32_t kChangeCombinationsEnded = 16384;
// Design data of a bar or node changed (a design program, or a design block
// that came over the design link).
inline constexpr std::uint32_t kChangeDesignData = 0x8000;
// Sections changed over the design link. It is also the low bit of the
// section number that comes with kChangeSection; the main window's rules
// read it as no more than kChangeSection (checked beside those rules).
inline constexpr std::uint32_t kChangeSectionsByDde = 0x10000;

}  // namespace model_change_flags

// Each flag is a bit of its own, so that a sum of flags reads back flag by
// flag.
static_assert([] {
  std::uint32_t seen = 0;
  for (const std::uint32_t f :
       {kChangeFlag1, kChangeNewTask, kChangeGeometry, kChangeSection, kChangeSectionTable, kChangeResults32,
        kChangeLoads, kChangeCriteria, kChangeResults256, kChangeImperfections, kChangeDesignLoads,
        kChangeActiveGroups, kChangeAnalysisFailed, kChangeCombinationsStopped, kChangeCombinationsEnded,
        kChangeDesignData, kChangeSectionsByDde}) {
    if (!std::has_single_bit(f) || (seen & f) != 0) return false;
    seen |= f;
  }
  return true;
}());

}  // namespace framecalc::kernel
