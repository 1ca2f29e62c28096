// Chapters 7, 8 and 9 on fixture templates, pictures stubbed.
#include <gtest/gtest.h>

#include "concdes/report/shear_crack_chapters.h"

#include "concdes/checks/shear/testing/shear_fixture.h"
#include "concdes/report/report_inputs.h"

namespace concdes::report {
namespace {

ReportContext ShearContext() {
  ReportContext c;
  c.Bar = 5;
  c.Digits = 1;
  c.Length = 6;
  c.X = 0.75;
  c.Pictures.Fraction = [](const std::string* prefix, const std::string& num, const std::string& den,
                           const std::string* suffix) {
    return "[" + (prefix ? *prefix : std::string()) + num + "/" + den + (suffix ? *suffix : std::string()) + "]";
  };
  c.Pictures.MemberZones = [](bool, int segment) { return "[zones " + std::to_string(segment) + "]"; };
  c.Pictures.MemberTension = [] { return std::string("[tension]"); };
  return c;
}

ShearFacts Concrete() {
  ShearFacts s;
  s.Fck = 20, s.Fctk = 1.5, s.Fcd = 13.3, s.Fctd = 1.0, s.Fyd = 310, s.Fywd = 210;
  s.K = 1.2;
  return s;
}

// A beam segment with stirrups at 60° and bent-up bars at 45°.
ShearSegmentFacts Segment() {
  ShearSegmentFacts g;
  g.Number = 1, g.Count = 3;
  g.Xa = 0, g.Xb = 1.2, g.Z = 0.4, g.Theta = 45, g.Kind = 2;
  g.V2 = -210, g.AbsV2 = 210, g.DeltaV2 = -10, g.V3 = -190, g.AbsV3 = 190, g.DeltaV3 = -5;
  g.N = -100, g.Ac1 = 0.15, g.VRd1 = 80, g.VRd2 = 500, g.VRd2Red = 520, g.VRd3 = 190, g.VRd3s = 120;
  g.Bw1 = g.Bw2 = g.Bw3 = 0.3, g.H1 = 0.5, g.A = 0.05;
  g.AsL = 9.42e-4, g.AswPerp = 1.01e-4, g.AswIncl = 1.01e-4, g.Spacing = 0.15, g.Angle = 60;
  g.HasBent = true, g.Asb = 4.02e-4, g.Sb = 0.5, g.BentAngle = 45;
  return g;
}

TEST(ShearSegmentChapter, InclinedStirrupsAndBentUpBars) {
  const std::string tpl =
      "$Rysunek$ #$nr$ (*PiOB_ P_*|*-*)(*Sciskanie C*)(*Ukosne U*)(*Odgiete O*)(*ROI 1*|*2*)(*alfaC1 a1*) "
      "tau=$tau_Rd$ |$Vd_$| = $|Vd_|$ $War1$; $War3$ | $W581$ | $W582$ | $dVRd1$ $cota$ $alfaC$ $ni$";
  ShearFacts sh = Concrete();
  sh.DirectSupport = true;
  // σcp = 100·0,001/0,15 = 0,667 MPa below 0,25 fcd: αc = 1 + 0,667/13,3.
  // V2 < 0 with stirrups at 60°: α' = 120°, cot α' = -0,577, sin α' = 0,866.
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), sh, Segment()),
            "[zones 0] #1 P_CUO2a1 tau=0,350 |-200,0| = 200,0 190,0 > 80,0; 190,0 < 190,0 | "
            "[1,01\xC3\x97" "210/15,0 40,0\xC3\x97(1,000 + -0,577)\xC3\x97" "0,866] | "
            "[4,02\xC3\x97" "310/50,0 40,0\xC3\x97(1,000 + 1,000)\xC3\x97" "0,707] | 70,5 1,000 1,050 0,552");
}

// A segment without shear reinforcement has no VRd3 to compare with.
TEST(ShearSegmentChapter, VRd3OnlyWhereShearReinforcementIsNeeded) {
  const std::string tpl = "(*ROI *|*VRd3 $War3$*)";
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), Concrete(), Segment()), "VRd3 190,0 < 190,0");
  ShearSegmentFacts g = Segment();
  g.Kind = 1, g.VRd3 = 0;
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), Concrete(), g), "");
}

// The strut formula is the one the check used for VRd2: the cotθ form with
// shear reinforcement, 0,5·ν·fcd·bw·z without it ("²" is the 8-bit byte
// 0xB2, U+02DB in UTF-8, drawn as the superscript two by the picture font).
TEST(ShearSegmentChapter, TheStrutFormulaIsTheOneOfTheSegmentsKind) {
  const std::string tpl = "$W57$ = $VRd2$";
  ShearSegmentFacts g = Segment();
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), Concrete(), g),
            "[0,552\xC3\x97" "13,3\xC3\x97" "30,0\xC3\x97" "40,0 1,000/1 + 1,000\xCB\x9B] = 500,0");
  g.Kind = 1;
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), Concrete(), g),
            "[0,552\xC3\x97" "13,3\xC3\x97" "30,0\xC3\x97" "40,0 1/2] = 500,0");
}

