/*
 * Keeps the group table in step with the letters on bar loads, tests letter sets against the
 * relation table and computes each group's working factor. NormalizeLoadGroups ties these
 * together: it collects the used letters, removes and inserts groups along with their relation
 * rows and columns, trims the letter sets and then recomputes the factors. A group's position is
 * its index in both tables, so the two must change together. The overloads without a model or
 * group argument work on the process-wide Model().
 */
#include "framecalc/model/load_groups.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <set>

namespace framecalc::model {
namespace {

constexpr double kGammaTolerance = 1e-5;

// Rows are always kMaxGroups apart, however many groups exist, so a change of GroupCount alone
// moves no code.
std::uint8_t RelationAt(const TRelationTable& relations, std::size_t i, std::size_t j) {
  return relations[i * kMaxGroups + j];
}

// The span covers the GroupCount of the moment; take a new one after inserting or removing a
// group.
std::span<TGrupaObcRec> Groups(TModelTables& model) {
  return std::span<TGrupaObcRec>(model.GroupTable).first(model.GroupCount);
}

// Letters "A".."X" of set, lower case when lowerCase holds them too.
std::string LettersText(std::uint32_t set, std::uint32_t lowerCase, bool blankAfterFifteenth) {
  std::string text;
  int letters = 0;
  for (char c = 'A'; c <= 'X'; ++c) {
    if (!GroupSetHas(set, c)) continue;
    text += GroupSetHas(lowerCase, c) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    // Counts the letters written, not their place in the alphabet.
    if (++letters == 15 && blankAfterFifteenth) text += ' ';
  }
  return text;
}

// Takes the group at position p (0-based) out of the first count groups:
// the later groups and their relation rows and columns move up; the freed
// last place gets a default group and relation code 4.
void RemoveGroupAt(TModelTables& model, std::size_t p) {
  const std::size_t count = model.GroupCount;
  TRelationTable& r = model.RelationTable;
  for (std::size_t i = p; i + 1 < count; ++i) model.GroupTable[i] = model.GroupTable[i + 1];
  model.GroupTable[count - 1] = TGrupaObcRec{};
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t fromI = i < p ? i : i + 1;
      const std::size_t fromJ = j < p ? j : j + 1;
      const bool vacated = fromI >= count || fromJ >= count;
      r[i * kMaxGroups + j] = vacated ? kRelationNone : r[fromI * kMaxGroups + fromJ];
    }
  }
  --model.GroupCount;
}

// Puts a new group with the letter at position p (0-based): the groups from
// p on move down with their relation rows and columns; the new group's row
// and column, diagonal included, get code 4.
void InsertGroupAt(TModelTables& model, std::size_t p, char letter) {
  const std::size_t count = model.GroupCount;
  TRelationTable& r = model.RelationTable;
  for (std::size_t i = count; i > p; --i) model.GroupTable[i] = model.GroupTable[i - 1];
  TGrupaObcRec group;
  group.Letter = letter;
  group.Kind = kGroupVariable;
  group.LongTermFactor = 1.0;
  group.Rank = 1;
  group.GammaMax = 1.0;
  group.GammaMin = 1.0;
  model.GroupTable[p] = group;
  for (std::size_t i = count + 1; i-- > 0;) {
    for (std::size_t j = count + 1; j-- > 0;) {
      if (i == p || j == p) {
        r[i * kMaxGroups + j] = kRelationNone;
      } else {
        r[i * kMaxGroups + j] = r[(i > p ? i - 1 : i) * kMaxGroups + (j > p ? j - 1 : j)];
      }
    }
  }
  ++model.GroupCount;
}

// Criteria count as default when only the first row's Optional is filled, and then with exactly
// the old group letters, or when everything is empty. Any other content is left alone by
// NormalizeLoadGroups.
bool CriteriaAreDefault(const TModelTables& model, const std::string& oldLetters) {
  const LogKombType& criteria = model.CombinationCriteria;
  for (std::size_t k = 1; k < criteria.size(); ++k) {
    if (!criteria[k].Always.empty() || !criteria[k].Optional.empty()) return false;
  }
  return criteria[0].Always.empty() && (criteria[0].Optional.empty() || criteria[0].Optional == oldLetters);
}

}  // namespace

