/*
 * Checks the fixed rules attached to each kind of load: how a schedule value is converted by its
 * unit and factors, which positions, values and directions a kind uses, and which kinds a bar can
 * be given. The conversion is tested from three sides, as a number, as the formula text and as the
 * set of factors shown, which must agree with one another. No model is built; the functions take
 * plain codes and factors, and the bar tests fill in just the sine and cosine.
 */
#include "framecalc/analysis/load_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace framecalc::analysis {
namespace {

// One kind and unit with the result expected from the value, text and factor functions. An empty
// Text means that no conversion applies and the value is passed on as it is.
struct FormulaCase {
  std::uint8_t Kind;
  std::int32_t Unit;
  std::optional<double> Value;  // with Qk 1.5 and b, l, h, r = 2, 3, 5, 7
  const char* Text;
  const char* Uses;  // the factors shown, in the order b, l, h, r
};

// Turns the four flags into letters in a fixed order, so a row compares as one string. The order
// is not that of the formula: p=Qk/r/l gives "lr".
std::string UsedFactors(const LoadFormula& row) {
  std::string s;
  if (row.UsesB) s += 'b';
  if (row.UsesL) s += 'l';
  if (row.UsesH) s += 'h';
  if (row.UsesR) s += 'r';
  return s;
}

TEST(LoadKinds, FormulaTableGivesEachRowsValueTextAndFactors) {
  const double qk = 1.5;
  // The factors are distinct primes, so using a wrong one or leaving one out changes the result. A
  // force from a moment per metre, for example, is 1.5 × 2 / 7, about 0.4286.
  const ScheduleFactors factors{2, 3, 5, 7};
  const FormulaCase cases[] = {
      {model::kLoadForce, kUnitPerCubicMetre, qk * 2 * 3 * 5, "P=Qk×b×l×h", "blh"},
      {model::kLoadForce, kUnitPerSquareMetre, qk * 2 * 3, "P=Qk×b×l", "bl"},
      {model::kLoadForce, kUnitPerMetre, qk * 2, "P=Qk×b", "b"},
      {model::kLoadForce, kUnitMomentPerMetre, qk * 2 / 7, "P=Qk×b/r", "br"},
      {model::kLoadForce, kUnitMoment, qk / 7, "P=Qk/r", "r"},
      {model::kLoadForce, kUnitForce, qk, "", ""},
      {model::kLoadForce, kUnitDegreePerMetre, qk, "", ""},
      {model::kLoadDistributed, kUnitPerCubicMetre, qk * 2 * 5, "p=Qk×b×h", "bh"},
      {model::kLoadDistributedX, kUnitPerSquareMetre, qk * 2, "p=Qk×b", "b"},
      {model::kLoadDistributedY, kUnitForce, qk / 3, "p=Qk/l", "l"},
      {model::kLoadTrapezoid, kUnitMomentPerMetre, qk / 7, "p=Qk/r", "r"},
      {model::kLoadDistributed, kUnitMoment, qk / 7 / 3, "p=Qk/r/l", "lr"},
      {model::kLoadTrapezoid, kUnitPerMetre, qk, "", ""},
      {model::kLoadMoment, kUnitPerCubicMetre, qk * 2 * 3 * 5 * 7, "M=Qk×b×l×h×r", "blhr"},
      {model::kLoadMoment, kUnitPerSquareMetre, qk * 2 * 3 * 7, "M=Qk×b×l×r", "blr"},
      {model::kLoadMoment, kUnitPerMetre, qk * 2 * 7, "M=Qk×b×r", "br"},
      {model::kLoadMoment, kUnitForce, qk * 7, "M=Qk×r", "r"},
      {model::kLoadMoment, kUnitMomentPerMetre, qk * 2, "M=Qk×b", "b"},
      {model::kLoadMoment, kUnitMoment, qk, "", ""},
      {model::kLoadTemperature, kUnitDegreePerMetre, qk * 5, "T=Qk×h", "h"},
      {model::kLoadTemperature, kUnitDegree, qk, "", ""},
      {model::kLoadDistributed, 11, qk, "", ""},
      {model::kLoadForce, -1, qk, "", ""},
  };
  for (const FormulaCase& c : cases) {
    // Names the kind and unit in any failure message, as all rows share the same assertions.
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + " unit " + std::to_string(c.Unit));
    const std::optional<double> value = LoadFormulaValue(c.Kind, c.Unit, qk, factors);
    // Must stop the test when there is no value, because the next check dereferences it. Unknown
    // units such as 11 and -1 do give one, namely Qk itself.
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, *c.Value, 1e-12);
    const LoadFormula row = LoadFormulaRow(c.Kind, c.Unit);
    EXPECT_EQ(row.Text, c.Text);
    EXPECT_EQ(UsedFactors(row), c.Uses);
  }
}