// The record's byte is set for an indirect support, as the shear check and
// panel 7 read it: the chapter states a direct support and the reduced
// force at the support only when it is clear.
TEST(ShearSegmentChapter, DirectSupportAsTheShearCheckReadsTheRecord) {
  concdes::testing::ShearBeamFixture f;
  for (const auto& [byte, text] : {std::pair{std::uint8_t{0}, "direct reduced"}, {std::uint8_t{1}, "indirect -"}}) {
    f.record().DirectSupport = byte;
    EXPECT_EQ(WriteShearSegmentChapter("(*PiOB direct*|*indirect*) (*PiOB_ reduced*|*-*)", ShearContext(),
                                       ShearFactsOf(f.member(), f.check), Segment()),
              text);
  }
}

TEST(ShearSegmentChapter, PlainStirrupsHighCompressionAndNoSegment) {
  ShearSegmentFacts g = Segment();
  g.HasBent = false, g.Asb = 0, g.Angle = 90, g.Number = 2, g.V2 = 210;
  g.N = -3000;  // σcp = 20 MPa above fcd
  ShearFacts sh = Concrete();
  sh.DirectSupport = true;
  const std::string tpl = "(*PiOB_ P_*|*-*)(*alfaC1 a1*|*b1*)(*alfaC2 a2*|*b2*)(*alfaC3 a3*|*b3*) $alfaC$ "
                          "$dVRd1$ $dVRd2$ [$W582$][$WdVR1$] $W581$";
  EXPECT_EQ(WriteShearSegmentChapter(tpl, ShearContext(), sh, g),
            "-b1b2a3 0,000 0 0 [][] [1,01\xC3\x97" "210/15,0 40,0\xC3\x97" "1,000]");
  EXPECT_EQ(WriteShearSegmentChapter("$nr$ $tau_Rd$", ShearContext(), sh, std::nullopt), "$nr$ $tau_Rd$");
  EXPECT_DOUBLE_EQ(ConcreteShearStrength(1.0), 0.35);
}

TEST(ShearTensionChapter, GoverningSide) {
  TensionFacts t;
  t.Fsg = 50, t.Fsd = 180, t.DeltaFtd = 40, t.Asg = 4e-4, t.Asd = 8e-4, t.TopLimit = 300, t.BottomLimit = 200;
  t.V = 150, t.CotAlpha = 1;
  const std::string tpl = "$Rysunek$ (*ROII V*|*-*) $Ftdm$+$dFtd$=$Ftd_$ min $Ftdmax$: $Ftd$; $Frr$ $War79$";
  // Top 90/124 = 0,73 against bottom 200/248 = 0,81: the bottom governs.
  EXPECT_EQ(WriteShearTensionChapter(tpl, ShearContext(), Concrete(), Segment(), t),
            "[tension] V 180,0+40,0=220,0 min 200,0: 200,0; 8,00 200,0 < 248,0");
  t.Asd = 0;  // without bottom bars the top side reports
  EXPECT_EQ(WriteShearTensionChapter("$Ftd$ $Frr$", ShearContext(), Concrete(), Segment(), t), "90,0 4,00");
}

CrackSectionFacts BentSection() {
  CrackSectionFacts s;
  s.X = 3, s.M = 60, s.N = 0, s.V = 0;
  s.H = 0.5, s.Bw = 0.3, s.A1 = 0.05, s.Ac = 0.15, s.Wc = 0.0125, s.Wc2 = 0.0125;
  s.Mcr = 27.5, s.Ncr = 0, s.Wk = 0.3, s.PerpendicularCrack = true;
  s.AsPos = 9.42e-4, s.AsNeg = 2.26e-4, s.AsMin = 2e-4;
  return s;
}

CrackFacts Crack() {
  CrackFacts c;
  c.LimitIndex = 2;
  c.SectionArea = 1500, c.Ix = 312500, c.Y1 = 250, c.Y2 = -250;
  c.Ecm = 30000, c.Fck = 20, c.Fctm = 2.2;
  return c;
}

const std::string kForceCases =
    "(*Mimosrodowe Mi*|*-*)(*Rozciaganie R*|*-*)(*SilaOsiowa S*|*-*)(*Zbrojenie Z*|*-*)(*SciskanieT T*|*-*)"
    "(*SciskanieC C*|*-*)(*e1e2 E*|*-*)";

