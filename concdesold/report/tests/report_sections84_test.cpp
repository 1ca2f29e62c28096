// The section writers of materials, forces, main reinforcement and buckling
// lengths over small template blocks, with values worked out by hand for a
// 300 × 500 mm rectangle of B20 (Rbk 16,7, Rb 11,5 MPa) and A-II (Rak 355,
// Ra 310 MPa); pictures are filled but not compared here.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/report/report_sections84.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"

namespace concdesold::report {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// A section of one profile with these dimensions (mm), properties not computed.
std::unique_ptr<fs::TPrzekroj> Sketch(char letter, const fs::ProfileDimensions& dims) {
  // ProfileDimensions are in millimetres, while the texts made from them are in centimetres.
  // Callers assert that the profile exists before they use the section.
  auto s = std::make_unique<fs::TPrzekroj>();
  s->Profiles.push_back(fs::ProfileWithDimensions(letter, fs::kUserDefined, dims));
  return s;
}

// Shared set-up: a fixture design on a 500 × 300 mm rectangle, changed by each test through Record
// and f.rec. The destructor resets the world mapping, which is global state, so that one test's
// drawing cannot affect the next.
struct Writers84 : ::testing::Test {
  Writers84() : f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300})) {}
  ~Writers84() override { framecalc::kernel::ResetWorldMapping(); }
  // The 2 is the writers' own number of decimals, so the expected texts do not depend on the
  // decimals set in the program options.
  ReportContext84 Report(std::string task = "Hala") { return {f.Context(), {nullptr, 2}, std::move(task)}; }
  framecalc::sections::TPrzekroj& Section() { return *f.member.bar.rc.section; }
  rcdesign::ZelbetRecord& Record() { return f.member.record; }

  concdesold::testing::BendingFixture84 f;
};

TEST_F(Writers84, MaterialsByHand) {
  Record().FactorMb1 = 0.85;
  Record().FactorGb1 = 1.15;
  Record().FactorMa1 = 0.9;
  f.rec.Fa = 9.42;
  f.rec.Fac = 3.14;
  f.rec.KsiGr = 0.55;
  // The template mixes the three conventions: a block with an else part, a dropped block whose '<'
  // also takes the following paragraph mark, and plain fields. That is why "12/Hala/P1" follows
  // the percentage directly.
  std::string text =
      "(*Zb groups*|*no groups*)\\par (*Zba Fa+Fac=$Fa+Fac$ ($W_mi$%)*)(*Zbo Fo*)<\\par "
      "$0.1$/$0.01$/$0.2$: $wym_przek$; $klbet$ Rbk=$rbk$ x$mb1$=$Wrbk$, Rb=$rbo$/$gb1$ -> $Wrbo$; "
      "F=$Fbet$ Ix=$Ibx$ Iy=$Iby$; $znstal$ $klstal$ Rak=$rak$ Ra=$rao$ x$ma1$=$Wrao$ ksi=$KsiGr$ $W_mio$";
  // The 12 comes out as $0.1$, the task name as $0.01$ and the section name as $0.2$. Rbk is
  // multiplied by its factor alone, 16,7 × 0,85 = 14,195, shown as 14,2.
  RaportMaterialy(text, Report(), Section(), Record(), 12, f.rec, 4.5, 1.5);
  // Rb = 11,5 × 0,85 / 1,15 = 8,5; Ra = 310 × 0,9 = 279; Fbet = 1500 cm²,
  // Ix = 30·50³/12 = 312500, Iy = 50·30³/12 = 112500 cm⁴;
  // (9,42 + 3,14) / 1500 = 0,84 %; no Fo, so no share of it.
  EXPECT_EQ(text,
            "no groups\\par Fa+Fac=12,56 (0,84%)"
            "12/Hala/P1: H=50,0  S=30,0; B20 Rbk=16,7 x0,85=14,2, Rb=11,5/1,15 -> 8,5; "
            "F=1500 Ix=312500 Iy=112500; A-II A-II Rak=355 Ra=310 x0,90=279 ksi=0,55 0,00");
}

