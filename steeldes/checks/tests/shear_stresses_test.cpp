#include "steeldes/checks/shear_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/effective_section.h"
#include "steeldes/checks/tests/class_four_section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::FixtureSection;
using dk::testing::ProfileFields;

struct ShearResult {
  double avX = 0, avY = 0, jwY = 0, jwX = 0, phiX = 0, phiY = 0, VRx = 0, VRy = 0;
};

ShearResult Shear(EngineState& engine, const fs::TPrzekroj& section, double distA, std::uint8_t hotRolledTube = 1) {
  BuildShearWallModel(engine, section, hotRolledTube, engine.ShearWallModel, 0, 0, 0);
  ShearResult r;
  const ShearResistanceResult v = ShearResistance(engine, section, 215, distA, 0);
  r.avX = v.Areas.AvX, r.avY = v.Areas.AvY, r.jwY = v.Areas.JwY, r.jwX = v.Areas.JwX;
  r.phiX = v.Areas.PhiPvX, r.phiY = v.Areas.PhiPvY, r.VRx = v.VRx, r.VRy = v.VRy;
  return r;
}

class ShearChecks : public ::testing::Test {
 protected:
  EngineState engine_;
};

TEST_F(ShearChecks, RolledIWithoutStiffenerSpacing) {
  // Rolled I 200 × 100, web 6, flanges 9, r 10: the shear model's web runs
  // over the full 200 mm, AvY = 200·6 = 12 cm²; four flange halves 50 × 9,
  // AvX = 18 cm². DistA = 0: Kv = 0, φpv = 1. VRy = 0.58·12·215/10 =
  // 149.64 kN, VRx = 0.58·18·21.5 = 224.46 kN. JwY = 200³·6/12·1e-4 = 400
  // cm⁴; JwX = 4·(50³·9/12 + 25²·450)·1e-4 = 150 cm⁴.
  ProfileFields f;
  f.shape = 'I';
  f.h = 200, f.s = 100, f.s2 = 100, f.g = 6, f.tm = 9, f.tm2 = 9, f.t = 9, f.t2 = 9, f.r = 10;
  auto section = FixtureSection({f});
  const ShearResult r = Shear(engine_, *section, 0);
  EXPECT_DOUBLE_EQ(r.avY, 12);
  EXPECT_DOUBLE_EQ(r.avX, 18);
  EXPECT_DOUBLE_EQ(r.phiY, 1);
  EXPECT_DOUBLE_EQ(r.phiX, 1);
  EXPECT_NEAR(r.VRy, 149.64, 1e-9);
  EXPECT_NEAR(r.VRx, 224.46, 1e-9);
  EXPECT_NEAR(r.jwY, 400, 1e-9);
  EXPECT_NEAR(r.jwX, 150, 1e-9);
  EXPECT_DOUBLE_EQ(engine_.ShearWallModel[0]->ReductionFactor, 1);
}

TEST_F(ShearChecks, SlenderWebBetweenStiffeners) {
  // Welded I, web 380 × 3, stiffeners 1000 apart: a/b = 2.63, Kv =
  // 0.65·√(2 − 0.38) = 0.827, at most 0.8; λ = (380/3)·0.8/56 = 1.8095,
  // φpv = 1/λ = 0.5526. VRy = 0.58·0.5526·11.4·215/10 = 78.56 kN.
  auto section = fixture::ClassFourWeldedI();
  const ShearResult r = Shear(engine_, *section, 1000);
  const double phi = 56 / (380.0 / 3 * 0.8);
  EXPECT_NEAR(r.phiY, phi, 1e-12);
  EXPECT_DOUBLE_EQ(r.avY, 11.4);
  EXPECT_NEAR(r.VRy, 0.58 * phi * 11.4 * 21.5, 1e-9);
  // The flanges, 100 × 10: λ = 10·0.8/56 = 0.143, φpv capped at 1.
  EXPECT_DOUBLE_EQ(r.phiX, 1);
}

