#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framecalc/sections/profile.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ISection;
using testing::WebNodeFixture;

// A beam I 400 (flanges 180 × 12, web 8; steel fd 215, Re 235, Rm 375) on
// bar 1 against the node's girder "HKS- 300- 1" (H 300, flanges 300 × 16,
// web 10). The case everything starts from: two M16 (d0 18) of class 5.6
// in one row, 120 apart, V = 50 kN. Then lo = 8 + 10/2 = 13, the clearance
// c = 8 + max(16, 12) = 24, hw = min(300, 400) − 48 = 252 and
// a1 = (252 − 120) / 2 = 66.
class StiffenerCalc : public ::testing::Test, public WebNodeFixture {
 protected:
  StiffenerCalc() {
    section = AddSection(ISection(400, 180, 8, 12));
    AddBar(0, 11, true, section, section);
  }

  TPolaczNZeb& Stiffener() {
    TPolaczNZeb& z = Add<TPolaczNZeb>(1, kKindStiffener);
    z.BoltDiameterIndex = 2;
    z.BoltClassIndex = 4;
    z.BoltPitch = 120;
    z.ForcesGiven = 1;
    z.BindToBar();
    z.V1 = 50;
    return z;
  }
  void Run(TPolaczNZeb& z) {
    z.CalculateIn(context);
    EXPECT_TRUE(z.VerifyIn(context));
  }
  int section = 0;
};

TEST_F(StiffenerCalc, TheStartingCaseByHand) {
  TPolaczNZeb& z = Stiffener();
  Run(z);
  EXPECT_EQ(z.Status, 870);
  EXPECT_EQ(z.Offset, 13);  // raised to g_b + g_g / 2
  EXPECT_EQ(z.OffsetAtCalc, 13);
  EXPECT_EQ(z.ClearHeight, 252);
  EXPECT_EQ(z.HoleDiameter, 18);
  EXPECT_NEAR(z.ShearResistance, 45.238934, 1e-6);  // 0.45·500·π·16²/4·0.001
  EXPECT_NEAR(z.TensionResistance, 40.035, 1e-9);   // min(0.65·500, 0.85·300)·157·0.001
  EXPECT_EQ(z.BearingFactor, 2.5);                  // min(120/16 − 0.75, 66/16) = 4.12
  EXPECT_EQ(z.BearingThickness, 8);                 // 305·10 > 215·8: the web
  EXPECT_NEAR(z.BearingResistance, 68.8, 1e-9);     // 2.5·215·8·16·0.001
  EXPECT_EQ(z.Eccentricity, 81.5);                  // 13 + (150 − 13)/2
  EXPECT_EQ(z.BoltCount, 2);
  EXPECT_EQ(z.PolarSum, 7200);                      // 2·60²
  EXPECT_NEAR(z.MaxUnitForceSq, 0.71126736, 1e-8);  // (81.5·60/7200)² + (1/2)²
  EXPECT_EQ(z.CriticalRadius, 60);
  EXPECT_EQ(z.CriticalCosY, 1);
  // y'top = 200 − 24 = 176, y'bot = max(−200, 200 − 300) + 24 = −76, centre 50.
  EXPECT_NEAR(z.ShearTearArea, 1272, 1e-9);         // 8·((176 − (50 − 60)) − 1.5·18)
  EXPECT_NEAR(z.TensionTearArea, 476, 1e-9);        // 8·(68.5 − 0.5·18)
  EXPECT_NEAR(z.TearResistance, 215.258, 1e-9);     // 215·(0.6·1272 + 1/2·476)·0.001
  EXPECT_NEAR(z.GrossWebArea, 2016, 1e-9);          // 8·252
  EXPECT_NEAR(z.NetWebArea, 1728, 1e-9);            // 2016 − 8·2·18
  EXPECT_NEAR(z.NetAreaFactor, 1.0942249, 1e-6);    // 375/235·0.8·1728/2016
  EXPECT_NEAR(z.WebShearStress, 24.801587, 1e-6);   // 50/2016·1000
  EXPECT_NEAR(z.WebModulus, 84672, 1e-9);           // 252²·8/6
  EXPECT_NEAR(z.WebMoment, 3.425, 1e-12);           // 50·68.5·0.001
  EXPECT_NEAR(z.WebBendingStress, 40.450208, 1e-6);
  EXPECT_NEAR(z.ReducedStress, 59.004877, 1e-6);    // √(40.45² + 3·24.80²)
}

