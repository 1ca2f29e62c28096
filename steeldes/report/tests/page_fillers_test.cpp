// The fillers of check pages 1 to 4 on small blocks, pictures echoed.
#include "steeldes/report/page_fillers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framecalc/kernel/parametry2d.h"

namespace steeldes::report {
namespace {

// Takes the place of the picture maker: the routine's name and its arguments, always with two
// decimals, appear in the text, so a test sees which picture was asked for and with what numbers.
std::string Echo(std::string_view routine, std::initializer_list<double> args) {
  std::string s = "[" + std::string(routine);
  for (double a : args) s += " " + FieldNumber(10, 2, a);
  return s + "]";
}

// The input holds a pointer to record, so a test may change the record after SetUp and the next
// filler call sees it. With length 5 and X 2 the distances to the two ends are 2 and 3.
class PageFillers : public ::testing::Test {
 protected:
  void SetUp() override {
    framecalc::kernel::Parametry2D().IloscCyfr = 2;
    in.Record = &record;
    in.Length = 5;
    in.Data.X = 2;
    in.Echo = Echo;
  }
  MemberRecord record;
  PageFillInput in;
};

TEST_F(PageFillers, Page1GroupLettersAndOutOfPlaneLoads) {
  // A, C, D active (bits 1, 3, 4), C at its minimum factor; bit 0 is no letter.
  in.ActiveGroups = 0b11011;
  // Bit 3 is set in both masks, which turns C into the small c; A and D stay capital.
  in.MinFactorGroups = 0b01000;
  in.Data.BendsX = 1;
  in.Data.Mx = 12.345;
  // A load q other than zero keeps the "Prostpad" section. My is left at zero, so the section for
  // it goes without a trace.
  record.LoadOutQ = 2;
  std::string text = "$xa$/$xb$ $1.10$ (*Mx M=$1.1.1$*)(*My never*)(*Prostpad q=$1.13$ k=$1.14$*)";
  FillCheckPageReport1(text, in);
  EXPECT_EQ(text, "2,000/3,000 AcD M=12,35q=2,00 k=1,000");
}

TEST_F(PageFillers, Page2SignedAxialForceAndTheConditionAtExactlyOne) {
  in.Data.Compressed = 1;
  // In a compressed member the force is written in brackets with its sign; further down, the
  // tensile 20 stands bare and the "N" section is dropped.
  in.Data.N = -150;
  // Exactly 1 counts as exceeded and prints as "> 1". The plain "(9)" in the template is no marker
  // and must survive.
  in.Data.LocalStabilityValue = 1;
  std::string text = "(*N N=$1.3$*) (9) $W9$";
  FillCheckPageReport2(text, in);
  EXPECT_EQ(text, "N=(-150,00) (9) 1,000 > 1");
  in.Data.Compressed = 0;
  in.Data.N = 20;
  std::string tension = "(*N never*)N=$1.3$ ";
  FillCheckPageReport2(tension, in);
  EXPECT_EQ(tension, "N=20,00 ");
}

TEST_F(PageFillers, Page3DropsTheShearAlongYWithoutAShearArea) {
  auto& s = in.Data.Stress;
  in.Data.N = -100;
  in.Data.Vx = 30, in.Data.VRx = 150;
  s.PsiT = 1, s.PsiC = 0.9, s.Sigma = 150, s.SigmaN = -90, s.SigmaM = 50, s.FdSigma = 215;
  // AvX is given and AvY is not, which decides between the two shear sections. The dropped one
  // takes its "<" and everything through the paragraph mark with it; the kept one loses only the
  // "<".
  s.AvX = 10, s.PsiVx = 1, s.TauX = 30, s.FdTau = 215;
  s.SigmaRed = 160, s.FdRed = 215, s.SigmaAtRed = 150, s.TauAtRed = 30;
  // "Scisk" is also the beginning of "SciskOPow"; the blank that ends a marker keeps the two
  // apart, so one can stay while the other goes.
  std::string text =
      "(*Vy $3.11$ $W5.2y$*)<\\par (*Vx $3.14$ | $W5.2x$*)<\\par (*Scisk $W5.1c$*)(*SciskOPow never*) $W5.3$";
  FillCheckPageReport3(text, in);
  // |N|-part 90 / 0,9 + 50 = 150 < 215; τx = 30 / 10 × 10 = 30 < 124,7.
  EXPECT_EQ(text,
            "30,00 | 30,00 / 1,000 = 30,00 < 124,70 = 0.58\\u215?215\\par 90,00 / 0,900 + 50,00 = 150,00 < 215 "
            "[ReducedStressPicture 150,00 30,00 160,00 215,00]");
}

TEST_F(PageFillers, Page4KeepsTheWeakeningOfACompressedMemberOnlyWithEnlargedHoles) {
  in.Data.N = -100;
  in.Data.Stress.HoleArea = 2.5;
  in.Data.Axial = {20, 18, 400};
  const std::string block = "(*Oslab An=$4.2$ *)$W31$";
  // A filler rewrites the text in place, so each pass starts from a fresh copy of the block.
  std::string text = block;
  FillCheckPageReport4(text, in);
  EXPECT_EQ(text, "100,00 < 400,00");
  // The same force and hole area as before: only this flag brings back the net area. The condition
  // itself stays at 400, the third Axial value, in both passes.
  record.EnlargedHoles = 1;
  text = block;
  FillCheckPageReport4(text, in);
  EXPECT_EQ(text, "An=2,50 100,00 < 400,00");
}

}  // namespace
}  // namespace steeldes::report

