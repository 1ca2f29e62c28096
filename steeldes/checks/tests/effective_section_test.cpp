#include "steeldes/checks/effective_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/code_values.h"
#include "steeldes/checks/tests/class_four_section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::FixtureSection;
using dk::testing::ProfileFields;

struct CaptionedNotifier final : MemberNotifier {
  struct Message {
    std::string Caption, Text;
  };
  void Notify(const std::string& text, unsigned) override { Messages.push_back({"", text}); }
  void NotifyWithCaption(const std::string& caption, const std::string& text, unsigned) override {
    Messages.push_back({caption, text});
  }
  std::vector<Message> Messages;
};

// A section whose stresses are N/A + Mx·y/J1 with A = 100 cm², J1 = 1e4 cm⁴:
// σ(y) = 100 N + 100 Mx·y kPa, y in cm.
std::unique_ptr<fs::TPrzekroj> StressSection() {
  auto section = FixtureSection({ProfileFields{}});
  section->Area = 100;
  section->J1 = 1e4;
  section->J2 = 1e3;
  return section;
}

dk::TScianka Wall(double x1, double y1, double x2, double y2, double t, int held) {
  dk::TScianka w(1, held == 2, t, x1, y1, x2, y2, 0, 0, dk::kWallWelded);
  w.SupportedEnds = static_cast<std::uint8_t>(held);
  w.DesignStrength = 215;
  return w;
}

TEST(WallLocalStability, BucklingCoefficientAndEffectiveParts) {
  auto section = StressSection();
  // An internal wall 200 × 5 under uniform compression: ν = 1, K = 1,
  // λ = (200/5)·1/56 = 0.714; the effective width halves at each end.
  const dk::TScianka internal = Wall(0, 100, 0, -100, 5, 2);
  WallSlenderness s = WallSlendernessOf(*section, internal, -100, 0, 0, 0);
  ASSERT_TRUE(s.Checked);
  EXPECT_DOUBLE_EQ(s.Nu, 1);
  EXPECT_DOUBLE_EQ(s.K, 1);
  EXPECT_NEAR(s.Lambda, 40.0 / 56, 1e-12);
  EffectiveParts p = EffectivePartsOf(internal, 0.6, s.Nu, s.Sigma1, s.Sigma2);
  EXPECT_DOUBLE_EQ(p.C1, 60);  // 200·0.6·(0.2 + 0.3)
  EXPECT_DOUBLE_EQ(p.C2, 60);

  // N = −10, Mx = −1: σ = −2000 at the start (y = 10 cm), 0 at the end:
  // ν = −1000/−2000 = 0.5, K = 0.4 + 0.6·0.5 = 0.7, and 0.4 of the
  // effective width lies at the compressed start.
  s = WallSlendernessOf(*section, internal, -10, -1, 0, 0);
  EXPECT_DOUBLE_EQ(s.Nu, 0.5);
  EXPECT_NEAR(s.K, 0.7, 1e-12);
  p = EffectivePartsOf(internal, 0.5, s.Nu, s.Sigma1, s.Sigma2);
  EXPECT_DOUBLE_EQ(p.C1, 40);  // 200·0.5·0.4
  EXPECT_DOUBLE_EQ(p.C2, 60);
  // The same wall the other way round keeps the 40 % at its compressed end.
  const dk::TScianka reversed = Wall(0, -100, 0, 100, 5, 2);
  s = WallSlendernessOf(*section, reversed, -10, -1, 0, 0);
  p = EffectivePartsOf(reversed, 0.5, s.Nu, s.Sigma1, s.Sigma2);
  EXPECT_DOUBLE_EQ(p.C1, 60);
  EXPECT_DOUBLE_EQ(p.C2, 40);

  // A short internal wall: a = 100, a/b = 0.5, K = 2·1/(0.5 + 2) = 0.8;
  // a = 0 is unlimited and leaves K = 1.
  EXPECT_NEAR(WallSlendernessOf(*section, internal, -100, 0, 0, 100).K, 0.8, 1e-12);
  EXPECT_DOUBLE_EQ(WallSlendernessOf(*section, internal, -100, 0, 0, 0).K, 1);

  // An outstand 50 × 5: K = 0.8ν + 2.2 = 3.0 under uniform compression when
  // a >= 1.6 b; a = 60 < 80 leaves it unchecked, so does tension.
  const dk::TScianka outstand = Wall(0, 0, 50, 0, 5, 1);
  s = WallSlendernessOf(*section, outstand, -100, 0, 0, 1000);
  ASSERT_TRUE(s.Checked);
  EXPECT_DOUBLE_EQ(s.K, 3.0);
  EXPECT_FALSE(WallSlendernessOf(*section, outstand, -100, 0, 0, 60).Checked);
  EXPECT_FALSE(WallSlendernessOf(*section, outstand, 100, 0, 0, 1000).Checked);
  p = EffectivePartsOf(outstand, 0.8, 1, 0, 0);
  EXPECT_DOUBLE_EQ(p.C1, 40);
  EXPECT_DOUBLE_EQ(p.C2, 0);
}

