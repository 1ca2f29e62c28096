/*
 * Checks the calculator and the text routines against worked cases, mostly tables of input and
 * expected output. The calculator tests run each formula on a fresh TQelEngCalc and read back its
 * fields: value, unit and status on success, position, length and code on failure. The text tests
 * stand in for the load lookups with small lambdas that know a single load, so an unknown ID can
 * be tried too. One test feeds expanded Poz text back into the calculator.
 */
#include <gtest/gtest.h>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"

namespace loadcat {
namespace {

struct CalcCase {
  const char* formula;
  double value;
  const char* unit;  // "" without a unit
  int code;          // the unit table's code
};

TEST(EngCalc, ValuesAndUnits) {
  // Codes follow 20·e(°C) + 10·e(kN) + e(m): [kN/m2] gives 10 - 2 = 8 and [°C/m] gives 20 - 1 =
  // 19. Radians do not count, so [rad] has code 0 like a bare number. The case 2^3^2 = 2^9 = 512
  // pins grouping from the right; from the left it would be 64.
  const CalcCase cases[] = {
      {"0,25 [kN/m2] * 1,00 * (0,70 - (-0,30)) * 1,80", 0.45, "[kN/m2]", 8},
      {"2.5 + 1,5", 4, "", 0},
      {"(2 [m])^2", 4, "[m2]", 2},
      {"2^3^2", 512, "", 0},
      {"3 [kN] * 2 [m]", 6, "[kNm]", 11},
      {"12 [kN] / 4 [m]", 3, "[kN/m]", 9},
      {"1 [kN/m^3] * 2 [m]", 2, "[kN/m2]", 8},
      {"5 [°C] / 2 [m]", 2.5, "[°C/m]", 19},
      {"1 [m] + 2 [m]", 3, "[m]", 1},
      {"-(1 + 2) * 2", -6, "", 0},
      {"0,5 [rad]", 0.5, "[rad]", 0},
  };
  for (const CalcCase& c : cases) {
    TQelEngCalc calc;
    calc.Calculate(c.formula);
    EXPECT_EQ(calc.Status, 0) << c.formula;
    EXPECT_EQ(calc.ErrorPos, -1) << c.formula;
    EXPECT_NEAR(calc.Value, c.value, 1e-12) << c.formula;
    EXPECT_EQ(calc.UnitText, c.unit) << c.formula;
    EXPECT_EQ(calc.HasUnit, *c.unit != 0) << c.formula;
    EXPECT_EQ(UnitCode(calc.SI), c.code) << c.formula;
  }
}

TEST(EngCalc, TheUnitRecordCarriesTheExponentsAtBytes16To18) {
  TQelEngCalc calc;
  calc.Calculate("0,25 [kN/m2]");
  // The bytes are unsigned, so the casts below are needed to read the metre exponent as -2 and not
  // as 254.
  const auto b = calc.SI.Bytes();
  EXPECT_EQ(static_cast<std::int8_t>(b[16]), 1);
  EXPECT_EQ(static_cast<std::int8_t>(b[17]), -2);
  EXPECT_EQ(static_cast<std::int8_t>(b[18]), 0);
  EXPECT_EQ(UnitIdFromCode(UnitCode(calc.SI)), 4);
  EXPECT_EQ(UnitIdFromCode(10), 6);  // kN before kNm/m
  EXPECT_EQ(UnitIdFromCode(0), 0);   // "-" before rad
  EXPECT_EQ(UnitIdFromCode(99), -1);
}

struct ErrorCase {
  const char* formula;
  int code;
  int pos;
  int len;
};

TEST(EngCalc, ErrorsGivePositionLengthAndCode) {
  // Positions count characters, not bytes: °C takes three bytes in UTF-8 yet has length 2. Input
  // that ends too early is reported just past the text with length 0, as in "2 +", while an
  // unclosed bracket is reported where it opens. Unlike units and a zero divisor point at the
  // operator.
  const ErrorCase cases[] = {
      {"2 * * 3", kCalcErrorSyntax, 4, 1},
      {"2 +", kCalcErrorSyntax, 3, 0},
      {"(1 + 2", kCalcErrorBrackets, 0, 1},
      {"1 + 2)", kCalcErrorBrackets, 5, 1},
      {"2 * abc + 1", kCalcErrorUnknown, 4, 3},
      {"2 [kg]", kCalcErrorUnknown, 3, 2},
      {"1 [kN] + 2 [m]", kCalcErrorSyntax, 7, 1},
      {"°C [°C] + 1", kCalcErrorUnknown, 0, 2},
      {"1 / 0", kCalcErrorSyntax, 2, 1},
  };
  for (const ErrorCase& c : cases) {
    TQelEngCalc calc;
    std::string shown;
    calc.Quiet = false;
    calc.ShowMessage = [&shown](const std::string& m) { shown = m; };
    calc.Calculate(c.formula);
    EXPECT_EQ(calc.Status, -1) << c.formula;
    EXPECT_EQ(calc.ErrorCode, c.code) << c.formula;
    EXPECT_EQ(calc.ErrorPos, c.pos) << c.formula;
    EXPECT_EQ(calc.ErrorLen, c.len) << c.formula;
    EXPECT_EQ(shown, CalcErrorText(c.code)) << c.formula;
  }
  // Quiet keeps its default of true here, so the sink must stay silent although it is set.
  TQelEngCalc quiet;
  bool shown = false;
  quiet.ShowMessage = [&shown](const std::string&) { shown = true; };
  quiet.Calculate("(");
  EXPECT_FALSE(shown);
  EXPECT_STREQ(CalcErrorText(kCalcErrorBrackets), "Niezgodnosc nawiasow");
}

TEST(TextRoutines, NumbersAndSpacing) {
  EXPECT_EQ(FixDecimalSeparator("1.5 + 2,5"), "1,5 + 2,5");
  EXPECT_EQ(TextToReal(" 1,25 "), 1.25);
  EXPECT_EQ(TextToReal("1.25"), 1.25);
  EXPECT_EQ(TextToReal("1,2x"), 0);
  EXPECT_EQ(TextToReal(""), 0);
  EXPECT_EQ(FormatExprSpacing("0,25[kN/m2]*1,00*(0,70-(-0,30))*1,80"),
            "0,25 [kN/m2] * 1,00 * (0,70 - (-0,30)) * 1,80");
  EXPECT_EQ(FormatExprSpacing("  (2 [ m ])^2 "), "(2 [m])^2");
  // Two non-blank characters, a and b, are passed, so the answer is the index of c.
  EXPECT_EQ(PosAfterNonBlanks(" a b c", 2), 5);
  EXPECT_EQ(PosAfterNonBlanks("ab", 5), 2);
  EXPECT_EQ(ReplaceIgnoringCaseAndBlanks("2 * POZ( 17 ) + 1", "poz(17)", "3"), "2 * 3 + 1");
  EXPECT_EQ(ReplaceIgnoringCaseAndBlanks("2 + 1", "x", "7"), "7");
  EXPECT_EQ(FormatReal(0.45), "0,45");
}

TEST(TextRoutines, PozReferencesBothWays) {
  const auto idToPos = [](std::int64_t id) -> std::optional<std::string> {
    if (id == 17) return "1. 2.";
    return std::nullopt;
  };
  const auto posToId = [](const std::string& pos) -> std::optional<std::int64_t> {
    if (pos == "1. 2.") return 17;
    return std::nullopt;
  };
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"Poz(17) * 2", "Poz(1. 2.) * 2"},
      {"Poz(17) + Poz(17)", "Poz(1. 2.) + Poz(1. 2.)"},
      {"Poz(99) + 1", "Poz(99) + 1"},  // no such load: left as it is
      {"2 [m]", "2 [m]"},
  };
  // Each row is checked in both directions, so translating back must restore the stored text
  // exactly.
  for (const Case& c : cases) {
    EXPECT_EQ(TranslatePozReferences(c.stored, true, idToPos, posToId), c.shown) << c.stored;
    EXPECT_EQ(TranslatePozReferences(c.shown, false, idToPos, posToId), c.stored) << c.shown;
  }
}