#include "framecalc/sections/testing/plate_section.h"
#include "steeldes/dialog/check_page_texts.h"

namespace steeldes::report {
namespace {

namespace sec = framecalc::sections;

// Adds a section to the page input. The table owns the section and the input only points to it, so
// a test must call Plates before it uses in.Section.
class Page0 : public PageFillers {
 protected:
  void SetUp() override {
    // The base SetUp must run first: it connects the record and the echo and sets the decimals
    // that the tests here rely on.
    PageFillers::SetUp();
    sec::SectionTable().Clear();
    in.Bar = 7;
    // The braces would open and close an RTF group, so they must come out escaped.
    in.TaskName = "Hala {A}";
    in.Data.Fd = 215, in.Data.WallThickness = 12, in.Data.SectionClass = 1;
  }
  // A section of the plates h × s (mm) placed at the origin.
  sec::TPrzekroj& Plates(std::initializer_list<std::pair<double, double>> plates) {
    auto section = std::make_unique<sec::TPrzekroj>();
    section->Material = &sec::testing::SteelS235();
    section->Name = "Blachy";
    for (const auto& [h, s] : plates) {
      auto plate = sec::ProfileWithDimensions('B', sec::kUserDefined, {.h = h, .s = s});
      // The plates are calculated before the section's own CalcProperties below, which works on
      // the finished list of profiles.
      EXPECT_TRUE(plate->CheckDimensions());
      plate->CalcProperties();
      plate->FMaterial = section->Material;
      section->Profiles.push_back(std::move(plate));
    }
    EXPECT_TRUE(section->CalcProperties(true));
    // The move leaves the local pointer empty, so the section is fetched again by the number it
    // was given.
    const int n = sec::SectionTable().Append(std::move(section));
    in.Section = sec::SectionTable().Get(n);
    return *in.Section;
  }
};

TEST_F(Page0, DifferentProfilesGiveTheOutline) {
  // Both plates lie at the origin, so the outline is the larger height and the larger width: 300
  // and 12.
  Plates({{200, 10}, {300, 12}});
  std::string text = "$0.1$ $0.01$ $0.2$ $0.3$ $0.5$ $0.6$ $0.7$ $2.0$(*Kl12  kl12*)";
  FillCheckPageReport0(text, in);
  EXPECT_EQ(text, "7 Hala \\{A\\} Blachy h=300,0  s=12,0 S235 215 12,0 1 kl12");
}

TEST_F(Page0, ARolledProfileStartsWithItsLetterAndName) {
  sec::TPrzekroj& s = Plates({{200, 10}});
  // Only the kind and the name change; the plate keeps its dimensions, so the description still
  // gives them.
  s.Profiles.front()->FRodzaj = sec::kRolled;
  s.Profiles.front()->FNazwa = " 200x10 ";
  std::string text = "$0.3$";
  FillCheckPageReport0(text, in);
  EXPECT_EQ(text, "B 200x10   " + DocumentUserText(DimensionsFromDescription(s.Profiles.front()->Describe())));
  // The comparison above takes its expected text from Describe; this one fixes the start of the
  // line independently of it.
  EXPECT_EQ(text.rfind("B 200x10   h=", 0), 0u) << text;
}

TEST_F(Page0, PropertiesLineFollowsTheThinWalledStatus) {
  sec::TPrzekroj& s = Plates({{200, 10}});
  // The radii follow from these numbers: √(666,7 / 20) = 5,8 and √(1,7 / 20) = 0,3.
  s.Jx = 666.7, s.Jy = 1.7, s.Area = 20;
  s.ThinWalledError = 0;
  s.Jw = 5, s.Jt = 6.7, s.Xs = 0, s.Ys = 0;
  std::string text = "[$0.4$]";
  FillCheckPageReport0(text, in);
  // is = √((666,7 + 1,7) / 20) = 5,78.
  EXPECT_EQ(text, "[Jxg=666,7  Jyg=1,7  A=20,00  ix=5,8  iy=0,3  Jw=5,0  Jt=6,7  is=5,8]");
  s.ThinWalledError = 14;  // a closed section: no thin-walled values
  text = "[$0.4$]";
  FillCheckPageReport0(text, in);
  EXPECT_EQ(text, "[Jxg=666,7  Jyg=1,7  A=20,00  ix=5,8  iy=0,3]");
}

TEST_F(Page0, TheSectionPictureTakesItsFrame) {
  Plates({{200, 10}});
  // The width and height are read from the frame words, which then give way to \qc. The field
  // after the picture must still be filled in.
  std::string text = "\\absw2000\\absh1000 $Przek$ $xa$";
  FillCheckPageReport0(text, in);
  EXPECT_EQ(text, "\\qc [SectionPicture 2000,00 1000,00] 2,000");
}

}  // namespace
}  // namespace steeldes::report