TEST(WallLocalStability, FactorVariantsAndTheMessageOncePerBar) {
  EngineState engine;
  CaptionedNotifier notifier;
  engine.Notifier = &notifier;
  engine.CurrentBar = 4;
  // Below λ = 3 the code's curves: basic 0.8·λ^-0.8, steep 0.8·λ^-1.6.
  double phi = 0;
  phi = LocalBucklingFactorA(engine, false, 1, 2);
  EXPECT_NEAR(phi, 0.8 * std::pow(2, -1.6), 1e-12);
  EXPECT_NEAR(LocalBucklingFactorB(engine, false, 1, 2), 0.8 * std::pow(2, -0.8), 1e-12);
  EXPECT_NEAR(LocalBucklingFactorC(engine, false, 1, 0.9), 0.8 * std::pow(0.9, -0.8), 1e-12);
  EXPECT_DOUBLE_EQ(LocalBucklingFactorD(engine, false, 1, 0.7), 1);
  // Closed walls with welding stresses: 1.6 − 0.3ν − λ(0.8 − 0.2ν).
  EXPECT_NEAR(LocalBucklingFactorC(engine, true, 1, 1.2), 1.6 - 0.3 - 1.2 * 0.6, 1e-12);
  EXPECT_TRUE(notifier.Messages.empty());

  // Beyond λ = 3: the fixed results, one message for the bar.
  phi = LocalBucklingFactorA(engine, false, 1, 3.5);
  EXPECT_DOUBLE_EQ(phi, 1);
  EXPECT_DOUBLE_EQ(LocalBucklingFactorB(engine, false, 1, 3.5), 0.001);
  EXPECT_DOUBLE_EQ(LocalBucklingFactorC(engine, false, 1, 3.5), 0.001);
  EXPECT_DOUBLE_EQ(LocalBucklingFactorD(engine, false, 1, 3.5), 0);
  ASSERT_EQ(notifier.Messages.size(), 1u);
  EXPECT_EQ(notifier.Messages[0].Text, "Zbyt duża smukłość ścianki !");
  EXPECT_EQ(notifier.Messages[0].Caption, "Wymiarowanie");
  // The next bar is told again; a batch run only raises the flag.
  engine.CurrentBar = 5;
  static_cast<void>(LocalBucklingFactorD(engine, false, 1, 3.5));
  ASSERT_EQ(notifier.Messages.size(), 2u);
  EXPECT_EQ(notifier.Messages[1].Caption, "");
  engine.CurrentBar = 6;
  engine.BatchMode = 1;
  static_cast<void>(LocalBucklingFactorC(engine, false, 1, 3.5));
  EXPECT_EQ(notifier.Messages.size(), 2u);
  EXPECT_EQ(engine.SlendernessWarningWall, 1);
}

