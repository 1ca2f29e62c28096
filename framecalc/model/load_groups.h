#pragma once
// Load groups: which groups may form a combination (the relation table),
// the working factor of each group in the current load case, and the group
// table following the letters that the bar loads use.
//
// Group sets are 32-bit letter sets (GroupLetterBit: "A" bit 1 .. "X" bit
// 24). Combination tags keep three bytes of a set; "X" travels in bit 0,
// which no letter uses.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "framecalc/model/model_tables.h"

namespace framecalc::model {

// Partial factors of the variable groups by their place among the active
// variable groups' ranks (leading, second, third, the others), and of every
// variable group in an accidental combination.
inline constexpr std::array<double, 4> kRankFactors{1.0, 0.9, 0.8, 0.7};
inline constexpr double kAccidentalCombinationFactor = 0.8;

// The bit of "X" in a group set; a tag carries it in bit 0.
inline constexpr std::uint32_t kXBit = std::uint32_t{1} << 24;

using GroupTag = std::array<std::uint8_t, 3>;
// Bits 0..23 as stored, plus "X" (bit 24) when bit 0 is set.
std::uint32_t TagToGroupSet(const GroupTag& tag);
// Bits 0..23 with bit 0 standing for "X".
GroupTag GroupSetToTag(std::uint32_t set);

// Whether the groups of `set` form an admissible combination under the
// relation table; groups are the table's positions 1..groups.size().
bool IsCombinationAllowed(std::uint32_t set, std::span<const TGrupaObcRec> groups,
                          const TRelationTable& relations);
// Sets Factor of every group: 0 when its letter is not active, else its
// partial factor, reduced for variable groups by rank or by the accidental
// combination; with longTermPart only the long-term part of variable groups
// and nothing of accidental ones. A variable group's place counts the
// distinct ranks of the active variable groups from 1 up to its own; rank
// 0, which the group dialog allows, takes no place and the factor of the
// leading load.
void ComputeGroupFactors(std::span<TGrupaObcRec> groups, std::uint32_t active, std::uint32_t minFactor,
                         bool designLoads, bool longTermPart);
// The letters of the groups in table order joined by "+"; empty without groups.
std::string GroupLettersText(std::span<const TGrupaObcRec> groups);

// Brings the group table, the relation table, the group sets and the
// default combination criteria in line with the letters that loads of bars
// 1..BarCount use, then recomputes the factors.
void NormalizeLoadGroups(TModelTables& model);

// The same on the process-wide model.
bool IsCombinationAllowed(std::uint32_t set);
void ComputeGroupFactors();
void NormalizeLoadGroups();
std::string GroupLettersText();
// The letters "A".."X" of the group tag, lower case when DesignLoads is on
// and the letter is in the lower-factor tag. Leaves the groups' Factor at
// the values of that combination; ActiveGroups and MinFactorGroups stay.
std::string CombinationText(const GroupTag& lowerFactorTag, const GroupTag& groupTag);
// The letters of ActiveGroups, lower case as above for MinFactorGroups, with
// a blank after the fifteenth.
std::string ActiveGroupsText();

}  // namespace framecalc::model