TEST_F(Writers84, DimensionTextsByKind) {
  struct Case {
    char Letter;
    framecalc::sections::ProfileDimensions Dims;
    const char* Expected;
  };
  // For 'R' the g is taken off the diameter once, 400 - 80 = 320 mm, printed as d=32,0; without g
  // the d part is left out. The 'T' prints vx and vy even when they are zero.
  for (const Case& c : {Case{'R', {.h = 400, .g = 80}, "D=40,0, d=32,0"}, Case{'R', {.h = 400}, "D=40,0"},
                        Case{'T', {.h = 600, .s = 400, .g = 200, .t = 120}, "H=60,0, S=40,0, g=20,0, t=12,0, vx=0,0, vy=0,0"}}) {
    const auto section = Sketch(c.Letter, c.Dims);
    ASSERT_TRUE(!section->Profiles.empty() && section->Profiles.front() != nullptr) << c.Letter;
    EXPECT_EQ(SectionDimensionText(*section), c.Expected) << c.Letter;
  }
  // The second flange, 300 by 100 mm, is marked with byte B4, the acute accent of code page 1250,
  // because the text goes into the template in that encoding.
  const auto i = Sketch('I', {.h = 600, .s = 400, .g = 200, .t = 120, .s2 = 300, .t2 = 100});
  ASSERT_TRUE(!i->Profiles.empty() && i->Profiles.front() != nullptr);
  const std::string t = SectionDimensionText(*i);
  EXPECT_NE(t.find("S\xB4=30,0"), std::string::npos) << t;
  EXPECT_NE(t.find("t\xB4=10,0"), std::string::npos) << t;
}

TEST_F(Writers84, UserTextsArriveEscapedAndOnce) {
  Section().Name = "P{1}";
  std::string text = "$0.01$ | $0.2$";
  // The task name itself contains $0.2$. It must stay as typed, not turn into the section name,
  // while braces in both texts are escaped so that they cannot open or close an RTF group.
  RaportMaterialy(text, Report("Hala $0.2$ {B}"), Section(), Record(), 1, f.rec, 0, 0);
  EXPECT_EQ(text, "Hala $0.2$ \\{B\\} | P\\{1\\}");
}

TEST_F(Writers84, ForcesGroupsAndEccentricities) {
  // The first mask names the groups present and the second those written in lower case: A, C and D
  // with C in the second give "AcD".
  EXPECT_EQ(LoadGroupsText(fm::GroupLetterBit('A') | fm::GroupLetterBit('C') | fm::GroupLetterBit('D'),
                           fm::GroupLetterBit('C')),
            "AcD");
  const std::string block = "(*Ms N*|*no N*)\\par $Wey$|$Wex$|$Osiowa$";
  struct Case {
    double N, Mx, My;
    const char* Expected;
  };
  // N = 0,004 kN shows as 0,00 with two decimals: ±100 by the moments' signs.
  for (const Case& c : {Case{0.004, 20, 5, "no N\\par 100,000|-100,000|0,00"},
                        Case{0.004, -20, -5, "no N\\par -100,000|100,000|0,00"},
                        Case{-100, 20, 10, "N\\par -0,200|0,100|-100,00"}}) {
    // In the case with real axial force, ey = Mx/N = 20/-100 = -0,200 and ex = -My/N = -10/-100 =
    // 0,100, so the two eccentricities use opposite signs.
    f.rec.N = c.N;
    f.rec.Mx = c.Mx;
    f.rec.My = c.My;
    std::string text = block;
    RaportSilyPrzekrojowe(text, Report(), Record(), f.rec, 0, 0);
    EXPECT_EQ(text, c.Expected) << c.N << " " << c.Mx;
  }
}

