/*
 * Checks the functions that supply bolt, steel and concrete values, buckling coefficients,
 * rounding, normal stress and material lookup. The tables and bands are probed on both sides of
 * their limits, since that is where an index or a comparison can slip. Results that come from
 * rounding are compared with values worked out by hand. The lookup tests at the end work on the
 * global material list, which their fixture fills and resets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "designkernel/property_functions.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"

namespace designkernel {
namespace {

namespace fs = framecalc::sections;

// Classes count from 1 and diameters from 0; a class of 0 or 11 gives 0 instead of an error. Class
// 8 is the one here whose strength changes with the diameter: index 2 still has 800 and 640, index
// 3 already 830 and 660.
TEST(BoltTables, StrengthsAndAreasByIndex) {
  struct Case {
    int cls, dia;
    double rm, re;
  };
  const Case cases[] = {
      {1, 0, 330, 190},  {4, 5, 500, 300},   {7, 10, 600, 480},  {8, 2, 800, 640}, {8, 3, 830, 660},
      {8, 6, 830, 660},  {8, 27, 830, 660},  {10, 0, 1220, 1100}, {11, 0, 0, 0},   {0, 4, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoltTensileStrength(c.cls, c.dia), c.rm) << c.cls << "," << c.dia;
    EXPECT_EQ(BoltYieldPoint(c.cls, c.dia), c.re) << c.cls << "," << c.dia;
  }
  EXPECT_EQ(BoltStressArea(0), 58);
  EXPECT_EQ(BoltStressArea(1), 84.3);
  EXPECT_EQ(BoltStressArea(6), 157);
  EXPECT_EQ(BoltStressArea(19), 4342);
  EXPECT_EQ(BoltStressArea(28), 0);
  EXPECT_EQ(BoltStressArea(-1), 0);
  // the fourth series repeats the third
  for (int i = 20; i < 28; ++i) {
    // Index 20 repeats 12 and index 27 repeats 19, so the diameter at 20 is 36 again.
    EXPECT_EQ(BoltStressArea(i), BoltStressArea(i - 8)) << i;
    EXPECT_EQ(BoltDiameter(i), BoltDiameter(i - 8)) << i;
  }
  EXPECT_EQ(BoltDiameter(6), 16);
  EXPECT_EQ(BoltDiameter(12), 36);
}

// A thickness of exactly 16 still belongs to the first band and 16.0001 to the second; above 40
// the last entry applies. The tensile strength does not depend on the band, so the ratio changes
// only through the yield point, for example 490 / 355 up to 16.
TEST(SteelStrengths, ThicknessBandsIncludeTheirUpperLimit) {
  fs::TStalMat steel;
  steel.FFd = {305, 290, 280, 265};
  steel.FRe = {355, 345, 335, 325};
  steel.FRm = 490;
  struct Case {
    double t, fd, re;
  };
  const Case cases[] = {{16, 305, 355}, {16.0001, 290, 345}, {30, 290, 345}, {40, 280, 335}, {41, 265, 325}};
  for (const Case& c : cases) {
    EXPECT_EQ(SteelFd(&steel, c.t), c.fd) << c.t;
    EXPECT_EQ(SteelYieldPoint(&steel, c.t), c.re) << c.t;
    EXPECT_EQ(SteelTensileToYield(&steel, c.t), 490 / c.re) << c.t;
  }
  EXPECT_EQ(SteelTensileStrength(&steel), 490);

  fs::TBetonMat concrete;
  // A material of the wrong kind and a null pointer raise the same exception, so a caller needs
  // one handler for both.
  EXPECT_THROW(SteelFd(&concrete, 10), InvalidMaterialType);
  EXPECT_THROW(SteelFd(nullptr, 10), InvalidMaterialType);
}

TEST(ConcreteStrengths, RoundedToATenthWithHalvesToEven) {
  fs::TBetonMat concrete;
  concrete.FFck = 20;
  concrete.FFctk = 1.5;
  // 20 / 1.8 = 11.11 becomes 11.1 and 1.5 / 1.8 = 0.83 becomes 0.8.
  EXPECT_DOUBLE_EQ(DesignCompressive(concrete, 1.8), 11.1);
  EXPECT_DOUBLE_EQ(DesignTensile(concrete, 1.8), 0.8);
  concrete.FFck = 2.5;  // 25 / 1 = 25 exactly: halves go to the even neighbour
  // 2.5 / 10 = 0.25 is two and a half tenths, which goes to the even 2 and not up to 3.
  EXPECT_DOUBLE_EQ(DesignCompressive(concrete, 10), 0.2);
}

// Curve '0' has the exponent 2.5, and at a slenderness of 1 its value is 2^(-1/2.5) = 0.758. A
// negative slenderness gives 1, no reduction. An unknown curve letter gives the exponent 0.
TEST(BucklingCoefficient, CurvesRoundedToThreeDecimals) {
  struct Case {
    char curve;
    double lambda, phi;
  };
  const Case cases[] = {{'a', 0.049, 1.0}, {'b', 1.0, 0.648}, {'a', 1.0, 0.707}, {'c', 0.05, 0.999},
                        {'0', 1.0, 0.758}, {'c', 2.0, 0.216}, {'b', -1.0, 1.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(BucklingCoefficient(c.curve, c.lambda), c.phi) << c.curve << c.lambda;
  EXPECT_EQ(BucklingCurveExponent('0'), 2.5);
  EXPECT_EQ(BucklingCurveExponent('x'), 0);
}

// Halves go to the even neighbour: 0.25 is 2.5 tenths and gives 0.2, 0.35 is 3.5 tenths and gives
// 0.4. With zero or fewer digits the value is rounded to a whole number, so -1 does not mean tens:
// 3.5 gives 4.
TEST(RoundToDigits, StepwiseProductsFixTheLastBit) {
  EXPECT_EQ(RoundToDigits(2, 2.675), 2.68);  // 26.75, then exactly 267.5, rounds to even 268
  EXPECT_EQ(RoundToDigits(1, 0.25), 0.2);
  EXPECT_EQ(RoundToDigits(1, 0.35), 0.4);
  EXPECT_EQ(RoundToDigits(0, 2.5), 2);
  EXPECT_EQ(RoundToDigits(-1, 3.5), 4);
  EXPECT_EQ(RoundToDigits(3, -1.0005), -1.0);
}

TEST(RoundToDigits, ANegativeValueThatRoundsToZeroGivesPlusZero) {
  struct Case {
    int n;
    double x;
    double expected;
  };
  const Case cases[] = {
      {2, -0.004, 0.0},   // -0.4 rounds to zero
      {2, -0.005, 0.0},   // -0.5, a half, rounds to the even zero
      {0, -0.3, 0.0},     // n <= 0 rounds x itself
      {-1, -0.5, 0.0},
      {3, -0.0, 0.0},
      {2, -0.006, -0.01},  // a value that does not round to zero keeps its sign
  };
  for (const Case& c : cases) {
    const double r = RoundToDigits(c.n, c.x);
    EXPECT_EQ(r, c.expected) << c.n << " " << c.x;
    // 0.0 and -0.0 compare equal, so the check above cannot tell them apart and the sign bit is
    // compared separately.
    EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << c.n << " " << c.x;
  }
}

TEST(SmallFunctions, MinRealSignCharAndStatusColour) {
  EXPECT_EQ(MinReal(3, 4), 3);
  EXPECT_EQ(MinReal(4, 3), 3);
  const double a = 0.0, b = -0.0;
  // A signed zero is the one way to see which of two equal arguments came back.
  EXPECT_TRUE(std::signbit(MinReal(a, b)));  // equal values give the second
  // Values down to and including -0.00001 count as not negative, so rounding noise around zero
  // does not show a minus.
  EXPECT_EQ(SignChar(-1e-5), '+');
  EXPECT_EQ(SignChar(-1.1e-5), '-');
  EXPECT_EQ(SignChar(2), '+');
  EXPECT_EQ(StatusColor(0), kStatusColorCorrect);
  EXPECT_EQ(StatusColor(870), kStatusColorCorrect);
  EXPECT_EQ(StatusColor(871), kStatusColorFailed);
  EXPECT_EQ(StatusColor(918), kStatusColorFailed);
}

// A section without profiles gives 0, whatever the forces. With one, the first moment goes with
// the second coordinate and J1, the other with the first coordinate and J2, and is subtracted: 100
// / 50 · 10⁴ = 20000 and (0.02 - 0.0375) · 10⁶ = -17500, together 2500.
TEST(NormalStress, FromAreaAndPrincipalMoments) {
  fs::TPrzekroj section;
  EXPECT_EQ(NormalStress(section, 100, 10, 5, 3, 4), 0);
  section.Profiles.push_back(std::make_unique<fs::TProfil>());
  section.Area = 50;
  section.J1 = 2000;
  section.J2 = 400;
  EXPECT_DOUBLE_EQ(NormalStress(section, 100, 10, 5, 3, 4), 100.0 / 50 * 1e4 + (10.0 * 4 / 2000 - 5.0 * 3 / 400) * 1e6);
}

// The list is global, so it is reset before and after each test. Steels stand at positions 1 and
// 2, concretes at 0 and 3, and the numbers differ from the positions so that a mix-up of the two
// shows.
class MaterialLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::ResetMaterialState();
    Add(std::make_unique<fs::TBetonMat>(), 1, "B20");
    Add(std::make_unique<fs::TStalMat>(), 7, "St3SX");
    Add(std::make_unique<fs::TStalMat>(), 5, "18G2A");
    Add(std::make_unique<fs::TBetonMat>(), 3, "Beton ŻELBET");
  }
  void TearDown() override { fs::ResetMaterialState(); }

  void Add(std::unique_ptr<fs::TMaterial> m, int number, const char* name) {
    m->FNumer = static_cast<std::uint16_t>(number);
    m->FNazwa = name;
    fs::MaterialList().Add(std::move(m));
  }
  // The pointer is not owned: Add moved the material into the list.
  fs::TMaterial* At(int i) { return fs::MaterialList().GetMaterial(i); }
};

// Counting starts at 0 within the kind, so steel 1 is at list position 2 and concrete 1 at
// position 3. With only two steels, asking for 5 falls back to the material numbered 5, which is
// at position 2.
TEST_F(MaterialLookup, NthOfKindCountsOnlyThatKind) {
  const fs::TMaterialList& list = fs::MaterialList();
  EXPECT_EQ(NthOfKind(list, 0, fs::kRodzajStal), At(1));
  EXPECT_EQ(NthOfKind(list, 1, fs::kRodzajStal), At(2));
  EXPECT_EQ(NthOfKind(list, 1, fs::kRodzajBeton), At(3));
  // fewer steels than asked for: the library's search by number 5
  EXPECT_EQ(NthOfKind(list, 5, fs::kRodzajStal), At(2));
}

// Part of a name is enough: "g2a" is found inside "18G2A". Ignoring case has to cover Polish
// letters too, as "żelbet" must match "ŻELBET".
TEST_F(MaterialLookup, FindByNameIgnoresCaseAndKind) {
  const fs::TMaterialList& list = fs::MaterialList();
  EXPECT_EQ(FindByName(list, "st3", fs::kRodzajStal), At(1));
  EXPECT_EQ(FindByName(list, "g2a", fs::kRodzajBeton), At(2));  // any kind matches
  EXPECT_EQ(FindByName(list, "żelbet", fs::kRodzajBeton), At(3));
}

}  // namespace
}  // namespace designkernel
