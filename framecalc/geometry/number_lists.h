#pragma once
// Number lists typed in the node and renumbering windows: items separated by
// ',', each a number or a range a-b, with n or N for the last number. The
// list keeps the order of the text and repeated numbers.
#include <cstdint>
#include <string_view>
#include <vector>

namespace framecalc::geometry {

// Texts of a refused list.
inline constexpr std::uint16_t kTextBadBarList = 20;   // "Zła specyfikacja prętów."
inline constexpr std::uint16_t kTextBadNodeList = 21;  // "Zła specyfikacja węzłów."
inline constexpr std::uint16_t kTextNodesCaption = 19; // "Węzły"

// One item: first and last of 1..count; false when it is not a number or a
// range of numbers.
[[nodiscard]] bool ParseRange(std::string_view item, int count, int& first, int& last);

// The numbers the text lists, 1..count each, into `list` (cleared first).
// False for an empty text, a bad item, or when the numbers would not fit in
// `capacity` entries (the 156 bars or 1000 nodes the list can hold).
[[nodiscard]] bool BuildNumberList(std::string_view text, int count, int capacity, std::vector<int>& list);

}  // namespace framecalc::geometry