TEST_F(Writers84, DesignMomentTextsReadMinusEx) {
  f.rec.N = -100;
  f.rec.Mx = 20;  // ey = -0,2: sy = -1
  f.rec.eta1 = 1.2;
  f.rec.eta2 = 1.1;
  // Design values are stored in N and N·mm and printed in kN and kN·m: -100000 becomes -100,00 and
  // 13.2e6 becomes 13,20. The printed moment is this stored value, so it stays the same while My
  // changes.
  f.rec.NDes = -100000;
  f.rec.MxDes = -26.4e6;
  f.rec.MyDes = 13.2e6;
  struct Case {
    double My;
    const char* FMoP;
  };
  // ex = -My/N: 0,1 for My 10 (" +-"), -0,1 for My -10 (" -(-...)"); 0 for
  // My 0, shown without a second minus.
  for (const Case& c : {Case{10, "-1,100\xD7(0,020 +-0,100)\xD7(-100,00) = 13,20"},
                        Case{-10, "-1,100\xD7(-0,020 -(-0,100))\xD7(-100,00) = 13,20"},
                        Case{0, "-1,100\xD7(0,020 -0,000)\xD7(-100,00) = 13,20"}}) {
    // The accidental 0,020 takes the sign of ex and is positive when ex is zero.
    f.rec.My = c.My;
    std::string text = "$FMoU$|$FMoP$";
    RaportSilyPrzekrojowe(text, Report(), Record(), f.rec, 0, 0);
    EXPECT_EQ(text, std::string("1,200\xD7(-0,020 -0,200)\xD7(-100,00) = -26,40|") + c.FMoP) << c.My;
  }
}

TEST_F(Writers84, MainReinforcementCounts) {
  // A1 = π·16²/400 = 2,0106 cm²: 4,03 / A1 + 0,49 = 2,494 gives 2, 4,05 gives 3.
  EXPECT_EQ(BarCount(4.03, 16), 2);
  EXPECT_EQ(BarCount(4.05, 16), 3);
  // Even an area of zero gets the 0,49 added, which still rounds down to no bars.
  EXPECT_EQ(BarCount(0, 16), 0);
  // One bar of 6 is 0,283 cm², so this would need about 3,5 billion bars; the count stops at
  // 65535, the largest 16-bit value.
  EXPECT_EQ(BarCount(1e9, 6), 65535);

  // FaDes switches the writer to the designed reinforcement. FaReq lies below FaMin, so the
  // minimum decides the tension bars although $F_a$ still prints the required 0,00.
  f.rec.FaDes = 1;
  f.rec.FaReq = 0;
  f.rec.FaMin = 2.5;
  f.rec.FacReq = 4.03;
  f.rec.a = 40;
  std::string text =
      "(*W_a a=$Wa_$*)(*W_ac ac*)(*Mina min governs*)(*Minac no*)(*Fac<>0 +*) "
      "$F_a$ $npa$x$ds$=$Fda$; $F_ac$ $npac$=$Fdac$";
  RaportZbrojenieGlowne(text, Report(), Section(), f.rec, 0, 0, 16);
  // 2,5 cm² needs round(1,243 + 0,49) = 2 bars: 4,02 cm².
  EXPECT_EQ(text, "a=4,0min governs+ 0,00 2x16=4,02; 4,03 2=4,02");
}

TEST_F(Writers84, MinimumBranchDropsAnEmptySide) {
  // 3,00 / 2,0106 + 0,49 = 1,98, which rounds to 2. The compression ratio of zero removes the
  // whole Wymac block with its field.
  f.rec.muMin = 0.002;  // 3,00 cm² of 1500: 2 bars of 16
  f.rec.muMinC = 0;
  std::string text = "(*Wymac $Npac$*)(*Wyma $min_ma$ $minFa$ $Npa$x$Dpr$=$F_a$*)";
  RaportZbrojenieGlowne(text, Report(), Section(), f.rec, 0, 0, 16);
  EXPECT_EQ(text, "0,0020 3,00 2x16=4,02");
}

