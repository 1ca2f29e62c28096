#pragma once
// The vocabulary of bar loads: what each load kind uses of a TObcPretaRec,
// the units of the load schedule, and the formula table that turns a
// schedule's characteristic value Qk into the value of a linked load.
//
// Kinds 0..6 are model::kLoadForce .. model::kLoadTemperature; kind 4 is the
// trapezoid rising from 0 at the bar's start to the value at Ao, flat to Bo
// and back to 0 at the bar's end.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/model/load_kind_table.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// Only offered by the new-load dialog: a group of concentrated forces, stored
// as kind-0 records. No load record has this kind.
inline constexpr std::uint8_t kLoadForceGroup = 7;

// Texts of the kinds and their labels.
inline constexpr std::uint16_t kTextForceGroup = 65184;   // "Siły skupione"
inline constexpr std::uint16_t kTextTemperatureTop = 216;     // "Tg:"
inline constexpr std::uint16_t kTextTemperatureBottom = 217;  // "Td:"
// Category of a schedule group: 219 + Typ_ID (220 permanent, 221 variable, 222 exceptional).
inline constexpr std::uint16_t kTextScheduleCategoryBase = 219;

// String-table number of a kind's list text (kinds 0..7).
std::uint16_t LoadKindTextId(std::uint8_t kind);

// How many positions a kind uses: 1 (a) for kinds 0 and 5, 2 (a, b) for
// kinds 1 to 4, none for kind 6.
int LoadKindPositionCount(std::uint8_t kind);
// Whether the second value is used: pb of kinds 1 to 3, Td of kind 6.
bool LoadKindUsesSecondValue(std::uint8_t kind);
// Whether the kind has a direction β (kinds 0 to 4).
bool LoadKindHasDirection(std::uint8_t kind);
// Unit of the kind's values: "kN", "kN/m", "kNm" or "°C".
std::string_view LoadKindValueUnit(std::uint8_t kind);
// The unit as it follows a formula text: "  [kN]", "  [kN/m]", ...
std::string LoadKindUnitSuffix(std::uint8_t kind);

// Unit numbers of the load schedule (`Jednostka_ID`).
inline constexpr std::int32_t kUnitNone = 0;
inline constexpr std::int32_t kUnitRadian = 1;
inline constexpr std::int32_t kUnitMetre = 2;
inline constexpr std::int32_t kUnitPerCubicMetre = 3;   // kN/m3
inline constexpr std::int32_t kUnitPerSquareMetre = 4;  // kN/m2
inline constexpr std::int32_t kUnitPerMetre = 5;        // kN/m
inline constexpr std::int32_t kUnitForce = 6;           // kN
inline constexpr std::int32_t kUnitMomentPerMetre = 7;  // kNm/m
inline constexpr std::int32_t kUnitMoment = 8;          // kNm
inline constexpr std::int32_t kUnitDegreePerMetre = 9;  // °C/m
inline constexpr std::int32_t kUnitDegree = 10;         // °C

// Text of a schedule unit; empty for an unknown number.
std::string LoadUnitText(std::int32_t unit);

// Positions of the conversion factors in TObcPretaRec::ScheduleFactors.
inline constexpr std::size_t kFactorB = 0;
inline constexpr std::size_t kFactorL = 1;
inline constexpr std::size_t kFactorH = 2;
inline constexpr std::size_t kFactorR = 3;
using ScheduleFactors = std::array<double, 4>;  // b, l, h, r in metres

// One row of the formula table.
struct LoadFormula {
  std::string_view Text;  // "P=Qk×b×l×h"; empty where the value is Qk itself
  bool UsesB = false;
  bool UsesL = false;
  bool UsesH = false;
  bool UsesR = false;
};

// The row for a kind and a schedule unit.
LoadFormula LoadFormulaRow(std::uint8_t kind, std::int32_t unit);
// The formula text followed by the kind's unit ("p=Qk×b  [kN/m]"); empty
// when the row has no formula.
std::string LoadFormulaCaption(std::uint8_t kind, std::int32_t unit);
// Qk converted by the row; none when the row divides by a factor (or a
// product of factors) that FloatSign takes for 0.
std::optional<double> LoadFormulaValue(std::uint8_t kind, std::int32_t unit, double qk,
                                       const ScheduleFactors& factors);

// The kinds the new-load dialog offers, in list order: only temperature on a
// cable; otherwise kinds 0..7 without 2 when the bar is not fit for loads
// along X and without 3 when it is not fit for loads along Y.
std::vector<std::uint8_t> NewLoadKinds(bool cable, bool xKind, bool yKind);
// The kind of the list entry at `index` of that list.
std::uint8_t NewLoadKindAt(int index, bool cable, bool xKind, bool yKind);
// A bar takes loads along X when |sin α| > 0.2, along Y when |cos α| > 0.2.
bool BarTakesXLoads(const model::TPretRec& bar);
bool BarTakesYLoads(const model::TPretRec& bar);

}  // namespace framecalc::analysis
