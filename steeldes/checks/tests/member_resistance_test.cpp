#include "steeldes/checks/member_resistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/property_functions.h"
#include "designkernel/testing/column_fixtures.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::PropertySection;

constexpr double kPi2E = framecalc::kernel::kPi * framecalc::kernel::kPi * 2.05e8;

struct Buckling {
  MemberBuckling data;
  BuiltUpSlenderness data2;
  char cx = 0, cy = 0;
  double u = 0;
};

Buckling Buckle(EngineState& engine, const fs::TPrzekroj& s, double N, double length, std::uint8_t givenCurves = 0,
                char cx = 0, char cy = 0, std::uint8_t connectorKind = 1, double distA = 0) {
  Buckling b;
  b.cx = cx;
  b.cy = cy;
  MemberBucklingInput in;
  in.Fd = 215, in.N = N, in.Psi = 1, in.Mu1 = in.Mu2 = 1, in.Length1 = in.Length2 = length;
  in.MuOmega = 1, in.LengthOmega = length, in.DistA = distA;
  in.ConnectorKind = connectorKind, in.GivenCurves = givenCurves, in.CurveX = b.cx, in.CurveY = b.cy;
  const MemberBucklingResult r = MemberBucklingData(engine, s, in);
  b.u = r.Utilisation;
  b.data = r.Buckling;
  b.data2 = r.BuiltUp;
  b.cx = r.CurveX, b.cy = r.CurveY;
  return b;
}

class MemberResistance : public ::testing::Test {
 protected:
  EngineState engine_;
};

TEST_F(MemberResistance, CurvesOfARolledI) {
  // h / s = 130 / 100 = 1.3 > 1.2: 'a' about the strong axis, 'b' about the
  // weak one; the same profile standing on its weak axis swaps them.
  struct Case {
    double jx, jy;
    char x, y;
  };
  for (const Case c : {Case{1000, 200, 'a', 'b'}, Case{200, 1000, 'b', 'a'}}) {
    auto s = PropertySection('I', 20, 1000, 200, 6.5, 5);
    s->SymX = s->SymY = s->SymC = 1;
    s->ThinWalledError = 0;
    s->Profiles[0]->Fh = 130;
    s->Profiles[0]->Fs = 100;
    s->Profiles[0]->FJx = c.jx;
    s->Profiles[0]->FJy = c.jy;
    const Buckling b = Buckle(engine_, *s, -100, 3);
    EXPECT_EQ(b.cx, c.x);
    EXPECT_EQ(b.cy, c.y);
    EXPECT_DOUBLE_EQ(b.data.PhiX, dk::BucklingCoefficient(c.x, b.data.LambdaBarX));
    EXPECT_DOUBLE_EQ(b.data.PhiY, dk::BucklingCoefficient(c.y, b.data.LambdaBarY));
  }
  // Given curves stay as the user chose them.
  auto s = PropertySection('I', 20, 1000, 200, 6.5, 5);
  s->Profiles[0]->Fh = 130;
  s->Profiles[0]->Fs = 100;
  const Buckling b = Buckle(engine_, *s, -100, 3, 1, 'c', '0');
  EXPECT_EQ(b.cx, 'c');
  EXPECT_EQ(b.cy, '0');
}