TEST_F(StiffenerCalc, HoleDiametersAndTheBearingFactor) {
  EXPECT_EQ(HoleDiameterFor(14), 15);
  for (const auto& [index, d0] : {std::pair{std::uint8_t{0}, 11.0}, std::pair{std::uint8_t{4}, 26.0},
                                  std::pair{std::uint8_t{5}, 33.0}}) {
    TPolaczNZeb& z = Stiffener();
    z.BoltDiameterIndex = index;
    z.CalculateIn(context);
    EXPECT_EQ(z.HoleDiameter, d0);
  }
  EXPECT_EQ(BearingFactorFor(33.17, 100, 10), 2.5);    // 2.567 → 2.57 → 2.5
  EXPECT_EQ(BearingFactorFor(31.949, 100, 10), 2.44);  // 2.4449 → 2.44
  EXPECT_EQ(BearingFactorFor(100, 12.3, 10), 1.23);    // the end distance governs
}

TEST_F(StiffenerCalc, DetailingChecksOfTheCalculation) {
  struct Case {
    const char* what;
    std::int32_t m, n;
    double a, b;
    std::uint8_t category;
    std::int32_t cls;
    std::int32_t status;
  };
  // t = min(10, 8) = 8: a1 up to min(96, 72, 150) = 72, w = min(112, 200) = 112.
  const Case cases[] = {
      {"one bolt", 1, 1, 120, 40, 0, 4, 872},
      {"the default pitch: a1 = 76", 2, 1, 100, 40, 0, 4, 891},
      {"a1 = 72", 2, 1, 108, 40, 0, 4, 870},
      {"rows 2.5 d apart", 2, 2, 120, 40, 0, 4, 870},
      {"rows closer", 2, 2, 120, 39.99, 0, 4, 893},
      {"rows w apart", 2, 2, 108, 112, 0, 4, 870},
      {"rows farther", 2, 2, 108, 112.01, 0, 4, 893},
      {"pitch 2.5 d", 4, 1, 40, 40, 0, 4, 870},
      {"pitch below", 4, 1, 39.99, 40, 0, 4, 892},
      {"pitch 2 w − b", 2, 2, 184, 40, 0, 4, 870},
      {"pitch above", 2, 2, 184.01, 40, 0, 4, 892},
      {"category B with 6.8", 2, 1, 120, 40, 1, 7, 874},
      {"category A with 8.8", 2, 1, 120, 40, 0, 8, 874},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TPolaczNZeb& z = Stiffener();
    z.BoltsPerRow = k.m;
    z.RowCount = k.n;
    z.BoltPitch = k.a;
    z.RowSpacing = k.b;
    z.Category = k.category;
    z.BoltClassIndex = k.cls;
    z.V1 = 10;
    Run(z);
    EXPECT_EQ(z.Status, k.status);
  }
}

TEST_F(StiffenerCalc, NoBoltsKeepsTheDistanceUsedAndVerifySkipsTheCentreBolt) {
  TPolaczNZeb& z = Stiffener();
  z.BoltsPerRow = 1;
  z.OffsetAtCalc = 99;
  Run(z);
  EXPECT_EQ(z.Status, 872);
  EXPECT_EQ(z.Offset, 13);        // raised all the same
  EXPECT_EQ(z.OffsetAtCalc, 0);   // the distance as the calculation found it
  EXPECT_EQ(z.MaxUnitForceSq, 0);  // one bolt at the centre
  EXPECT_EQ(z.BoltCount, 1);
  // A distance above the minimum stays.
  z.BoltsPerRow = 2;
  z.Offset = 40;
  z.CalculateIn(context);
  EXPECT_EQ(z.Offset, 40);
}

TEST_F(StiffenerCalc, ForcesTheConnectionMayNotCarry) {
  struct Case {
    double M, V, N;
    std::int32_t status;
  };
  // e·V·0.001 = 81.5·50·0.001 = 4.075 kNm; with V = 5 it is 0.41 and 1 kNm applies.
  const Case cases[] = {{4.07, 50, 0, 870}, {4.08, 50, 0, 896},    {0.5, 5, 0, 870},      {-0.99, 5, 0, 870},
                        {1.01, 5, 0, 896},  {0, 50, 5, 870},       {0, 50, 5.001, 916},   {0, 50, -5, 870},
                        {0, 50, -5.001, 915}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.M) + " " + std::to_string(k.V) + " " + std::to_string(k.N));
    TPolaczNZeb& z = Stiffener();
    z.M1 = k.M;
    z.V1 = k.V;
    z.N1 = k.N;
    Run(z);
    EXPECT_EQ(z.Status, k.status);
  }
}