// Polish uses the _1 form for exactly one bar, Russian also for 21 but not for 111. Both take _24
// for a last digit of 2 to 4 outside 12 to 14, and English needs only one bar or more.
TEST_F(Writers84, TheNounAfterABarCountAgreesWithIt) {
  // The words of the Polish and the Russian template after a count; one
  // bar of 16 is 2,0106 cm² (the count is area / A1 + 0,49 rounded).
  const std::string polish = "$npa$ (*npa_1 pręt*)(*npa_24 pręty*)(*npa_5 prętów*)";
  const std::string russian = "$npa$ (*npa_r1 стержень*)(*npa_24 стержня*)(*npa_r5 стержней*)";
  const std::string english = "$npa$ (*npa_1 bar*|*bars*)";
  const struct {
    int Bars;
    const char* Polish;
    const char* Russian;
    const char* English;
  } cases[] = {
      {1, "1 pręt", "1 стержень", "1 bar"},        {2, "2 pręty", "2 стержня", "2 bars"},
      {4, "4 pręty", "4 стержня", "4 bars"},        {5, "5 prętów", "5 стержней", "5 bars"},
      {12, "12 prętów", "12 стержней", "12 bars"},  {21, "21 prętów", "21 стержень", "21 bars"},
      {22, "22 pręty", "22 стержня", "22 bars"},    {111, "111 prętów", "111 стержней", "111 bars"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bars);
    f.rec.FaDes = 1;
    f.rec.FaMin = 0;
    // The area of exactly c.Bars bars, so the added 0,49 cannot push the count up: 21 gives 21,49
    // and rounds to 21.
    f.rec.FaReq = c.Bars * framecalc::kernel::kPi * 16 * 16 / 400;
    for (const auto& [source, expected] :
         {std::pair{polish, c.Polish}, std::pair{russian, c.Russian}, std::pair{english, c.English}}) {
      std::string text = source;
      RaportZbrojenieGlowne(text, Report(), Section(), f.rec, 0, 0, 16);
      EXPECT_EQ(text, expected);
    }
  }
  // The minimum branch and the compression side inside its block.
  f.rec.FaDes = f.rec.FacDes = 0;
  f.rec.muMin = 0.002;  // 3,00 cm² of 1500: 2 bars of 16
  // 1,95 / 2,0106 + 0,49 = 1,46, so one bar, and the two sides need different noun forms in the
  // same text.
  f.rec.muMinC = 0.0013;  // 1,95 cm²: 1 bar
  std::string text = "(*Wyma $Npa$ (*Npa_1 pręt*)(*Npa_24 pręty*)(*Npa_5 prętów*)*), "
                     "(*Wymac $Npac$ (*Npac_1 pręt*)(*Npac_24 pręty*)(*Npac_5 prętów*)*)";
  RaportZbrojenieGlowne(text, Report(), Section(), f.rec, 0, 0, 16);
  EXPECT_EQ(text, "2 pręty, 1 pręt");
}

TEST_F(Writers84, BucklingLengths) {
  rcdesign::ZelbetRecord& r = Record();
  // Units are metres. With method 0, the sway factor of 1 keeps the sway block, and the carried
  // factor 0,7 shortens the buckling length.
  r.ColumnLengthIn = 6;
  r.BucklingCoefIn = 2;
  r.CarriedFactor1 = 0.7;
  r.SwayFactorIn = 1;
  const std::string block = "(*PNpU sway*)(*T11U one*)(*T00U both*)(*wgPN code*) $kapWU$ $kapVU$ $LwU$";
  std::string text = block;
  RaportDlugosciWyboczeniowe(text, Report(), r);
  // Restraints 0 by the code: κA = κB = 0; lw = 6 × 2 × 0,7.
  EXPECT_EQ(text, "swayonebothcode 0,000 0,500 8,400");

  // The same record goes on with only these fields changed. All four blocks drop out and 0,7 no
  // longer enters: 6 × 2 = 12,000.
  r.BucklingMethod = 1;
  r.RestraintAIn = 4;  // κA = 1/(4/4 + 1) = 0,5
  r.SwayFactorIn = -1;
  text = block;
  RaportDlugosciWyboczeniowe(text, Report(), r);
  EXPECT_EQ(text, " 0,000 0,000 12,000");
}

}  // namespace
}  // namespace concdesold::report
