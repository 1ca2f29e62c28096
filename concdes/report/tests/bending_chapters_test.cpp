// Chapters 2 and 5: synthetic states for the keys and the bar counts, and a
// rectangle solved by the section solvers, checked against the hand
// calculation through the printed numbers.
#include <gtest/gtest.h>

#include <numbers>

#include "concdes/report/bending_chapters.h"
#include "concdes/report/report_inputs.h"
#include "framecalc/kernel/float_text.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/required_reinforcement.h"
#include "rcdesign/checks/section/testing/section_fixture.h"

namespace concdes::report {

using rcdesign::CheckActualReinforcement;
using rcdesign::DetermineRequiredReinforcement;

namespace {

// The picture stubs print the size they are asked for. With Digits at 2, areas and forces print as
// 7,42 and -300,00, while lengths such as 42,7 keep one decimal.
ReportContext BendingContext() {
  ReportContext c;
  c.Bar = 3;
  c.Digits = 2;
  c.X = 3;
  c.Length = 6;
  c.Pictures.DesignScheme = [](std::int32_t w, std::int32_t h) {
    return "[design " + std::to_string(w) + "x" + std::to_string(h) + "]";
  };
  c.Pictures.CheckScheme = [](std::int32_t w, std::int32_t h) {
    return "[check " + std::to_string(w) + "x" + std::to_string(h) + "]";
  };
  return c;
}

MaterialFacts BendingMaterials() {
  MaterialFacts m;
  m.Fcd = 13.3, m.Fyd = 310, m.GammaS = 1.15, m.Ftk = 410;
  return m;
}

// A beam in pure bending: tension at the bottom, the concrete at its limit.
BendingFacts Beam() {
  // Lengths are in mm, forces in N, moments in Nmm and steel areas in cm². The state is
  // consistent: 45 + 427 = 472 = d, the two forces cancel, the two moments make 100 kNm, and 230e3
  // / 310 = 742 mm² gives AsReq1 = 7.42.
  BendingFacts s;
  s.h = 500, s.d = 472, s.x = 120.4, s.ksi = 0.255, s.a1 = 28, s.ac = 45, s.zc = 427;
  s.EpsC = -0.0034, s.EpsC1 = -0.0020, s.EpsS1 = 0.01;
  s.Fc = -230e3, s.Fs1 = 230e3, s.Mc = 50e6, s.Ms1 = 50e6;
  s.Acc = 361;
  s.AsReq1 = 7.42, s.AsMin1 = 2.39;
  s.Mx = -100e6;
  s.SectionArea = 1500;
  return s;
}

// A column in compression with a small eccentricity.
BendingFacts Column() {
  // Whatever is not set below stays as in Beam, which is why both states print zc=42,7. The mix is
  // meant for the template keys and is not a state in equilibrium.
  BendingFacts s = Beam();
  s.EccKind = 1;
  s.EpsS1 = -0.0005, s.EpsS2 = -0.0031, s.Fs1 = -50e3, s.Fs2 = -300e3;
  s.AsReq1 = 0, s.AsReq2 = 6.1, s.AsMin2 = 3.0;
  s.N = -1500e3;
  return s;
}

TEST(RequiredReinforcementChapter, BarCounts) {
  // Area of one 16 mm bar in cm²: π·16²/4 = 201 mm² = 2.01 cm².
  const double a16 = std::numbers::pi * 16 * 16 / 400;
  // An exact multiple must not be rounded up to a third bar, while any real excess, as in the next
  // line, needs a whole extra bar.
  EXPECT_EQ(BarCount(2 * a16, 16), 2);
  EXPECT_EQ(BarCount(2.2 * a16, 16), 3);
  EXPECT_EQ(BarCount(0, 16), 0);
  // A governing minimum area counts like a required one.
  BendingFacts s = Beam();
  // The minimum of 2.2 bars, about 4.42 cm², exceeds the required 1.0 cm², so three bars are
  // counted and their area is 3·2.01 = 6,03.
  s.AsReq1 = 1.0, s.AsMin1 = 2.2 * a16;
  BendingOptions o;
  EXPECT_EQ(WriteRequiredReinforcementChapter("$npa$ $npac$ $Fda$ $ds$ (*Mina min*)", BendingContext(), BendingMaterials(), s, o),
            "3 0 6,03 16 min");
}

TEST(RequiredReinforcementChapter, KeysOfABeamAndAColumn) {
  // In (*key text*|*other*) one space ends the key and the rest is printed. A second space
  // therefore belongs to the text, and a part whose key fails leaves no stray blank.
  const std::string tpl =
      "(*es1>0 T*|*C*)(*e_c  ec*)(*es2  es2*)(*As1=0  noAs1*)(*As2=0  noAs2*)(*Rozciag  rozc*)"
      "(*Zr1  zr1*)(*Minac  minac*)(*Wzc  zc=$Wzc$*)(*Fs2  Fs2=$Fs2$*)(*As<>0  As=$As_$*)";
  BendingOptions o;
  EXPECT_EQ(WriteRequiredReinforcementChapter(tpl, BendingContext(), BendingMaterials(), Beam(), o),
            "T ec noAs2 zc=42,7 As=7,42");
  // Side 1 is now in compression and needs no steel, so the first key takes its other branch and
  // $As_$ shows the area of side 2. Fs2 turns from -300e3 N into -300,00 kN.
  EXPECT_EQ(WriteRequiredReinforcementChapter(tpl, BendingContext(), BendingMaterials(), Column(), o),
            "C ec es2 noAs1 zc=42,7 Fs2=-300,00 As=6,10");
}

TEST(RequiredReinforcementChapter, CompressionZoneUseByTheSteelStrain) {
  BendingOptions o;
  o.UseCompressionZone = true;
  const std::string tpl = "(*Warunki W:*)(*WykBet wyk*|*nie*)";
  BendingFacts s = Beam();
  s.EpsS1 = 0.005;
  EXPECT_EQ(WriteRequiredReinforcementChapter(tpl, BendingContext(), BendingMaterials(), s, o), "W:wyk");
  // The switch lies somewhere between the strains 0.005 and 0.0095; the test does not pin down the
  // exact limit.
  s.EpsS1 = 0.0095;
  EXPECT_EQ(WriteRequiredReinforcementChapter(tpl, BendingContext(), BendingMaterials(), s, o), "nie");
  o.Symmetric = true;  // Warunki holds by the symmetric option alone
  // The strain is back at the value that gave wyk above, so the changed answer comes from the
  // symmetric option.
  s.EpsS1 = 0.005;
  EXPECT_EQ(WriteRequiredReinforcementChapter(tpl, BendingContext(), BendingMaterials(), s, o), "W:nie");
}

TEST(CapacityChapter, CapacityTextsAndTheirKeys) {
  // WSN<1 holds while the capacity is exceeded (s < 1), WSN>1 while there
  // is a reserve; at s = 1 the capacity is reached, not exceeded.
  const std::string tpl =
      "$NRD$$NSD$; $MRD$$MSD$ (*WSN<1 przekroczona*|*ok*)(*WSN>1  zapas*|* brak*)(*osiowa  osiowa*)";
  // The column supplies an axial force, so both the NRd and the MRd pair have something to print.
  BendingFacts s = Column();
  s.Mx = 60e6, s.My = 80e6;  // √(60² + 80²) = 100
  s.Lambda = 1;
  // The unit and the relation sign come from the fields, as the template contains neither.
  // Equality prints as >, in line with the verdict ok, yet it is no reserve, so WSN>1 fails as
  // well.
  EXPECT_EQ(WriteCapacityChapter(tpl, BendingContext(), BendingMaterials(), s, {}),
            "-1500,00 kN  > -1500,00; 100,00 kNm  > 100,00 ok brak osiowa");
  // The resistance is the multiplier times the acting moment: 0.8·100 = 80 kNm, and the sign turns
  // to <.
  s.Lambda = 0.8;
  EXPECT_EQ(WriteCapacityChapter("$MRD$$MSD$", BendingContext(), BendingMaterials(), s, {}), "80,00 kNm  < 100,00");
  const std::string verdict = "(*WSN<1 przekroczona*|*ok*)(*WSN>1  zapas*|* brak*)";
  EXPECT_EQ(WriteCapacityChapter(verdict, BendingContext(), BendingMaterials(), s, {}), "przekroczona brak");
  s.Lambda = 0.015;  // MRd = 1,5 kNm against MSd = 100 kNm
  EXPECT_EQ(WriteCapacityChapter(verdict, BendingContext(), BendingMaterials(), s, {}), "przekroczona brak");
  s.Lambda = 1.25;
  EXPECT_EQ(WriteCapacityChapter(verdict, BendingContext(), BendingMaterials(), s, {}), "ok zapas");
}

TEST(CapacityChapter, NoPictureWithoutItsField) {
  BendingFacts s = Beam();
  bool called = false;
  ReportContext c = BendingContext();
  c.Pictures.CheckScheme = [&](std::int32_t, std::int32_t) {
    called = true;
    return std::string("x");
  };
  (void)WriteCapacityChapter("$fcd$ $afcd$", c, BendingMaterials(), s, {});
  // A template without the picture field must not trigger the drawing callback at all, even though
  // one is set.
  EXPECT_FALSE(called);
  // ftd is derived from the materials: 410 / 1.15 = 356.5, printed as 357.
  EXPECT_EQ(WriteCapacityChapter("$fcd$ $afcd$ $ftd$", c, BendingMaterials(), s, {}), "13,3 13,3 357");
}

// Turns a printed number back into a value, so that it can be compared with the hand calculation
// within a tolerance.
double Printed(const std::string& text) { return framecalc::kernel::TextToFloat(text); }

// 300 × 500, B25 (fcd 13,3), A-II (fyd 310), εsu 0.01.
TEST(BendingChaptersByHand, CapacityOfThreeBarsInPureBending) {
  rcdesign::testing::SolverFixture f;
  // The layer lies 200 mm below mid-height, so d = 250 + 200 = 450 mm.
  f.AddLayer(3, 20, -200, -100, 100);  // d = 450
  f.SetForces(0, -200);
  // The solver fills f.state, from which the facts are built later, so a failure has to stop the
  // test here.
  ASSERT_TRUE(CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  // By hand: the bars yield at εsu; the top strain εc gives a block equal to As·fyd.
  const double as = 3 * std::numbers::pi * 100;  // mm²
  // Bisection on the top strain with the steel strain fixed at 0.01. It relies on the block force
  // growing with the top strain: too much force lowers hi, too little raises lo, until it balances
  // the bars' 942.5·310 = 292 kN.
  double lo = 0.002, hi = 0.0035, force = 0, arm = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    rcdesign::testing::ParabolaRectangleBlock(300, 450, mid, 0.01, 13.3, force, arm, x);
    (force > as * 310 ? hi : lo) = mid;
  }
  // The loop leaves the results of its last midpoint, so the block is evaluated once more at the
  // strain that was found.
  rcdesign::testing::ParabolaRectangleBlock(300, 450, lo, 0.01, 13.3, force, arm, x);
  const double mRd = as * 310 * arm / 1e6;  // kNm

  ReportContext c = BendingContext();
  // A third decimal is needed because the steel force below is compared to within 0.001 kN.
  c.Digits = 3;
  const BendingFacts s = BendingFactsOf(f.state, f.rc.section->Area);
  const std::string out = WriteCapacityChapter("$MRD$|$Wx_$|$Wd_$|$es1$|$Fs1$", c, BendingMaterials(), s, {});
  // The bars in the template separate the fields, and these positions cut them out in order. The
  // first field also carries its unit and is cut at the first space.
  const std::size_t b1 = out.find('|'), b2 = out.find('|', b1 + 1), b3 = out.find('|', b2 + 1),
                    b4 = out.find('|', b3 + 1);
  EXPECT_NEAR(Printed(out.substr(0, out.find(' '))), mRd, 2e-4 * mRd);
  EXPECT_NE(out.find(" kNm  < "), std::string::npos);  // 200 kNm is beyond the capacity
  // The hand value is in mm and the report prints cm with one decimal, so 0.05 is half of the last
  // printed digit.
  EXPECT_NEAR(Printed(out.substr(b1 + 1, b2 - b1 - 1)), x / 10, 0.05);
  EXPECT_EQ(out.substr(b2 + 1, b3 - b2 - 1), "45,0");
  // The strain is printed in thousandths, so 0.01 becomes 10,00.
  EXPECT_EQ(out.substr(b3 + 1, b4 - b3 - 1), "10,00");
  EXPECT_NEAR(Printed(out.substr(b4 + 1)), as * 310 / 1000, 1e-3);
}

TEST(BendingChaptersByHand, RequiredReinforcementOfABeam) {
  rcdesign::testing::SolverFixture f;
  f.SetForces(0, -100);
  // No bar layer is added here: the solver determines the steel area from the moment of 100 kNm
  // alone.
  ASSERT_TRUE(DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  const double d = 472;  // the design line 28 mm inside the bottom face
  // This time the steel area is unknown, so the search matches the moment, force times arm, to
  // 100e6 Nmm.
  double lo = 0.0005, hi = 0.0035, force = 0, arm = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    // Midpoints below 0.002 are all evaluated as 0.002. The final call uses lo without that floor,
    // so the result is only meaningful when the strain found is at least 0.002.
    rcdesign::testing::ParabolaRectangleBlock(300, d, std::max(mid, 0.002), 0.01, 13.3, force, arm, x);
    (force * arm > 100e6 ? hi : lo) = mid;
  }
  rcdesign::testing::ParabolaRectangleBlock(300, d, lo, 0.01, 13.3, force, arm, x);
  // With no axial force the steel balances the block: N divided by 310 MPa gives mm², and a
  // further 100 gives cm².
  const double as1 = force / 310 / 100;  // cm²

  const BendingFacts s = BendingFactsOf(f.state, f.rc.section->Area);
  const std::string out = WriteRequiredReinforcementChapter("$As1$|$Wx_$|$M_$|$npa$|(*As2=0 none*)",
                                                            BendingContext(), BendingMaterials(), s, BendingOptionsOf(f.member, 0));
  const std::size_t b1 = out.find('|'), b2 = out.find('|', b1 + 1), b3 = out.find('|', b2 + 1),
                    b4 = out.find('|', b3 + 1);
  // The 0.01 allows for rounding to two decimals, and the relative part for the difference between
  // the solver and the hand search.
  EXPECT_NEAR(Printed(out.substr(0, b1)), as1, 0.01 + 2e-3 * as1);
  EXPECT_NEAR(Printed(out.substr(b1 + 1, b2 - b1 - 1)), x / 10, 0.1);
  // Only the size of the moment is compared; its sign is left open.
  EXPECT_NEAR(std::fabs(Printed(out.substr(b2 + 1, b3 - b2 - 1))), 100, 0.2);
  EXPECT_EQ(out.substr(b3 + 1, b4 - b3 - 1), std::to_string(BarCount(as1, 16)));
  // Side 2 needs no steel, so the key As2=0 holds.
  EXPECT_EQ(out.substr(b4 + 1), "none");
}


// The envelope option states an envelope design only when framecalc's
// combination results came with the request.
TEST(BendingChaptersByHand, EnvelopeLinesOnlyOverTheCombinationResults) {
  // No solver runs here, since the templates contain only the envelope keys and use no computed
  // number.
  rcdesign::testing::SolverFixture f;
  f.member.Design.Options.EnvelopeMode = 1;
  const std::string chapter = "(*Komb envelope*|*active loads*)";
  const BendingFacts s = BendingFactsOf(f.state, f.rc.section->Area);
  for (const bool read : {false, true}) {
    f.member.Design.CombinationFileRead = read;
    // The options are built anew in each pass, because they are derived from the member whose flag
    // has just changed.
    const BendingOptions o = BendingOptionsOf(f.member, 1);
    EXPECT_EQ(WriteRequiredReinforcementChapter(chapter, BendingContext(), BendingMaterials(), s, o),
              read ? "envelope" : "active loads");
    // Chapter 5 has its own key, ObwNosn, which must agree with Komb of chapter 2 under the same
    // options.
    EXPECT_EQ(WriteCapacityChapter("(*ObwNosn envelope*|*active loads*)", BendingContext(), BendingMaterials(), s, o),
              read ? "envelope" : "active loads");
  }
}

}  // namespace
}  // namespace concdes::report
