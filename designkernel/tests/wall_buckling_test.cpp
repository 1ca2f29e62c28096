/*
 * Checks how slender plate walls weaken a steel section, from the single factor up to the whole
 * member. The first tests call the two factor curves directly. The later ones build a section with
 * a list of walls and pass both to EvaluateWalls, which writes its results into the walls, or to
 * EffectiveColumnSection, which gives the reduction factors and effective properties of the
 * section. The expected numbers are worked out by hand from width, thickness and the curves,
 * mostly at a strength of 215.
 */
#include "designkernel/wall_buckling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "designkernel/design_warning.h"
#include "designkernel/property_functions.h"
#include "designkernel/testing/column_fixtures.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/testing/message_box_recorder.h"

namespace designkernel {
namespace {

using testing::HandWall;
using testing::PropertySection;
using testing::WallList;

// GoogleTest builds a new fixture for each test, so neither the gate's memory of warned elements
// nor the recorded boxes pass from one test to the next.
class WallBucklingTest : public ::testing::Test {
 protected:
  // The warnings' gate of the run under test.
  DesignWarningGate warnings_;
  // Records the message boxes so that a test can count them and read their text and flags.
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
};

TEST_F(WallBucklingTest, BothCurvesOpenAndClosed) {
  struct Case {
    bool closed;
    double psi, lambdaP;
    double first, second;
  };
  const std::vector<Case> cases{
      {false, 1, 0.5, 1, 1},
      {false, 1, 0.75, 1, 1},
      {false, 1, 1.0, 0.8, 0.8},
      {false, 0, 0.9, 0.8 * std::pow(0.9, -0.8), 0.8 * std::pow(0.9, -0.8)},
      {false, 1, 2.0, 0.8 * std::pow(2.0, -1.6), 0.8 * std::pow(2.0, -0.8)},
      {true, 1, 0.5, 1, 1},
      {true, 1, 1.0, 0.7, 0.8},
      {true, 0, 0.8, 0.96, 0.96},
      {true, -1, 0.9, 1, 1},  // the closed plateau reaches λp = 1 at ψ = -1
      {true, 1, 1.2, 0.58, 0.8 * std::pow(1.2, -0.8)},
      {true, 1, 1.35, 1.6 - 0.3 - 0.6 * 1.35, 0.8 * std::pow(1.35, -0.8)},
      {true, 1, 2.0, 0.8 * std::pow(2.0, -1.6), 0.8 * std::pow(2.0, -0.8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "closed " << c.closed << " psi " << c.psi << " lambdaP " << c.lambdaP);
    EXPECT_NEAR(WallBucklingFactor(c.closed, c.psi, c.lambdaP, warnings_), c.first, 1e-12);
    EXPECT_NEAR(WallEffectiveFactor(c.closed, c.psi, c.lambdaP, warnings_), c.second, 1e-12);
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(WallBucklingTest, TooSlenderAWallWarnsOncePerElement) {
  warnings_.BeginElement(3);
  // Beyond λp = 3 the first factor drops to 0.001 and the second to 0. The three calls differ in
  // function and curve but share the gate and element 3, so one box is expected.
  EXPECT_DOUBLE_EQ(WallBucklingFactor(false, 1, 3.5, warnings_), 0.001);
  EXPECT_DOUBLE_EQ(WallEffectiveFactor(true, 1, 3.5, warnings_), 0);
  EXPECT_DOUBLE_EQ(WallBucklingFactor(true, 0, 3.01, warnings_), 0.001);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Zbyt duża smukłość ścianki !");
  // The flags are masked because they may carry more than the icon.
  EXPECT_EQ(boxes_.Boxes()[0].flags & framecalc::kernel::kMbIconMask, framecalc::kernel::kMbIconError);
  // λp = 3 itself is no warning.
  warnings_.BeginElement(4);
  // The gate is armed again for element 4, so the unchanged count shows that the limit itself
  // passes. The call with λp = 4 then brings the second box.
  WallBucklingFactor(false, 1, 3.0, warnings_);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
  WallEffectiveFactor(false, 1, 4.0, warnings_);
  EXPECT_EQ(boxes_.Boxes().size(), 2u);
}

// A welded I: web between the flanges from y = 280 to -280 mm, flanges 200
// wide with their centre lines at y = ±290 and their outstands starting at
// the web's centre line. Properties of the symmetric plates with tf = 20.
struct IColumn {
  std::unique_ptr<framecalc::sections::TPrzekroj> section;
  TSciankaList walls;
};

// Thicknesses come in mm, the section properties are in cm: tw = 10 gives 56 + 2 · 40 = 136 cm².
// The gross properties always take flanges of 20 mm; tfTop and tfBottom change the walls alone, so
// a test can make a flange slender without moving the area. The web is wall 0, followed by the two
// top and the two bottom outstands; tests index the list in this order.
IColumn WeldedIColumn(double tw, double tfTop = 20, double tfBottom = 20) {
  const double web = 56 * tw / 10;
  const double flange = 20 * 2.0;
  const double area = web + 2 * flange;
  const double j1 = tw / 10 * 56 * 56 * 56 / 12 + 2 * (20 * 8.0 / 12 + flange * 29 * 29);
  const double j2 = 56 * std::pow(tw / 10, 3) / 12 + 2 * (2 * 8000.0 / 12);
  // The last two numbers, 30 and 10, are half the 60 cm height and half the 20 cm width.
  IColumn c{PropertySection('I', area, j1, j2, 30, 10), {}};
  c.walls = WallList(HandWall(0, 280, 0, -280, tw, 2), HandWall(0, 290, 100, 290, tfTop, 1),
                     HandWall(0, 290, -100, 290, tfTop, 1), HandWall(0, -290, 100, -290, tfBottom, 1),
                     HandWall(0, -290, -100, -290, tfBottom, 1));
  return c;
}

// Far above 1.6 × the 100 mm outstands, so the relief for short lengths does not hide their
// reduction.
constexpr double kWallTestMemberLength = 3000;  // mm

TEST_F(WallBucklingTest, WallEvaluationUnderOneState) {
  IColumn c = WeldedIColumn(10);
  // Pure tension: nothing is reduced, nothing is used.
  WallPass pass = EvaluateWalls(*c.section, c.walls, 0, 215, kWallTestMemberLength, 1, 0, 0, warnings_);
  // An exact zero is expected here, and the factors are compared exactly too, since tension must
  // skip the reduction and not merely give a value close to 1.
  EXPECT_EQ(pass.MaxUtilisation, 0);
  for (const auto& w : c.walls) EXPECT_EQ(w->ReductionFactor, 1);
  EXPECT_EQ(EffectiveColumnSection(*c.section, c.walls, 0, 0, 215, kWallTestMemberLength, 1, 0, 0, 0, 0, warnings_).Utilisation, 0);

  // Uniform compression of the web, b/t = 56 at fd = 215: λp = 1, φp = 0.8.
  pass = EvaluateWalls(*c.section, c.walls, 0, 215, kWallTestMemberLength, -1, 0, 0, warnings_);
  // λp = 560 / 10 / 56 = 1 lies on the open curve at 0.8. The outstands have b/t = 5 and stay at
  // 1, so the web alone sets Phi and MinProduct = 0.8 · 215 = 172.
  EXPECT_NEAR(c.walls[0]->ReductionFactor, 0.8, 1e-12);
  EXPECT_EQ(c.walls[1]->ReductionFactor, 1);
  EXPECT_NEAR(pass.Phi, 0.8, 1e-12);
  EXPECT_NEAR(pass.MinProduct, 0.8 * 215, 1e-9);
  const double sigma = 1e4 / c.section->Area;
  // The force of -1 over 136 cm² gives 1e4 / 136 = 73.5, times 0.001 a stress of 0.0735; divided
  // by 0.8 and 215 that is about 0.00043.
  EXPECT_NEAR(pass.MaxUtilisation, sigma * 0.001 / 0.8 / 215, 1e-15);
  // The wall keeps the full strength; the reduction is held apart in ReductionFactor.
  EXPECT_EQ(c.walls[0]->DesignStrength, 215);

  // A slender outstand shorter than 1.6 × its length along the member is
  // never reduced.
  TSciankaList outstand = WallList(HandWall(0, 0, 100, 0, 4, 1));
  // With b/t = 25 the outstand has λp = 25 · 3 / 56 = 1.34 and would be reduced. The two lengths
  // lie on either side of the limit 1.6 · 100 = 160, and the limit itself already counts as long.
  EvaluateWalls(*c.section, outstand, 0, 215, 159.9, -1, 0, 0, warnings_);
  EXPECT_EQ(outstand[0]->ReductionFactor, 1);
  EvaluateWalls(*c.section, outstand, 0, 215, 160, -1, 0, 0, warnings_);
  EXPECT_LT(outstand[0]->ReductionFactor, 1);
}

// One row of the effective section test. An expected value left empty is not checked, so a row
// states just the results it is about.
struct EffectiveCase {
  std::string name;
  double tw, tfTop;
  std::uint8_t method;
  double Mx;
  int defaultSignX;
  std::optional<double> psiN, psiX, aEff;
};

TEST_F(WallBucklingTest, EffectiveSectionCases) {
  // An outstand 100 × 5 compressed uniformly: λp = 20 · 3 / 56.
  const double slenderFlange = 0.8 * std::pow(20.0 * 3 / 56, -1.6);
  const double webCut = 0.2 * 560 * 10 / 100;  // cm² lost by the web of b/t = 56
  // Method 0 takes the lowest wall factor itself, 0.8, as PsiN. Method 1 takes the ratio of areas:
  // the web loses 11.2 cm², and 124.8 / 136 rounds to 0.918. In the bending rows the top flange
  // alone is slender, with a factor of about 0.716, so PsiX shows which side was taken as
  // compressed.
  const std::vector<EffectiveCase> cases{
      {"web of b/t 56, method 0", 10, 20, kReduceByPhi, 0, 0, 0.8, 1, 136 - webCut},
      {"web of b/t 56, method 1", 10, 20, kReduceByEffectiveSection, 0, 0, 0.918, 1, 136 - webCut},
      {"nothing reduced, method 1", 20, 20, kReduceByEffectiveSection, 0, 0, 1, 1, 192},
      {"default sign -1 compresses y > 0", 20, 5, kReduceByPhi, 0, -1, std::nullopt,
       RoundToDigits(3, slenderFlange), std::nullopt},
      {"default sign 1 compresses y < 0", 20, 5, kReduceByPhi, 0, 1, std::nullopt, 1, std::nullopt},
      {"no default sign compresses y < 0", 20, 5, kReduceByPhi, 0, 0, std::nullopt, 1, std::nullopt},
      {"a given moment outweighs the default sign", 20, 5, kReduceByPhi, -0.2, 1, std::nullopt,
       RoundToDigits(3, slenderFlange), std::nullopt},
  };
  for (const EffectiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The section is built anew for each row, since an evaluation leaves its results in the walls.
    IColumn col = WeldedIColumn(c.tw, c.tfTop);
    const EffectiveSection e =
        EffectiveColumnSection(*col.section, col.walls, 0, c.method, 215, kWallTestMemberLength, -1, c.Mx, 0, c.defaultSignX, 0, warnings_);
    if (c.psiN) {
      EXPECT_NEAR(e.PsiN, *c.psiN, 1e-12);
    }
    if (c.psiX) {
      EXPECT_NEAR(e.PsiX, *c.psiX, 1e-12);
    }
    if (c.aEff) {
      EXPECT_NEAR(e.AEff, *c.aEff, 1e-9);
    }
    // A section of one piece has no chords that could buckle on their own.
    EXPECT_EQ(e.PhiChord, 1);
  }
}

TEST_F(WallBucklingTest, MethodOneWithoutAReducedWallKeepsTheGrossSection) {
  // The web has b/t = 28 and λp = 0.5, the outstands b/t = 5, so no wall is cut. The effective
  // section must then come out equal to the gross one, with no shift of its centre.
  IColumn c = WeldedIColumn(20);
  const EffectiveSection e =
      EffectiveColumnSection(*c.section, c.walls, 0, kReduceByEffectiveSection, 215, kWallTestMemberLength, -1, 0, 0, 0, 0, warnings_);
  EXPECT_EQ(e.PsiN, 1);
  EXPECT_NEAR(e.AEff, c.section->Area, 1e-9);
  EXPECT_NEAR(e.ExShift, 0, 1e-12);
  EXPECT_NEAR(e.EyShift, 0, 1e-12);
  EXPECT_NEAR(e.WxEff, c.section->W1Top, 1e-9);
  EXPECT_NEAR(e.WxGross, c.section->W1Top, 1e-9);
  EXPECT_NEAR(e.WyEff, c.section->W2Right, 1e-9);
  EXPECT_EQ(e.PsiX, 1);
  EXPECT_EQ(e.PsiY, 1);
  EXPECT_EQ(e.PhiMin, 1);
}

TEST_F(WallBucklingTest, MethodTwoCutsOnlyTheGoverningWalls) {
  // Web b/t = 56 (φ 0.8); flange outstands 100 × 6.25, b/t = 16 (φ about
  // 0.905): the web governs, the flanges are the next weakest walls.
  const double flangePhi = 0.8 * std::pow(16.0 * 3 / 56, -0.8);
  // The web loses 11.2 cm² and the four outstands together about 2.4 cm². Method 1 cuts both:
  // 122.4 / 136 gives 0.9. Method 2 cuts the web alone and multiplies the ratio by the next
  // weakest factor: 0.905 · 124.8 / 136 gives 0.83.
  const double webCut = 0.2 * 560 * 10 / 100;
  const double flangeCut = 4 * (1 - flangePhi) * 100 * 6.25 / 100;
  struct Case {
    std::uint8_t method;
    double psiN, phiN2, aEffLoss;
  };
  for (const Case& c : {Case{kReduceByEffectiveSection, 0, 1, webCut + flangeCut},
                        Case{kReduceByGoverningWalls, 0, flangePhi, webCut}}) {
    SCOPED_TRACE(static_cast<int>(c.method));
    IColumn col = WeldedIColumn(10, 6.25, 6.25);
    // Still 136 cm², as the thinner flanges do not enter the gross area.
    const double area = col.section->Area;
    const EffectiveSection e =
        EffectiveColumnSection(*col.section, col.walls, 0, c.method, 215, kWallTestMemberLength, -1, 0, 0, 0, 0, warnings_);
    EXPECT_NEAR(e.AEff, area - c.aEffLoss, 1e-9);
    EXPECT_NEAR(e.PhiN2, c.phiN2, 1e-12);
    // PsiN is compared after rounding to three digits, while AEff and PhiN2 are compared
    // unrounded.
    const double ratio = (area - c.aEffLoss) / area;
    EXPECT_NEAR(e.PsiN, RoundToDigits(3, c.method == kReduceByGoverningWalls ? flangePhi * ratio : ratio), 1e-12);
    EXPECT_NEAR(e.PhiMin, 0.8, 1e-12);
  }
}

TEST_F(WallBucklingTest, ChordBucklingReducesBuiltUpMembers) {
  struct Case {
    std::string name;
    std::uint8_t kind;
    char shape;
    double h, s;
    double x2, y2;
    double alpha;
    char curve;
    bool reducesX, reducesY;
  };
  const std::vector<Case> cases{
      {"two channels side by side", 1, 'U', 200, 75, 200, 0, 0, 'c', false, true},
      {"two channels one above the other", 1, 'U', 200, 75, 0, 200, 0, 'c', true, false},
      {"side by side, turned principal axes", 1, 'U', 200, 75, 200, 0, 90, 'c', true, false},
      {"kind 8 reduces both", 8, 'U', 200, 75, 200, 0, 0, 'c', true, true},
      {"kind 10 reduces x", 10, 'U', 200, 75, 200, 0, 0, 'c', true, false},
      {"slim I chords take curve b", 1, 'I', 200, 100, 200, 0, 0, 'b', false, true},
      {"wide I chords take curve c", 1, 'I', 200, 200, 200, 0, 0, 'c', false, true},
  };
  const double i1 = 2;  // cm
  // The length is turned from mm to cm before it is divided by the radius: 3000 / 2 / 10 = 150,
  // and 150 / 84 gives 1.786.
  const double lambda1 = (kWallTestMemberLength / i1 / 10) / 84;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ProfileFields first;
    first.shape = c.shape;
    first.h = c.h;
    first.s = c.s;
    testing::ProfileFields second = first;
    second.x = c.x2;
    second.y = c.y2;
    auto section = testing::FixtureSection({first, second});
    // The chord's slenderness rests on this radius of the first profile; the second one's is left
    // as the fixture made it.
    section->Profiles[0]->Fi1 = i1;
    section->Kind = c.kind;
    section->Alfa = c.alpha;
    section->Area = 50;
    section->J1 = 1000;
    section->J2 = 800;
    section->W1Top = 100;
    section->W1Bottom = -100;
    section->W2Left = -80;
    section->W2Right = 80;
    // A stocky wall with b/t = 10 keeps its factor at 1, so whatever reduction appears comes from
    // the chord.
    TSciankaList walls = WallList(HandWall(0, 50, 0, -50, 10, 2));
    const EffectiveSection e = EffectiveColumnSection(*section, walls, 0, kReduceByPhi, 215, kWallTestMemberLength, -1, 0, 0, 0, 0, warnings_);
    const double chord = BucklingCoefficient(c.curve, lambda1);
    EXPECT_DOUBLE_EQ(e.PhiChord, chord);
    // The axial factor takes the chord's reduction in each row, the bending factors just about the
    // axes marked.
    EXPECT_DOUBLE_EQ(e.PsiN, chord);
    EXPECT_DOUBLE_EQ(e.PsiX, c.reducesX ? chord : 1);
    EXPECT_DOUBLE_EQ(e.PsiY, c.reducesY ? chord : 1);
  }
}

TEST_F(WallBucklingTest, PlatesAndRoundTubes) {
  // One flat bar: nothing is evaluated.
  auto plate = PropertySection('B', 20, 1000, 10);
  TSciankaList plateWalls = WallList(HandWall(0, 100, 0, -100, 2, 0));
  // The strength of 0 left in the wall shows that the section returned before its walls were
  // evaluated, although the bar is thin enough to be reduced.
  const EffectiveSection p = EffectiveColumnSection(*plate, plateWalls, 0, kReduceByEffectiveSection, 215, 3000, -1, 0, 0, 0, 0, warnings_);
  EXPECT_EQ(p.Utilisation, 0);
  EXPECT_EQ(p.PsiN, 1);
  EXPECT_EQ(p.AEff, 0);
  EXPECT_EQ(plateWalls[0]->DesignStrength, 0);

  // A round tube D/t = 56 with the closed curves: λp = 1 under
  // compression (φ 0.7), 0.4 under bending (φ 1).
  auto tube = PropertySection('R', 100, 5000, 5000);
  TSciankaList tubeWalls = WallList(HandWall(0, 140, 0, -140, 5, 2, 1));
  // The argument 1 after the walls selects the closed curves: 1.6 - 0.3 - 0.6 · 1 = 0.7 under
  // compression, where the open curve would give 0.8.
  const EffectiveSection t = EffectiveColumnSection(*tube, tubeWalls, 1, kReduceByPhi, 215, 3000, -1, 0, 0, 0, 0, warnings_);
  EXPECT_NEAR(t.PsiN, 0.7, 1e-12);
  EXPECT_EQ(t.PsiX, 1);
  EXPECT_EQ(t.PsiY, 1);
  EXPECT_NEAR(t.PhiMin, 0.7, 1e-12);
}

}  // namespace
}  // namespace designkernel
