/*
 * Exercises the functions behind the section, out-of-plane, buckling and eccentricity panels
 * without their widgets. Text functions turn numbers into finished strings with a decimal comma
 * and leave a string empty where there is nothing to show. Edit functions take the typed value,
 * many of them with the value now shown, and return what to store after limits and sign rules.
 * Where they return std::nullopt, the typed value is too close to the shown one to count as a
 * change.
 */
#include <gtest/gtest.h>

#include "concdesold/dialog/panels/panel_texts84.h"

namespace concdesold {
namespace {

// H and S are in mm, the area in cm² and the moments of inertia in cm⁴, and they agree with each
// other: 30·50³/12 = 312500 and 50·30³/12 = 112500. Mb = 1 leaves Rbk unscaled. The bar areas are
// not set here, so a test that needs bars adds them.
SectionPanelInput Rectangle() {
  SectionPanelInput in;
  in.Shape = 'B';
  in.H = 500;
  in.S = 300;
  in.Area = 1500;
  in.Ix = 312500;
  in.Iy = 112500;
  in.Concrete = "B20";
  in.Rbk = 16.7;
  in.Mb = 1;
  in.Rb = 11.5;
  in.Steel = "18G2";
  in.Rak = 355;
  in.Ra = 310;
  return in;
}

TEST(SectionPanel84, ARectangleWithoutBars) {
  const SectionPanelTexts t = SectionPanelTextsOf(Rectangle());
  EXPECT_EQ(t.Dimensions, "H=50,0  S=30,0");
  EXPECT_EQ(t.Concrete, "B20 Rbk=16,7 Rb=11,5 MPa");
  // The comparison is exact, so the characters after "cm" must stay as they stand here.
  EXPECT_EQ(t.Area, "Fb=1500 cm˛");
  // Each radius beside the moment of its own axis: ix = √(Ibx/Fb) =
  // √(312500/1500), iy = √(112500/1500).
  EXPECT_EQ(t.Ibx, "Ibx=312500 cm©, ix=14,4 cm");
  EXPECT_EQ(t.Iby, "Iby=112500 cm©, iy=8,7 cm");
  EXPECT_EQ(t.Steel, "18G2 Rak=355  Ra=310 MPa");
  EXPECT_EQ(t.MainBars, "");
  EXPECT_EQ(t.Fo, "");
  EXPECT_EQ(t.Iax, "");
  EXPECT_EQ(t.Iay, "");
}

TEST(SectionPanel84, BarsRatiosAndRbkTimesTheFactors) {
  SectionPanelInput in = Rectangle();
  in.Mb = 0.85;
  in.Fa = 9.42;
  in.Fac = 6.28;
  in.Fo = 2.26;
  in.Iax = 1234.4;
  in.Iay = 88.6;
  const SectionPanelTexts t = SectionPanelTextsOf(in);
  // Mb scales Rbk alone: 0.85·16.7 = 14.195, shown as 14,2, while Rb stays at 11,5.
  EXPECT_EQ(t.Concrete, "B20 Rbk=14,2 Rb=11,5 MPa");
  // The ratio is shown without "%".
  EXPECT_EQ(t.MainBars, "Fa+Fac=15,70 cm˛,  µ=1,05");
  // 100·2.26/1500 = 0.151; the main bars above give 100·15.70/1500 = 1.047 in the same way.
  EXPECT_EQ(t.Fo, "Fo=2,26 cm˛,  µo=0,15");
  EXPECT_EQ(t.Iax, "Iax=1234 cm©");
  EXPECT_EQ(t.Iay, "Iay=89 cm©");
}

TEST(SectionPanel84, TeeRingAndUnknownShapes) {
  SectionPanelInput tee = Rectangle();
  tee.Shape = 't';
  tee.H = 600;
  tee.S = 800;
  tee.g = 250;
  tee.t = 120;
  tee.vx = 0;
  tee.vy = 0;
  // The lines are joined by "\r\n", and zero vx and vy are still written, unlike zero bar areas.
  EXPECT_EQ(SectionPanelTextsOf(tee).Dimensions, "H=60,0  S=80,0\r\ng=25,0  t=12,0\r\nvx=0,0  vy=0,0");

  SectionPanelInput ring = Rectangle();
  ring.Shape = 'R';
  ring.H = 400;
  ring.g = 0;
  EXPECT_EQ(SectionPanelTextsOf(ring).Dimensions, "D=40,0");
  ring.g = 100;
  // The inner diameter is H − g = 400 − 100 = 300 mm; with g = 0 it is left out.
  EXPECT_EQ(SectionPanelTextsOf(ring).Dimensions, "D=40,0  d=30,0");

  SectionPanelInput other = Rectangle();
  other.Shape = 'P';
  const SectionPanelTexts t = SectionPanelTextsOf(other);
  // An unknown shape loses its dimensions line, but the rest of the texts are still filled.
  EXPECT_EQ(t.Dimensions, "");
  EXPECT_EQ(t.Area, "Fb=1500 cm˛");
}

TEST(OutOfPlanePanel84, TextsWithTheEccentricitiesAsOrdered) {
  OutOfPlaneInput in;
  in.N = -500;
  in.Mx = 40;
  in.My = 10;
  // The design moments are divided by 1e6 for display, so 45e6 reads 45,00; Mx and My are in the
  // shown unit already.
  in.MxDes = 45e6;
  in.MyDes = -12.5e6;
  in.Ma = -5;
  in.q = 2.5;
  in.Factor = 1.2;
  in.Decimals = 2;
  const OutOfPlaneTexts t = OutOfPlaneTextsOf(in);
  EXPECT_EQ(t.Ma, "-5,00");
  EXPECT_EQ(t.q, "2,50");
  // Three decimals, whatever Decimals says.
  EXPECT_EQ(t.Factor, "1,200");
  EXPECT_EQ(t.N, "-500,00");
  // The left text is "ex" from −My/N, the right one "ey" from Mx/N.
  EXPECT_EQ(t.LeftEccentricity, "ex = 0,020 m");
  // Mx/N = 40/(−500) = −0.080, and on the left −10/(−500) = 0.020.
  EXPECT_EQ(t.RightEccentricity, "ey = -0,080 m");
  EXPECT_EQ(t.MxDesign, "45,00");
  EXPECT_EQ(t.MyDesign, "-12,50");

  // Without a normal force there is no eccentricity to divide out, so both texts must be empty.
  in.N = 0;
  const OutOfPlaneTexts none = OutOfPlaneTextsOf(in);
  EXPECT_EQ(none.LeftEccentricity, "");
  EXPECT_EQ(none.RightEccentricity, "");
}

TEST(OutOfPlanePanel84, EditsTakeChangesOnlyAndTheFactorAbsolute) {
  EXPECT_EQ(OutOfPlaneValue(-1.5, 0, true), 1.5);
  EXPECT_EQ(OutOfPlaneValue(-1.5, 0, false), -1.5);
  EXPECT_EQ(OutOfPlaneValue(2.000004, 2, false), std::nullopt);
  // The absolute value is taken before the comparison: −1.2 becomes 1.2, which is what is shown
  // already.
  EXPECT_EQ(OutOfPlaneValue(-1.2, 1.2, true), std::nullopt);
}

TEST(BucklingPanel84, RestraintsAndCoefficients) {
  // 245: 1 with kB and kV zero gives 1e20; 0 gives 1e20; 0,5 gives k = 4.
  EXPECT_EQ(EndRestraintFromCoefficient(1, 8, true), 1e20);
  EXPECT_EQ(EndRestraintFromCoefficient(0, 0, false), 1e20);
  // k = 4·(1/c − 1), so 0.5 gives 4·(2 − 1) = 4; EndRestraintCoefficient is the inverse, 1/(k/4 +
  // 1).
  EXPECT_EQ(EndRestraintFromCoefficient(0.5, 0, false), 4);
  // A coefficient above 1 would make k negative, so it ends at 0.
  EXPECT_EQ(EndRestraintFromCoefficient(1.5, 8, false), 0);
  // Within 0.001 of what is shown: nothing.
  EXPECT_EQ(EndRestraintFromCoefficient(0.5004, 4, false), std::nullopt);
  EXPECT_EQ(EndRestraintCoefficient(1e20), 1 / (1e20 / 4 + 1));

  // 247 by the code's method: 0,4 gives 1e20 and 0,6 gives 0.
  EXPECT_EQ(SwayFromCoefficient(0.4, 0, true, false), 1e20);
  EXPECT_EQ(SwayFromCoefficient(0.6, 1e20, true, false), 0);
  EXPECT_EQ(SwayFromCoefficient(0.6, 1e20, true, true), 1e20);
  // With both flags off the value is continuous: 1/0.6 − 1 = 0.667.
  EXPECT_NEAR(*SwayFromCoefficient(0.6, 1e20, false, false), 1 / 0.6 - 1, 1e-12);

  // 243: 0,3 gives 0.6 and 1,2 gives 1.0.
  EXPECT_EQ(SecondCoefficientFrom(0.3, 0.8), 0.6);
  EXPECT_EQ(SecondCoefficientFrom(1.2, 0.8), 1.0);
  EXPECT_EQ(SecondCoefficientFrom(0.8005, 0.8), std::nullopt);
  // 244: 0 gives L and 0,05 gives 0.1.
  EXPECT_EQ(BucklingLengthFrom(0, 3, 4.5), 4.5);
  EXPECT_EQ(BucklingLengthFrom(0.05, 3, 4.5), 0.1);
  EXPECT_EQ(BucklingLengthFrom(3, 3, 4.5), std::nullopt);

  EXPECT_EQ(BucklingCoefficientLabel(0), "††o:");
  EXPECT_EQ(BucklingCoefficientLabel(1), "µ:");
  // Kind 0 shows the product 2·0.8 = 1.600, kind 1 the first value alone.
  EXPECT_EQ(BucklingCoefficientText(0, 2, 0.8), "1,600");
  EXPECT_EQ(BucklingCoefficientText(1, 2, 0.8), "2,000");
  EXPECT_EQ(BucklingRequestFailure(1, 12), "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 12");
  // rfind with position 0 is a starts-with test, so the rest of the message may change freely.
  EXPECT_EQ(BucklingRequestFailure(0, 3).rfind("Program nie może określić długości wyboczeniowej wg PN.", 0), 0u);
  EXPECT_STREQ(BucklingItem(0), "PNDlugoscWyb");
  EXPECT_STREQ(BucklingItem(1), "DlugoscWyb");
}

TEST(EccentricityPanel84, StoreysLimitsAndTexts) {
  struct Case {
    double typed;
    int storeys;
  };
  // The sign is dropped, the value rounded half to even (2.5 gives 2, 3.5 gives 4) and the result
  // held within 1 to 255, so 0.4 still means one storey.
  for (const Case c : {Case{0, 1}, Case{0.4, 1}, Case{-3, 3}, Case{2.5, 2}, Case{3.5, 4}, Case{255, 255},
                       Case{300, 255}, Case{1e6, 255}}) {
    EXPECT_EQ(StoreysFrom(c.typed), c.storeys) << c.typed;
  }
  // For a second argument of 4 the eccentricity is capped at 0.04; below the cap just the sign is
  // dropped.
  EXPECT_DOUBLE_EQ(OutOfPlaneEccentricityFrom(0.05, 4), 0.04);
  EXPECT_DOUBLE_EQ(OutOfPlaneEccentricityFrom(-0.02, 4), 0.02);
  EXPECT_DOUBLE_EQ(LongTermShareFrom(1.5), 1);
  EXPECT_DOUBLE_EQ(CreepCoefficientFrom(5), 3.5);
  EXPECT_DOUBLE_EQ(CreepCoefficientFrom(0.5), 1);
  EXPECT_EQ(CreepFactorText(0.5, 2), "1,500");
  EXPECT_EQ(AmplificationText(-0.2), "-0,200<0 !");
  // Zero is marked like a negative value.
  EXPECT_EQ(AmplificationText(0), "0,000<0 !");
  EXPECT_EQ(AmplificationText(1.25), "1,250");
  EXPECT_EQ(SteelInertiaText(1e-13), "0");
  EXPECT_EQ(SteelInertiaText(2.5e-4), "0,0002500000");
}

}  // namespace
}  // namespace concdesold
