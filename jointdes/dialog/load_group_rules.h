#pragma once
// What the section-forces dialog decides without a widget: the load-group
// sets over the letters "A".."X" (bit k for the letter with code 64 + k),
// their texts, the group buttons, the station of the connection in the side
// file's intervals, the extreme combinations there and the force factor.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/model/combination_results.h"

namespace jointdes {

inline constexpr int kMaxLoadGroups = 24;  // "A".."X"

// Set 0 (defined), set 1 (active), set 2 (active with the minimum factor).
struct LoadGroupSets {
  std::uint32_t Defined = 0;
  std::uint32_t Active = 0;
  std::uint32_t MinFactor = 0;
  friend bool operator==(const LoadGroupSets&, const LoadGroupSets&) = default;
};

inline constexpr std::uint32_t GroupBit(char letter) {
  return std::uint32_t{1} << (static_cast<unsigned char>(letter) - 64);
}

// Both sets from a combination's letters: every letter (upper-cased) is
// active, the lower-case ones also take the minimum factor. Anything but
// the letters "A".."X" in either case adds nothing.
void ParseGroupLetters(std::string_view text, std::uint32_t& active, std::uint32_t& minFactor);

// The defined letters in order, upper case.
std::vector<char> DefinedGroupLetters(std::uint32_t defined);
// Item 210: the defined letters.
std::string DefinedGroupsText(std::uint32_t defined);
// Item 211: the active letters, lower case where they take the minimum factor.
std::string ActiveGroupsText(std::uint32_t active, std::uint32_t minFactor);
// A group button's caption: its letter, lower case in the minimum-factor set.
std::string GroupButtonCaption(char letter, std::uint32_t minFactor);
// A click on a group button: with Shift, only an active group changes its
// minimum factor; without, the group is switched on or off.
void ToggleGroup(LoadGroupSets& sets, char letter, bool shift);

// The force factor stored from the dialog's edit: below 1 it is 1.
double ForceFactorOf(double typed);

// The station of a point of a bar among the side file's intervals.
struct CombinationStation {
  bool Found = false;
  std::size_t Interval = 0;  // index into the intervals of every bar
  int Station = 0;           // 0..16
  friend bool operator==(const CombinationStation&, const CombinationStation&) = default;
};
// x in m from the bar's start; the bar's intervals follow those of the bars
// numbered below it. Nothing found when the side file has no interval for it.
CombinationStation FindCombinationStation(const framecalc::model::TCombinationArrays& arrays,
                                          std::int32_t barNumber, double x, bool barStartsAtNode,
                                          bool barEndsAtNode);
// The station within one interval: s = trunc((x − start) × 16 / (end −
// start)), one more past half a step, within 0..16.
int StationInInterval(double x, double start, double end);

// Texts of the items 401..407: the combinations of Mmax, Mmin, Vmax, Vmin,
// Nmax, Nmin at the station and of the bar's largest displacement.
std::array<std::string, 7> ExtremeCombinationTexts(const framecalc::model::TCombinationArrays& arrays,
                                                   const CombinationStation& station, std::int32_t barNumber);

}  // namespace jointdes