// Tag {3, 0, 0} has bits 0 and 1 set and so gives "X" and "A". Bit 0 stays set in the result,
// which does no harm to letter tests because no letter uses it.
std::uint32_t TagToGroupSet(const GroupTag& tag) {
  std::uint32_t set = tag[0] | (std::uint32_t{tag[1]} << 8) | (std::uint32_t{tag[2]} << 16);
  if (set & 1u) set |= kXBit;
  return set;
}

GroupTag GroupSetToTag(std::uint32_t set) {
  // Bit 0 is rebuilt from the "X" bit alone, so one left over from TagToGroupSet is not mistaken
  // for "X".
  set = (set & ~1u) | ((set & kXBit) ? 1u : 0u);
  return {static_cast<std::uint8_t>(set & 0xFF), static_cast<std::uint8_t>((set >> 8) & 0xFF),
          static_cast<std::uint8_t>((set >> 16) & 0xFF)};
}

// The diagonal holds the rule for a group by itself, the cells right of it the rules for pairs.
// Each pair is read once, from the row of the group that stands first; the cells below the
// diagonal are not consulted.
bool IsCombinationAllowed(std::uint32_t set, std::span<const TGrupaObcRec> groups,
                          const TRelationTable& relations) {
  const std::size_t count = std::min<std::size_t>(groups.size(), kMaxGroups);
  for (std::size_t i = 0; i < count; ++i) {
    const bool inI = GroupSetHas(set, groups[i].Letter);
    const std::uint8_t diagonal = RelationAt(relations, i, i);
    if (diagonal == kRelationAlways && !inI) return false;
    if (diagonal == kRelationNever && inI) return false;
    // Diagonal codes below 2 end the work on this row, so its pair codes are not applied. Pairs
    // with groups earlier in the table were already tested in their rows.
    if (diagonal < 2) continue;
    for (std::size_t j = i + 1; j < count; ++j) {
      const bool inJ = GroupSetHas(set, groups[j].Letter);
      switch (RelationAt(relations, i, j)) {
        case kRelationExclude:
          if (inI && inJ) return false;
          break;
        case kRelationTogether:
          if (inI != inJ) return false;
          break;
        case kRelationIOnlyWithJ:
          // With A in row i and B in column j, the set {A} is refused while {B} and {A, B} pass.
          if (inI && !inJ) return false;
          break;
        case kRelationJOnlyWithI:
          if (inJ && !inI) return false;
          break;
        default:
          break;
      }
    }
  }
  return true;
}

// The first pass finds all active ranks and any accidental group, since both affect every variable
// group's factor; only then can the second pass set the factors.
void ComputeGroupFactors(std::span<TGrupaObcRec> groups, std::uint32_t active, std::uint32_t minFactor,
                         bool designLoads, bool longTermPart) {
  bool accidental = false;
  std::set<std::int32_t> ranks;
  for (TGrupaObcRec& g : groups) {
    g.Factor = 0;
    if (!GroupSetHas(active, g.Letter)) continue;
    if (g.Kind == kGroupAccidental) accidental = true;
    if (g.Kind == kGroupVariable) ranks.insert(g.Rank);
  }
  for (TGrupaObcRec& g : groups) {
    if (!GroupSetHas(active, g.Letter)) continue;
    if (designLoads) {
      const bool lower = g.Kind == kGroupPermanent && GroupSetHas(minFactor, g.Letter);
      g.Factor = lower ? g.GammaMin : g.GammaMax;
      if (g.Kind == kGroupVariable) {
        if (accidental) {
          g.Factor *= kAccidentalCombinationFactor;
        } else {
          // Ranks count from 1: a group of rank 0 (or below) takes the
          // factor of the leading load without taking a place itself.
          const auto place = static_cast<std::size_t>(
              std::count_if(ranks.begin(), ranks.end(), [&](std::int32_t r) { return r >= 1 && r <= g.Rank; }));
          // Equal ranks share a place and gaps do not count: with active ranks 1, 3 and 3, both
          // groups of rank 3 take place 2 and the factor 0.9. From the fourth place on the factor
          // stays 0.7.
          g.Factor *= kRankFactors[std::clamp<std::size_t>(place, 1, kRankFactors.size()) - 1];
        }
      }
    } else {
      g.Factor = 1.0;
    }
    // Applied on top of the reductions above: GammaMax 1.5 at place 2 with a LongTermFactor of 0.6
    // gives 1.5 * 0.9 * 0.6 = 0.81.
    if (longTermPart) {
      if (g.Kind == kGroupVariable) g.Factor *= g.LongTermFactor;
      if (g.Kind == kGroupAccidental) g.Factor = 0;
    }
  }
}

