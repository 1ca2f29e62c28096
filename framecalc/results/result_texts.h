#pragma once
// Texts of the result and envelope windows that do not need a widget: the
// load case of the status panels, the combination labels and the reading
// of a combination back from its label.
#include <cstdint>
#include <string>
#include <string_view>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::results {

// Longest label of a two-line combination text before it is wrapped.
inline constexpr std::size_t kCombinationLineLength = 17;
// Texts held in the short strings of the panels and labels.
inline constexpr std::size_t kShortTextLength = 100;
inline constexpr std::size_t kCombinationLabelLength = 255;

// A blank before the 18th character of a text longer than 17 characters,
// so a two-line label wraps there; the text is first cut to 100 characters.
std::string WrapCombinationText(std::string text);

// The letters of a combination (model::CombinationText), optionally wrapped
// for a two-line label.
std::string CombinationLabel(const model::TKombTag& tag, bool twoLines);

// The group sets written in a combination label: every character adds the
// bit of its upper-case code minus 64 to the groups, a lower-case letter
// adds it to the minimum-factor groups too; characters whose bit would lie
// outside 0..31 (blanks, digits) add nothing. Only the first 255 characters
// count.
struct TGroupSets {
  std::uint32_t Groups = 0;
  std::uint32_t MinFactorGroups = 0;
  bool operator==(const TGroupSets&) const = default;
};
TGroupSets ParseCombinationText(std::string_view text);
// Makes the combination of the label the active load set.
void ActivateCombinationText(model::TModelTables& model, std::string_view text);

// The load case of the per-load-case panels: "Ciężar wł.", "Osiadania" and
// the active group letters joined by " + ", at most 100 characters.
std::string LoadCaseText(bool selfWeight, bool settlements, const std::string& activeGroups);
// "char." or "obl.", with " dłg." for the long-term part.
std::string LoadKindText(bool designLoads, bool longTerm);
// "Teoria I rzędu", "Teoria II rzędu" or "Teoria II rzędu z imper.".
std::string TheoryText(bool secondOrder, bool imperfections);

// The groups that are in every combination: those whose letter stands in
// the first text of every criterion that has some text, then corrected by
// the group's own relation code (1 adds, 0 removes). Bit n is letter 64 + n.
std::uint32_t PermanentGroupSet(const model::TModelTables& model);
// The permanent loads of the envelope panels: self weight, settlements and
// the permanent groups' letters in the order of the group table.
std::string PermanentLoadsText(const model::TModelTables& model);

// The diagram multiplier keys: '>' multiplies by 1.5 until it has reached
// 100; '<' divides by 1.5 without a bound.
double MultiplierUp(double multiplier);
double MultiplierDown(double multiplier);

// Cuts a UTF-8 text to `count` characters.
std::string CutToCharacters(std::string text, std::size_t count);

}  // namespace framecalc::results
