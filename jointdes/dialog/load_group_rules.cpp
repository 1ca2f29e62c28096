/*
 * Keeps load groups as bit sets, turns them into letters and back, and finds the extreme
 * combinations at a point of a bar. ParseGroupLetters and ToggleGroup change the sets; the text
 * functions read them, with a letter's case carrying the minimum factor. For the combinations,
 * FindCombinationStation first turns a bar and x into an interval and a station, and
 * ExtremeCombinationTexts then reads the tags stored there. Nothing is kept between calls.
 */
#include "jointdes/dialog/load_group_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/model/load_groups.h"

namespace jointdes {

namespace fm = framecalc::model;

namespace {

// Also keeps GroupBit's shift within 1..24, inside the 32 bits of a set.
bool IsGroupLetter(char upper) { return upper >= 'A' && upper < 'A' + kMaxLoadGroups; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string TagText(const fm::TKombTag& tag) { return fm::CombinationText(tag.MinFactorGroups, tag.Groups); }

}  // namespace

// "Abz" gives active 2 + 4 = 6 and minFactor 4; "z" lies past "X" and is skipped. Bits are only
// added while reading, so "Aa" leaves A with the minimum factor.
void ParseGroupLetters(std::string_view text, std::uint32_t& active, std::uint32_t& minFactor) {
  active = 0;
  minFactor = 0;
  for (const char c : text) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!IsGroupLetter(upper)) continue;
    active |= GroupBit(upper);
    if (c != upper) minFactor |= GroupBit(upper);
  }
}

std::vector<char> DefinedGroupLetters(std::uint32_t defined) {
  std::vector<char> letters;
  for (char c = 'A'; IsGroupLetter(c); ++c) {
    if (defined & GroupBit(c)) letters.push_back(c);
  }
  return letters;
}

std::string DefinedGroupsText(std::uint32_t defined) {
  const std::vector<char> letters = DefinedGroupLetters(defined);
  return {letters.begin(), letters.end()};
}

std::string ActiveGroupsText(std::uint32_t active, std::uint32_t minFactor) {
  std::string text;
  for (char c = 'A'; IsGroupLetter(c); ++c) {
    if (active & GroupBit(c)) text += (minFactor & GroupBit(c)) ? Lower(c) : c;
  }
  return text;
}

std::string GroupButtonCaption(char letter, std::uint32_t minFactor) {
  return std::string(1, (minFactor & GroupBit(letter)) ? Lower(letter) : letter);
}

void ToggleGroup(LoadGroupSets& sets, char letter, bool shift) {
  const std::uint32_t bit = GroupBit(letter);
  if (shift) {
    // An inactive group ignores Shift. The plain click below leaves MinFactor alone, so a group
    // switched off and on again comes back with the factor it had.
    if (sets.Active & bit) sets.MinFactor ^= bit;
  } else {
    sets.Active ^= bit;
  }
}

// The comparison is false for a NaN too, which therefore also gives 1.
double ForceFactorOf(double typed) { return typed >= 1 ? typed : 1.0; }

int StationInInterval(double x, double start, double end) {
  const double span = end - start;
  // An interval of no length would divide by zero below; it has station 0 only.
  if (std::fabs(span) <= 1e-12) return 0;
  const double step = span / 16;
  int s = static_cast<int>(std::trunc((x - start) * 16 / span));
  // Rounds to the nearer station. For 0 to 4 the step is 0.25: x = 0.7 truncates to 2, is 0.2 past
  // it and moves to 3; x = 0.625 is exactly half a step past 2 and stays there.
  if (x - (s * step + start) > step / 2) ++s;
  return std::clamp(s, 0, 16);
}

CombinationStation FindCombinationStation(const fm::TCombinationArrays& arrays, std::int32_t barNumber, double x,
                                          bool barStartsAtNode, bool barEndsAtNode) {
  CombinationStation found;
  if (barNumber < 1 || static_cast<std::size_t>(barNumber) > arrays.Pr.size()) return found;
  std::size_t first = 0;
  // The intervals of all bars lie in one array, so the counts of the lower bars give the start:
  // with counts 2 and 3, bar 3 begins at index 5. A negative count is taken as 0.
  for (std::int32_t b = 1; b < barNumber; ++b) {
    first += static_cast<std::size_t>(std::max(0, arrays.Pr[static_cast<std::size_t>(b - 1)].SegmentCount));
  }
  const auto count = static_cast<std::size_t>(std::max(0, arrays.Pr[static_cast<std::size_t>(barNumber - 1)].SegmentCount));
  for (std::size_t k = 0; k < count && first + k < arrays.Przedz.size(); ++k) {
    const fm::TKombPrzedzRec& r = arrays.Przedz[first + k];
    const bool inside = x > r.XFrom && x < r.XTo;
    const bool atStart = framecalc::kernel::FloatSign(x - r.XFrom) == 0 && barStartsAtNode;
    const bool atEnd = framecalc::kernel::FloatSign(x - r.XTo) == 0 && barEndsAtNode;
    // x = 0 takes the bar's first interval whichever end is at the node. The last interval takes a
    // point that no earlier one claimed; past its end, the clamp gives station 16.
    if (inside || atStart || atEnd || x == 0 || k + 1 == count) {
      found.Found = true;
      found.Interval = first + k;
      found.Station = StationInInterval(x, r.XFrom, r.XTo);
      return found;
    }
  }
  return found;
}

std::array<std::string, 7> ExtremeCombinationTexts(const fm::TCombinationArrays& arrays,
                                                   const CombinationStation& station, std::int32_t barNumber) {
  std::array<std::string, 7> texts;
  if (station.Found && station.Interval < arrays.Przedz.size()) {
    const fm::TKombPrzedzRec& r = arrays.Przedz[station.Interval];
    // Items in the order Mmax, Mmin, Vmax, Vmin, Nmax, Nmin; the file's rows
    // are Mmax, Vmax, Nmax, Mmin, Vmin, Nmin.
    constexpr std::array<int, 6> kRows{fm::kRowMaxM, fm::kRowMinM, fm::kRowMaxT,
                                       fm::kRowMinT, fm::kRowMaxN, fm::kRowMinN};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      texts[i] = TagText(r.Forces[static_cast<std::size_t>(kRows[i])][static_cast<std::size_t>(station.Station)].Tag);
    }
  }
  // The displacement belongs to the whole bar, so its text is filled even when no station was
  // found; the other six then stay empty.
  if (barNumber >= 1 && static_cast<std::size_t>(barNumber) <= arrays.Pr.size()) {
    texts[6] = TagText(arrays.Pr[static_cast<std::size_t>(barNumber - 1)].MaxRelDeflection.Tag);
  }
  return texts;
}

}  // namespace jointdes
