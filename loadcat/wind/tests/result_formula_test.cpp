/*
 * Checks how the result formula is chosen, filled with numbers, evaluated and labelled with a
 * unit. UpdateResultFormula picks a symbolic formula from the type and surface, and the text and
 * value functions read the model's current numbers each time they are called. AcceptanceError then
 * reports whether the model's factors are usable.
 */
#include "loadcat/wind/result_formula.h"

#include <gtest/gtest.h>

#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/pressure_rules.h"

namespace loadcat::wind {
namespace {

// The numbers give 0.25 * 1.0 * (0.7 + 0.3) * 1.8 = 0.45. The formula update is needed because
// setting the type does not select a formula.
WindModel BuildingModel() {
  WindModel m;
  m.TypeId = 100;
  m.Qk = 0.25;
  m.Ce = 1.0;
  m.Beta = 1.8;
  m.Cz = 0.7;
  m.Cw = -0.3;
  UpdateResultFormula(m);
  return m;
}

TEST(ResultFormula, BuildingWithNumbers) {
  WindModel m = BuildingModel();
  EXPECT_EQ(m.FormulaHead + m.Formula, "pk = qk * Ce * C * ß");
  EXPECT_EQ(ResultFormulaText(m), "0,25 [kN/m2] * 1,00 * (0,70 - (-0,30)) * 1,80");
  EXPECT_EQ(ResultValueLabel(m), " = 0,45 [kN/m2]");
  // No formula update follows, because the stored formula holds symbols and the new Cw is read
  // when the text is built. Negative coefficients get brackets; zero does not.
  m.Cw = 0;
  EXPECT_EQ(ResultFormulaText(m), "0,25 [kN/m2] * 1,00 * (0,70 - 0,00) * 1,80");
}

TEST(ResultFormula, TypeFormulas) {
  struct Case {
    int type;
    int surface;
    double f;
    std::string head, text;
  };
  // In the 910 rows an F of 30 enters the formula as 20 m, while 5 is used as it is, so the
  // dimension is capped.
  const Case cases[] = {
      {410, 0, 1, "pk = ", "0,25 [kN/m2] * 1,00 * (-2,00) * 1,80"},
      {910, 1, 30, "Pk = ", "0,25 [kN/m2] * 1,00 * 1,50 * 1,80 * 10,00 [m] * 20,00 [m]"},
      {910, 1, 5, "Pk = ", "0,25 [kN/m2] * 1,00 * 1,50 * 1,80 * 10,00 [m] * 5,00 [m]"},
      {600, 3, 1, "Pk = ", "0,785 * (10 [m])^2 * (0 [kN/m2] - (-0,80) * 0,25 [kN/m2] * 1,00 * 1,80)"},
      {1010, 0, 1, "pk = ", "0,25 [kN/m2] * 1,00 * 1,20 * 1,80 * 0,10 [m]"},
  };
  for (const auto& c : cases) {
    WindModel m = BuildingModel();
    m.TypeId = c.type;
    m.SurfaceIndex = c.surface;
    m.F = c.f;
    m.Cp = c.type == 410 ? -2.0 : 1.5;
    m.Cz = -0.8;
    m.Cx = 1.2;
    UpdateResultFormula(m);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(m.FormulaHead, c.head);
    EXPECT_EQ(ResultFormulaText(m), c.text);
  }
}

// The value label is the calculator's value of the formula as shown, with
// the unit the formula gives: a member's load per metre, a force in kN.
TEST(ResultFormula, ValueLabelCarriesTheFormulasUnit) {
  struct Case {
    int type;
    int surface;
    const char* label;
  };
  // The member row gives 0.25 * 1.2 * 1.8 * 0.1 = 0.054, shown as 0,05 per metre. The 910 row
  // gives 0.25 * 1.5 * 1.8 * 10 * 20 = 135 kN.
  const Case cases[] = {
      {100, 0, " = 0,45 [kN/m2]"},
      {410, 0, " = -0,90 [kN/m2]"},
      {1010, 0, " = 0,05 [kN/m]"},
      {910, 1, " = 135,00 [kN]"},
      {830, 0, " = 0,54 [kN]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WindModel m = BuildingModel();
    m.TypeId = c.type;
    m.SurfaceIndex = c.surface;
    m.F = 30;
    m.Cp = c.type == 410 ? -2.0 : 1.5;
    m.Cx = 1.2;
    UpdateResultFormula(m);
    EXPECT_EQ(ResultValueLabel(m), c.label) << ResultFormulaText(m);
  }
}

TEST(ResultFormula, UnknownTypeKeepsThePreviousFormula) {
  WindModel m = BuildingModel();
  m.TypeId = 1010;
  UpdateResultFormula(m);
  // An unknown type leaves the old formula in place without any signal, so the text may belong to
  // the previous type.
  m.TypeId = 4711;
  UpdateResultFormula(m);
  EXPECT_EQ(m.Formula, "qk * Ce * Cx * ß * d");
}

TEST(Acceptance, GustFailureAndFlagBeyondItsRule) {
  WindModel m = BuildingModel();
  EXPECT_EQ(AcceptanceError(m), "");
  m.Delta = 0.0001;
  // 600 / 700 is below 1, so the gust calculation fails, and acceptance has to report that
  // failure.
  m.T = 700;
  ComputeGustFactor(m);
  EXPECT_EQ(AcceptanceError(m), kBetaFailure);

  WindModel flag = BuildingModel();
  flag.TypeId = 1030;
  flag.VariantIndex = 0;
  flag.B2 = 1;
  // This length is beyond the rule for the flag's coefficient. The value must then be empty and
  // the label blank, so that no number is shown.
  flag.H2 = 13;
  UpdateCoefficients(flag);
  EXPECT_FALSE(flag.CxValid);
  EXPECT_EQ(AcceptanceError(flag), kFlagFailure);
  EXPECT_FALSE(ResultFormulaValue(flag).has_value());
  EXPECT_EQ(ResultValueLabel(flag), "");
  // Validity is not permanent: UpdateCoefficients has to run again after the change to set CxValid
  // back to true.
  flag.H2 = 5;
  UpdateCoefficients(flag);
  EXPECT_TRUE(flag.CxValid);
  EXPECT_EQ(AcceptanceError(flag), "");
}

}  // namespace
}  // namespace loadcat::wind