TEST_F(MemberResistance, CompressionUtilisationAndSlendernessMessage) {
  // A 'B' of 20 cm², J 1000/200, 3 m: iy = √10 = 3.162 cm, λy = 300 /
  // 3.162 = 94.87, λ̄y = 94.87 / 84 = 1.1294, curve c: φ = (1 + 1.1294^2.4)^(-1/1.2).
  auto s = PropertySection('B', 20, 1000, 200);
  s->SymX = s->SymY = s->SymC = 1;
  s->Jt = 50;
  const Buckling b = Buckle(engine_, *s, -100, 3);
  const double lambdaBar = 300 / std::sqrt(10.0) / 84;
  EXPECT_NEAR(b.data.LambdaBarY, lambdaBar, 1e-12);
  EXPECT_DOUBLE_EQ(b.data.NRc, 20 * 1e-4 * 215 * 1000);  // 430 kN
  EXPECT_NEAR(b.u, 100 / (b.data.Phi * 430), 1e-12);
  EXPECT_DOUBLE_EQ(b.data2.LambdaMX, b.data.LambdaX);  // not built up: λm is λ
  // In tension: no utilisation.
  EXPECT_EQ(Buckle(engine_, *s, 100, 3).u, 0);

  // λ above 250 in compression: the message once per bar, in batch mode
  // only the flag.
  engine_.BatchMode = 1;
  engine_.CurrentBar = 3;
  Buckle(engine_, *s, -100, 9);  // λy = 900 / 3.162 = 285
  EXPECT_EQ(engine_.SlendernessWarningBar, 1);
  EXPECT_EQ(engine_.BarWarnedBar, 3);
  engine_.SlendernessWarningBar = 0;
  Buckle(engine_, *s, 100, 9);  // tension: no message
  EXPECT_EQ(engine_.SlendernessWarningBar, 0);
  // Outside batch mode the box, captioned, once for the bar.
  struct Recorder : MemberNotifier {
    void Notify(const std::string& text, unsigned) override { texts.push_back(text); }
    void NotifyWithCaption(const std::string& caption, const std::string& text, unsigned) override {
      texts.push_back(caption + ": " + text);
    }
    std::vector<std::string> texts;
  } recorder;
  engine_.BatchMode = 0;
  engine_.Notifier = &recorder;
  engine_.CurrentBar = 4;
  Buckle(engine_, *s, -100, 9);
  Buckle(engine_, *s, -100, 9);
  ASSERT_EQ(recorder.texts.size(), 1u);
  EXPECT_EQ(recorder.texts[0], "Wymiarowanie: Zbyt duża smukłość pręta.");
}

TEST_F(MemberResistance, TorsionalForcesOfAChannel) {
  // A channel symmetric about x with its shear centre 3 cm off the
  // centroid along x: Nz from the warping and torsion constants, Nyz the
  // smaller root of (Nx − N)(Nz − N) i0² − N² ys² = 0 (all μ 1).
  auto s = PropertySection('U', 30, 1500, 150);
  s->SymX = 1;
  s->Xs = -3;
  s->Jw = 9000;
  s->Jt = 6;
  s->ThinWalledError = 0;
  const double L = 4;
  const Buckling b = Buckle(engine_, *s, -50, L);
  const double i0 = std::sqrt(9 + 1650.0 / 30);
  const double nz = (kPi2E * 9000e-12 / (L * L) + 8e7 * 6e-8) / (i0 / 100 * i0 / 100);
  const double nx = kPi2E * 1500e-8 / (L * L);
  EXPECT_NEAR(b.data.Nz, nz, 1e-9 * nz);
  EXPECT_NEAR(b.data.Nx, nx, 1e-9 * nx);
  const double n = b.data.Nyz;
  EXPECT_NEAR((nx - n) * (nz - n) * i0 * i0 - n * n * 9, 0, 1e-9 * nx * nz * i0 * i0);
  EXPECT_LT(n, std::min(nx, nz));
  // φz of curve c from 1.15 √(NRc / min(Nz, Nyz)) governs when smaller.
  const double phiZ = dk::BucklingCoefficient('c', 1.15 * std::sqrt(b.data.NRc / n));
  EXPECT_DOUBLE_EQ(b.data.Phi, std::min({b.data.PhiX, b.data.PhiY, phiZ}));
  // A closed section does not buckle in torsion.
  s->ThinWalledError = 14;
  const Buckling closed = Buckle(engine_, *s, -50, L);
  EXPECT_EQ(closed.data.Nz, 1e20);
  EXPECT_EQ(closed.data.Nyz, 1e20);
}

