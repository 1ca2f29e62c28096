#pragma once
// Whether a bar carries a load between its ends.
#include <cstdint>

namespace concdesold {

// True when a load of a group in `activeGroups` (bit n for the letter with
// code 64 + n) acts between the ends of bar `bar` (1-based): a point load
// at an inner position, or a distributed load of non-zero intensity over a
// non-zero length. Loads at the ends only do not count.
bool HasSpanLoads(const framecalc::model::TPretRec& rec, std::uint32_t activeGroups);

}  // namespace concdesold