TEST(CrackingChapter, ForceCases) {
  // Pure bending: Mcr and |M| compared; wk equal to wlim prints " > ".
  EXPECT_EQ(WriteCrackingChapter(kForceCases + " $MNcr$/$MN$ $WarP$ $WarAs$", ShearContext(), Crack(), BentSection()),
            "---Z--- 27,5/60,0 0,30 > 0,3 9,42 > 2,00");
  CrackSectionFacts s = BentSection();
  s.N = 50, s.E = 0.02, s.Ncr = 300;  // tension, e/Wc = 1,6 below 1/Ac = 6,67
  EXPECT_EQ(WriteCrackingChapter(kForceCases + " $MNcr$/$MN$", ShearContext(), Crack(), s),
            "MiRSZ--E 300,0/50,0");
  s.N = -400, s.E = 0.15;  // compression outside the core: e/Wc = 12 above 1/Ac
  EXPECT_EQ(WriteCrackingChapter(kForceCases, ShearContext(), Crack(), s), "Mi-SZT--");
  s.E = 0.05;  // inside the core: e/Wc = 4 below 1/Ac
  EXPECT_EQ(WriteCrackingChapter(kForceCases, ShearContext(), Crack(), s), "Mi-S--C-");
}

// A tension side without bars: the chapter says that the minimum
// reinforcement and the perpendicular cracks were not checked, instead of
// printing divisions by a zero area.
TEST(CrackingChapter, ATensionSideWithoutBarsIsNotChecked) {
  const std::string tpl = "(*Zbrojenie (*BezZbr Z0*|*$WarAs$*)*)|(*RysaP (*BezZbr R0*|*$WarP$*)*|*none*)";
  EXPECT_EQ(WriteCrackingChapter(tpl, ShearContext(), Crack(), BentSection()), "9,42 > 2,00|0,30 > 0,3");
  CrackSectionFacts s = BentSection();
  s.AsPos = 0;  // sagging with bars only at the top
  EXPECT_EQ(WriteCrackingChapter(tpl, ShearContext(), Crack(), s), "Z0|R0");
  s.PerpendicularCrack = false;
  EXPECT_EQ(WriteCrackingChapter(tpl, ShearContext(), Crack(), s), "Z0|none");
}

// Under an axial force the ratio is of the cracking force and the force.
TEST(CrackingChapter, TheRatioIsLabelledByTheForceItCompares) {
  const std::string tpl = "(*OsN Ncr/N*|*Mcr/M*) = $MNcr$ / $MN$";
  EXPECT_EQ(WriteCrackingChapter(tpl, ShearContext(), Crack(), BentSection()), "Mcr/M = 27,5 / 60,0");
  CrackSectionFacts s = BentSection();
  s.N = 50, s.E = 0.02, s.Ncr = 300;
  EXPECT_EQ(WriteCrackingChapter(tpl, ShearContext(), Crack(), s), "Ncr/N = 300,0 / 50,0");
}

TEST(CrackingChapter, SectionModuliOfBothEdgesArePositive) {
  // The check keeps both moduli as magnitudes (12 500 cm³ for 30 × 50 cm).
  EXPECT_EQ(WriteCrackingChapter("$Wc1$ $Wc2$", ShearContext(), Crack(), BentSection()), "12500 12500");
}

TEST(CrackingChapter, WholeSectionInTensionTakesBothSidesForTheMinimum) {
  CrackSectionFacts s = BentSection();
  s.M = 5, s.N = 400;
  EXPECT_EQ(WriteCrackingChapter("$WarAs$", ShearContext(), Crack(), s), "11,68 > 2,00");
}

TEST(CrackingChapter, SegmentSidesAndStirrupRatios) {
  CrackSegmentFacts g;
  g.Xa = 3, g.Xb = 4.2, g.AswPerp = 1.01e-4, g.Spacing = 0.15;
  EXPECT_FALSE(SegmentContainsSection(g, 3, 1));
  EXPECT_TRUE(SegmentContainsSection(g, 3, -1));
  EXPECT_TRUE(SegmentContainsSection(g, 4.2, 1));
  EXPECT_FALSE(SegmentContainsSection(g, 4.2, -1));
  CrackFacts c = Crack();
  c.Segments = {g};
  CrackSectionFacts s = BentSection();
  s.Side = -1, s.RhoW1 = 0.00224, s.InclinedCrack = true;
  EXPECT_EQ(WriteCrackingChapter("$Wro_w1$|$Wro_w2s$|$Wro_w2o$|$ro_w$", ShearContext(), c, s),
            "[1,01/15,0\xC3\x97" "30,0]|||0,00224");
  s.Side = 1;  // the segment's start with the section on its other side
  EXPECT_EQ(WriteCrackingChapter("$Wro_w1$", ShearContext(), c, s), "$Wro_w1$");
}

}  // namespace
}  // namespace concdes::report