std::string GroupLettersText(std::span<const TGrupaObcRec> groups) {
  std::string text;
  for (const TGrupaObcRec& g : groups) {
    if (!text.empty()) text += '+';
    text += g.Letter;
  }
  return text;
}

void NormalizeLoadGroups(TModelTables& model) {
  bool settlement = false;
  for (int n = 1; n <= model.NodeCount && !settlement; ++n) {
    const auto& support = model.Node(n).Support;
    settlement = support && support->HasSettlement != 0;
  }
  // The flag is only ever cleared here; finding a settlement does not switch it on.
  if (!settlement) model.Settlements = 0;

  // Must be tested before the table changes, because the comparison is with the letters of the old
  // groups.
  const bool defaultCriteria = CriteriaAreDefault(model, GroupLettersText(Groups(model)));

  std::uint32_t used = 0;
  for (int b = 1; b <= model.BarCount; ++b) {
    for (const TObcPretaRec& load : model.Bar(b).Loads) {
      if (load.Group >= 'A' && load.Group <= 'X') used |= GroupLetterBit(load.Group);
    }
  }

  // The table is the record of which groups exist; UsedGroups follows it.
  for (std::size_t p = model.GroupCount; p-- > 0;) {
    if (!GroupSetHas(used, model.GroupTable[p].Letter)) RemoveGroupAt(model, p);
  }
  std::uint32_t present = 0;
  for (const TGrupaObcRec& g : Groups(model)) present |= GroupLetterBit(g.Letter);
  for (char c = 'A'; c <= 'X'; ++c) {
    if (!GroupSetHas(used, c) || GroupSetHas(present, c) || model.GroupCount >= kMaxGroups) continue;
    // The new group goes before the first one with a later letter, so a table in alphabetical
    // order stays so.
    std::size_t p = 0;
    while (p < model.GroupCount && model.GroupTable[p].Letter < c) ++p;
    InsertGroupAt(model, p, c);
  }

  model.UsedGroups = used;
  // Letters are only taken out of these sets, so a newly inserted group starts inactive.
  model.ActiveGroups &= used;
  model.MinFactorGroups &= used;
  for (const TGrupaObcRec& g : Groups(model)) {
    // A lower factor is a real choice only for a permanent group whose two partial factors differ;
    // for others the mark is dropped.
    if (g.Kind != kGroupPermanent || std::abs(g.GammaMax - g.GammaMin) <= kGammaTolerance) {
      model.MinFactorGroups &= ~GroupLetterBit(g.Letter);
    }
  }

  ComputeGroupFactors(Groups(model), model.ActiveGroups, model.MinFactorGroups, model.DesignLoads != 0,
                      model.LongTermPart != 0);

  if (defaultCriteria) model.CombinationCriteria[0].Optional = GroupLettersText(Groups(model));
}

bool IsCombinationAllowed(std::uint32_t set) {
  TModelTables& m = Model();
  return IsCombinationAllowed(set, Groups(m), m.RelationTable);
}

void ComputeGroupFactors() {
  TModelTables& m = Model();
  ComputeGroupFactors(Groups(m), m.ActiveGroups, m.MinFactorGroups, m.DesignLoads != 0, m.LongTermPart != 0);
}

void NormalizeLoadGroups() { NormalizeLoadGroups(Model()); }

std::string GroupLettersText() { return GroupLettersText(Groups(Model())); }

// The lower-factor tag comes first in the arguments. The call overwrites Factor in the
// process-wide table, and ComputeGroupFactors() without arguments brings back the values for the
// active groups.
std::string CombinationText(const GroupTag& lowerFactorTag, const GroupTag& groupTag) {
  TModelTables& m = Model();
  const std::uint32_t group = TagToGroupSet(groupTag);
  const std::uint32_t lower = TagToGroupSet(lowerFactorTag);
  ComputeGroupFactors(Groups(m), group, lower, m.DesignLoads != 0, m.LongTermPart != 0);
  return LettersText(group, m.DesignLoads ? lower : 0, false);
}

std::string ActiveGroupsText() {
  const TModelTables& m = Model();
  return LettersText(m.ActiveGroups, m.DesignLoads ? m.MinFactorGroups : 0, true);
}

}  // namespace framecalc::model