// The effective section with its results kept as the check data keep them:
// what it does not work out stays as it was.
double Effective(EngineState& engine, const fs::TPrzekroj& section, dk::TSciankaList& walls,
                 std::uint8_t weldingStresses, std::uint8_t state, double fd, double distA, double Mx, double My,
                 double Vx, double Vy, double N, std::int32_t signMx, std::int32_t signMy, double& psi0, double& psiX,
                 double& psiY, double& phiMin, double& eccX, double& eccY, EffectiveSectionValues& data,
                 double& branchPhi, EffectiveSectionWalls& flags) {
  const EffectiveSectionResult r =
      EffectiveSection(engine, section, walls, weldingStresses, state, fd, distA, Mx, My, Vx, Vy, N, signMx,
                       signMy);
  psi0 = r.Ratio1, psiX = r.Ratio2, psiY = r.Ratio3;
  if (r.PhiMin) phiMin = *r.PhiMin;
  eccX = r.EccX, eccY = r.EccY;
  if (r.UnitStates) {
    data = r.Section;
  } else {
    data.Ae = r.Section.Ae, data.Wecx = r.Section.Wecx, data.Wecy = r.Section.Wecy;
  }
  branchPhi = r.BranchPhi;
  flags = r.GoverningWalls;
  return r.Value;
}

// The class-4 welded I of the fixture.
class ClassFourI : public ::testing::Test {
 protected:
  void SetUp() override {
    section_ = fixture::ClassFourWeldedI();
    fd_ = BuildSectionWallModel(engine, *section_, 0, walls_, 0, 0, 0, holes_).Fd;
  }

  double Run(std::uint8_t state, double N, double distA = 0) {
    return Effective(engine, *section_, walls_, 0, state, fd_, distA, 0, 0, 0, 0, N, 0, 0, psi0_, psiX_, psiY_,
                            phiMin_, eccX_, eccY_, data_, branchPhi_, flags_);
  }

  std::unique_ptr<fs::TPrzekroj> section_;
  EngineState engine;
  dk::TSciankaList walls_;
  dk::TOtworList holes_;
  double fd_ = 0;
  double psi0_ = 0, psiX_ = 0, psiY_ = 0, phiMin_ = 0, eccX_ = 5, eccY_ = 5, branchPhi_ = 0;
  EffectiveSectionValues data_;
  EffectiveSectionWalls flags_;
};

// Compression: the web, λ = (380/3)/56 = 2.2619, φp = 0.8·λ^-1.6 =
// 0.21674, φpe = 0.8·λ^-0.8 = 0.41640; the outstands λ = 9.85·3/56 = 0.528
// keep 1. Ae = 5140 − (1 − 0.41640)·380·3 = 4474.70 mm², Ae/A = 0.8706.
// Bending about x (Mx = 1): the web ν = 0, K = 0.4, λ = 0.9048, φ =
// 0.8·λ^-0.8 = 0.86669; the strip from 0.7·bφ = 230.54 below the upper
// end, 50.66 mm long at y = −65.87: Ae = 4988.02, yc = 2.007, J = 165139374
// mm⁴, Wecx = J / (200 + 2.007) · 0.001 = 817.49 cm³ against Wx = 829.26.
TEST_F(ClassFourI, PostCriticalEffectiveSection) {
  ASSERT_DOUBLE_EQ(fd_, 215);
  ASSERT_EQ(walls_.size(), 5u);
  // N = −100 kN: σ = −100/51.4·1e4 kPa = −19.455 MPa against φp·fd.
  const double value = Run(kStatePostCritical, -100);
  EXPECT_NEAR(value, 100 / 51.4 * 10 / (0.8 * std::pow(380.0 / 3 / 56, -1.6)) / 215, 1e-9);
  EXPECT_NEAR(data_.Ae, 44.74695796959926, 1e-9);
  EXPECT_DOUBLE_EQ(psi0_, 0.871);
  EXPECT_EQ(flags_.Compression, 1);  // the web
  EXPECT_NEAR(eccX_, 0, 1e-9);  // symmetric: no shift
  EXPECT_NEAR(eccY_, 0, 1e-9);
  EXPECT_NEAR(data_.Wecx, 817.4937748035732, 1e-6);
  EXPECT_NEAR(data_.Wcx, 829.2566666666667, 1e-6);
  EXPECT_DOUBLE_EQ(psiX_, 0.986);
  EXPECT_EQ(flags_.BendingX, 1);
  // About y nothing is reduced: Wecy = J2 / 100 mm = Wy.
  EXPECT_NEAR(data_.Wecy, 133.34188333333333, 1e-6);
  EXPECT_NEAR(data_.Wcy, 133.34188333333333, 1e-6);
  EXPECT_DOUBLE_EQ(psiY_, 1);
  EXPECT_DOUBLE_EQ(phiMin_, 0.217);
  EXPECT_DOUBLE_EQ(data_.PhiSecondX, 1);
  EXPECT_DOUBLE_EQ(data_.PhiSecondN, 1);
  EXPECT_DOUBLE_EQ(branchPhi_, 1);
  EXPECT_NEAR(walls_[0]->ReductionFactorBending, 1, 1e-12);  // the last pass: about y
}