namespace steeldes::report {
namespace {

using Pages5To9 = Page0;

// V1 picks one of the first three sections: 0, a huge value, or something between. The rest
// depends on the symmetry flags, but only when the thin-walled status is 0; status 7 drops all
// four symmetry and torsion sections although SymX is set.
TEST_F(Pages5To9, Page5SwayRestraintsAndSymmetry) {
  sec::TPrzekroj& s = Plates({{200, 10}});
  const std::string block = "(*PrzesX P*)(*NPrzesX N*)(*nPNx n*)|(*MonosymX mx*)(*MonosymY my*)(*Skret s*)(*Niesym a*)";
  struct Case {
    double v;
    std::int16_t status;
    bool symX, symY;
    const char* result;
  };
  const Case cases[] = {
      {0, 0, true, true, "P|s"},    {1e20, 0, true, true, "N|s"},
      {3, 0, true, false, "n|mxs"},                             // κ 0,25; one axis of symmetry keeps "Skret" too
      {3, 0, false, false, "n|a"},  {3, 7, true, false, "n|"},  // the thin-walled analysis failed
  };
  for (const Case& c : cases) {
    record.RestraintV1 = c.v;
    s.ThinWalledError = c.status;
    s.SymX = c.symX, s.SymY = c.symY, s.SymC = 0;
    std::string text = block;
    FillCheckPageReport5(text, in);
    EXPECT_EQ(text, c.result) << c.v << " " << c.status;
  }
}

TEST_F(Pages5To9, Page6ClassThreeAndTorsion) {
  sec::TPrzekroj& s = Plates({{200, 10}});
  s.SymX = s.SymY = 1;
  s.ThinWalledError = 0;
  // The "Kl4" section is kept for class 3 as well.
  in.Data.SectionClass = 3;
  in.Data.Fd = 215;
  // Equal forces make the root 1, so the slenderness is the bare factor 1,15.
  in.Data.Buckling.NRc = 400, in.Data.Buckling.Nz = 400;
  std::string text = "(*Kl4 k4*)(*Skret s*) $2.9$ $6.4.3$ $W34z$";
  FillCheckPageReport6(text, in);
  // λ̄ = 1,15 √(400/400) = 1,15 on curve c: (1 + 1,15^2,4)^(-1/1,2) = 2,3985^(-0,8333) = 0,482.
  EXPECT_EQ(text, "k4s 84,00 0,482 [RelativeSlendernessPicture 400,00 400,00 1,15]");
}

// A flat plate is stiffer about y: its principal axes are turned by 90°,
// and the engine's x is the plate's y. The critical force and the radius
// of its first axis go with J1 (Jy here) and the length of the plane it
// buckles in.
TEST_F(Pages5To9, BucklingAboutThePrincipalAxesOfATurnedSection) {
  sec::TPrzekroj& s = Plates({{10, 200}});
  // Without the turn by 90° the axes would not change places and the numbers below would prove
  // nothing, so the test stops here.
  ASSERT_DOUBLE_EQ(s.Alfa, 90);
  record.Mu1 = record.Mu2 = 1;
  // The record's lengths 2 and 3 are the other way round from Lx and Ly below. The first axis must
  // print 3000,0, which is Lx in millimetres.
  record.BucklingLength1 = 2, record.BucklingLength2 = 3;
  auto& b = in.Data.Buckling;
  b.Lx = 3, b.Ly = 2, b.Nx = 150, b.Ny = 1;
  std::string text = "$2.11.1$ $2.12.1$ $2.11.2$ $2.12.2$";
  FillCheckPageReport6(text, in);
  // J1 = 20³ / 12 = 666,7 cm⁴ over 20 cm²: i = 57,7 mm; J2 1,7 cm⁴: 2,9 mm.
  EXPECT_EQ(text, "3000,0 57,7 2000,0 2,9");
  // The text was overwritten by page 6, so page 5 gets a new one. The larger J must go with length
  // 3 and force 150, the smaller with 2 and 1; a mixed pair would show in the echo.
  text = "$WZ1-4x$ $WZ1-4y$";
  FillCheckPageReport5(text, in);
  // E is taken from the material, so the expected text does not depend on its value.
  const std::string e = FieldNumber(10, 2, s.Material->FE * 0.001);
  EXPECT_EQ(text, "[EulerForcePicture " + e + " 666,67 3,00 150,00] [EulerForcePicture " + e + " 1,67 2,00 1,00]");
}

TEST_F(Pages5To9, Page7InfiniteMcrAndARolledChannel) {
  sec::TPrzekroj& s = Plates({{200, 10}});
  // Only the shape letter and the kind make this a rolled channel to the filler; the geometry is
  // still the plate's.
  s.Profiles.front()->FKsztalt = 'U';
  s.Profiles.front()->FRodzaj = sec::kRolled;
  s.SymX = 1;
  // An infinite value must not reach the page as a number: the "Mcr" section goes, the picture
  // gets 0 and both slenderness fields print 0,000.
  in.Data.LtbValue = std::numeric_limits<double>::infinity();
  in.Data.Bending.MRx = 50;
  in.Data.Ltb.By = -3;
  std::string text = "(*CeowWalc U*)(*Mcr never*) $7.14$ $WZ1-9$ $LambL1$ $LambL$";
  FillCheckPageReport7(text, in);
  // Only the start and the end of the picture call are compared, so its arguments in between are
  // left open.
  EXPECT_NE(text.find("U 0,00 [CriticalMomentPicture"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0,00] 0,000 0,000"), std::string::npos) << text;  // Mcr 0 to the picture, λ̄L 0
}

TEST_F(Pages5To9, Page8GivenSlendernessIsNegative) {
  Plates({{200, 10}});
  // The value is printed with its minus sign, and the negative N keeps "Scisk" and drops
  // "Rozciag".
  record.LambdaLGiven = -1.2;
  in.Data.N = -5;
  std::string text = "$7.10$ (*Scisk c*)(*Rozciag t*)";
  FillCheckPageReport8(text, in);
  EXPECT_EQ(text, "-1,200 c");
}

TEST_F(Pages5To9, Page9TakesTheSmallestAxialForceOfTheMember) {
  Plates({{200, 10}});
  in.Data.N = -100;
  // The member's minimum is used and not the -100 of this place, which would give 19,00. The
  // factor 0,001 turns the eccentricity from millimetres into metres.
  in.MemberMinN = -300;
  in.Data.EccY = 10, in.Data.MaxAbsMx = 20;
  std::string text = "$8.1.1$";
  FillCheckPageReport9(text, in);
  EXPECT_EQ(text, "17,00");  // 20 + (-300) · 10 · 0,001
}

}  // namespace
}  // namespace steeldes::report

namespace steeldes::report {
namespace {

TEST_F(PageFillers, Page10PrintsTheShearForceAbsolute) {
  in.Data.Vx = -40, in.Data.VRx = 100;
  in.Data.Vy = 120, in.Data.VRy = 100;
  std::string text = "$WarX$ | $WarY$";
  FillCheckPageReport10(text, in);
  EXPECT_EQ(text, "40,00 < 100,00 | 120,00 > 100,00");
}

// The section needs both a Vo other than zero and |Vy| above it. In the last case 60 > 0 is still
// printed, yet the section is gone.
TEST_F(PageFillers, Page11KeepsVoxOnlyAboveANonZeroVo) {
  struct Case {
    double vo, vy;
    const char* result;
  };
  const Case cases[] = {{50, 60, "x 60,00 > 50,00"}, {50, -40, " 40,00 < 50,00"}, {0, 60, " 60,00 > 0,00"}};
  for (const Case& c : cases) {
    in.Data.ShearLimits.Y = c.vo;
    in.Data.Vy = c.vy;
    std::string text = "(*Vox x*) $1y$";
    FillCheckPageReport11(text, in);
    EXPECT_EQ(text, c.result) << c.vo << " " << c.vy;
  }
}

// A rolled web keeps only "Walc". A welded one keeps "Spaw" and one of the two A1 sections:
// "SpawA1" needs stiffeners and 2 c0 above a1, so 240 against 200 passes, while 200 against 200 or
// a web without stiffeners gives "Spaw^A1".
TEST_F(PageFillers, Page12SectionsOfTheLoadSpread) {
  const std::string block = "(*SpawRuch r*)(*Walc w*)(*Spaw s*)(*SpawA1 a*)(*Spaw^A1 b*)(*Redu e*)";
  struct Case {
    bool welded, stiffened;
    double c0, a1;
    const char* result;
  };
  const Case cases[] = {
      {false, false, 100, 200, "w"},
      {true, true, 100, 200, "sb"},  // 2 c0 equal to a1
      {true, true, 120, 200, "sa"},
      {true, false, 120, 200, "sb"},
  };
  for (const Case& c : cases) {
    WebPanelView p;
    p.Welded = c.welded;
    p.Result.C0 = c.c0;
    p.Result.Eta = 1;
    in.GoverningPanel = p;
    record.WebStiffeners = c.stiffened;
    record.DistA1 = c.a1;
    std::string text = block;
    FillCheckPageReport12(text, in);
    EXPECT_EQ(text, c.result) << c.welded << c.stiffened << c.c0;
  }
}

TEST_F(PageFillers, Page14AnyLimitAndNoDeflection) {
  // Limit 0 removes the "UgY" section although there is a deflection of 12.
  record.DeflLimitY = 0;  // "Dowolne"
  record.DeflLimitX = 2;  // L/250
  // 5000 / 250 = 20,0 is the limit in millimetres. It is printed even while the deflection is 0
  // and the "UgX" section is dropped.
  record.DeflSpanX = 5000;
  in.Data.Deflection.MaxX = 0;
  in.Data.Deflection.MaxY = 12;
  std::string text = "$14.2.1$ $14.2.2$ (*UgY $14.4.1$ $WarSGUy$*)(*UgX $WarSGUx$*) $14.4.2$";
  FillCheckPageReport14(text, in);
  EXPECT_EQ(text, "0 250  20,0");
  // A new text is needed, as the first was filled in place; 25 against 20 now brings the section
  // back.
  in.Data.Deflection.MaxX = 25;
  text = "(*UgX $WarSGUx$*)";
  FillCheckPageReport14(text, in);
  EXPECT_EQ(text, "25,0 > 20,0");
}

}  // namespace
}  // namespace steeldes::report

namespace steeldes::report {
namespace {

class BuiltUpPages : public Page0 {
 protected:
  void SetUp() override {
    Page0::SetUp();
    // Plates takes its material from the same function, so the strengths set here hold for the
    // section as well as for the connectors. The traces below use the first one, 215.
    sec::TMaterial& steel = sec::testing::SteelS235();
    steel.FFd = {215, 205, 205, 195};
    record.ConnectorMaterial = &steel;
  }
};

TEST_F(BuiltUpPages, Page16BattenFactors) {
  // b / g = 12,5 within 15 √(215/215): 1. A slender batten 1000 × 5 with
  // c = b: p = 0,65, v = 200 · 0,65 / 56 = 2,321, factor 1 / v = 0,431.
  EXPECT_EQ(BattenFactor(100, 8, 500, 215), 1);
  EXPECT_NEAR(BattenFactor(1000, 5, 1000, 215), 56 / (200 * 0.65), 1e-12);
  Plates({{200, 10}, {200, 10}});
  // Kind can be set only after Plates, which provides the section. Kind 9 keeps both the X and the
  // Y block, while kind 10 in the next test keeps only X.
  in.Section->Kind = 9;
  record.ConnectorKind = 1, record.BattenWidth = 100, record.BattenThickness = 8;
  // The batten 100 × 8 between chords 500 apart gives 100 / 8 = 12,5 in both planes, hence three
  // factors of 1,000.
  in.Data.Connectors.Planes[0].H0 = 500, in.Data.Connectors.Planes[1].H0 = 500;
  // MR = 8 · 100² / 6 · 215 · 10⁻⁶ = 2,867 kNm; no lacing: λ1 0, NR infinite.
  std::string text = "$2.2.1$ $2.2.2$ $3.10.1$ $2.4$ $3.8.1$ $3.5$ (*X x*)(*Y y*)";
  FillCheckPageReport2b(text, in);
  EXPECT_EQ(text, "1,000 1,000 1,000 2,87 0,00 INF xy");
}

TEST_F(BuiltUpPages, Page16LacingAndTheKindsPlanes) {
  Plates({{200, 10}, {200, 10}});
  in.Section->Kind = 10;
  // With lacing the infinite value changes sides: the moment resistance prints INF and the axial
  // one is finite, the reverse of the battens.
  record.ConnectorKind = 0;
  record.ConnectorProfileData = {3.08, 0.77, 4, 0, 0, 0};  // L 40×40×4: A, i, t
  in.Data.Connectors.Planes[0].Length = 400;              // the lacing bar's length, mm
  // λ1 = 400 / 0,77 / 10 = 51,95; λp = 84; NR = 3,08 · 215 / 10 = 66,22 kN.
  std::string text = "$2.4$ $3.8.1$ $3.7$ $3.5$ $3.4.1$ (*X x*)(*Y y*)";
  FillCheckPageReport2b(text, in);
  EXPECT_EQ(text, "INF 51,95 84,00 66,22 1 x");
}

TEST_F(BuiltUpPages, Page15LimitsTheLacingAreaWhenRxExceedsOne) {
  Plates({{200, 10}, {200, 10}});
  // Both ratios are H0 over this distance: 600 / 400 = 1,5 and 200 / 400 = 0,5.
  record.DistA = 400;
  record.ConnectorProfileData[0] = 3.08;
  in.Data.Connectors.Planes[0].H0 = 600;  // rx 1,5
  in.Data.Connectors.Planes[1].H0 = 200;  // ry 0,5
  // The unlimited area is 1,5 · 3,08 = 4,62, and the area used stays at 3,08. Below 1 the ratio is
  // applied as it is: 0,5 · 3,08 = 1,54.
  std::string text = "$2.9.1$ $2.20.1$ $2.10.1$ $2.10.2$";
  FillCheckPageReport2a(text, in);
  EXPECT_EQ(text, "1,500 4,62 3,08 1,54");
}

}  // namespace
}  // namespace steeldes::report
