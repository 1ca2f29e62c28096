#include "steeldes/checks/web_panels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::FixtureSection;
using dk::testing::ProfileFields;

// An I 200 × 100 with 10 mm flanges and a 6 mm web, no root radius: the
// web panel runs from y = 90 to −90 (a = 180) and reaches tf = 5 + 5 = 10
// into each flange. A = 100 cm², J1 = 1e4, J2 = 1e3 cm⁴ set by hand; fd
// 215 MPa.
std::unique_ptr<fs::TPrzekroj> BearingSection(char shape, std::uint8_t kind) {
  ProfileFields f;
  f.shape = shape;
  f.kind = kind;
  f.h = 200, f.s = 100, f.s2 = 100, f.g = 6, f.tm = 10, f.tm2 = 10, f.t = 10, f.t2 = 10;
  auto section = FixtureSection({f});
  section->Area = 100;
  section->J1 = 1e4;
  section->J2 = 1e3;
  return section;
}

class WebBearing : public ::testing::Test {
 protected:
  EngineState engine_;
  const WebPanelResult& Bear(fs::TPrzekroj& section, std::uint8_t stiffeners, double N, double Fy = -50) {
    fd_ = BuildSectionWallModel(engine_, section, 1, walls_, 0, 0, 0, holes_).Fd;
    EXPECT_EQ(engine_.WebList.size(), 1u);
    governing_ = -1;
    governing_ = EvaluateSectionWalls(engine_, section, stiffeners, N, 0, 0, Fy, 0, 100, 100, fd_);
    return engine_.WebResults.at(0);
  }
  dk::TSciankaList walls_;
  dk::TOtworList holes_;
  double fd_ = 0;
  std::int32_t governing_ = -1;
};

TEST_F(WebBearing, WeldedAndRolledWebsUnderAForceAlongTheWeb) {
  // Welded: c0 = 2·10 + 100 = 120; k = √(10/6)·(25·120/180 + 15) = 40.9,
  // cut to c0/t = 20 <= 20·√(215/215): stocky; area t²k = 720 mm²,
  // PRc = 215·720·0.001 = 154.8 kN. The whole 50 kN goes to the web.
  auto welded = BearingSection('S', fs::kUserDefined);
  const WebPanelResult& w = Bear(*welded, 0, 0);
  EXPECT_DOUBLE_EQ(fd_, 215);
  EXPECT_DOUBLE_EQ(w.FlangeThickness, 10);
  EXPECT_DOUBLE_EQ(w.C0, 120);
  EXPECT_DOUBLE_EQ(w.PanelLength, 180);
  EXPECT_DOUBLE_EQ(w.K, 20);
  EXPECT_EQ(w.Stocky, 1);
  EXPECT_NEAR(w.PanelPR, 154.8, 1e-9);
  EXPECT_NEAR(w.PanelP, 50, 1e-9);
  EXPECT_DOUBLE_EQ(w.Eta, 1);
  EXPECT_EQ(governing_, 0);
  // The force points from the start edge to the end: the end no longer
  // counts as loaded.
  EXPECT_EQ(engine_.WebList[0]->StartSupported, 1);
  EXPECT_EQ(engine_.WebList[0]->EndSupported, 0);

  // Rolled: c0 = 5·10 + 100 = 150; k = √(10/6)·(25·150/180 + 15) = 46.3,
  // cut to 25 > 20: not stocky; area t·c0 = 900 mm², PRc = 193.5 kN.
  auto rolled = BearingSection('I', fs::kRolled);
  const WebPanelResult& r = Bear(*rolled, 0, 0);
  EXPECT_DOUBLE_EQ(r.C0, 150);
  EXPECT_DOUBLE_EQ(r.K, 25);
  EXPECT_EQ(r.Stocky, 0);
  EXPECT_NEAR(r.PanelPR, 193.5, 1e-9);
}

TEST_F(WebBearing, CompressionAtTheLoadedEdgeReducesTheResistance) {
  auto welded = BearingSection('S', fs::kUserDefined);
  // σ = N / A · 10 MPa; N = −σ·A/10.
  struct Case {
    double sigmaOverFd, eta;
  };
  for (const Case& c : {Case{0.5, 1.0}, Case{0.7, 0.9}, Case{2.5, 0.0}, Case{3.0, 0.0}, Case{-1.0, 1.0}}) {
    SCOPED_TRACE(c.sigmaOverFd);
    const double N = -c.sigmaOverFd * 215 * 100 / 10;
    const WebPanelResult& w = Bear(*welded, 0, N);
    EXPECT_NEAR(w.Sigma, -c.sigmaOverFd * 215, 1e-9);
    EXPECT_NEAR(w.Eta, c.eta, 1e-12);
    EXPECT_NEAR(w.PanelPR, c.eta * 154.8, 1e-9);
  }
  // With PRc = 0 the panel drops out; the largest share still governs.
  Bear(*welded, 0, -2.5 * 215 * 100 / 10);
  EXPECT_EQ(governing_, 0);
}

TEST_F(WebBearing, StiffenersTakeTheForce) {
  // Every share 0; resistance and condition still worked out: 2·c0 = 240
  // > a1 = 100, so k = 20 <= 40·120/100 = 48.
  auto welded = BearingSection('S', fs::kUserDefined);
  const WebPanelResult& w = Bear(*welded, 1, 0);
  EXPECT_DOUBLE_EQ(w.PanelP, 0);
  EXPECT_NEAR(w.PanelPR, 154.8, 1e-9);
  EXPECT_EQ(w.Stocky, 1);
  EXPECT_EQ(governing_, 0);
}

TEST_F(WebBearing, ForceAcrossTheWebOrNoForce) {
  auto welded = BearingSection('S', fs::kUserDefined);
  fd_ = BuildSectionWallModel(engine_, *welded, 1, walls_, 0, 0, 0, holes_).Fd;
  // Across the web the panel gets no weight; no force at all shares nothing.
  for (const auto& [fy, fx] : {std::pair{0.0, 30.0}, std::pair{0.0, 0.0}}) {
    governing_ = EvaluateSectionWalls(engine_, *welded, 0, 0, 0, 0, fy, fx, 100, 100, fd_);
    EXPECT_DOUBLE_EQ(engine_.WebResults[0].PanelP, 0);
    EXPECT_DOUBLE_EQ(engine_.WebResults[0].DirectionWeight, 0);
    EXPECT_EQ(governing_, 0);
  }
}

}  // namespace
}  // namespace steeldes