TEST_F(ShearChecks, HollowSectionsAndPlates) {
  // Rolled RHS 200 × 100 × 5: every wall t (L − t): webs 5·195, flanges
  // 5·95.
  ProfileFields box;
  box.shape = 'H';
  box.h = 200, box.s = 100, box.g = 5, box.tm = 5, box.tm2 = 5, box.t = 5;
  auto rhs = FixtureSection({box});
  ShearResult r = Shear(engine_, *rhs, 0);
  EXPECT_DOUBLE_EQ(r.avY, 19.5);
  EXPECT_DOUBLE_EQ(r.avX, 9.5);

  // An upright plate 200 × 10, no held edge: AvY = 0.9·200·10 = 18 cm²;
  // nothing along x: two thirds of its depth, 200·(2/3)·10 = 13.33 cm²,
  // with φpv 0 and no resistance.
  ProfileFields plate;
  plate.shape = 'B';
  plate.h = 200, plate.s = 10;
  auto upright = FixtureSection({plate});
  r = Shear(engine_, *upright, 0);
  EXPECT_DOUBLE_EQ(r.avY, 18);
  EXPECT_NEAR(r.avX, 200 * 2.0 / 3 * 10 / 100, 1e-12);
  EXPECT_DOUBLE_EQ(r.phiX, 0);
  EXPECT_DOUBLE_EQ(r.VRx, 0);
}

TEST_F(ShearChecks, SlenderShearWallWarnsOncePerBar) {
  struct Recorder final : MemberNotifier {
    void Notify(const std::string&, unsigned) override { ++count; }
    int count = 0;
  } notifier;
  engine_.Notifier = &notifier;
  engine_.CurrentBar = 3;
  // 500 × 1 between stiffeners 1000 apart: Kv = 0.65·√(2 − 0.5) = 0.796,
  // λ = 500·0.796/56 = 7.11 > 5, φpv = 1/λ.
  EXPECT_NEAR(ShearBucklingFactor(engine_, 1, 500, 1000, 215), 56 / (500 * 0.65 * std::sqrt(1.5)), 1e-12);
  static_cast<void>(ShearBucklingFactor(engine_, 1, 500, 1000, 215));
  EXPECT_EQ(notifier.count, 1);
  EXPECT_DOUBLE_EQ(ShearBucklingFactor(engine_, 1, 500, 0, 215), 1);
}

// The class-4 welded I (web 380 × 3) under N = −100 kN alone: σ =
// −100/51.4·1e4 kPa at both ends of the web panel, PanelN = σ·380·3·1e-6 =
// −22.179 kN; λ = (380/3)/56 = 2.2619.
class WebPanelCheck : public ::testing::Test {
 protected:
  EngineState engine_;
  void SetUp() override {
    section_ = fixture::ClassFourWeldedI();
    BuildSectionWallModel(engine_, *section_, 0, walls_, 0, 0, 0, holes_);
    ASSERT_EQ(engine_.WebList.size(), 1u);
  }
  double Run(std::uint8_t state) {
    const WebPanelsResult r =
        WebPanelsUtilisation(engine_, *section_, state, 0, 215, 0, 0, 0, 0, 0, -100, 0, 0, 0, 0, 1, 1, 1);
    if (r.WorstPanel) worst_ = *r.WorstPanel;
    return r.Utilisation;
  }
  std::unique_ptr<fs::TPrzekroj> section_;
  dk::TSciankaList walls_;
  dk::TOtworList holes_;
  std::int32_t worst_ = -1;
};

