/*
 * Checks column buckling against values obtained separately: closed formulas, a bisection of the
 * coupled determinant and section properties worked out by hand. ColumnBucklingData takes a
 * section and its inputs, fills or keeps two curve letters and returns forces, slendernesses and
 * coefficients; the last tests run ColumnWallSectionProperties on a bar whose results
 * PolynomialBar has set. The fixture shares a warning gate and a message box recorder, so repeated
 * calls in one test count as the same element until BeginElement. Sections are in cm, buckling
 * lengths in m and forces in kN.
 */
#include "designkernel/column_buckling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "designkernel/design_warning.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_walls.h"
#include "designkernel/testing/column_fixtures.h"
#include "designkernel/wall_buckling.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"

namespace designkernel {
namespace {

// π²E with E in kN/m², so a moment of inertia in m⁴ and a length in m give a force in kN; hence
// the factors 1e-8 on cm⁴ and 1e-12 on cm⁶ below.
constexpr double kPiSquaredE = framecalc::kernel::kPi * framecalc::kernel::kPi * 2.05e8;

class ColumnBucklingTest : public ::testing::Test {
 protected:
  // The warnings' gate of the run under test.
  DesignWarningGate warnings_;
  // Takes over the message box presenter for the life of each test, so a warning is recorded here
  // instead of being shown.
  testing::BoxRecorder boxes_;
};

// A single-profile column section given by its properties (cm units).
std::unique_ptr<framecalc::sections::TPrzekroj> BucklingSection(char shape, double area, double j1, double j2,
                                                               bool symX, bool symY) {
  auto s = testing::PropertySection(shape, area, j1, j2);
  s->SymX = symX ? 1 : 0;
  s->SymY = symY ? 1 : 0;
  // Central symmetry is set only together with both axes; a point-symmetric section without axes
  // cannot be described through this helper.
  s->SymC = symX && symY ? 1 : 0;
  return s;
}

// Equal buckling lengths in both planes. N is negative in compression, which the slenderness
// warning depends on; I0 is left to each test.
ColumnBucklingInputs BucklingInputs(double length, double n = -100) {
  ColumnBucklingInputs in;
  in.BarLength = in.LengthX = in.LengthY = length;
  in.N = n;
  return in;
}

// The smallest root of det(K - λB) of the coupled problem, by bisection
// below the smallest uncoupled force, where the determinant changes sign.
double SmallestRootByBisection(double lw, double l1, double l2, double y0, double x0, double a, double jt, double iw,
                               double i1, double i2) {
  const double k1 = kPiSquaredE * i1 * 1e-8 / (l1 * l1);
  const double k2 = kPiSquaredE * i2 * 1e-8 / (l2 * l2);
  // Torsional stiffness of the bar: the warping part falls with the square of lw, the jt part does
  // not depend on length.
  const double k3 = kPiSquaredE * iw * 1e-12 / (lw * lw) + 8e7 * jt * 1e-8;
  const double b13 = 0.01 * y0;
  const double b23 = -0.01 * x0;
  // Squared radius of gyration about the shear centre, from cm² to m². For the first angle below
  // it is (3.5² + 2.3² + 749/24.2)·1e-4 = 0.00485 m².
  const double b33 = (y0 * y0 + x0 * x0 + (i1 + i2) / a) * 1e-4;
  // Determinant of a symmetric 3 × 3 matrix in which the two bending modes meet only through
  // twist, so the (1,2) term is zero. The signs of the offsets drop out because the coupling terms
  // enter squared.
  const auto det = [&](double l) {
    const double m11 = k1 - l;
    const double m22 = k2 - l;
    const double m33 = k3 - l * b33;
    return m11 * m22 * m33 - m11 * (l * b23) * (l * b23) - m22 * (l * b13) * (l * b13);
  };
  double lo = 0;
  // At zero load the determinant is k1·k2·k3 > 0; at the smallest uncoupled force one diagonal
  // term vanishes and only the subtracted products remain, so it is not positive. The first angle
  // below gives about 252, 1432 and 1370 kN, so its root is sought between 0 and 252.
  double hi = std::min({k1, k2, k3 / b33});
  // Two hundred halvings go well past the resolution of a double, so the bracket, not the loop
  // count, sets the accuracy.
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (det(mid) > 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

TEST_F(ColumnBucklingTest, FlexuralTorsionalForceOfAnUnequalAngle) {
  // About an L 150 × 100 × 10 in its principal axes: the shear centre off
  // both axes.
  struct Case {
    double lw, l1, l2, y0, x0, a, jt, iw, i1, i2;
  };
  // The second case has no warping stiffness and three different lengths, so swapped length
  // arguments would show; the third has equal offsets on both axes.
  for (const Case& c : {Case{3, 3, 3, 3.5, -2.3, 24.2, 8.3, 10, 112, 637},
                        Case{2, 4, 1.5, -1.2, 4.1, 24.2, 8.3, 0, 112, 637},
                        Case{6, 6, 6, 5.0, 5.0, 19.2, 6.4, 25, 75, 350}}) {
    const double n = FlexuralTorsionalForce(c.lw, c.l1, c.l2, c.y0, c.x0, c.a, c.jt, c.iw, c.i1, c.i2);
    const double expected = SmallestRootByBisection(c.lw, c.l1, c.l2, c.y0, c.x0, c.a, c.jt, c.iw, c.i1, c.i2);
    EXPECT_NEAR(n, expected, 1e-9 * expected);
    // Coupling can only lower the smallest force, so the least of the three uncoupled forces is an
    // upper bound that does not rely on the bisection.
    const double uncoupled =
        std::min({kPiSquaredE * c.i1 * 1e-8 / (c.l1 * c.l1), kPiSquaredE * c.i2 * 1e-8 / (c.l2 * c.l2),
                  (kPiSquaredE * c.iw * 1e-12 / (c.lw * c.lw) + 8e7 * c.jt * 1e-8) /
                      ((c.y0 * c.y0 + c.x0 * c.x0 + (c.i1 + c.i2) / c.a) * 1e-4)});
    EXPECT_LE(n, uncoupled);
    EXPECT_GT(n, 0);
  }
  // A negative area leaves the last pivot of the factorisation negative.
  EXPECT_EQ(FlexuralTorsionalForce(3, 3, 3, 3.5, -2.3, -24.2, 8.3, 10, 112, 637), 0);
}

TEST_F(ColumnBucklingTest, TorsionalForcesBySymmetry) {
  const double length = 4;
  const double area = 53.8;
  // Doubly symmetric I: no coupling.
  {
    auto s = BucklingSection('I', area, 8360, 604, true, true);
    s->Jw = 126000;
    s->Jt = 20.1;
    ColumnBucklingInputs in = BucklingInputs(length);
    // With the shear centre at the centroid the polar radius has no offset term: √(8964/53.8) ≈
    // 12.9 cm.
    in.I0 = std::sqrt((8360 + 604) / area);
    char cx = ' ', cy = ' ';
    const ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    EXPECT_EQ(r.NFlexTors, 1e20);
    // NMin gathers the torsional forces only: NTors is about 1921 kN here, while the Euler force
    // about the weak axis, about 764 kN, is lower and still does not enter it. The value 1e20
    // marks a force that does not apply.
    EXPECT_EQ(r.NMin, r.NTors);
    const double i0 = in.I0 / 100;
    EXPECT_NEAR(r.NTors, (kPiSquaredE * 126000e-12 / 16 + 8e7 * 20.1e-8) / (i0 * i0), 1e-9);
    EXPECT_NEAR(r.NEulerX, kPiSquaredE * 8360e-8 / 16, 1e-9);
  }
  // One axis of symmetry: the closed formula with the Euler force about the
  // other axis and the shear centre's offset along the axis of symmetry.
  struct Case {
    std::string name;
    char shape;
    bool symX, symY;
    double xs, ys;
  };
  for (const Case& c : {Case{"channel symmetric about x", 'U', true, false, -3.1, 0},
                        Case{"angle symmetric about y", 'L', false, true, 0, 2.4}}) {
    SCOPED_TRACE(c.name);
    auto s = BucklingSection(c.shape, 28, 1350, 148, c.symX, c.symY);
    s->Jw = 9070;
    s->Jt = 9.0;
    s->Xs = c.xs;
    s->Ys = c.ys;
    ColumnBucklingInputs in = BucklingInputs(length);
    in.MuY0 = 0.7;
    // The shear centre lies on the axis of symmetry, so only its coordinate along that axis
    // counts: xs for symmetry about x, ys for symmetry about y.
    const double e0 = c.symX ? c.xs : c.ys;
    in.I0 = std::sqrt(e0 * e0 + (1350 + 148) / 28.0);
    char cx = ' ', cy = ' ';
    const ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    const double p = c.symX ? r.NEulerX : r.NEulerY;
    const double mu = c.symX ? r.MuX : r.MuY;
    // The ratio never exceeds 1, whichever side of 1 the length factor lies on: 0.7 gives √0.7 ≈
    // 0.837 and 2 gives √0.5 ≈ 0.707.
    const double ratio = std::sqrt(std::min(1.0, mu) / std::max(1.0, mu));
    EXPECT_DOUBLE_EQ(r.TorsionRatio, ratio);
    // I0 already contains e0², so k stays above zero and the division below is valid. For the
    // channel with a ratio of 1 it is 1 − 9.61/63.11 ≈ 0.848.
    const double k = 1 - e0 * e0 * ratio / (in.I0 * in.I0);
    const double sum = p + r.NTors;
    // The smaller root of k·N² − (p + NTors)·N + p·NTors = 0; the larger one would lie above both
    // uncoupled forces.
    EXPECT_NEAR(r.NFlexTors, (sum - std::sqrt(sum * sum - 4 * k * p * r.NTors)) / (2 * k), 1e-9);
    EXPECT_LT(r.NFlexTors, std::min(p, r.NTors));
    EXPECT_EQ(r.NMin, r.NFlexTors);
  }
  // No symmetry: the coupled problem in the principal axes.
  {
    auto s = BucklingSection('L', 24.2, 637, 112, false, false);
    s->Jw = 10;
    s->Jt = 8.3;
    s->Xs = -2.3;
    s->Ys = 3.5;
    ColumnBucklingInputs in = BucklingInputs(3);
    in.I0 = std::sqrt(2.3 * 2.3 + 3.5 * 3.5 + (637 + 112) / 24.2);
    char cx = ' ', cy = ' ';
    const ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    // The function takes the second principal moment first, 112 before 637, and y0 before x0, so
    // Ys precedes Xs.
    EXPECT_DOUBLE_EQ(r.NFlexTors, FlexuralTorsionalForce(3, 3, 3, 3.5, -2.3, 24.2, 8.3, 10, 112, 637));
    EXPECT_LE(r.NFlexTors, std::min({r.NEulerX, r.NEulerY, r.NTors}));
    EXPECT_EQ(r.NMin, r.NFlexTors);
  }
  // Torsion ruled out, and built-up sections.
  {
    auto s = BucklingSection('L', 24.2, 637, 112, false, false);
    ColumnBucklingInputs in = BucklingInputs(3);
    in.I0 = 6;
    in.TorsionExcluded = 1;
    char cx = ' ', cy = ' ';
    ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    EXPECT_EQ(r.NTors, 1e20);
    EXPECT_EQ(r.NFlexTors, 1e20);
    in.TorsionExcluded = 0;
    s->Kind = 12;
    r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    EXPECT_EQ(r.NMin, 1e20);
  }
}

TEST_F(ColumnBucklingTest, CurvesOfSingleProfiles) {
  struct Case {
    std::string name;
    char shape;
    std::uint8_t fabrication;
    double h, s, g, jx, jy;
    std::uint8_t hollow, annealed;
    char x, y;
  };
  const std::uint8_t rolled = framecalc::sections::kRolled;
  const std::uint8_t welded = framecalc::sections::kUserDefined;
  const std::vector<Case> cases{
      {"rolled I, h/s 1.0", 'I', rolled, 200, 200, 9, 5700, 2000, 0, 0, 'b', 'c'},
      {"rolled I, h/s 1.2", 'I', rolled, 240, 200, 9, 5700, 2000, 0, 0, 'b', 'c'},
      {"rolled I, h/s 2", 'I', rolled, 300, 150, 7, 8360, 604, 0, 0, 'a', 'b'},
      {"rolled I about its weak axis", 'I', rolled, 300, 150, 7, 604, 8360, 0, 0, 'b', 'a'},
      {"welded I", 'I', welded, 300, 150, 7, 8360, 604, 0, 0, 'b', 'c'},
      {"welded I, annealed", 'I', welded, 300, 150, 7, 8360, 604, 0, 1, 'a', 'b'},
      {"S", 'S', rolled, 300, 150, 7, 8360, 604, 0, 0, 'b', 'c'},
      {"rolled box", 'H', rolled, 200, 200, 8, 3000, 3000, 0, 0, 'a', 'a'},
      {"rolled box, hollow option", 'H', rolled, 200, 200, 8, 3000, 3000, 1, 0, 'b', 'b'},
      {"welded box", 'H', welded, 200, 200, 8, 3000, 3000, 1, 0, 'b', 'b'},
      {"welded box, annealed", 'H', welded, 200, 200, 8, 3000, 3000, 0, 1, 'a', 'a'},
      {"tube", 'R', rolled, 100, 100, 5, 300, 300, 0, 0, 'a', 'a'},
      {"tube, hollow option", 'R', rolled, 100, 100, 5, 300, 300, 1, 0, 'b', 'b'},
      {"round bar", 'R', rolled, 100, 100, 50, 490, 490, 1, 1, 'c', 'c'},
      {"angle", 'L', rolled, 100, 100, 10, 180, 180, 1, 1, 'c', 'c'},
      {"flat bar", 'B', rolled, 10, 200, 0, 1, 660, 1, 1, 'c', 'c'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The section's own area and moments stay the same for all rows; only the profile fields set
    // below steer the choice of curves.
    auto s = BucklingSection(c.shape, 40, 2000, 700, true, true);
    auto& p = *s->Profiles[0];
    p.FRodzaj = c.fabrication;
    p.Fh = c.h;
    p.Fs = c.s;
    p.Fg = c.g;
    p.FJx = c.jx;
    p.FJy = c.jy;
    ColumnBucklingInputs in = BucklingInputs(3, 10);
    in.I0 = 8;
    // The question marks make sure the letters compared below were written by the call. N is
    // tensile here, and curves and coefficients are still expected.
    char cx = '?', cy = '?';
    const ColumnBuckling r = ColumnBucklingData(*s, c.hollow, c.annealed, cx, cy, in, warnings_);
    EXPECT_EQ(cx, c.x);
    EXPECT_EQ(cy, c.y);
    EXPECT_EQ(r.PhiX, BucklingCoefficient(c.x, r.RelSlendernessX));
    EXPECT_EQ(r.PhiY, BucklingCoefficient(c.y, r.RelSlendernessY));
    // Given curves are kept.
    in.CurvesGiven = 1;
    // Letters the choice would not produce for these rows, so a call that ignored CurvesGiven
    // would be noticed.
    cx = '0';
    cy = 'a';
    ColumnBucklingData(*s, c.hollow, c.annealed, cx, cy, in, warnings_);
    EXPECT_EQ(cx, '0');
    EXPECT_EQ(cy, 'a');
  }
}

TEST_F(ColumnBucklingTest, RelativeSlendernessAndTheGoverningPair) {
  // i = 2 cm: a buckling length of 1.68 m is λ = 84.
  struct Case {
    double psi, fd, expected;
  };
  for (const Case& c : {Case{1, 215, 1}, Case{0.81, 215, 0.9}, Case{1, 355, std::sqrt(355.0 / 215)}}) {
    auto s = BucklingSection('I', 10, 40, 40, true, true);
    s->Profiles[0]->Fh = 200;
    s->Profiles[0]->Fs = 200;
    ColumnBucklingInputs in = BucklingInputs(1.68);
    // Relative slenderness is λ/84 · √ψ · √(fd/215): at λ = 84 a ψ of 0.81 gives 0.9, and fd 355
    // gives about 1.285.
    in.Psi = c.psi;
    in.Fd = c.fd;
    in.I0 = 3;
    in.TorsionExcluded = 1;
    char cx = ' ', cy = ' ';
    const ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
    EXPECT_NEAR(r.SlendernessX, 84, 1e-12);
    EXPECT_NEAR(r.RelSlendernessX, c.expected, 1e-12);
    EXPECT_NEAR(r.RelSlendernessY, c.expected, 1e-12);
    // Curves b and c: c governs.
    EXPECT_EQ(r.GoverningPhi, r.PhiY);
    EXPECT_LT(r.PhiY, r.PhiX);
    // 10 cm² is 10e-4 m² and 1 MPa is 1000 kN/m², so the first case gives 215 kN.
    EXPECT_NEAR(r.NRc, 10e-4 * c.psi * c.fd * 1000, 1e-9);
    EXPECT_EQ(r.LambdaMX, r.SlendernessX);
    EXPECT_EQ(r.LambdaVX, 0);
  }
}

TEST_F(ColumnBucklingTest, TorsionalBucklingCanGovernAndPhiHasAFloor) {
  // A weak torsional stiffness: the coupled force governs.
  auto s = BucklingSection('L', 24.2, 637, 112, false, false);
  s->Jw = 10;
  s->Jt = 2;
  s->Xs = -2.3;
  s->Ys = 3.5;
  ColumnBucklingInputs in = BucklingInputs(3);
  in.I0 = std::sqrt(2.3 * 2.3 + 3.5 * 3.5 + (637 + 112) / 24.2);
  char cx = ' ', cy = ' ';
  ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  // Torsional buckling is turned into a slenderness through the ratio of resistance to critical
  // force and then read from curve c. It governs only when its coefficient is below those of both
  // axes.
  const double relTorsion = 1.15 * std::sqrt(r.NRc / r.NMin);
  EXPECT_LT(r.GoverningPhi, std::min(r.PhiX, r.PhiY));
  EXPECT_DOUBLE_EQ(r.GoverningRelSlenderness, relTorsion);
  EXPECT_DOUBLE_EQ(r.GoverningPhi, BucklingCoefficient('c', relTorsion));
  // No torsional stiffness at all: φ stops at 1e-10.
  auto i = BucklingSection('I', 24.2, 637, 112, true, true);
  // With Jw and Jt at zero the critical force is zero and the slenderness has no finite value, so
  // the floor is what keeps φ positive.
  r = ColumnBucklingData(*i, 0, 0, cx, cy, in, warnings_);
  EXPECT_EQ(r.NMin, 0);
  EXPECT_EQ(r.GoverningPhi, 1e-10);
}

TEST_F(ColumnBucklingTest, BuiltUpChordsAcrossTheirSpread) {
  // Two channels side by side, 200 mm apart: the y axis is built up.
  testing::ProfileFields first;
  first.shape = 'U';
  first.x = -100;
  testing::ProfileFields second = first;
  second.x = 100;
  auto s = testing::FixtureSection({first, second});
  s->Kind = 1;
  s->Area = 50;
  s->J1 = 2700;
  s->J2 = 2000;
  // The chord's own radius of gyration in cm, used with the connector spacing in mm; hence the
  // extra division by 10 in the batten check below.
  s->Profiles[0]->Fi1 = 2;
  ColumnBucklingInputs in = BucklingInputs(4);
  in.Psi = 0.81;
  in.LacingArea = 2;
  in.ConnectorSpacing = 500;
  char cx = ' ', cy = ' ';
  ColumnBuckling r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  // Shear flexibility of the lacing, with the 200 mm spread over the 500 mm spacing: 5.3·√31.25 ≈
  // 29.6. Combined with λy ≈ 63.2 it gives about 69.8, and 0.9 · 69.8/84 ≈ 0.748 relative.
  const double lambdaV = 5.3 * std::sqrt(50 / 2.0 / (200.0 / 500) / 2);
  EXPECT_NEAR(r.LambdaVY, lambdaV, 1e-12);
  EXPECT_NEAR(r.LambdaMY, std::sqrt(r.SlendernessY * r.SlendernessY + lambdaV * lambdaV), 1e-12);
  EXPECT_NEAR(r.RelSlendernessY, 0.9 * r.LambdaMY / 84, 1e-12);
  EXPECT_EQ(cy, 'b');
  // The x axis is not built up: no √ψ, curve c for channels.
  EXPECT_EQ(r.LambdaVX, 0);
  // The same ψ of 0.81 must leave this axis alone: 400/7.35 ≈ 54.4 gives 0.648, not 0.9 times
  // that.
  EXPECT_NEAR(r.RelSlendernessX, r.SlendernessX / 84, 1e-12);
  EXPECT_EQ(cx, 'c');
  EXPECT_EQ(r.GoverningPhi, std::min(r.PhiX, r.PhiY));
  EXPECT_EQ(r.NTors, 1e20);

  // Battens at a given spacing: the chord slenderness is spacing / i1.
  in.ConnectorSpacingGiven = 1;
  in.LacingType = 1;
  r = ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  // 500 mm over a 20 mm radius gives 25.
  EXPECT_NEAR(r.LambdaVY, 500 / 2.0 / 10, 1e-12);
}

TEST_F(ColumnBucklingTest, SlendernessWarningOncePerElementUnderCompression) {
  // i = 2 cm: 5.02 m is λ = 251.
  auto s = BucklingSection('I', 10, 40, 40, true, true);
  ColumnBucklingInputs in = BucklingInputs(5.02, 1);
  in.I0 = 3;
  char cx = ' ', cy = ' ';
  ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  EXPECT_TRUE(boxes_.boxes.empty());  // tension
  in.N = -1;
  ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  // A second call for the same element must stay silent; the gate remembers that the warning was
  // given.
  ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].caption, "Wymiarowanie");
  EXPECT_EQ(boxes_.boxes[0].text, "Zbyt duża smukłość pręta.");
  EXPECT_EQ(boxes_.boxes[0].flags & framecalc::kernel::kMbIconMask, framecalc::kernel::kMbIconWarning);
  // The next element warns again; λ = 250 does not.
  warnings_.BeginElement(2);
  // Exactly λ = 250 about both axes, so the limit itself is still accepted.
  in.LengthX = in.LengthY = 5.0;
  ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  // Exceeding the limit about one axis is enough.
  in.LengthY = 5.02;
  ColumnBucklingData(*s, 0, 0, cx, cy, in, warnings_);
  EXPECT_EQ(boxes_.boxes.size(), 2u);
}

// A welded I 600 deep with flanges 200 × 12 and a web `web` thick, its
// properties worked out by hand (cm units).
std::unique_ptr<framecalc::sections::TPrzekroj> WeldedIColumn(double web) {
  auto s = testing::FixtureSection({{.shape = 'I',
                                     .kind = framecalc::sections::kUserDefined,
                                     .h = 600,
                                     .s = 200,
                                     .g = web,
                                     .t = 12,
                                     .s2 = 200,
                                     .t2 = 12,
                                     .tm = 12,
                                     .tm2 = 12}});
  const double tw = web / 10;
  // The web is 600 − 2·12 = 576 mm high. For a 5 mm web the area is 28.8 + 48 = 76.8 cm².
  s->Area = 57.6 * tw + 2 * 20 * 1.2;
  // The flange centres lie 30 − 0.6 = 29.4 cm from the axis; each flange adds its own small moment
  // and 24 cm² times that distance squared.
  s->J1 = tw * std::pow(57.6, 3) / 12 + 2 * (20 * std::pow(1.2, 3) / 12 + 24 * 29.4 * 29.4);
  s->J2 = 2 * 1.2 * std::pow(20, 3) / 12 + 57.6 * std::pow(tw, 3) / 12;
  s->W1Top = s->J1 / 30;
  // Bottom and left moduli are negative, the sign convention PropertySection uses as well.
  s->W1Bottom = -s->J1 / 30;
  s->W2Left = -s->J2 / 10;
  s->W2Right = s->J2 / 10;
  return s;
}

// The column is bar 1 of the run's tables member_.
class ColumnWallPropertiesTest : public ColumnBucklingTest {
 protected:
  // The effective section's factor under compression of the column walls
  // built on their own.
  double EffectivePsi(framecalc::sections::TPrzekroj& s, const ColumnWallSettings& settings) {
    TSciankaList walls;
    double fd = 0, t = 0;
    // Has to run first, since it also delivers the fd that the effective section is computed with.
    // The web is not split.
    BuildColumnWalls(s, settings.HotFinished, walls, 0, fd, t);
    return EffectiveColumnSection(s, walls, settings.ClosedWallsCurve, settings.ReductionMethod, fd,
                                  settings.MemberLength, -1, 0, 0, 0, 0, warnings_)
        .PsiN;
  }
  // Holds the bar results that ColumnWallSectionProperties reads; each PolynomialBar call replaces
  // the segments of bar 1.
  framecalc::model::TModelTables member_;
};

TEST_F(ColumnWallPropertiesTest, AClassFourWebLowersPsiByTheEffectiveSection) {
  ColumnWallSettings settings;
  // In mm, matching the 4 m bar set up below.
  settings.MemberLength = 4000;
  testing::PolynomialBar(member_, 1, 4, 0, 0, 0, -500);  // compressed along its length
  for (const std::uint8_t method : {kReduceByPhi, kReduceByEffectiveSection}) {
    SCOPED_TRACE(static_cast<int>(method));
    settings.ReductionMethod = method;
    auto column = WeldedIColumn(5);  // web λ about 115
    const ColumnWallProperties p = ColumnWallSectionProperties(member_, *column, settings, 1, -0.5, 0, 0, warnings_);
    EXPECT_EQ(p.SectionClass, 4);
    // A second section keeps the expected value independent of whatever the call above may have
    // changed in the first.
    auto fresh = WeldedIColumn(5);
    const double expected = EffectivePsi(*fresh, settings);
    // Rules out a match of two unreduced factors: without this bound the comparison would also
    // hold at 1.
    EXPECT_LT(expected, 0.9);
    EXPECT_DOUBLE_EQ(p.PsiN, expected);
  }
}

TEST_F(ColumnWallPropertiesTest, BelowClassFourOrWithoutCompressionPsiIsOne) {
  ColumnWallSettings settings;
  settings.MemberLength = 4000;
  // A web of λ 41 under compression is class 3.
  testing::PolynomialBar(member_, 1, 4, 0, 0, 0, -500);
  auto stocky = WeldedIColumn(14);
  ColumnWallProperties p = ColumnWallSectionProperties(member_, *stocky, settings, 1, -0.5, 0, 0, warnings_);
  EXPECT_EQ(p.SectionClass, 3);
  EXPECT_EQ(p.PsiN, 1);
  EXPECT_EQ(p.ExShift, 0);
  // The slender web in a bar that is only pulled, without moments.
  testing::PolynomialBar(member_, 1, 4, 0, 0, 0, 500);
  auto slender = WeldedIColumn(5);
  p = ColumnWallSectionProperties(member_, *slender, settings, 1, 0.5, 0, 0, warnings_);
  // With no wall in compression even a web of λ 115 is not limited by local buckling, so the
  // section falls in class 1 and keeps its full area.
  EXPECT_EQ(p.SectionClass, 1);
  EXPECT_EQ(p.PsiN, 1);
}

}  // namespace
}  // namespace designkernel
