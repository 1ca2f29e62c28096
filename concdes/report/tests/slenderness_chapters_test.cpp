// Chapters 3 and 4 on fixture templates, pictures stubbed.
#include <gtest/gtest.h>

#include "concdes/report/slenderness_chapters.h"

namespace concdes::report {
namespace {

// Length 6 is the member length the chapters fall back to. The picture stubs return their key
// number in brackets, so a test can see which value reached the hook.
ReportContext SlenderContext() {
  ReportContext c;
  c.Bar = 4;
  c.Digits = 1;
  c.Length = 6;
  c.Pictures.CriticalForce = [](double ncrit, double, double, double, double, double, double) {
    return "[Ncrit " + Num(8, 0, ncrit) + "]";
  };
  c.Pictures.Magnifier = [](double eta, double, double) { return "[eta " + Num(6, 3, eta) + "]"; };
  return c;
}

// The expected values follow κ = 1/(1 + K). By mechanics the restraints 0 and 1e20 give κ of 1 and
// 0, and KA repeats κ. Otherwise K is the restraint over 4, so 2 gives K = 0,5 and κ = 1/1,5 =
// 0,667. KW is the larger of the two ends, and l0 = 0,7·6 = 4,2.
TEST(BucklingChapter, RestraintFactorsByMethod) {
  const std::string tpl = "KA=$kapAU$ KB=$kapBU$ kA=$kappAU$ (*kapBU>0 B*|*noB*) KW=$kapWU$ l0=$LwU$";
  SlendernessFacts f;
  f.Method = 1;  // by mechanics: KA = κ
  f.U.RestraintA = 0;
  f.U.RestraintB = 1e20;
  f.U.Beta = 0.7;
  EXPECT_EQ(WriteBucklingChapter(tpl, SlenderContext(), f), "KA=1,000 KB=0,000 kA=1,000 noB KW=1,000 l0=4,200");
  for (const int method : {0, 2}) {  // by the code or given: KA = ka / 4
    f.Method = method;
    f.U.RestraintA = 2;
    f.U.RestraintB = 3;
    EXPECT_EQ(WriteBucklingChapter("$kapAU$ $kapBU$ $kapWU$ $kappAU$", SlenderContext(), f),
              "0,500 0,750 0,750 0,667");
  }
}

// A fixed end by the code: ka of 1e20 order prints as infinite.
TEST(BucklingChapter, AFixedEndPrintsAnInfiniteFactor) {
  SlendernessFacts f;
  f.Method = 0;
  f.U.RestraintA = 8.28e16;
  f.U.RestraintB = 2;
  EXPECT_EQ(WriteBucklingChapter("$kapAU$ $kapBU$ $kapWU$", SlenderContext(), f), "\\u8734? 0,500 \\u8734?");
}

// Restraints of 0 at both ends set T11P and T00P together, while plane U with restraints of 1
// takes the other branch of T11U. LoP uses the plane's own ColumnLength 3,5; plane U sets none and
// gets the context's 6.
TEST(BucklingChapter, BothEndsZeroInOnePlane) {
  SlendernessFacts f;
  f.P.RestraintA = 0;
  f.P.RestraintB = 0;
  f.P.ColumnLength = 3.5;
  f.U.RestraintA = 1;
  f.U.RestraintB = 1;
  const std::string tpl = "$kapWP$ (*T11P a*|*b*)(*T00P c*|*d*)(*T11U e*|*f*)(*wgPN PN*|*mech*) $LoP$ $LoU$";
  EXPECT_EQ(WriteBucklingChapter(tpl, SlenderContext(), f), "1,000 acfPN 3,500 6,000");
}

// Base column for the eccentricity tests, with l0/h = 4/0,4 = 10. It is returned by value, so each
// test changes its own copy.
SlendernessFacts SlenderColumn() {
  SlendernessFacts f;
  f.Fcd = 13.3;
  f.Ecm = 30000;
  f.Storeys = 2;
  f.Creep = 2;
  f.LongTermRatio = 0.5;
  f.U.Beta = 1;
  f.U.ColumnLength = 4;
  f.SU.Depth = 0.4;
  f.SU.AddEccentricity = 0.01;
  f.SU.Ee = 0.002;
  f.SU.Slender = true;
  f.SU.M1 = 50, f.SU.M2 = -20, f.SU.N = -800, f.SU.Ncrit = 4200, f.SU.Eta = 1.235;
  return f;
}

TEST(EccentricityChapter, RelativeEccentricityAndItsFloor) {
  // The first number of the triple is (0,01 + 0,002)/0,4 = 0,03; the largest of the three becomes
  // eo_h.
  SlendernessFacts f = SlenderColumn();
  // l0/h + fcd = 10 + 13,3 = 23,3 below 45: 0,5 - 0,233.
  EXPECT_EQ(WriteEccentricityChapter("$eo_hU$ | $Feo_hU$", SlenderContext(), f), "0,267 | 0,030, 0,05, 0,267");
  // 0,5 - 0,453 = 0,047 falls under the floor of 0,05.
  f.U.ColumnLength = 12.8;  // 32 + 13,3 = 45,3
  EXPECT_EQ(WriteEccentricityChapter("$eo_hU$", SlenderContext(), f), "0,050");
  // Here l0/h + fcd is exactly 45, where the formula itself reaches 0,05, so the floor joins
  // without a step.
  EXPECT_DOUBLE_EQ(RelativeEccentricity(0, 0, 0.4, 0.4 * (45 - 13.3), 13.3), 0.05);
}

TEST(EccentricityChapter, EquivalentMomentByCase) {
  SlendernessFacts f = SlenderColumn();
  struct Case {
    int eeCase;
    const char* text;
  };
  // Case 1 gives 0,6·50 + 0,4·(-20) = 22, case 2 gives 0,4·50 = 20, and cases 3 and 0 keep M1 =
  // 50.
  for (const Case& c : {Case{1, "22,0 (*1*)"}, Case{2, "20,0 (*2*)"}, Case{3, "50,0 (*3*)"}, Case{0, "50,0 (*0*)"}}) {
    f.SU.Case = c.eeCase;
    const std::string out = WriteEccentricityChapter("$MmaxU$ (*peU=1 (*1*)*)(*peU=2 (*2*)*)", SlenderContext(), f);
    // Only the four characters of the moment are compared; the case markers behind it play no
    // part.
    EXPECT_EQ(out.substr(0, 4), std::string(c.text).substr(0, 4)) << c.eeCase;
  }
  f.SU.Case = 3;
  // M2 is still -20 here, yet the zero branch is taken.
  f.SU.M1 = 0;
  EXPECT_EQ(WriteEccentricityChapter("(*MU=0 zero*|*$MmaxU$*)", SlenderContext(), f), "zero");
}

TEST(EccentricityChapter, AccidentalEccentricityBySway) {
  SlendernessFacts f = SlenderColumn();
  // The first term becomes L/600 with the context's length, 6/600 = 0,010, not with the 4 m of the
  // column. The second is h/30 = 0,4/30 = 0,013, which is the largest and so becomes enU.
  f.U.Sway = 1e20;  // κv ≈ 0: braced
  EXPECT_EQ(WriteEccentricityChapter("$F_enU$ $enU$ (*UklPU sway*|*braced*)", SlenderContext(), f),
            "0,010, 0,013, 0,010 0,013 braced");
  // Now 1,5·6/600 = 0,015 exceeds h/30.
  f.U.Sway = 0;  // κv = 1: (1/n + 1)·L/600 with n = 2
  EXPECT_EQ(WriteEccentricityChapter("$F_enU$ (*UklPU sway*|*braced*)", SlenderContext(), f),
            "0,015, 0,013, 0,010 sway");
}

TEST(EccentricityChapter, CreepFactorAndPictures) {
  SlendernessFacts f = SlenderColumn();
  // The creep factor is 1 + 0,5·0,5·2 = 1,5. The expected literal is split after \xD7 because a
  // hex escape would swallow the digits that follow. Plane P has no eccentricities set, hence noP.
  EXPECT_EQ(WriteEccentricityChapter("$FWkd$|$WZ4NkrU$|$WZ4etaU$|(*eoU=0 no*|*yes*)(*eoP=0 noP*|*yesP*)",
                                     SlenderContext(), f),
            "1 + 0,5\xD7" "0,500\xD7" "2,00 = 1,500|[Ncrit 4200]|[eta 1,235]|yesnoP");
}

}  // namespace
}  // namespace concdes::report