TEST_F(WebPanelCheck, CompressedPanelByState) {
  const double lambda = 380.0 / 3 / 56;
  const double nR = 380 * 3 * 215 * 0.001;
  const double panelN = -100 / 51.4 * 1e4 * 380 * 3 * 1e-6;
  // Critical: NR = 245.1·0.8·λ^-1.6 = 53.12 kN, value = (22.179/53.12)² =
  // 0.1743 (no bending, bearing or shear).
  double value = Run(kStateCritical);
  const WebPanelResult& r = engine_.WebResults[0];
  EXPECT_NEAR(r.PanelPhi, 0.8 * std::pow(lambda, -1.6), 1e-12);
  EXPECT_NEAR(r.PanelN, panelN, 1e-9);
  EXPECT_NEAR(r.PanelNR, nR * 0.8 * std::pow(lambda, -1.6), 1e-9);
  EXPECT_NEAR(value, std::pow(panelN / r.PanelNR, 2), 1e-12);
  EXPECT_NEAR(value, 0.17431, 1e-5);
  EXPECT_EQ(worst_, 0);
  // Missing resistances are cleared with their acting values.
  EXPECT_DOUBLE_EQ(r.PanelP, 0);
  EXPECT_DOUBLE_EQ(r.PanelPR, 0);
  EXPECT_DOUBLE_EQ(r.PanelVR, 0);
  // Post-critical: the uniform factor is the effective-width φ, 0.8·λ^-0.8.
  value = Run(kStatePostCritical);
  EXPECT_NEAR(engine_.WebResults[0].PanelNR, nR * 0.8 * std::pow(lambda, -0.8), 1e-9);
  EXPECT_NEAR(value, 0.047225, 1e-5);
}

TEST_F(WebPanelCheck, EffectiveModulusOfAPanelInBending) {
  // σ ±1000 kPa: ν = 0, K = 0.4, λ = 126.67·0.4/56 = 0.9048, φ = 0.8666875;
  // c1 = 0.3·380φ = 98.80, c2 = 230.54, h = 190, e = −10.132: W = 64581
  // mm³ against 380²·3/6 = 72200, ratio 0.89447.
  dk::TSrodnik& panel = *engine_.WebList[0];
  EXPECT_NEAR(WebModulusRatio(engine_, panel, 1000, -1000, 0, 0, 215), 0.894473615770053, 1e-12);
  EXPECT_NEAR(panel.ReductionFactorBending, 0.8666875181999439, 1e-12);
  // Equal end stresses: the area ratio φ.
  EXPECT_NEAR(WebModulusRatio(engine_, panel, -1000, -1000, 0, 0, 215), 0.8 * std::pow(380.0 / 3 / 56, -0.8), 1e-12);
  // Not compressed: all of it.
  EXPECT_DOUBLE_EQ(WebModulusRatio(engine_, panel, 1000, 1000, 0, 0, 215), 1);
}

// The welded I 200 × 100, web 6, flanges 10 (A = 30.8 cm², J1 = 2098.27
// cm⁴) of a steel with fd 215 and Rm/Re = 375/235: the web is wall 0 of
// both wall models, 180 × 6 = 10.8 cm², with a 5 cm² hole.
class ElasticStresses : public ::testing::Test {
 protected:
  EngineState engine_;
  void SetUp() override {
    steel_.FFd = {215, 205, 195, 185};
    steel_.FRe = {235, 225, 215, 205};
    steel_.FRm = 375;
    steel_.FE = 210000;
    steel_.FRo = 215;
    section_.Material = &steel_;
    auto p = fs::BuildProfile('S', fs::kUserDefined, {.h = 200, .s = 100, .g = 6, .t = 10});
    p->FMaterial = &steel_;
    section_.Profiles.push_back(std::move(p));
    ASSERT_TRUE(section_.CalcProperties(true));
    BuildSectionWallModel(engine_, section_, 0, engine_.WallModel, 0, 0, 0, holes_);
    BuildShearWallModel(engine_, section_, 0, engine_.ShearWallModel, 0, 0, 0);
    ASSERT_EQ(holes_.size(), 5u);
    holes_[0].Area = 5;
    points_ = {0, 1.0, 1, -1, -1, -1, 0, 0};  // a hole point at 1 m (and one at 1 m)
  }

  // The elastic check at x over the fixture's holes and points, its values
  // into data_.
  double Stresses(std::uint8_t enlargedHoles, double x, double MxC, double MyC, double Vx, double Vy, double N) {
    const ElasticStressResult r =
        ElasticStressUtilisation(engine_, section_, enlargedHoles, holes_, points_, x, 215, MxC, MyC, Vx, Vy, N);
    data_ = r.Values;
    return r.Utilisation;
  }

