/*
 * Checks the chain from site data to load factors: velocity pressure from zone and altitude,
 * exposure from terrain and height, and the gust factor from damping, period and dimensions.
 * QkValues returns unrounded results, while ComputeQk stores rounded ones in the model and
 * refreshes the gust factor. Setters such as SetH and ChangeTerrain recompute dependent fields,
 * whereas a direct assignment does not, so tests that assign fields call an update before reading
 * results. The decrement and period helpers and the number formatter are tested on their own.
 */
#include "loadcat/wind/pressure_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/number_text.h"

namespace loadcat::wind {
namespace {

// Site inputs with the unrounded density, speed and pressure expected for them.
struct QkCase {
  int zone;
  bool az1;
  double hnpm;
  double ro, vk, qk;  // before rounding to the display
};

TEST(VelocityPressure, ZoneTables) {
  // In the zone 5 rows at 200 m and 600 m the density is 1.23 (20000 − H) / (20000 + H); at 100 m
  // it stays 1.23. At 600 m without Az1 the speed follows from the pressure: sqrt(2 * 550 / 1.158)
  // = 30.82. Zone 0 gives zeros throughout.
  const QkCase cases[] = {
      {1, true, 300, 1.23, 22, 0.3},
      {1, true, 800, 1.23, 28.6, 0.507},
      {1, false, 800, 1.23, 20, 0.25},
      {2, true, 500, 1.23, 26, 0.42},
      {2, false, 500, 1.23, 24, 0.35},
      {5, false, 100, 1.23, 24, 0.35},
      {5, false, 600, 19400 * 1.23 / 20600, std::sqrt(1100 / (19400 * 1.23 / 20600)), 0.55},
      {5, true, 200, 19800 * 1.23 / 20200, 22, 0.3},
      {0, true, 200, 0, 0, 0},
  };
  for (const auto& c : cases) {
    WindModel m;
    m.Zone = c.zone;
    m.Az1 = c.az1;
    m.Hnpm = c.hnpm;
    const QkResult r = QkValues(m);
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << " az1 " << c.az1 << " H " << c.hnpm);
    EXPECT_NEAR(r.Ro, c.ro, 1e-9);
    EXPECT_NEAR(r.Vk, c.vk, 1e-9);
    EXPECT_NEAR(r.Qk, c.qk, 1e-9);
  }
  WindModel m;
  m.Zone = 5;
  m.Az1 = false;
  m.Hnpm = 600;
  const QkResult r = QkValues(m);
  EXPECT_NEAR(r.Ro, 1.158, 0.0005);
  EXPECT_NEAR(r.Vk, 30.82, 0.005);
  m.Az1 = true;
  m.Hnpm = 200;
  EXPECT_NEAR(QkValues(m).Ro, 1.2056, 0.00005);
}

TEST(VelocityPressure, DisplaysShowTwoDecimals) {
  WindModel m;
  m.Zone = 1;
  m.Az1 = true;
  m.Hnpm = 800;
  ComputeQk(m);
  // The unrounded pressure is 0.507. The model itself holds 0.51, so later calculations use the
  // same number the user sees.
  EXPECT_DOUBLE_EQ(m.Qk, 0.51);
  EXPECT_DOUBLE_EQ(m.Vk, 28.6);
  EXPECT_EQ(FormatNumber(m.Qk, "0.00"), "0,51");
}

TEST(VelocityPressure, ConditionsOfTheStructure) {
  WindModel m;
  m.Zone = 2;
  m.Az1 = true;
  m.Conditions = {false, true, false, false, false};  // temporary
  EXPECT_NEAR(QkValues(m).Qk, 0.8 * 0.42, 1e-12);
  // The two factors are not multiplied, which would give 0.96; together they leave the pressure
  // unchanged.
  m.Conditions[4] = true;  // and monumental
  EXPECT_NEAR(QkValues(m).Qk, 0.42, 1e-12);
  m.Conditions = {false, false, false, false, true};  // monumental alone
  EXPECT_NEAR(QkValues(m).Qk, 1.2 * 0.42, 1e-12);
  // Condition 4 counts in zone III only, though it stays checked.
  m.Conditions = {false, false, false, true, false};
  // Zone is a selection value, not the zone's number: 5 falls under zone III, so condition 4
  // applies its 0.8 here and has no effect once Zone is 2.
  m.Zone = 5;
  m.Hnpm = 100;
  EXPECT_NEAR(QkValues(m).Qk, 0.8 * 0.3, 1e-12);
  m.Zone = 2;
  EXPECT_NEAR(QkValues(m).Qk, 0.42, 1e-12);
  // Condition 3 counts only without Az1.
  m.Conditions = {false, false, true, false, false};
  EXPECT_NEAR(QkValues(m).Qk, 0.42, 1e-12);
  m.Az1 = false;
  EXPECT_NEAR(QkValues(m).Qk, 0.8 * 0.35, 1e-12);
}

TEST(VelocityPressure, SpecialConditionsIgnoreTheStructure) {
  WindModel m;
  m.SpecialConditions = true;
  m.Ro = 1.25;
  m.Vk = 30;
  m.Conditions = {true, true, false, false, true};
  // The entered density and speed give 1.25 * 30² / 2000 = 0.5625. The temporary and monumental
  // flags are set to prove that they are ignored.
  EXPECT_NEAR(QkValues(m).Qk, 0.5625, 1e-12);
  ComputeQk(m);
  EXPECT_DOUBLE_EQ(m.Ro, 1.25);
  EXPECT_EQ(FormatNumber(m.Qk, "0.00"), "0,56");
}

TEST(VelocityPressure, SiteAboveTheHighestSummitIsCut) {
  WindModel m;
  m.Zone = 5;
  m.Az1 = false;
  m.Hnpm = 3000;
  // The cut altitude is written back to the model, not just used in the calculation.
  ComputeQk(m);
  EXPECT_DOUBLE_EQ(m.Hnpm, 2499);
}

TEST(Exposure, Tables) {
  struct Case {
    char letter;
    bool az1;
    float z;
    float ce;
  };
  // An unknown letter yields 0 instead of an error, so a caller has to treat 0 as no result.
  // Lower-case letters are accepted.
  const Case cases[] = {
      {'A', false, 10, 1.0f}, {'A', false, 15, 1.1f}, {'A', false, 300, 2.6f}, {'A', true, 2, 0.6f},
      {'A', true, 6, 0.8f},   {'C', false, 600, 2.6f}, {'b', false, 30, 0.95f}, {'X', false, 10, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.letter << " " << c.z);
    EXPECT_NEAR(ExposureFactor(c.letter, c.z, c.az1), c.ce, 1e-6);
  }
  EXPECT_EQ(CeBreakHeight('B', 2, false), 40);
  // An index past the table and an unknown terrain both return 0, which the caller can take as the
  // end of the breaks.
  EXPECT_EQ(CeBreakHeight('B', 10, false), 0);
  EXPECT_EQ(CeBreakHeight('Q', 1, false), 0);
}

TEST(Exposure, EscarpmentDz) {
  struct Case {
    double tga, h, x;
    float dz;
  };
  // With tg = 0.5 and h = 10 the slope is s = 20 m long, and 4h − s is also 20 m. The results fit
  // 5 (1 − |x| / 20): 3.75 at x = 5 and 3 at x = −8. Negative x lies on the slope side.
  const Case cases[] = {
      {0.5, 10, 5, 3.75f},  // plateau, steep, within 4h − s
      {0.5, 10, 30, 0.0f},  // beyond 4h − s
      {0.3, 10, 5, 0.0f},   // not steep
      {0.5, 10, -8, 3.0f},  // on the slope
      {0.5, 10, -25, 0.0f}, // beyond the foot
  };
  for (const auto& c : cases) {
    WindModel m;
    m.OnEscarpment = true;
    m.TanAlfaEscarpment = c.tga;
    m.EscarpmentHeight = c.h;
    m.EscarpmentX = c.x;
    SCOPED_TRACE(testing::Message() << "x " << c.x << " tg " << c.tga);
    EXPECT_NEAR(Escarpment(m).dz, c.dz, 1e-5);
  }
  // OnEscarpment keeps its default here, so the steep slope entered must have no effect.
  WindModel off;
  off.TanAlfaEscarpment = 0.5;
  off.EscarpmentX = 5;
  EXPECT_EQ(Escarpment(off).dz, 0.0f);
}

TEST(Exposure, HeightRuleAndText) {
  WindModel m;
  m.Az1 = false;
  SetL(m, 10);
  SetH(m, 20);  // H/L = 2: z follows H
  EXPECT_FALSE(m.ZEnabled);
  EXPECT_DOUBLE_EQ(m.Z, 20);
  EXPECT_EQ(HLText(20, 10), "H/L = 20,00 / 10,00 = 2,0 <= 2");
  // Just above the ratio of 2 the height z becomes the user's to edit; at exactly 2 it is still
  // locked to H.
  SetH(m, 21);
  EXPECT_TRUE(m.ZEnabled);
  EXPECT_EQ(HLText(21, 10), "H/L = 21,00 / 10,00 = 2,1 > 2");
  EXPECT_EQ(HLText(21, 0), "L = 0 ");
  m.Z = 15;
  // Assigning Z directly recomputes nothing, so the exposure factor has to be refreshed
  // explicitly.
  UpdateCe(m);
  EXPECT_DOUBLE_EQ(m.Ce, 1.1);
  // Lowering H below z lowers z.
  SetH(m, 12);
  EXPECT_DOUBLE_EQ(m.Z, 12);
}

TEST(Exposure, BreakListAndNextBreak) {
  WindModel m;
  m.Az1 = false;
  m.Terrain = 1;
  m.H = 50;
  m.Z = 30;
  m.Dz = 0;
  const auto breaks = CeBreakList(m);
  // The list has a fixed length of ten, and the entries past the building's top are filled with H
  // = 50.
  const std::array<float, 10> expected{0, 0, 10, 20, 30, 40, 50, 50, 50, 50};
  EXPECT_EQ(breaks, expected);
  // NextCeBreak reads the stored list, so it must be set first. Z = 30 is itself a break, and the
  // search must move past it to 40 or 20.
  m.CeBreaks = breaks;
  EXPECT_EQ(NextCeBreak(m, true), 40);
  EXPECT_EQ(NextCeBreak(m, false), 20);
}

TEST(GustFactor, SusceptibilityLimits) {
  EXPECT_FLOAT_EQ(SusceptibilityLimit(0.3f), 0.01f);
  EXPECT_NEAR(SusceptibilityLimit(0.32f), 0.01238f, 1e-5);
  EXPECT_NEAR(SusceptibilityLimit(1.0f), 0.1095f, 1e-4);
  WindModel m;
  m.T = 0.3;
  m.Delta = 0.01;  // equal to the limit: susceptible
  EXPECT_TRUE(IsSusceptible(m));
}

TEST(GustFactor, NotSusceptibleAndElementCalculation) {
  WindModel m;
  m.Delta = 0.15;
  m.T = 0.2;
  GustResult r = ComputeGustFactor(m);
  EXPECT_DOUBLE_EQ(m.Beta, 1.8);
  EXPECT_EQ(r.Label, "Budowla NIEPODATNA");
  // Switching to element calculation updates Beta at once, without a separate call to
  // ComputeGustFactor.
  SetElementCalc(m, true);
  EXPECT_DOUBLE_EQ(m.Beta, 2.2);
  // The damping is now tiny and the period long, yet the result stays 2.2: element calculation
  // takes precedence over the susceptibility test.
  m.Delta = 0.0001;
  m.T = 5;
  r = ComputeGustFactor(m);
  EXPECT_DOUBLE_EQ(r.Beta, 2.2);
  EXPECT_EQ(r.Label, "Obliczenia elementów");
}

TEST(GustFactor, DynamicFormula) {
  WindModel m;
  m.Delta = 0.05;
  m.T = 1.0;  // n = 1 Hz
  m.Vk = 20;
  m.H = 60;
  m.L = 20;
  const GustResult r = ComputeGustFactor(m);
  ASSERT_TRUE(r.Ok);
  EXPECT_EQ(r.State, SusceptibilityState::Susceptible);
  EXPECT_NEAR(static_cast<double>(m.Gust.Psi), 3.738, 0.001);
  EXPECT_GT(m.Beta, 1.0);
  // The comparison is exact and in long double. Where that type is wider than double, a value that
  // had passed through a double would not match.
  EXPECT_EQ(m.Gust.Roughness, 0.08L);
  // Very large frequencies never lift ψ above 4.
  m.T = 1e-12;
  m.Delta = 0.00001;
  ComputeGustFactor(m);
  EXPECT_LE(m.Gust.Psi, 4.0L);
}

TEST(GustFactor, FailureIsReportedNotStoredAsZeroLoad) {
  WindModel m;
  m.Delta = 0.0001;
  m.T = 600;  // 600·n = 1: no valid logarithm
  const GustResult r = ComputeGustFactor(m);
  EXPECT_FALSE(r.Ok);
  // A Beta of 0 would look like a building without load, so BetaFailed must be set along with it.
  EXPECT_DOUBLE_EQ(m.Beta, 0);
  EXPECT_TRUE(m.BetaFailed);
}

TEST(GustFactor, RecomputedWhenHChanges) {
  WindModel m;
  m.Delta = 0.05;
  m.T = 1.0;
  // L is assigned directly, and the SetH call that follows brings it into the first Beta.
  m.L = 20;
  SetH(m, 60);
  const double first = m.Beta;
  SetH(m, 120);
  EXPECT_NE(m.Beta, first);
  SetL(m, 5);
  EXPECT_NE(m.Beta, first);
}

TEST(GustFactor, RecomputedWhenVkOrTheEscarpmentChanges) {
  WindModel m;
  m.Delta = 0.05;
  m.T = 1.0;
  m.L = 20;
  m.H = 60;
  m.Zone = 1;
  m.Az1 = false;  // Vk 20
  // Beta is never requested explicitly in this test: ComputeQk, ChangeEscarpment and ChangeTerrain
  // must each refresh the gust data themselves.
  ComputeQk(m);
  const double calm = m.Beta;
  m.Zone = 4;  // Vk 30
  ComputeQk(m);
  EXPECT_NE(m.Beta, calm);
  const double flat = m.Beta;
  m.OnEscarpment = true;
  m.TanAlfaEscarpment = 0.5;
  m.EscarpmentHeight = 10;
  m.EscarpmentX = 5;
  ChangeEscarpment(m);
  EXPECT_FLOAT_EQ(m.Dz, 3.75f);
  EXPECT_NE(m.Beta, flat);
  ChangeTerrain(m, 3);
  EXPECT_EQ(m.Gust.Roughness, 0.14L);
}

TEST(DynamicsPicker, DecrementsAndPeriods) {
  EXPECT_NEAR(DecrementSum(1, {true, true, false, false}), 0.06, 1e-12);
  // A concrete kind disables additions 1 to 3 though they stay checked.
  EXPECT_NEAR(DecrementSum(3, {true, true, false, false}), 0.10, 1e-12);
  EXPECT_NEAR(DecrementSum(4, {false, false, false, true}), 0.19, 1e-12);
  EXPECT_FALSE(PeriodButtonEnabled(1, 40));
  EXPECT_TRUE(PeriodButtonEnabled(3, 40));
  EXPECT_FALSE(PeriodButtonEnabled(4, 50));
  EXPECT_DOUBLE_EQ(PeriodFormula(0, 40, 10), 1.0);
  EXPECT_DOUBLE_EQ(PeriodFormula(4, 40, 16), 1.0);
}

// A 0 in the pattern forces a digit and a # shows one only if needed. The double nearest 0.105 is
// slightly below it, so the formatter must round the decimal value to get 0,11. A value that
// rounds to zero loses its minus sign.
TEST(NumberText, Patterns) {
  EXPECT_EQ(FormatNumber(0.25, "0.00#"), "0,25");
  EXPECT_EQ(FormatNumber(1, "0.00#"), "1,00");
  EXPECT_EQ(FormatNumber(-0.586, "0.00#"), "-0,586");
  EXPECT_EQ(FormatNumber(2, "0.##"), "2");
  EXPECT_EQ(FormatNumber(12.5, "0.##"), "12,5");
  EXPECT_EQ(FormatNumber(0.105, "0.00"), "0,11");
  EXPECT_EQ(FormatNumber(-0.001, "0.00"), "0,00");
}

}  // namespace
}  // namespace loadcat::wind
