/*
 * Covers the evaluation of dimension formulas and the scale and label of length units. A formula
 * is evaluated against a list of named dimensions, and the tests compare both the number and the
 * message boxes collected in shown_. A correct formula leaves no box; a wrong one gives 0 and
 * exactly one box that quotes the failing piece. Since 0 is also a proper result, as for 0/1, only
 * the box tells the two apart.
 */
#include "framecalc/model/formula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"

namespace framecalc::model {
namespace {

struct ShownBox {
  std::string caption;
  std::string text;
  unsigned flags;
};

class FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned flags) {
      shown_.push_back({caption, text, flags});
      return kernel::kIdOk;
    });
  }
  void TearDown() override { kernel::SetMessageBoxPresenter(old_); }

  std::vector<ShownBox> shown_;
  kernel::MessageBoxPresenter old_;
};

struct Case {
  const char* formula;
  double expected;
};

// The parameter shown refers to the fixture's own vector, so the check at the end sees the boxes
// raised during the loop.
void ExpectValues(const std::vector<FormulaDimension>& dimensions, const std::vector<Case>& cases,
                  const std::vector<ShownBox>& shown) {
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(EvaluateFormula(c.formula, dimensions), c.expected) << c.formula;
  }
  EXPECT_TRUE(shown.empty()) << shown.front().text;
}

// Signs may pile up before an operand: 2--3 is 2 + 3 = 5. Divisions go from left to right, so
// 8/-2/-2 is -4/-2 = 2. A comma serves as decimal point, blanks, ';' and '_' drop out, and a lone
// point counts as 0.
TEST_F(FormulaTest, Values) {
  ExpectValues({{"L", 6}, {"H", 2.5}, {"a", 1}, {"b", 4}},
               {
                   {"L/2", 3},
                   {"L*-2", -12},
                   {"2*(L-1)", 10},
                   {"-(L-2)", -4},
                   {"-(a-b)", 3},
                   {"2--3", 5},
                   {"1,5+1,", 2.5},
                   {"2 * L ;", 12},
                   {"H+2*L", 14.5},
                   {"((1+2)*(3-1))/2", 3},
                   {"2*(1-3)", -4},
                   {"2-(1-3)", 4},
                   {"L/(a-b)", -2},
                   {"2+-3", -1},
                   {"2-+3", -1},
                   {"2++3", 5},
                   {"-+-2", 2},
                   {"2*-3*-4", 24},
                   {"8/-2/-2", 2},
                   {"1-2/-4", 1.5},
                   {"1E3", 1000},
                   {"2e2*2", 400},
                   {".5+5.", 5.5},
                   {".", 0},
                   {"1_000", 1000},
                   {"0/1", 0},
               },
               shown_);
}