// The divisor is compared by magnitude: 1e-5 counts as zero, while -2e-5 does not. Where a formula
// divides by two factors, their product is what counts: 0.001 × 0.001 = 1e-6 is refused, 0.01 ×
// 0.01 = 1e-4 is accepted.
TEST(LoadKinds, FormulaDivisorWithinToleranceOfZeroGivesNoValue) {
  struct Case {
    std::uint8_t Kind;
    std::int32_t Unit;
    ScheduleFactors Factors;
    bool HasValue;
  };
  const Case cases[] = {
      {model::kLoadForce, kUnitMomentPerMetre, {2, 3, 5, 0}, false},
      {model::kLoadForce, kUnitMoment, {2, 3, 5, 1e-5}, false},
      {model::kLoadForce, kUnitMoment, {2, 3, 5, -2e-5}, true},
      {model::kLoadDistributed, kUnitForce, {2, 0, 5, 7}, false},
      {model::kLoadTrapezoid, kUnitMomentPerMetre, {2, 3, 5, 0}, false},
      // Each factor alone is not 0, their product is.
      {model::kLoadDistributedY, kUnitMoment, {2, 0.001, 5, 0.001}, false},
      {model::kLoadDistributed, kUnitMoment, {2, 0.01, 5, 0.01}, true},
      // Factors that only multiply may be 0.
      {model::kLoadForce, kUnitPerMetre, {0, 3, 5, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + " unit " + std::to_string(c.Unit));
    EXPECT_EQ(LoadFormulaValue(c.Kind, c.Unit, 4.0, c.Factors).has_value(), c.HasValue);
  }
}

// The unit shown is that of the resulting load, not of the schedule value. Without a formula the
// whole caption is empty, the unit included.
TEST(LoadKinds, FormulaCaptionEndsWithTheKindsUnit) {
  EXPECT_EQ(LoadFormulaCaption(model::kLoadForce, kUnitPerCubicMetre), "P=Qk×b×l×h  [kN]");
  EXPECT_EQ(LoadFormulaCaption(model::kLoadTrapezoid, kUnitPerSquareMetre), "p=Qk×b  [kN/m]");
  EXPECT_EQ(LoadFormulaCaption(model::kLoadMoment, kUnitMomentPerMetre), "M=Qk×b  [kNm]");
  EXPECT_EQ(LoadFormulaCaption(model::kLoadTemperature, kUnitDegreePerMetre), "T=Qk×h  [°C]");
  EXPECT_EQ(LoadFormulaCaption(model::kLoadForce, kUnitForce), "");
}

TEST(LoadKinds, UnitTexts) {
  // The position in this array is the unit's code, so the order must match the unit constants.
  // Codes outside 0 to 10 give an empty text instead of reading past the table.
  const char* texts[] = {"-", "rad", "m", "kN/m3", "kN/m2", "kN/m", "kN", "kNm/m", "kNm", "°C/m", "°C"};
  for (int unit = 0; unit <= 10; ++unit) EXPECT_EQ(LoadUnitText(unit), texts[unit]) << unit;
  EXPECT_EQ(LoadUnitText(11), "");
  EXPECT_EQ(LoadUnitText(-1), "");
}

// The properties are independent of each other: a trapezoid has two positions but one value, a
// temperature has two values but no position, and a moment has neither a second value nor a
// direction.
TEST(LoadKinds, WhatEachKindUses) {
  struct Case {
    std::uint8_t Kind;
    std::uint16_t Text;
    int Positions;
    bool SecondValue;
    bool Direction;
    const char* Unit;
  };
  const Case cases[] = {
      {model::kLoadForce, 193, 1, false, true, "kN"},        {model::kLoadDistributed, 194, 2, true, true, "kN/m"},
      {model::kLoadDistributedX, 195, 2, true, true, "kN/m"}, {model::kLoadDistributedY, 196, 2, true, true, "kN/m"},
      {model::kLoadTrapezoid, 197, 2, false, true, "kN/m"},  {model::kLoadMoment, 198, 1, false, false, "kNm"},
      {model::kLoadTemperature, 199, 0, true, false, "°C"},
  };
  for (const Case& c : cases) {
    // Cast so that the trace shows a number and not a character.
    SCOPED_TRACE(static_cast<int>(c.Kind));
    EXPECT_EQ(LoadKindTextId(c.Kind), c.Text);
    EXPECT_EQ(LoadKindPositionCount(c.Kind), c.Positions);
    EXPECT_EQ(LoadKindUsesSecondValue(c.Kind), c.SecondValue);
    EXPECT_EQ(LoadKindHasDirection(c.Kind), c.Direction);
    EXPECT_EQ(LoadKindValueUnit(c.Kind), c.Unit);
  }
  // The force group is offered in the list of new loads, but its text lies outside the run 193 to
  // 199 of the other kinds.
  EXPECT_EQ(LoadKindTextId(kLoadForceGroup), 65184);
}

// A load spread along X needs a bar with some height, and one along Y a bar with some width. The
// horizontal bar therefore lacks kind 2, the vertical one lacks kind 3, and a cable takes
// temperature alone.
TEST(LoadKinds, NewLoadListByBarDirection) {
  struct Case {
    const char* Bar;
    double Angle;  // degrees
    bool Cable;
    std::vector<std::uint8_t> Kinds;
  };
  const Case cases[] = {
      {"horizontal", 0, false, {0, 1, 3, 4, 5, 6, 7}},
      {"vertical", 90, false, {0, 1, 2, 4, 5, 6, 7}},
      {"45 degrees", 45, false, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"cable", 45, true, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bar);
    model::TPretRec bar;
    // The cosine of 90 degrees comes out as a tiny number and not as 0, so the flags cannot rest
    // on a comparison with exactly 0.
    bar.CosA = std::cos(c.Angle * std::numbers::pi / 180);
    bar.SinA = std::sin(c.Angle * std::numbers::pi / 180);
    const bool x = BarTakesXLoads(bar);
    const bool y = BarTakesYLoads(bar);
    EXPECT_EQ(NewLoadKinds(c.Cable, x, y), c.Kinds);
    // The dialog maps an index back without the list.
    for (std::size_t i = 0; i < c.Kinds.size(); ++i) EXPECT_EQ(NewLoadKindAt(static_cast<int>(i), c.Cable, x, y), c.Kinds[i]);
  }
  // Whatever the cable's list entry clicked, the kind is temperature.
  EXPECT_EQ(NewLoadKindAt(3, true, true, true), model::kLoadTemperature);
  // The flags' bound: |sin| must exceed 0.2.
  model::TPretRec steep;
  steep.SinA = 0.2;
  // Completes a unit vector: the cosine is √0.96, about 0.98. With the sine exactly at the bound,
  // X loads are still refused, while Y loads are allowed.
  steep.CosA = std::sqrt(1 - 0.04);
  EXPECT_FALSE(BarTakesXLoads(steep));
  EXPECT_TRUE(BarTakesYLoads(steep));
}

}  // namespace
}  // namespace framecalc::analysis