TEST_F(ClassFourI, CriticalStateTakesThePhiOfTheGoverningWall) {
  Run(kStateCritical, -100);
  EXPECT_DOUBLE_EQ(psi0_, 0.217);
  EXPECT_DOUBLE_EQ(psiX_, 0.867);
  EXPECT_DOUBLE_EQ(psiY_, 1);
  EXPECT_DOUBLE_EQ(eccX_, 0);
  EXPECT_DOUBLE_EQ(eccY_, 0);
  // a = 300 mm < b = 380: the web's K = 2/(300/380 + 380/300) = 0.973
  // under compression, a higher φ.
  Run(kStateCritical, -100, 300);
  const double K = 2 / (300.0 / 380 + 380.0 / 300);
  EXPECT_DOUBLE_EQ(psi0_, Round3(0.8 * std::pow(380.0 / 3 / 56 * K, -1.6)));
}

TEST(EffectiveSectionLimited, GoverningWallsTakeTheNextWallsStrength) {
  EngineState engine;
  // The welded I with 5 mm flanges: web 390 × 3, outstands 98.5 × 5; A =
  // 2·200·5 + 390·3 = 3170 mm², J1 = 92846417, J2 = 6667544 mm⁴. Under
  // compression the web has φp = 0.8·(390/3/56)^-1.6 = 0.20791 (φp·fd =
  // 44.70), the outstands λ = 19.7·3/56 = 1.0554, φp = 0.8·λ^-1.6 = 0.73392
  // (157.79). The limited state lowers the web's fd to 157.79: λ = 2.3214
  // ·√(157.79/215) = 1.9888, φpe = 0.8·λ^-0.8 = 0.46156; the outstands
  // keep φpe = 0.8·1.0554^-0.8 = 0.76625. Ae = 3170 − 0.53844·1170 −
  // 4·0.23375·492.5 = 2079.53 mm², ψ0 = 0.73392·2079.53/3170 = 0.481.
  ProfileFields f;
  f.shape = 'S';
  f.kind = fs::kUserDefined;
  f.h = 400, f.s = 200, f.s2 = 200, f.g = 3, f.t = 5, f.t2 = 5;
  auto section = FixtureSection({f});
  section->Area = 31.7;
  section->J1 = 9284.6416666666667;
  section->J2 = 666.75441666666667;
  dk::TSciankaList walls;
  dk::TOtworList holes;
  const double fd = BuildSectionWallModel(engine, *section, 0, walls, 0, 0, 0, holes).Fd;
  double psi0 = 0, psiX = 0, psiY = 0, phiMin = 0, eccX = 0, eccY = 0, branch = 0;
  EffectiveSectionValues data;
  EffectiveSectionWalls flags;
  Effective(engine, *section, walls, 0, kStateLimitedPostCritical, fd, 0, 0, 0, 0, 0, -1, 0, 0, psi0, psiX, psiY,
                   phiMin, eccX, eccY, data, branch, flags);
  EXPECT_NEAR(data.PhiSecondN, 0.7339236130500977, 1e-12);
  EXPECT_NEAR(data.Ae, 20.79534019237592, 1e-9);
  EXPECT_DOUBLE_EQ(psi0, 0.481);
  EXPECT_EQ(flags.Compression, 1);
  EXPECT_DOUBLE_EQ(phiMin, 0.208);
}

