// The slenderness, capacity, stirrup and shear writers over small template
// blocks, values worked out by hand (B20: Rb 11,5, Rbz 0,9 MPa; A-0
// stirrups: Ra 190 MPa, 0,8 Ra = 152 MPa in stirrups; every factor 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/checks/testing/shear_fixture84.h"
#include "concdesold/report/capacity_shear_sections84.h"
#include "framecalc/kernel/world_mapping.h"

namespace concdesold::report {
namespace {

// Runs the writers over one-line templates and compares the whole text that comes back, so a wrong
// block, a lost sign or a stray blank fails a test. Each test builds a fixture, sets the record
// fields that decide a block or a number, and hands the template to a writer, which rewrites it in
// place. The row and sum helpers are also called directly for cases that are clearer without a
// section. The world mapping outlives a test, so the destructor resets it, even after an ASSERT
// has left the body early.
struct Writers84b : ::testing::Test {
  ~Writers84b() override { framecalc::kernel::ResetWorldMapping(); }
};

TEST_F(Writers84b, SlendernessLimitsAndCandidates) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  f.Context().Shared.Member.Length = 6;
  rcdesign::ZelbetRecord& r = f.member.record;
  r.AddEccentricityY = 0.01;  // with es1 = 0: 0,01 / 0,5 = 0,02, raised to 0,05 ...
  r.BucklingCoefIn = 1;
  r.CarriedFactor1 = 1;
  r.ColumnLengthIn = 5;  // ... and lw/h = 10 with RbUsed 11,5: 0,5 - 0,215 = 0,285 wins
  r.StoreyCount = 2;
  // With the creep coefficient this gives 1 + 0,5 × 0,500 × 2,00 = 1,500, the text of $FWkd$.
  r.LongTermRatio = 0.5;
  r.CreepCoefficient = 2;
  f.rec.RbUsed = 11.5;
  f.rec.slender1 = 1;
  std::string text =
      "(*LwPN code*)(*eoU=0 none*|*eo*) h=$h_U$ $F_enU$ | $Feo_hU$ -> $eo_hU$ | $FWkd$ | lw=$LwU$";
  // A null measure means the report's reference device, and 2 fixes the decimals of forces, so the
  // expected texts do not hang on the options.
  RaportSmuklosc(text, {f.Context(), {nullptr, 2}, ""}, r, f.rec);
  EXPECT_EQ(text,
            "codeeo h=0,500 0,010, 0,015, 0,017, 0,010 | 0,020, 0,05, 0,285 -> 0,285 | "
            "1 + 0,5\xD7" "0,500\xD7" "2,00 = 1,500 | lw=5,000");
  // The third candidate is 0,5 / 30 = 0,0167, written 0,017. With 0 as the second argument the
  // second candidate drops from 0,015 to 0,010, equal to the first.
  EXPECT_EQ(AccidentalCandidatesText(6, 0, 0.5, 0.02), "0,010, 0,010, 0,017, 0,020");
}

TEST_F(Writers84b, CapacitySumsAndComparisons) {
  concdesold::testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  SectionStateRec84 s = f.rec;
  s.state = 0;
  // Forces are set in N and written in kN: -500 + 300 = -200, the size of NDes, so $WSGN$ has
  // 200,00 on both sides.
  s.Nb = -500e3;
  s.Na = 300e3;
  s.Nac = 0;  // prints as 0: left out
  s.NDes = -200e3;
  s.lambda = 1;  // exactly 1 compares with " > "
  // At equality the section does not count as small: the else part "large" is taken and the sign
  // is " > ".
  s.xi = s.KsiGr = 0.55;
  std::string text = "(*M_m over*)(*WN> weak*)(*SCISK small*|*large*) $SUMN$ | $WSGN$ | $W_ksi$";
  RaportNosnosc(text, {f.Context(), {nullptr, 2}, ""}, *f.member.bar.rc.section, f.member.record, 1, 2, s);
  EXPECT_EQ(text, "large -500,00 +300,00 | 200,00 > 200,00 | 0,550 > 0,550");

  const PictureContext p{nullptr, 2};
  // At two decimals 0,001 would print as 0,00, so it is left out like a true zero. A negative term
  // brings its own minus and gets no plus.
  const std::vector<double> secondNegative{500, -200, 0.001};
  EXPECT_EQ(SumText(p, secondNegative, true), "500,00 -200,00");
  // When the leading zero is left out, 100 becomes the first term and loses its plus. With false
  // the zero stays and 100 is written "+100,00".
  const std::vector<double> zeroFirst{0, 100, -50};
  EXPECT_EQ(SumText(p, zeroFirst, true), "100,00 -50,00");
  EXPECT_EQ(SumText(p, zeroFirst, false), "0,00 +100,00 -50,00");

  s.state = 3;  // plain concrete: the tensile strength without decimals
  s.Rbbz = 1.2;
  s.lambda = 0.9;
  // 1,2 without decimals is written "1" and the blank after it is the template's, so "1 200,00" in
  // the result is two fields. With lambda below 1 the sign turns to " < " and the weak block
  // stays, though both sides print alike.
  text = "(*WN> weak*) Rbz=$R_bz$ $WSGN$";
  RaportNosnosc(text, {f.Context(), {nullptr, 2}, ""}, *f.member.bar.rc.section, f.member.record, 1, 2, s);
  EXPECT_EQ(text, "weak Rbz=1 200,00 < 200,00");
}

TEST_F(Writers84b, StirrupSpacingLimitsByDepth) {
  struct Case {
    double H;
    const char* Expected;
  };
  // h 0,4: 0,75 h = 30,0 and h/3 = 13,3; h 0,9: 67,5 capped at 50, 30,0 at 30.
  for (const Case& c : {Case{400, "40,0: 30,0/30,0 13,3/13,3"}, Case{900, "90,0: 67,5/50,0 30,0/30,0"}}) {
    concdesold::testing::ShearFixture84 f(6, c.H, 300);
    // The names with a trailing underscore show the spacing before its cap, the others after it,
    // in cm.
    std::string text = "$h$: $s1_$/$s1$ $s2_$/$s2$";
    RaportStrzemiona(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec());
    EXPECT_EQ(text, c.Expected) << c.H;
  }
  // The argument is an index, not a diameter: 1 gives 4,5 mm. A whole diameter is written without
  // decimals.
  EXPECT_EQ(StirrupDiameterText(1), "4,5");
  EXPECT_EQ(StirrupDiameterText(2), "5,5");
  EXPECT_EQ(StirrupDiameterText(4), "8");
}

TEST_F(Writers84b, ZoneRowsInListOrderAndNoStirrupsShowADash) {
  concdesold::testing::ShearFixture84 f(6, 500, 300);
  // Zone limits are shares of the length: 0,25 × 6 m is written as 150,0 cm.
  f.Zones({{0, 0.25}, {0.25, 0.75}, {0.75, 1}}, 0.15);
  // qs divides by the spacing, so a zone with spacing 0 gets a dash (cp1250 0x97) in place of a
  // number.
  f.zones()[1]->Spacing = 0;
  // The area doubles before rounding: π × 0,4² = 0,503 is shown as 0,50, twice that is 1,005,
  // shown as 1,01.
  std::string text = "Stirrups $d$ $Stal_Strzem$:\\par <*Strefa $nr$ $xa$-$xb$ s=$s$ $LCiec$x$fs$=$Fs$ qs=$qs$\\par *>end";
  RaportStrzemiona(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec());
  // qs = 152 × 2 × π × 4² / 0,15 × 0,001 = 101,87 kN/m.
  EXPECT_EQ(text,
            "Stirrups 8 A-0:\\par "
            "1 0,0-150,0 s=15,0 2x0,50=1,01 qs=101,87\\par "
            "2 150,0-450,0 s=0,0 2x0,50=1,01 qs=\x97\\par "
            "3 450,0-600,0 s=15,0 2x0,50=1,01 qs=101,87\\par end");
}

TEST_F(Writers84b, RowTemplatesGrowWithTheirBody) {
  std::string body(20000, 'x');
  std::string text = "a<*Wiersz " + body + "$i$*>b";
  // Each call gets a fresh copy of the row body, so filling $i$ in row 0 leaves the field open for
  // row 1.
  const bool ok = WriteRows(text, "Wiersz", 2, [](std::size_t i, std::string& row) {
    (void)Put(row, "i", std::to_string(i));
    return true;
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(text, "a" + body + "0" + body + "1" + "b");
  std::string none = "plain";
  // Without the row marker the result is false and the text stays as it was.
  EXPECT_FALSE(WriteRows(none, "Wiersz", 1, [](std::size_t, std::string&) { return true; }));
  EXPECT_EQ(none, "plain");
}

TEST_F(Writers84b, ShearConditionsUnderCompression) {
  concdesold::testing::ShearFixture84 f(6, 500, 300);
  f.SimplySupported(50, -100);  // V(0) = 150 kN, N = -100 kN
  // N is compression and 150 lies between the two limits, so none of the three blocks is kept and
  // the result starts with the template's blank.
  std::string text = "(*Rozciag tension*)(*W41 crushing*)(*W42 concrete*) $Q$ k=$k$ kS=$kS$ | $War41$ | $War42$";
  RaportScinanieWarunki(1, text, {f.context(), {nullptr, 2}, ""}, f.record(), 0, f.rec());
  // h0 = 0,45: Q41 = 11,5 × 0,25 × 0,3 × 0,45 × 1000 = 388,125, Q42 = 0,9 × 0,75 × ... = 91,125;
  // k = 1 + 0,2 × 100 / (0,45 × 0,9 × 0,3 × 1000) = 1,165.
  EXPECT_EQ(text, " 150,00 k=1,165 kS=1,000 | 150,00 < 388,13 | 150,00 > 91,13");
}

TEST_F(Writers84b, ObliqueSectionTexts) {
  concdesold::testing::ShearFixture84 f(6, 500, 300);
  f.Zones({{0, 1}}, 0.15);
  TPrzekUkos s(0.5, 0.9, 101.87, 140);
  s.hA = s.hB = 0.5;
  s.bA = s.bB = 0.3;
  s.tT = -0.1;
  s.mN = 1;
  // A plain pointer into the fixture's list: the fixture must outlive the section, and the list
  // must not be rebuilt in between.
  s.zone = f.zones()[0].get();
  std::string text = "(*RozciagUkos inclined*)(*iBetaS=0 b0*)(*iBetaS=1 b1*) tg=$tgv$ s=$s_mm$ beta=$BetaS$";
  RaportScinanie(text, {f.context(), {nullptr, 2}, ""}, f.record(), f.rec(), s);
  EXPECT_EQ(text, "inclinedb0 tg=(-0,100) s=150 beta=0,15");
}

}  // namespace
}  // namespace concdesold::report
