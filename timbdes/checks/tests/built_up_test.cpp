#include "timbdes/checks/built_up.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "timbdes/checks/fasteners/joint_fastener_rules.h"
#include "timbdes/checks/tests/built_up_fixture.h"

namespace timbdes {

using designmodule::FunUgiecie;
namespace {

using testing::BuiltUpSection;
using testing::TBuiltUpBar;

constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

// Nails of 4 mm at 100 mm, buckling lengths 4 m in and out of the plane.
TBuiltUpInputs NailsAt100() {
  TBuiltUpInputs in;
  in.FastenerKind = 0;
  in.d = 4;
  in.s = 100;
  in.InPlaneLength = 4;
  in.OutOfPlaneLength = 4;
  return in;
}

TEST(TimbdesBuiltUp, NailedIOfThreeBoardsAgainstAHandComputation) {
  // Flanges 40 × 120 mm over and under a web 160 × 40 mm, GL24h (E0,05
  // 9400 MPa, ρk 380 kg/m³), nails d 4 mm at s 100 mm, L1 = 4 m.
  // Ku = 380^1.5 × 4^0.8 / 25 × 2/3 = 598.81 N/mm;
  // γ of a flange = 1 / (1 + π² × 9400 × 40 × 120 × 100 / 598.81 / 4² × 10⁻⁶) = 0.17706; the web 1;
  // Ief1 = 2 × (40³ × 120 / 12 + 4800 × 0.17706 × 100²) + 40 × 160³ / 12 = 31.931 × 10⁶ mm⁴;
  // Ief2 = 2 × 120³ × 40 / 12 + 40³ × 160 / 12 = 12.373 × 10⁶ mm⁴ (every γ2 is 1).
  testing::TBarFixture base;
  auto s = BuiltUpSection(16, {4, 12, 16, 4}, base.material.get());
  TSilyPunktu f;
  f.My = 10;
  TBranchAnalysis a;
  BuiltUpStresses(a, *s, NailsAt100(), f);
  ASSERT_EQ(a.BranchCount, 3);
  EXPECT_EQ(a.AxesAligned, 1);
  const double ku = std::pow(380, 1.5) * std::pow(4, 0.8) / 25 * 2 / 3;
  EXPECT_NEAR(a.Ku, 598.81, 0.01);
  EXPECT_NEAR(a.Ku, ku, 1e-9);
  const double gamma = 1 / (1 + kPi2 * 9400 * 40 * 120 * 100 / ku / 16 * 1e-6);
  EXPECT_NEAR(a.Gamma1[0], 0.17706, 1e-5);
  EXPECT_NEAR(a.Gamma1[0], gamma, 1e-12);
  EXPECT_NEAR(a.Gamma1[2], gamma, 1e-12);
  EXPECT_EQ(a.Gamma1[1], 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Gamma2[static_cast<std::size_t>(i)], 1) << i;
  EXPECT_NEAR(a.Pos1[0], 100, 1e-9);
  EXPECT_NEAR(a.Pos1[1], 0, 1e-9);
  EXPECT_NEAR(a.Pos1[2], -100, 1e-9);
  EXPECT_NEAR(a.Ief1, 31.931e6, 0.001e6);
  EXPECT_NEAR(a.Ief1, 2 * (40.0 * 40 * 40 * 120 / 12 + 4800 * gamma * 1e4) + 40.0 * 160 * 160 * 160 / 12, 1e-3);
  EXPECT_NEAR(a.Ief2, 12.3733e6, 0.0001e6);
  EXPECT_EQ(a.I1, a.Ief1);
  EXPECT_EQ(a.I2, a.Ief2);
  // My 10 kNm: σ1 of the top flange = 10 × 0.17706 × 100 / Ief1 × 10⁶ = 5.545 MPa,
  // its own σm1 = 40 / 2 × 10 / Ief1 × 10⁶ = 6.264 MPa, the web's 160 / 2 × … = 25.054 MPa.
  EXPECT_NEAR(a.Sigma1[0], 5.545, 0.001);
  EXPECT_NEAR(a.Sigma1[2], -5.545, 0.001);
  EXPECT_NEAR(a.SigmaM1[0], 6.264, 0.001);
  EXPECT_NEAR(a.SigmaM1[1], 25.054, 0.001);
  EXPECT_EQ(a.Sigma2[0], 0);
  // Jointed bending: the web's edge governs as bending, 25.054 / fm,d.
  TJointedBendingBlock b;
  b.Branches = a;
  EXPECT_NEAR(JointedBending(b, 16, 12, 16), 25.054 / 16, 0.0001);
  EXPECT_EQ(b.Part, 0);
  EXPECT_NEAR(b.Stress, 25.054, 0.001);
}

TEST(TimbdesBuiltUp, SpacedSectionsBendAboutAxisOneOnlyTogether) {
  // Two branches 50 × 120 mm, 150 mm apart: every γ 1, no stresses of
  // axis 1 in the branches, Ief1 = 2 × 6000 × 100² = 120 × 10⁶ mm⁴ and the
  // gross I1 = ((2 × 50 + 150)³ − 150³) × 120 / 12 = 122.5 × 10⁶ mm⁴.
  testing::TBarFixture base;
  for (std::uint8_t kind : {21, 23}) {
    auto s = BuiltUpSection(kind, {5, 12, 15, 4}, base.material.get());
    TSilyPunktu f;
    f.My = 8;
    f.Mz = 2;
    TBranchAnalysis a;
    BuiltUpStresses(a, *s, NailsAt100(), f);
    ASSERT_EQ(a.BranchCount, 2);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(a.Gamma1[i], 1);
      EXPECT_EQ(a.Gamma2[i], 1);
      EXPECT_EQ(a.Sigma1[i], 0);
      EXPECT_EQ(a.SigmaM1[i], 0);
      // σm2 = 120 / 2 × 2 / (2 × 120³ × 50 / 12) × 10⁶ = 8.333 MPa.
      EXPECT_NEAR(a.SigmaM2[i], 8.3333, 0.0001);
    }
    EXPECT_NEAR(a.Ief1, 120e6, 1e-3);
    EXPECT_NEAR(a.I1, 122.5e6, 1e-3);
  }
  // Three branches 50 mm high, 80 mm apart: e = 130 − 50 = 80 mm,
  // I1 = 120 × ((150 + 160)³ − (50 + 160)³ + 50³) / 12 = 206.3 × 10⁶ mm⁴.
  auto three = BuiltUpSection(22, {5, 12, 8, 4}, base.material.get());
  TBranchAnalysis a;
  BuiltUpStresses(a, *three, NailsAt100(), TSilyPunktu{});
  EXPECT_EQ(a.BranchCount, 3);
  EXPECT_NEAR(a.I1, 120.0 * (310.0 * 310 * 310 - 210.0 * 210 * 210 + 125000) / 12, 1e-3);
}

TEST(TimbdesBuiltUp, ASectionTurnedAgainstItsFirstBranchSwapsTheAxes) {
  // A T with a flange 40 × 300 mm over a web 80 × 40 mm bends more easily
  // about its horizontal axis: its principal axis y stands upright (90°)
  // while the flange lies at 0°. Axis 1, across the joint, is then z: the
  // moment in the frame's plane (Mz), the shear Vy, the in-plane length
  // and the upright distances of the branches.
  testing::TBarFixture base;
  auto s = BuiltUpSection(15, {4, 30, 8, 4}, base.material.get());
  ASSERT_NEAR(s->Alfa, 90, 1e-9);
  TSilyPunktu f;
  f.My = 1;
  f.Mz = 6;
  f.Vy = -5;
  f.Vz = 2;
  TBuiltUpInputs in = NailsAt100();
  in.OutOfPlaneLength = 2;
  TBranchAnalysis a;
  BuiltUpStresses(a, *s, in, f);
  EXPECT_EQ(a.AxesAligned, 0);
  EXPECT_EQ(a.M1, 6);
  EXPECT_EQ(a.M2, 1);
  EXPECT_EQ(a.V1, 5);
  EXPECT_EQ(a.V2, 2);
  EXPECT_NEAR(a.L1, 4, 1e-12);
  EXPECT_NEAR(a.L2, 2, 1e-12);
  // The flange's centre 20 mm above the top of the web, the web's 40 mm below.
  EXPECT_NEAR(std::fabs(a.Pos1[0] - a.Pos1[1]), 60, 1e-9);
  EXPECT_NEAR(a.Pos2[0], 0, 1e-9);
  EXPECT_NEAR(a.Pos2[1], 0, 1e-9);
  const double gamma = 1 / (1 + kPi2 * 9400 * 40 * 300 * 100 / a.Ku / 16 * 1e-6);
  EXPECT_NEAR(a.Gamma1[0], gamma, 1e-12);
  EXPECT_EQ(a.Gamma1[1], 1);
  EXPECT_NE(a.Sigma1[0], 0);
  EXPECT_NEAR(a.Sigma2[0], 0, 1e-12);

  // The compression check takes iy from I2 and iz from I1.
  TBuiltUpBar bar(15, {4, 30, 8, 4});
  bar.SetAll(0, -10);
  TCheckEngine e(bar.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  const TCompressionBlock& c = e.Results().Compression;
  EXPECT_EQ(c.Branches.AxesAligned, 0);
  EXPECT_NEAR(c.iy * c.iy * bar.Section().A, c.Branches.I2 * 1e-4, 1e-9);
  EXPECT_NEAR(c.iz * c.iz * bar.Section().A, c.Branches.I1 * 1e-4, 1e-9);
}

TEST(TimbdesBuiltUp, ShearOfACompressedMemberByItsSlenderness) {
  // N −12 kN, kc 0.5: up to λ 30 |N| / 120 / kc, to 60 |N| λ / 3600 / kc
  // (at 60 the same as |N| / 60 / kc), above |N| / 60 / kc.
  struct Case {
    double lambda, vd;
  } cases[] = {{20, 0.2}, {30, 0.2}, {30.1, 12 * 30.1 / 3600 / 0.5}, {60, 0.4}, {61, 0.4}, {150, 0.4}};
  for (const Case& c : cases) EXPECT_NEAR(CompressedMemberShear(-12, c.lambda, 0.5), c.vd, 1e-12) << c.lambda;
}

TEST(TimbdesBuiltUp, TheBranchesAreJointedFrom40dAtMost) {
  // Nails of 4 mm asked for at 200 mm are cut back to 160 mm, and the
  // record shows it; 120 mm stays. The members (flanges 40, web 160 mm)
  // are thick enough for them.
  for (double asked : {200.0, 120.0}) {
    TBuiltUpBar f(16, {4, 12, 16, 4});
    f.dane.A_lacz = asked;
    TJointFastenerRules rules;
    TCheckEngine e(f.state, nullptr, nullptr, &rules);
    e.SetCommonValues();
    EXPECT_EQ(f.dane.A_lacz, std::min(asked, 160.0)) << asked;
    EXPECT_EQ(f.dane.D_lacz, 4);
    EXPECT_FALSE(f.state.FastenerDiameterRed);
    EXPECT_GT(e.Results().Fastener.Rd, 0);
    EXPECT_EQ(f.state.Status.Hint, "");
  }
  // Flanges of 20 mm are too thin for them: the diameter comes down to
  // 3 mm, its edit turns red and the status bar says why.
  TBuiltUpBar thin(16, {2, 12, 16, 4});
  TJointFastenerRules rules;
  TCheckEngine e(thin.state, nullptr, nullptr, &rules);
  e.SetCommonValues();
  EXPECT_EQ(thin.dane.D_lacz, 3);
  EXPECT_TRUE(thin.state.FastenerDiameterRed);
  EXPECT_EQ(thin.state.Status.Panel1, kTextFastenerTooThick);
}

TEST(TimbdesBuiltUp, UnderTensionTheFastenersCarryTheFramesShearAlone) {
  // The nailed I under N +10 kN and a constant shear of 5 kN: Vd1 = Vd2 = 0;
  // a flange's fastener force = 5 × 48 × 100 × 0.17706 × 100 × 100 /
  // Ief1 × 1000 = 1330.8 N, the web's 0; τ1 = ((0 + 80)² × 40 / 2 + 100 ×
  // 0.17706 × 4800) × 5 / 40 / Ief1 × 1000 = 0.8338 MPa.
  TBuiltUpBar f(16, {4, 12, 16, 4});
  f.SetAll(0, 10, 5);
  testing::TFixedFastenerRules rules;
  rules.Rd = 1000;
  TCheckEngine e(f.state, nullptr, nullptr, &rules);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  const TBuiltUpShearBlock& b = e.Results().BuiltUpShear;
  EXPECT_EQ(b.Vd1, 0);
  EXPECT_EQ(b.Vd2, 0);
  EXPECT_NEAR(b.Branches.V1, 5, 1e-9);
  EXPECT_NEAR(b.F1[0], 1330.8, 0.1);
  EXPECT_NEAR(b.F1[2], 1330.8, 0.1);
  EXPECT_NEAR(b.F1[1], 0, 1e-9);
  EXPECT_EQ(b.F2[0], 0);
  EXPECT_NEAR(b.Tau1, 0.8338, 0.0001);
  EXPECT_EQ(b.Tau2, 0);
  // 1330.8 N on a fastener of 1000 N governs over τ / fv,d.
  EXPECT_EQ(b.Part, 1);
  EXPECT_NEAR(b.Value, 1330.8, 0.1);
  EXPECT_NEAR(b.Utilisation, 1.3308, 0.0001);
  // The single section's shear is not what the page checks.
  EXPECT_EQ(e.Results().Shear.Utilisation, 0);

  // Compressed, the members' shear Vd adds to the frame's.
  f.SetAll(0, -10, 5);
  e.CheckAtPoint(1, 2);
  const TBuiltUpShearBlock& c = e.Results().BuiltUpShear;
  EXPECT_GT(c.Vd1, 0);
  EXPECT_EQ(c.Vd2, 0);  // only boxes pass a second one
  EXPECT_NEAR(c.F1[0], 1330.8 * (5 + c.Vd1) / 5, 0.1);
}

TEST(TimbdesBuiltUp, ShearOfABoxTakesItsWebs) {
  // A box of flanges 40 × 120 mm and webs 160 × 40 mm (branches 2 and 3)
  // under V1 = V2 = 10 kN: across axis 1 the webs' own static moment
  // (80² × 40) and the flange's S = 100 × γ1 × 48 × 100 over both webs;
  // across axis 2 the flanges' (60² × 40) and one web's S2 = 40 × γ2 × 64 ×
  // 100 over both flanges.
  testing::TBarFixture base;
  auto s = BuiltUpSection(17, {4, 12, 16, 4}, base.material.get());
  TSilyPunktu f;
  f.Vz = 10;
  f.Vy = 10;
  TBuiltUpShearBlock b;
  BuiltUpStresses(b.Branches, *s, NailsAt100(), f);
  const TBranchAnalysis& a = b.Branches;
  ASSERT_EQ(a.BranchCount, 4);
  EXPECT_NEAR(a.Pos1[2], 0, 1e-9);
  EXPECT_NEAR(std::fabs(a.Pos2[2]), 40, 1e-9);
  TBuiltUpShearInputs in;
  in.Kind = 17;
  in.N = 5;
  in.s = 100;
  in.Rd = 1e9;
  in.fvd = 2;
  BuiltUpShear(b, in);
  const double s1 = 100 * a.Gamma1[0] * 4800;
  EXPECT_NEAR(b.Tau1, 10 * (80.0 * 80 * 40 + s1) / 2 / 40 / a.Ief1 * 1000, 1e-12);
  const double s2 = 40 * a.Gamma2[2] * 6400;
  EXPECT_NEAR(b.Tau2, (60.0 * 60 * 40 + s2) * 10 / 2 / 40 / a.Ief2 * 1000, 1e-12);
  EXPECT_GT(s2, 0);
  // Boxes pass fastener forces about both axes.
  EXPECT_GT(b.F1[0], 0);
  EXPECT_GT(b.F2[2], 0);
}

TEST(TimbdesBuiltUp, ABuiltUpBeamDeflectsByItsEffectiveStiffness) {
  // The frame's deflection of the nailed I is that of its gross section
  // (Iy = J1 = 11,093 cm⁴); the check takes it J1 / Ief1 = 11,093 / 3,193.1
  // times larger.
  TBuiltUpBar f(16, {4, 12, 16, 4});
  f.SetAll(2);
  f.state.Pages.SGU = 7;
  f.dane.GranicaSGU = 3;
  f.dane.Lsgu = 4;
  f.dane.KlasaTrwaniaZm = 4;
  TCheckEngine e(f.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  const TDeflectionBlock& d = e.Results().Deflection;
  const double w = f.Bar().CurrentResults->ValueAt(FunUgiecie, 1, 0, 2) * 1000;
  const double gross = f.Section().J1;
  EXPECT_NEAR(gross, 2 * (12.0 * 64 / 12 + 48 * 100) + 4.0 * 16 * 16 * 16 / 12, 1e-6);
  ASSERT_NE(w, 0);
  EXPECT_NEAR(d.uzz, w * gross / 3193.08, std::fabs(w) * 1e-5);
  EXPECT_NEAR(d.uzfin, d.uzz, 1e-12);  // instantaneous variable loads: no creep
}

TEST(TimbdesBuiltUp, ABuiltUpBeamThroughTheEngine) {
  // The nailed I as a simply supported 4 m beam under 5 kN/m: at mid-span
  // M = 10 kNm. The jointed-bending page governs with the web's edge,
  // 25.054 MPa over fm,d = 24 × 0.6 / 1.3 = 11.077 MPa; the branch
  // stresses feed bending with tension: σm,y = 5.545 + 6.264 = 11.809 MPa
  // at the flanges, 25.054 at the web's edge.
  TBuiltUpBar f(16, {4, 12, 16, 4});
  f.SetAll(5);
  f.state.MarkerPosition = 0.5;
  f.state.MarkerSide = 1;
  TJointFastenerRules rules;
  TCheckEngine e(f.state, nullptr, nullptr, &rules);
  e.Recompute();
  const TWynikiWym& r = e.Results();
  EXPECT_NEAR(r.fmd, 11.077, 0.001);
  EXPECT_NEAR(r.JointedBending.Branches.M1, -10, 1e-9);
  EXPECT_NEAR(r.JointedBending.Stress, 25.054, 0.001);
  EXPECT_NEAR(r.JointedBending.Utilisation, 25.054 / r.fmd, 0.0001);
  EXPECT_NEAR(r.BendingTension.SigmaMy, 25.054, 0.001);
  EXPECT_EQ(r.BendingTension.SigmaMz, 0);
  EXPECT_EQ(r.GoverningKind, kJointedBending);
  EXPECT_EQ(e.GoverningText(), "Zginanie");
  EXPECT_EQ(f.state.Status.Hint, "");
  // Through the extremes the same point governs.
  f.state.Ekstremalne = true;
  e.Recompute();
  EXPECT_NEAR(e.Results().JointedBending.Forces.X, 2, 1e-9);
  EXPECT_NEAR(e.Results().JointedBending.Utilisation, 25.054 / r.fmd, 0.0001);
  EXPECT_GT(e.Results().BuiltUpShear.Utilisation, 0);
}

}  // namespace
}  // namespace timbdes
