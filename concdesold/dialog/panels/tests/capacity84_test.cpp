// The capacity panel's texts and key: the conditions at and around
// equality, the kind without compression bars, a far eccentricity, and a
// 30×50 cm section checked by the 1984 engine against the hand-worked
// capacity.
#include "concdesold/dialog/panels/capacity84.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "framecalc/kernel/float_text.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

SectionStateRec84 Compressed() {
  SectionStateRec84 s;
  s.state = 0;
  s.h = 500, s.h0 = 460, s.a = 40, s.ac = 40, s.x = 200, s.xi = 200.0 / 460, s.z = 0;
  s.e = 300, s.ea = 510, s.eac = 90;
  s.Nb = -1.2e6, s.Na = 0.3e6, s.Nac = -0.1e6;  // Ngr = 1000 kN
  s.Mb = -200e6, s.Ma = -50e6, s.Mac = -30e6;   // Mgr = 280 kNm
  s.NDes = -800e3, s.MxDes = 240e6, s.MyDes = 0;
  return s;
}

TEST(CapacityPanel84, ConditionsAtAndAroundEquality) {
  struct Case {
    double r;
    const char* sign;
  };
  for (const Case c : {Case{1.25, " < "}, Case{1.0, " > "}, Case{0.999, " > "}, Case{1.0000001, " < "}}) {
    const CapacityTexts t = CapacityTextsOf(Compressed(), c.r, true, 3);
    EXPECT_EQ(t.AxialForce, "N=" + fk::FloatToText(10, 3, 800) + c.sign + fk::FloatToText(10, 3, 1000) + "=Ngr")
        << c.r;
    EXPECT_EQ(t.Moment, "M=" + fk::FloatToText(10, 3, 240) + c.sign + fk::FloatToText(10, 3, 280) + "=Mgr") << c.r;
  }
}

TEST(CapacityPanel84, GeometryForcesAndTheKindWithoutCompressionBars) {
  SectionStateRec84 s = Compressed();
  CapacityTexts t = CapacityTextsOf(s, 1.25, true, 1);
  EXPECT_EQ(t.Geometry, "h=50,0, ho=46,0, a=4,0, a´=4,0\r\nx=20,0, (ξ=0,435)\r\ne=30,0, ea=51,0, eac=9,0");
  EXPECT_EQ(t.Forces, "Nb =-1200,0\r\nNa =300,0\r\nNac=-100,0");
  EXPECT_EQ(t.Moments, "Mb =-200,0\r\nMa =-50,0\r\nMac=-30,0");

  s.state = 3;
  s.Nac = 0;
  s.z = 380;
  t = CapacityTextsOf(s, 1.25, true, 1);
  EXPECT_EQ(t.Geometry, "h=50,0, a=4,0, a´=4,0\r\nx=20,0, (ξ=0,435)  z=38,0\r\ne=30,0, ea=51,0, eac=9,0");
  EXPECT_EQ(t.Forces, "Nb =-1200,0\r\nNa =300,0\r\n");
  // Only the concrete and the tension bars: 900 kN and 250 kNm.
  EXPECT_EQ(t.AxialForce, "N=800,0 < 900,0=Ngr");
  EXPECT_EQ(t.Moment, "M=240,0 < 250,0=Mgr");
}

TEST(CapacityPanel84, FarEccentricityNoResultAndZeroMoments) {
  SectionStateRec84 s = Compressed();
  s.e = 2500;  // 5h: no eccentricity line, no N condition
  CapacityTexts t = CapacityTextsOf(s, 2, true, 3);
  EXPECT_EQ(t.Geometry.substr(t.Geometry.size() - 2), "\r\n");
  EXPECT_TRUE(t.AxialForce.empty());
  EXPECT_FALSE(t.Moment.empty());

  s = Compressed();
  s.MxDes = 0.0004e6;  // 0,0004 kNm shows as 0 with three decimals
  EXPECT_TRUE(CapacityTextsOf(s, 2, true, 3).Moment.empty());
  EXPECT_FALSE(CapacityTextsOf(s, 2, true, 4).Moment.empty());

  t = CapacityTextsOf(Compressed(), 2, false, 3);
  EXPECT_TRUE(t.Geometry.empty() && t.Forces.empty() && t.Moments.empty() && t.Moment.empty() && t.AxialForce.empty());
}

TEST(CapacityPanel84, ReportKeyByResultAndKind) {
  struct Case {
    double r;
    int kind;
    const char* key;
  };
  for (const Case c : {Case{1.2, 0, "5g"}, Case{0.5, 1, "5g"}, Case{1, 2, "5r"}, Case{1, 3, "5b"}, Case{1, 4, "*"},
                       Case{0, 0, "*"}, Case{-1, 2, "*"}}) {
    EXPECT_EQ(CapacityPageLabel(c.r, static_cast<std::uint8_t>(c.kind)), c.key) << c.r << " " << c.kind;
  }
}

TEST(CapacityPanel84, AppliesToLoadedMembersWithBarsOrToADesignFromNothing) {
  SectionStateRec84 s;
  EXPECT_TRUE(CapacityApplies(s, false, false, 0, 0));    // nothing placed, no ratios
  EXPECT_FALSE(CapacityApplies(s, false, false, 0.2, 0));  // initial ratios
  EXPECT_FALSE(CapacityApplies(s, true, true, 0, 0));      // bars but nothing loaded
  s.bent2 = 1;
  EXPECT_TRUE(CapacityApplies(s, true, true, 0.2, 0.2));
  s.eta1 = 0;
  EXPECT_FALSE(CapacityApplies(s, true, true, 0, 0));
  EXPECT_TRUE(CapacityApplies(s, true, false, 0, 0));
}

TEST(CapacityPanel84, A30x50SectionUnderBendingShowsItsHandWorkedCapacity) {
  testing::BendingFixture84 f{rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300})};
  f.AddLayer(-210, 20);
  f.SetForces(0, -100e6);
  ASSERT_TRUE(CheckSectionCapacity(f.Context(), f.Section(), f.vertices, f.edges, f.bars, f.rec));
  // As = 3·π·20²/4 = 942.48 mm², T = Ra·As = 292.17 kN, x = T/(Rb·b) =
  // 84.69 mm, d = 460 mm: Mgr = T·(d − x/2) = 122.02 kNm.
  const CapacityTexts t = CapacityTextsOf(f.rec, f.rec.lambda, true, 3);
  ASSERT_EQ(t.Moment.substr(0, 14), "M=100,000 < 12");
  const double mgr = fk::TextToFloat(t.Moment.substr(12, t.Moment.size() - 12 - 4));
  EXPECT_NEAR(mgr, 122.02, 0.3);
  EXPECT_EQ(t.Moment.substr(t.Moment.size() - 4), "=Mgr");
  EXPECT_TRUE(t.AxialForce.empty());  // no axial force
  EXPECT_EQ(CapacityPageLabel(f.rec.lambda, f.rec.state), "5g");
  EXPECT_EQ(t.Geometry.substr(0, 23), "h=50,0, ho=46,0, a=4,0\r");
}

}  // namespace
}  // namespace concdesold