TEST_F(MemberResistance, BattenedBuiltUpSlenderness) {
  // Two channels 200 mm apart along x (kind 1): the spacing belongs to y.
  // Battens every 1000 mm, i1 = 2 cm: λ1 = 1000 / 2 / 10 = 50; λy = 300 /
  // √(J2/A) = 300 / √36 = 50; λm = √(50² + 50²) = 70.71, curve b; about x
  // no spacing: a channel takes curve c.
  auto s = PropertySection('U', 40, 4000, 1440);
  s->Kind = 1;
  s->Profiles[0]->Fx = -100;
  s->Profiles[0]->Fi1 = 2;
  dk::testing::ProfileFields f;
  f.shape = 'U';
  f.x = 100;
  s->Profiles.push_back(dk::testing::FixtureProfile(f));
  const Buckling b = Buckle(engine_, *s, -100, 3, 0, 0, 0, 1, 1000);
  EXPECT_NEAR(b.data2.LambdaVY, 50, 1e-12);
  EXPECT_NEAR(b.data2.LambdaMY, std::sqrt(5000.0), 1e-9);
  EXPECT_NEAR(b.data.LambdaBarY, std::sqrt(5000.0) / 84, 1e-12);
  EXPECT_EQ(b.cy, 'b');
  EXPECT_EQ(b.cx, 'c');
  EXPECT_EQ(b.data.Nz, 1e20);
}

// A steel whose tensile to yield ratio is 1.2, so 0.8 rR = 0.96 < 1.
const fs::TStalMat& LowRatioSteel() {
  static fs::TStalMat steel = [] {
    fs::TStalMat m;
    m.FNazwa = "test";
    m.FFd = {215, 205, 195, 185};
    m.FRe = {235, 225, 215, 205};
    m.FRm = 282;
    return m;
  }();
  return steel;
}

TEST_F(MemberResistance, AnglesConnectedByOneLeg) {
  // L 100 × 80 × 10, connected by its 100 mm leg: A1 = 100·10/100 = 10,
  // A2 = (80 − 10)·10/100 = 7 cm².
  auto s = PropertySection('L', 17, 200, 100);
  s->Material = const_cast<fs::TStalMat*>(&LowRatioSteel());
  fs::TProfil& p = *s->Profiles[0];
  p.Fh = 100, p.Fs = 80, p.Fg = 10, p.Ft = 10;
  AxialValues axial;
  const dk::TOtworList noHoles;
  const dk::TOtworList holes{{2.0}, {1.0}};
  struct Case {
    std::uint8_t single, enlarged;
    double N, holeArea;
    const dk::TOtworList* list;
    double area, deduction;
  };
  const double several = 10 + 30.0 / 37 * 7;      // 15.6757
  const double withHole = 8 + 24.0 / 31 * 7;      // the first wall's 2 cm² off A1
  const double singleNet = (10 - 2) * 0.8 * 1.2;  // 0.8 rR = 0.96 of the net leg
  for (const Case& c : {Case{0, 0, 100, 0, &noHoles, several, 0}, Case{0, 0, 100, 3, &holes, withHole, 2},
                        Case{0, 0, -100, 3, &holes, several, 0}, Case{0, 1, -100, 3, &holes, withHole, 2},
                        Case{1, 0, 100, 3, &holes, singleNet, 2}, Case{1, 0, 100, 0, &noHoles, 10 * 0.96, 0}}) {
    const AxialResult r = AxialResistance(*s, 1, c.single, c.enlarged, 215, c.N, 1, 1, c.holeArea, *c.list);
    axial = r.Values;
    const double u = r.Utilisation;
    EXPECT_NEAR(axial.Area, c.area, 1e-12);
    EXPECT_DOUBLE_EQ(axial.HoleArea, c.deduction);
    EXPECT_NEAR(axial.NR, c.area * 21.5, 1e-9);
    EXPECT_NEAR(u, 100 / axial.NR, 1e-12);
  }
  // Not eccentric: the net-area factor of the sign of N.
  axial = AxialResistance(*s, 0, 0, 0, 215, -100, 0.9, 0.8, 0, noHoles).Values;
  EXPECT_DOUBLE_EQ(axial.Area, 17 * 0.8);
}

TEST_F(MemberResistance, ZeroAxialResistanceGivesZeroRatio) {
  auto s = PropertySection('B', 0, 0, 0);
  AxialValues axial;
  const AxialResult r = AxialResistance(*s, 0, 0, 0, 215, 100, 1, 1, 0, {});
  axial = r.Values;
  const double u = r.Utilisation;
  EXPECT_EQ(axial.NR, 0);
  EXPECT_EQ(u, 0);
}

}  // namespace
}  // namespace steeldes