TEST(EffectiveSectionBuiltUp, OneBranchBetweenConnectorsLowersTheFactors) {
  EngineState engine;
  // Two stocky channels 100 × 50 side by side (kind 5, same y): every wall
  // keeps φ = 1. One branch, i1 = 2 cm, connectors a = 1000 mm apart: λ1 =
  // (1000/20)/84 = 0.595, curve c: φ = (1 + λ1^2.4)^(-1/1.2) = 0.810, which
  // lowers ψ0 and, for branches side by side, ψy.
  ProfileFields channel;
  channel.shape = 'U';
  channel.h = 100, channel.s = 50, channel.g = 6, channel.tm = 8, channel.tm2 = 8;
  ProfileFields left = channel, right = channel;
  left.x = -60;
  right.x = 60;
  right.mirrored = true;
  auto section = FixtureSection({left, right});
  section->Kind = 5;
  section->Area = 20;
  section->J1 = 1000;
  section->J2 = 500;
  section->Profiles[0]->Fi1 = 2;
  dk::TSciankaList walls;
  dk::TOtworList holes;
  const double fd = BuildSectionWallModel(engine, *section, 0, walls, 0, 0, 0, holes).Fd;
  double psi0 = 0, psiX = 0, psiY = 0, phiMin = 0, eccX = 0, eccY = 0, branch = 0;
  EffectiveSectionValues data;
  EffectiveSectionWalls flags;
  Effective(engine, *section, walls, 0, kStateCritical, fd, 1000, 0, 0, 0, 0, -1, 0, 0, psi0, psiX, psiY, phiMin,
                   eccX, eccY, data, branch, flags);
  EXPECT_DOUBLE_EQ(branch, 0.81);
  EXPECT_DOUBLE_EQ(psi0, 0.81);
  EXPECT_DOUBLE_EQ(psiY, 0.81);
  EXPECT_DOUBLE_EQ(psiX, 1);
}

TEST(EffectiveSectionEdges, PlatesAndSolidBarsAreLeftAsTheyAre) {
  EngineState engine;
  ProfileFields plate;
  plate.shape = 'B';
  plate.h = 10, plate.s = 200;
  auto section = FixtureSection({plate});
  dk::TSciankaList walls;
  double psi0 = 7, psiX = 7, psiY = 7, phiMin = 7, eccX = 7, eccY = 7, branch = 7;
  EffectiveSectionValues data{7, 7, 7, 7, 7, 7, 7, 7};
  EffectiveSectionWalls flags{7, 7, 7};
  EXPECT_DOUBLE_EQ(Effective(engine, *section, walls, 0, 1, 215, 0, 1, 1, 0, 0, -1, 0, 0, psi0, psiX, psiY, phiMin,
                                    eccX, eccY, data, branch, flags),
                   0);
  EXPECT_DOUBLE_EQ(psi0, 1);
  EXPECT_DOUBLE_EQ(phiMin, 7);  // not set
  EXPECT_DOUBLE_EQ(data.Ae, 0);
  EXPECT_DOUBLE_EQ(data.Wcx, 7);
  EXPECT_EQ(flags.Compression, 0);
}

}  // namespace
}  // namespace steeldes
