#pragma once
// The load combinations of a second-generation design run: the pairs of
// load-group sets a bar is checked for, gathered from framecalc's side file
// (whose 3-byte sets carry the letter "X" in bit 0), and framecalc's side
// of the combination search the checks drive. Tests put a fake host in its
// place. No Qt.
#include <cstdint>
#include <vector>

#include "designmodule/blocks/task_blocks.h"

namespace designmodule {

// A pair of 32-bit load-group sets: the active groups and the second set.
struct TLoadSetPair {
  std::uint32_t First = 0;
  std::uint32_t Second = 0;
  friend bool operator==(const TLoadSetPair&, const TLoadSetPair&) = default;
};

// Appends the pair unless the list holds it already.
void AddCombinationSetPair(std::vector<TLoadSetPair>& list, const TLoadSetPair& pair);

// Bits 0..23 kept; bit 0 also stands for bit 24 (the letter "X").
std::uint32_t WidenGroupSet(std::uint32_t set3);
// Bit 24 turns bit 0 on; bits 0..23 kept.
std::uint32_t NarrowGroupSet(std::uint32_t set32);

// Appends the nine extreme pairs of the bar's side-file record, widened,
// to `list` (pairs it holds already are not added again).
void CollectCombinationSets(std::vector<TLoadSetPair>& list, const TKombPr& record);

// The combinations were asked for and none gave results (none listed, or
// framecalc answered none of them): nothing was checked, nothing passes.
inline constexpr const char* kTextNoCombinationResults = "Brak wyników kombinacji obciążeń - nie sprawdzono ! ";

class TCombinationHost {
 public:
  virtual ~TCombinationHost() = default;
  // Pokes the pair as "AktywneObc" (8 bytes); false when framecalc refused
  // it or cannot be reached.
  virtual bool PokeActiveGroups(const TLoadSetPair& pair) = 0;
  // Fetches the task and the bar's results again for the active groups.
  virtual bool FetchModel() = 0;
  // Posts message 1127 with wParam 0 and this lParam to framecalc's main window.
  virtual void PostModelChanged(std::intptr_t lParam) = 0;
};

}  // namespace designmodule
