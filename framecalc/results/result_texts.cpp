/*
 * Builds the short Polish texts that describe loads and theory, and converts between combination
 * labels and group bit sets. Letters and bits are tied by code minus 64, so 'A' is bit 1, both
 * when a label is read and when permanent groups are collected. PermanentLoadsText takes its
 * letters from PermanentGroupSet, and the longer texts pass through CutToCharacters last or before
 * wrapping. The model is changed only by ActivateCombinationText.
 */
#include "framecalc/results/result_texts.h"

#include <algorithm>

#include "framecalc/model/load_groups.h"

namespace framecalc::results {

std::string CutToCharacters(std::string text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes of UTF-8 belong to the character before them.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Tested at the first byte of the next character, so a multi-byte letter is not split and a
    // text of exactly count characters stays whole.
    if (characters == count) {
      text.resize(i);
      break;
    }
    ++characters;
  }
  return text;
}

std::string WrapCombinationText(std::string text) {
  text = CutToCharacters(std::move(text), kShortTextLength);
  // The position is in bytes. Twenty letters become 17, a blank and 3; ParseCombinationText skips
  // that blank, so wrapping does not alter the sets read back.
  if (text.size() > kCombinationLineLength) text.insert(kCombinationLineLength, 1, ' ');
  return text;
}

std::string CombinationLabel(const model::TKombTag& tag, bool twoLines) {
  std::string text = model::CombinationText(tag.MinFactorGroups, tag.Groups);
  return twoLines ? WrapCombinationText(std::move(text)) : text;
}

TGroupSets ParseCombinationText(std::string_view text) {
  TGroupSets sets;
  if (text.size() > kCombinationLabelLength) text = text.substr(0, kCombinationLabelLength);
  for (const char ch : text) {
    const int code = static_cast<unsigned char>(ch);
    const bool lower = code >= 'a' && code <= 'z';
    // "Ab" gives bits 1 and 2: Groups becomes 6 and MinFactorGroups 4. Repeated letters set the
    // same bit again.
    const int bit = (lower ? code - ('a' - 'A') : code) - 64;
    // This also keeps the shifts below within the 32-bit width.
    if (bit < 0 || bit > 31) continue;
    sets.Groups |= 1u << bit;
    if (lower) sets.MinFactorGroups |= 1u << bit;
  }
  return sets;
}

void ActivateCombinationText(model::TModelTables& model, std::string_view text) {
  const TGroupSets sets = ParseCombinationText(text);
  // Both sets are replaced, not merged, so a label without usable letters clears them.
  model.ActiveGroups = sets.Groups;
  model.MinFactorGroups = sets.MinFactorGroups;
}

std::string LoadCaseText(bool selfWeight, bool settlements, const std::string& activeGroups) {
  std::string text;
  if (selfWeight) text = "Ciężar wł.";
  if (settlements) {
    if (!text.empty()) text += " + ";
    text += "Osiadania";
  }
  // The separator needs text on both sides: self weight with "AB" gives "Ciężar wł. + AB", and
  // "AB" alone stays as it is.
  if (!text.empty() && !activeGroups.empty()) text += " + ";
  text += activeGroups;
  return CutToCharacters(std::move(text), kShortTextLength);
}

std::string LoadKindText(bool designLoads, bool longTerm) {
  std::string text = designLoads ? "obl." : "char.";
  if (longTerm) text += " dłg.";
  return text;
}

std::string TheoryText(bool secondOrder, bool imperfections) {
  if (!secondOrder) return "Teoria I rzędu";
  return imperfections ? "Teoria II rzędu z imper." : "Teoria II rzędu";
}

std::uint32_t PermanentGroupSet(const model::TModelTables& model) {
  std::uint32_t set = 0;
  for (int i = 1; i <= std::min<int>(model.GroupCount, model::kMaxGroups); ++i) {
    const model::TGrupaObcRec& group = model.Group(i);
    // Starts true, so when no criterion has text a group counts as permanent unless its relation
    // code is 0.
    bool inEvery = true;
    for (const model::LogKombRec& criterion : model.CombinationCriteria) {
      if (criterion.Always.empty() && criterion.Optional.empty()) continue;
      // With the single criterion {"A", "B"}, A stays in and B drops out, because only the Always
      // text is searched.
      if (criterion.Always.find(group.Letter) == std::string::npos) inEvery = false;
    }
    const int bit = group.Letter - 64;
    if (bit < 0 || bit > 31) continue;
    // Read after the criteria so that codes 1 and 0 override their outcome; other codes leave it
    // alone.
    const std::uint8_t code = model.Relation(i, i);
    if (code == 1) inEvery = true;
    if (code == 0) inEvery = false;
    if (inEvery) set |= 1u << bit;
  }
  return set;
}

std::string PermanentLoadsText(const model::TModelTables& model) {
  std::string text;
  if (model.SelfWeight != 0) text = "Ciężar wł.";
  if (model.Settlements != 0) {
    if (!text.empty()) text += " + ";
    text += "Osiadania";
  }
  const std::uint32_t set = PermanentGroupSet(model);
  if (!text.empty() && set != 0) text += " + ";
  for (int i = 1; i <= std::min<int>(model.GroupCount, model::kMaxGroups); ++i) {
    const char letter = model.Group(i).Letter;
    const int bit = letter - 64;
    // The range test must come before the shift, which is undefined for a negative or too large
    // bit.
    if (bit >= 0 && bit <= 31 && (set & (1u << bit)) != 0) text += letter;
  }
  return CutToCharacters(std::move(text), kShortTextLength);
}

// The bound is checked before multiplying, so 99 still becomes 148.5 and then stays there.
double MultiplierUp(double multiplier) { return multiplier >= 100 ? multiplier : multiplier * 1.5; }

double MultiplierDown(double multiplier) { return multiplier / 1.5; }

}  // namespace framecalc::results
