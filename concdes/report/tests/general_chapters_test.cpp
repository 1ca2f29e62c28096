// Chapters 0 and 1 on small fixture templates, pictures stubbed.
#include <gtest/gtest.h>

#include "concdes/report/general_chapters.h"

namespace concdes::report {
namespace {

// Context for both chapters' tests. X 1.25 in a Length of 6 gives the expected "x=1,25 L-x=4,75",
// and the two Digits shape those numbers.
ReportContext GeneralContext() {
  ReportContext c;
  c.Bar = 7;
  // The braces must come out escaped, as "Hala \{B\}", or they would open an RTF group.
  c.TaskName = "Hala {B}";
  c.Digits = 2;
  c.X = 1.25;
  c.Length = 6;
  // Bits 1 and 2 stand for A and B. B is in the second set too, so it prints in lower case and
  // $obc$ reads "Ab".
  c.ActiveGroups1 = (1u << 1) | (1u << 2);
  c.ActiveGroups2 = 1u << 2;
  // The stub prints the size it is given, so the expected text shows that the frame's \absw and
  // \absh reach the drawing.
  c.Pictures.Section = [](std::int32_t w, std::int32_t h) {
    return "[section " + std::to_string(w) + "x" + std::to_string(h) + "]";
  };
  return c;
}

// The sides are in millimetres, the area and moments in centimetres: 30 × 50 = 1500, 30 × 50³ / 12
// = 312500.
SectionFacts Rectangle() {
  SectionFacts s;
  s.Name = "P30x50";
  s.Shape = 'B';
  s.H = 500, s.S = 300;
  s.ProfileArea = 1500;
  s.Ix = 312500, s.Iy = 112500;
  return s;
}

MaterialFacts B25AII() {
  MaterialFacts m;
  m.ConcreteName = "B25";
  m.Fck = 20, m.GammaC = 1.5, m.Fcd = 13.3;
  m.SteelGrade = "18G2", m.SteelClass = "A-II";
  m.Fyk = 355, m.GammaS = 1.15, m.Fyd = 310, m.Ftk = 410;
  return m;
}

TEST(SectionChapter, FieldsKeysAndPicture) {
  const std::string tpl =
      "Pr. $NrPr$ ($Zadanie$) $0.2$ x=$Odpocz$ L-x=$Odkon$\\par "
      "(*wh h=$Wym_h$ *)(*wb b=$Wym_b$ *)(*wbw bw=$Wym_bw$ *)(*dc dc=$Wym_dc$*)"
      "{\\absw2000\\absh1800 $Przek$}"
      "B$klbet$ fck=$fck$ fcd=$fcd$ gc=$Gamac$ acc=$a_cc$ A=$Fbet$ Ix=$Ibx$\\par "
      "$klstal$ ($znstal$) fyk=$fyk$ fyd=$fyd$ Es=$Est$ xi=$Ksigr$\\par "
      "(*Zba As=$Fa+Fac$ rho=$W_mi$%*|*bez zbrojenia*)(*Zbo  odg=$F_odg$*)(*Sytuacja  trw.*|* wyj.*)";
  // The chapter adds both sides: 9.42 + 4.02 = 13.44, and 13.44 / 1500 prints as 0,90%.
  ReinforcementFacts bars;
  bars.As1 = 9.42, bars.As2 = 4.02;
  const std::string out = WriteSectionChapter(tpl, GeneralContext(), Rectangle(), B25AII(), bars);
  EXPECT_EQ(out,
            "Pr. 7 (Hala \\{B\\}) P30x50 x=1,25 L-x=4,75\\par h=50,0 b=30,0 "
            "{\\absw2000\\absh1800 [section 2000x1800]}"
            "B25 fck=20,0 fcd=13,3 gc=1,50 acc=1,00 A=1500 Ix=312500\\par "
            "A-II (18G2) fyk=355 fyd=310 Es=200000 xi=0,693\\par "
            "As=13,44 rho=0,90% trw.");
}

TEST(SectionChapter, ShapesTurnedRoundAndNamelessConcrete) {
  SectionFacts turned = Rectangle();
  turned.AngleDeg = 90;
  EXPECT_EQ(OutlineDimsOf(turned).h, 300);
  EXPECT_EQ(OutlineDimsOf(turned).b, 500);
  turned.AngleDeg = -150;  // beyond ±135° reads as not turned
  EXPECT_EQ(OutlineDimsOf(turned).h, 500);

  SectionFacts round;
  round.Shape = 'R';
  // The inner diameter is H less twice the wall: 400 - 2 × 176 = 48 still counts as solid, 400 - 2
  // × 150 = 100 is kept as a hole.
  round.H = 400, round.G = 200;  // a wall of half the diameter: solid
  EXPECT_EQ(OutlineDimsOf(round).dco, 0);
  round.G = 176;  // inner radius 24 mm
  EXPECT_EQ(OutlineDimsOf(round).dco, 0);
  round.G = 150;
  EXPECT_EQ(OutlineDimsOf(round).dc, 400);
  EXPECT_EQ(OutlineDimsOf(round).dco, 100);

  // Without a concrete name $fck$ is never added, so it stays in the text as it stands while the
  // section's fields are still filled.
  MaterialFacts nameless = B25AII();
  nameless.ConcreteName.clear();
  EXPECT_EQ(WriteSectionChapter("$fck$ $Wym_h$", GeneralContext(), Rectangle(), nameless, {}), "$fck$ 50,0");
}

TEST(ForcesChapter, FieldsAndMagnifierTexts) {
  // The Force values are in kN and kNm, N and Mx in N and Nmm: $Wey$ is 84 / -420 = -0,200, and
  // the result after the equals sign is Mx, 100.8e6 printed as 100,80.
  ForceFacts f;
  f.ForceM1 = 84.004, f.ForceM2 = 0, f.ForceN = -420, f.ForceV1 = 35.5, f.ForceV2 = 0;
  f.N = -420e3, f.Mx = 100.8e6, f.My = 0;
  f.Compressed = true, f.Slender1 = true, f.Eta1 = 1.12;
  f.SwayIn = 1e20;
  f.AddEccentricityY = 0.02, f.AddEccentricityX = 0.02;
  const std::string tpl =
      "$obc$: M=$MomX$ My=$MomY$ V=$PopY$ N=$Osiowa$(*Mimosrody  ey=$Wey$ ex=$Wex$*)\\par "
      "(*SMUK $FMoU$*|*bez smuklosci*)(*USP  $FMoP$*)(*Mskr  T=$Tsd$*)";
  EXPECT_EQ(WriteForcesChapter(tpl, GeneralContext(), f),
            "Ab: M=84,00 My=0,00 V=35,50 N=-420,00 ey=-0,200 ex=0,000\\par "
            "1,120\xD7(-0,020 -0,200)\xD7(-420,00) = 100,80");
}

TEST(ForcesChapter, NoAxialForce) {
  ForceFacts f;
  // With two digits 0.001 counts as no axial force. Both eccentricities then print as 100,000
  // whatever the moment's sign, and the Mimosrody block is dropped.
  f.ForceM1 = 20, f.ForceM2 = -5, f.ForceN = 0.001;  // rounds to 0
  f.Compressed = true, f.Slender1 = true, f.Eta1 = 1.3;
  const std::string out = WriteForcesChapter("$Wey$ $Wex$ $FMoU$ | $FMoP$", GeneralContext(), f);
  EXPECT_EQ(out, "100,000 100,000 0,000\xD7(0,000 +100,000)\xD7(0,00) = 0,00 | -0,000\xD7(0,000 +100,000)\xD7(0,00) = 0,00");
  // No eccentricity is stated: M/N has no value without N.
  EXPECT_EQ(WriteForcesChapter("N=$Osiowa$\\par (*Mimosrody ey=$Wey$ ex=$Wex$\\par *)|", GeneralContext(), f),
            "N=0,00\\par |");
  // The smallest force that two digits still show: 20 / -0.01 = -2000.
  f.ForceN = -0.01;  // a force that the report shows is divided by
  EXPECT_EQ(WriteForcesChapter("(*Mimosrody ey=$Wey$*)", GeneralContext(), f), "ey=-2000,000");
}

}  // namespace
}  // namespace concdes::report