// A bracket's result has to be passed on unrounded. Cut to six digits, 1/3 would give 0.333333 * 3
// = 0.999999, so the first check asks for exactly 1.
TEST_F(FormulaTest, BracketsKeepFullPrecision) {
  EXPECT_EQ(EvaluateFormula("(1/3)*3", {}), 1.0);
  EXPECT_NEAR(EvaluateFormula("(2/3)*(3/2)", {}), 1.0, 1e-15);
  EXPECT_NEAR(EvaluateFormula("((1/7)*7)*(10/3)", {}), 10.0 / 3.0, 1e-15);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(FormulaTest, NamesMatchWhole) {
  // Both orders are tried because plain text replacement would depend on them: with L = 6 put in
  // first, L1 would turn into 61 instead of 2.
  for (const std::vector<FormulaDimension>& order : {std::vector<FormulaDimension>{{"L", 6}, {"L1", 2}},
                                                     std::vector<FormulaDimension>{{"L1", 2}, {"L", 6}}}) {
    SCOPED_TRACE(order[0].Name);
    ExpectValues(order, {{"L1", 2}, {"L", 6}, {"L1*L", 12}, {"L+L1", 8}, {"(L1)-L", -4}}, shown_);
  }
  // Blanks around a name are not part of it; the first dimension of a name wins.
  ExpectValues({{" H ", 3}, {"H", 99}}, {{"H*2", 6}}, shown_);
  // A name inside a longer name or a number is left alone.
  ExpectValues({{"E", 5}, {"x", 2}}, {{"1E2", 100}, {"E*x", 10}}, shown_);
}

// The values would suffer from a short printout or careless signs: t has 13 digits, e is tiny, and
// a negative n puts a minus behind the operator in 2*n. 1-2/n is 1 + 0.8 = 1.8.
TEST_F(FormulaTest, SubstitutedValuesKeepFullPrecisionAndSign) {
  ExpectValues({{"t", 0.1234567891234}, {"e", 1e-7}, {"g", 12345678901.5}, {"n", -2.5}, {"z", 0.1}, {"y", 0.2}},
               {
                   {"t", 0.1234567891234},
                   {"e*1E7", 1e-7 * 1e7},
                   {"e", 1e-7},
                   {"g", 12345678901.5},
                   {"n*-2", 5},
                   {"2*n", -5},
                   {"-n", 2.5},
                   {"n-n", 0},
                   {"1-2/n", 1.8},
                   {"(n)*2", -5},
                   {"z+y", 0.1 + 0.2},
               },
               shown_);
  const double third = 1.0 / 3.0;
  EXPECT_EQ(EvaluateFormula("w", {{"w", third}}), third);
}

TEST_F(FormulaTest, ErrorsReportTheFailingPieceAndGiveZero) {
  const std::vector<FormulaDimension> dimensions = {{"L", 6}};
  // The second string is the piece quoted in the message. For a division by zero it starts at the
  // division sign and keeps what follows, so 1/0*5 gives /0*5. Brackets are already worked out by
  // then: L/(L-6) gives /0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1/0", "/0"},
      {"L/(L-6)", "/0"},
      {"1/0*5", "/0*5"},
      {"X+1", "X"},
      {"1/X", "/X"},     // X fails as a number, then the division by its 0
      {"2L", "2L"},      // no juxtaposition
      {"L_1", "L1"},     // '_' belongs to names; it is dropped only after they are replaced
      {"(2+3", ""},      // unpaired bracket: empty contents
      {"()", ""},
      {"2*", ""},
      {"", ""},
      {" ; _", ""},
      {"1..2", "1..2"},
      {"1E", "1E"},
      {")1", ")1"},
      {"2#", "2#"},
  };
  for (const auto& [formula, piece] : cases) {
    shown_.clear();
    EXPECT_EQ(EvaluateFormula(formula, dimensions), 0.0) << formula;
    // One box even where two steps fail, as in 1/X.
    ASSERT_EQ(shown_.size(), 1u) << formula;
    EXPECT_EQ(shown_[0].caption, "Błąd wymiarów");
    EXPECT_EQ(shown_[0].text, "Błąd w wyrażeniu formuły (" + piece + ")") << formula;
    EXPECT_EQ(shown_[0].flags, kernel::kMbOk | kernel::kMbIconError);
  }
}

TEST(FormulaUnitsTest, ScaleAndLabel) {
  struct Unit {
    int code;
    double factor;
    int decimals;
    const char* label;
  };
  for (const Unit& u : {Unit{1, 1, 3, "m"}, Unit{2, 100, 1, "cm"}, Unit{3, 1000, 0, "mm"}}) {
    double factor = -1;
    int decimals = -1;
    UnitScale(u.code, factor, decimals);
    EXPECT_EQ(factor, u.factor) << u.code;
    EXPECT_EQ(decimals, u.decimals) << u.code;
    EXPECT_EQ(UnitLabel(u.code), u.label);
  }
  // An unknown code leaves both outputs as they were and gives an empty label, so a caller must
  // set them beforehand.
  for (const int other : {0, 4, -1}) {
    double factor = 7;
    int decimals = 7;
    UnitScale(other, factor, decimals);
    EXPECT_EQ(factor, 7);
    EXPECT_EQ(decimals, 7);
    EXPECT_EQ(UnitLabel(other), "");
  }
}

}  // namespace
}  // namespace framecalc::model