  fs::TStalMat steel_;
  fs::TPrzekroj section_;
  dk::TOtworList holes_;
  std::array<double, 8> points_{};
  StressValues data_;
};

TEST_F(ElasticStresses, ShearAndReducedStressAtAHolePoint) {
  // ψVy = 0.8·(375/235)·(10.8 − 5)/10.8 = 0.68558, τy = 100/10.8/0.68558·10
  // = 135.06 MPa. The web ends under Mx = 10 kNm: σ = 10·9/J1·1e3 = 42.89
  // MPa, σred = √(42.89² + 3·135.06²) = 237.83 MPa. σ = σM = 10·10/J1·1e3 =
  // 47.66. Utilisation 237.83/215 = 1.1062.
  const double u = Stresses(1, 1.005, 10, 0, 0, 100, 0);
  EXPECT_NEAR(data_.AvY, 10.8, 1e-12);
  EXPECT_DOUBLE_EQ(data_.AvYHoles, 5);
  EXPECT_NEAR(data_.PsiVy, 0.6855791962174942, 1e-12);
  EXPECT_NEAR(data_.TauY, 135.0574712643678, 1e-9);
  EXPECT_NEAR(data_.SigmaM, 47.658384698481285, 1e-6);
  EXPECT_NEAR(data_.Sigma, 47.658384698481285, 1e-6);
  EXPECT_NEAR(data_.SigmaRed, 237.82626464491267, 1e-6);
  EXPECT_NEAR(data_.SigmaAtRed, 42.89254622863315, 1e-6);
  EXPECT_NEAR(data_.TauAtRed, 135.0574712643678, 1e-9);
  EXPECT_NEAR(u, 237.82626464491267 / 215, 1e-9);
  // The net areas: ψT = ((10.8 − 5)·0.8·1.5957 + 4·4.7)/(10.8 + 18.8) =
  // 0.88528; with enlarged holes ψC = (30.8 − 5)/30.8 = 0.83766.
  EXPECT_NEAR(data_.PsiT, 0.8852788959171938, 1e-12);
  EXPECT_NEAR(data_.PsiC, 0.8376623376623377, 1e-12);
  EXPECT_DOUBLE_EQ(data_.HoleArea, 5);
  EXPECT_DOUBLE_EQ(data_.FdSigma, 215);
}

TEST_F(ElasticStresses, AwayFromTheHolesNothingIsDeducted) {
  // 0.02 m from the hole point: ψVy = 1, τy = 100/10.8·10 = 92.59 MPa.
  Stresses(1, 1.02, 10, 0, 0, 100, 0);
  EXPECT_DOUBLE_EQ(data_.PsiVy, 1);
  EXPECT_NEAR(data_.TauY, 1000 / 10.8, 1e-9);
  EXPECT_DOUBLE_EQ(data_.PsiT, 1);
  EXPECT_DOUBLE_EQ(data_.HoleArea, 0);
  // Tension alone on the net section at the hole: σ = (N/A·10)/ψT.
  const double u = Stresses(1, 1.0, 0, 0, 0, 0, 300);
  EXPECT_NEAR(data_.SigmaN, 300 / 30.8 * 10, 1e-9);
  EXPECT_NEAR(data_.Sigma, 300 / 30.8 * 10 / 0.8852788959171938, 1e-9);
  EXPECT_NEAR(u, data_.Sigma / 215, 1e-12);
  // A hole above 90 % of its wall is cut to 0.9·10.8 = 9.72 cm².
  holes_[0].Area = 50;
  Stresses(0, 1.0, 0, 0, 0, 0, 300);
  EXPECT_NEAR(holes_[0].Area, 9.72, 1e-12);
  EXPECT_NEAR(data_.HoleArea, 9.72, 1e-12);
  EXPECT_DOUBLE_EQ(data_.PsiC, 1);  // holes not enlarged
}

}  // namespace
}  // namespace steeldes
