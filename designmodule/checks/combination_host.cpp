/*
 * Gathers a bar's load-set pairs, widened to 32 bits, into a list without duplicates.
 */
#include "designmodule/checks/combination_host.h"

#include <algorithm>

namespace designmodule {

void AddCombinationSetPair(std::vector<TLoadSetPair>& list, const TLoadSetPair& pair) {
  if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
}

std::uint32_t WidenGroupSet(std::uint32_t set3) {
  // Cleared first, so that bit 24 can come only from bit 0: 0x01000002 gives 2.
  set3 &= 0xFFFFFFu;
  return (set3 & 1u) ? set3 | 1u << 24 : set3;
}

std::uint32_t NarrowGroupSet(std::uint32_t set32) {
  // Runs before the mask, which drops bit 24.
  if (set32 & 1u << 24) set32 |= 1u;
  return set32 & 0xFFFFFFu;
}

void CollectCombinationSets(std::vector<TLoadSetPair>& list, const TKombPr& record) {
  for (int k = 0; k < kKombPrEntries; ++k) {
    const TKombPrEntry e = KombPrEntry(record, k);
    AddCombinationSetPair(list, {WidenGroupSet(e.Groups), WidenGroupSet(e.SecondGroups)});
  }
}

}  // namespace designmodule