TEST_F(StiffenerCalc, TheStiffenerGovernsBearingOnATie) {
  framecalc::sections::TStalMat& soft = Steel(9, 172, 235);
  for (const auto& [t, thickness, fd] : {std::tuple{10.0, 10.0, 172.0}, std::tuple{10.01, 8.0, 215.0}}) {
    SCOPED_TRACE(t);
    TPolaczNZeb& z = Stiffener();
    z.StiffenerMaterial = &soft;
    z.StiffenerThickness = t;  // 172·10 = 215·8
    Run(z);
    EXPECT_EQ(z.BearingThickness, thickness);
    EXPECT_EQ(z.BearingStrength, fd);
  }
}

TEST_F(StiffenerCalc, BoltChecksByCategory) {
  struct Case {
    const char* what;
    std::uint8_t category;
    std::int32_t cls;
    double V, Vk;
    std::int32_t status;
  };
  // Class 8.8 (M16): S_Rv = 72.38, S_Rs = 0.2·81.64 = 16.33; class 10.9:
  // S_Rv = 94.10. The bolt takes 0.843366·V; bearing 68.8 (the web).
  const Case cases[] = {
      {"A: shear of 5.6", 0, 4, 54, 0, 878},
      {"B: bearing passes", 1, 9, 80, 0, 870},
      {"B: bearing", 1, 9, 82, 0, 886},
      {"B: shear", 1, 8, 100, 0, 878},
      {"C: only slip", 2, 8, 100, 0, 877},
      {"B: slip at Vk 19", 1, 8, 50, 19, 870},
      {"B: slip at Vk 20", 1, 8, 50, 20, 877},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TPolaczNZeb& z = Stiffener();
    z.Category = k.category;
    z.BoltClassIndex = k.cls;
    z.V1 = k.V;
    z.V2 = k.Vk;
    Run(z);
    EXPECT_EQ(z.Status, k.status);
  }
}

TEST_F(StiffenerCalc, TheMostLoadedBoltOfAGroup) {
  // Three bolts 80 apart in each of two rows 60 apart, arm 81.5: bolts at
  // x = ±30, y = 80, 0, −80; Σ = 6·30² + 2·2·80² = 31000. The corner bolt
  // (30, 80): r = √7300 = 85.44, T = (30/r)/6 + 81.5·r/31000 = 0.283149,
  // R = (80/r)/6 = 0.156055, G = T² + R² = 0.104524.
  const BoltGroupShare share = PolarBoltGroup(3, 2, 80, 60, 81.5);
  EXPECT_EQ(share.SumR2, 31000);
  EXPECT_NEAR(share.UnitForce, 0.10452432, 1e-8);
  EXPECT_NEAR(share.RMax, 85.440037, 1e-6);
  EXPECT_NEAR(share.CosX, 0.35112344, 1e-8);
  EXPECT_NEAR(share.CosY, 0.93632918, 1e-8);
  // A single centred bolt carries nothing by this method.
  EXPECT_EQ(PolarBoltGroup(1, 1, 80, 60, 81.5).UnitForce, 0);
}

TEST_F(StiffenerCalc, TheWeakenedWebAndItsStrip) {
  // Six bolts (3 × 2): the tearing path of two rows and the moment on the strip.
  TPolaczNZeb& z = Stiffener();
  z.BoltsPerRow = 3;
  z.RowCount = 2;
  z.BoltPitch = 80;
  z.RowSpacing = 60;
  z.BoltClassIndex = 4;
  z.V1 = 50;
  Run(z);
  EXPECT_EQ(z.Status, 870);
  EXPECT_NEAR(z.ShearTearArea, 8 * ((176 - (50 - 80)) - 2.5 * 18), 1e-9);    // 1288
  EXPECT_NEAR(z.TensionTearArea, 8 * (68.5 + 30 - 1.5 * 18), 1e-9);         // 572
  EXPECT_NEAR(z.TearResistance, 215 * (0.6 * 1288 + 2.0 / 6 * 572) * 0.001, 1e-9);
  EXPECT_NEAR(z.NetWebArea, 2016 - 8 * 3 * 18, 1e-9);                        // one row's holes
  // A web with no clear height between the clearances carries nothing.
  Node.Header.Profile->Ft = 200;
  z.Category = 2;
  z.BoltClassIndex = 8;
  Run(z);
  EXPECT_EQ(z.Status, 891);  // the bolts no longer fit
  z.Status = 0;
  EXPECT_TRUE(z.VerifyIn(context));
  EXPECT_EQ(z.Status, 887);
  EXPECT_LT(z.GrossWebArea, 0);
  EXPECT_FALSE(std::isnan(z.ReducedStress));
}

}  // namespace
}  // namespace jointdes::checks