TEST(TextRoutines, ExpandPozValuesAndTheSelfReference) {
  const auto valueOf = [](std::int64_t id) -> std::optional<PozValue> {
    if (id == 3) return PozValue{0.45, "kN/m2"};
    return std::nullopt;
  };
  ExpandResult r = ExpandPozValues("Poz(3) * 2", 5, valueOf);
  EXPECT_EQ(r.text, "(0,45 [kN/m2]) * 2");
  EXPECT_EQ(r.error, "");
  TQelEngCalc calc;
  calc.Calculate(r.text);
  EXPECT_NEAR(calc.Value, 0.9, 1e-12);
  // Poz(3) is a valid reference; the one to the current load, 5, raises the error.
  r = ExpandPozValues("Poz(3) + Poz(5)", 5, valueOf);
  EXPECT_EQ(r.error, "Błąd! W funkcji Poz() powołano się na bieżacą pozycję.");
}

TEST(TextRoutines, BitsBeyond31) {
  EXPECT_TRUE(IsBitSet(0x80000000u, 31));
  EXPECT_FALSE(IsBitSet(0xFFFFFFFFu, 32));
  EXPECT_FALSE(IsBitSet(0xFFFFFFFFu, 40));
  EXPECT_FALSE(IsBitSet(0x1u, -1));
  EXPECT_EQ(SetBit(0, 31, true), 0x80000000u);
  // 0x41 has bits 0 and 6 set, so clearing bit 6 leaves 1.
  EXPECT_EQ(SetBit(0x41, 6, false), 0x1u);
  EXPECT_EQ(SetBit(0x41, 32, true), 0x41u);
  EXPECT_EQ(SetBit(0x41, 33, false), 0x41u);
}

}  // namespace
}  // namespace loadcat
