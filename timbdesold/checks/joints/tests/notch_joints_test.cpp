#include "timbdesold/checks/joints/notch_joints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/binary_stream.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/tests/node_fixture.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"

namespace timbdesold {
namespace {

// The strut (150 deep) and the member it is notched into at `angle`, h
// deep; b1 and b2 their thicknesses across the frame plane.
struct NotchSite : testing::TwoBarJoint {
  NotchSite(double angle, double joinedDepth, double b1 = 100, double b2 = 100)
      : TwoBarJoint(150, joinedDepth, angle, b1, b2) {}
  // The governing timber and a design record of defaults, for the limits.
  TDaneDrewna& WithTimber() {
    dane = InitDrewnoRecord({.Number = 10, .Length = 3.0, .StartSectionKind = 0, .EndReleaseType = 0}, nullptr);
    results.Material = f.timber;
    return *dane;
  }
  std::unique_ptr<TDaneDrewna> dane;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TimberNotchJoints, TieBoltSeries) {
  const std::pair<double, double> cases[] = {{0, 10},   {9.99, 10}, {10, 12},  {10.90, 12}, {12, 16},
                                             {19.9, 20}, {23.9, 24}, {24, 30}, {35, 30}};
  for (auto [required, d] : cases) EXPECT_EQ(TieBoltDiameter(required), d) << required;
}

TEST(TimberNotchJoints, TheBoltFollowsTheForceAndTheAngle) {
  // d_r = 1.1·√(100·tan 15° / 273 × 10³) = 10.90, the next size 12.
  NotchSite s(45, 200);
  TPolaczWrab1 notch(kJointNotchSingle, 10, nullptr);
  notch.N = -100;
  ASSERT_EQ(s.Calculate(notch), JointCalculation::Allowed);
  CheckJoint(notch, s.site);
  EXPECT_NEAR(notch.BoltDiameterReq, 10.90, 0.005);
  EXPECT_EQ(notch.BoltDiameter, 12);
  EXPECT_EQ(notch.BoltSteelStrength, 273);
  EXPECT_EQ(s.site.Warning.Number, 0);
}

TEST(TimberNotchJoints, DepthAndShearLengthByTheJoinedDepth) {
  const struct {
    double h, tv, lv;
  } cases[] = {{200, 60, 300}, {100, 30, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    NotchSite s(40, c.h);
    TPolaczWrab1 single(kJointNotchSingle, 10, nullptr);
    s.Calculate(single);
    EXPECT_NEAR(single.NotchDepth, c.tv, 1e-9);
    EXPECT_NEAR(single.ShearLength, c.lv, 1e-9);
    TPolaczWrab2 twin(kJointNotchDouble, 10, nullptr);
    s.Calculate(twin);
    EXPECT_NEAR(twin.NotchDepth1, c.tv, 1e-9);
    EXPECT_NEAR(twin.NotchDepth2, c.tv + 20, 1e-9);
    EXPECT_NEAR(twin.ShearLength1, c.lv, 1e-9);
  }
}

TEST(TimberNotchJoints, SingleNotchStresses) {
  // β 40, |N| 100, b1 = b2 = 100, h 200 (t_v 60, l_v 300):
  // square face 100·cos 40° / 100 / 60 × 10³ = 12.77, halving face
  // 100·cos² 20° / 6000 × 10³ = 14.72, heel 100·cos 40° / 300 / 100 × 10³ = 2.55.
  for (const bool square : {true, false}) {
    SCOPED_TRACE(square);
    NotchSite s(40, 200);
    TPolaczWrab1 notch(kJointNotchSingle, 10, nullptr);
    notch.Perpendicular = square;
    notch.N = -100;
    s.Calculate(notch);
    CheckJoint(notch, s.site);
    EXPECT_EQ(notch.NotchAngle, 40);
    EXPECT_NEAR(notch.BearingStress, square ? 12.77 : 14.72, 0.005);
    EXPECT_NEAR(notch.ShearStress, 2.55, 0.005);
  }
}

TEST(TimberNotchJoints, DoubleNotchFaces) {
  // β 40, |N| 100, b 100, t1 60, t2 80: N1 = 50 / sin 70°, A1 = 100·60 / sin 70°,
  // σ1 = 50 / 6000 × 10³ = 8.333; N2 = 50, A2 = 100·(2/3)·80 / cos 40°,
  // σ2 = 50·cos 40° / 5333.3 × 10³ = 7.182.
  NotchSite s(40, 200);
  TPolaczWrab2 notch(kJointNotchDouble, 10, nullptr);
  notch.N = -100;
  s.Calculate(notch);
  CheckJoint(notch, s.site);
  EXPECT_NEAR(notch.Force1, 50 / std::sin(70 * M_PI / 180), 1e-9);
  EXPECT_EQ(notch.Force2, 50);
  EXPECT_NEAR(notch.BearingStress1, 8.333, 0.0005);
  EXPECT_NEAR(notch.BearingStress2, 7.182, 0.0005);
  EXPECT_GT(notch.ShearLength2, 0);
  EXPECT_NEAR(notch.ShearStress2, 100 * std::cos(40 * M_PI / 180) / notch.ShearLength2 / 100 * 1000, 1e-9);
}

TEST(TimberNotchJoints, UtilisationIsTheLargerRatio) {
  // The single notch of SingleNotchStresses against the member's limits:
  // σ / (m·Rdcα(β/2)) and τ / (m_v·Rdv).
  NotchSite s(40, 200);
  TPolaczWrab1 notch(kJointNotchSingle, 10, &s.WithTimber());
  notch.N = -100;
  s.Calculate(notch);
  const double u = CheckJoint(notch, s.site);
  const double mk = WorkConditionFactor(*s.dane, *s.f.timber, false);
  const double mv = WorkConditionFactor(*s.dane, *s.f.timber, true);
  const double bearing = 14.717 / (mk * MemberRdcAlpha(*s.dane, *s.f.timber, 20));
  const double shear = 2.553 / (mv * MemberRdv(*s.dane, *s.f.timber));
  EXPECT_NEAR(notch.BearingStrength, MemberRdcAlpha(*s.dane, *s.f.timber, 20), 1e-12);
  EXPECT_NEAR(u, std::max(bearing, shear), 0.001);
  EXPECT_TRUE(std::isfinite(u));
}

TEST(TimberNotchJoints, FailuresAndRefusals) {
  const struct {
    const char* what;
    double angle, n, b1;
    int warning;
    double utilisation;  // NaN: not asked
  } cases[] = {
      // Under tension: told and failed, not passed with a status text.
      {"tension", 40, 10, 100, kWarningJointInTension, kInf},
      // |N·tan 50°| = 238: d_r = 32.5, beyond M30 (and six M30 are thicker
      // than the members).
      {"bolt beyond M30", 10, -200, 100, kWarningThinMembers, kInf},
      // A strut 40 thick: warning 10 whatever the bolt.
      {"thin strut", 40, -10, 40, kWarningThinMembers, std::nan("")},
      // Members square to each other: refused, nothing worked out.
      {"square", 90, -100, 100, kWarningJointNotAvailable, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::uint8_t kind : {kJointNotchSingle, kJointNotchDouble}) {
      SCOPED_TRACE(kind);
      NotchSite s(c.angle, 200, c.b1);
      TDaneDrewna& dane = s.WithTimber();
      std::unique_ptr<TPolaczWrab> notch;
      if (kind == kJointNotchSingle) {
        notch = std::make_unique<TPolaczWrab1>(kind, 10, &dane);
      } else {
        notch = std::make_unique<TPolaczWrab2>(kind, 10, &dane);
      }
      notch->N = c.n;
      s.site.Warning = {};
      s.Calculate(*notch);
      const double u = CheckJoint(*notch, s.site);
      EXPECT_EQ(s.site.Warning.Number, c.warning);
      if (!std::isnan(c.utilisation)) {
        EXPECT_EQ(u, c.utilisation);
      }
      if (c.warning == kWarningJointNotAvailable) {
        EXPECT_TRUE(notch->Refused);
        EXPECT_EQ(notch->BoltDiameter, 0);
      }
    }
  }
}

TEST(TimberNotchJoints, PulledJointFailsWithItsLimitsShown) {
  // Under tension the stresses are cleared but the limits are those of the
  // compressed joint, so the report's limit lines do not read 0.
  for (const bool square : {true, false}) {
    SCOPED_TRACE(square);
    NotchSite s(40, 200);
    TPolaczWrab1 notch(kJointNotchSingle, 10, &s.WithTimber());
    notch.Perpendicular = square;
    notch.N = 100;
    s.site.Warning = {};
    s.Calculate(notch);
    EXPECT_EQ(CheckJoint(notch, s.site), kInf);
    EXPECT_EQ(s.site.Warning.Number, kWarningJointInTension);
    EXPECT_NEAR(notch.BearingStrength, MemberRdcAlpha(*s.dane, *s.f.timber, square ? 40 : 20), 1e-12);
    EXPECT_GT(notch.BearingStrength, 0);
    EXPECT_EQ(notch.BearingStress, 0);
    EXPECT_EQ(notch.ShearStress, 0);
  }
  NotchSite s(40, 200);
  TPolaczWrab2 twin(kJointNotchDouble, 10, &s.WithTimber());
  twin.N = 100;
  s.site.Warning = {};
  s.Calculate(twin);
  EXPECT_EQ(CheckJoint(twin, s.site), kInf);
  EXPECT_EQ(s.site.Warning.Number, kWarningJointInTension);
  EXPECT_NEAR(twin.BearingStrength1, MemberRdcAlpha(*s.dane, *s.f.timber, 20), 1e-12);
  EXPECT_NEAR(twin.BearingStrength2, MemberRdcAlpha(*s.dane, *s.f.timber, 40), 1e-12);
  // The faces and the heel are geometry, not force: kept.
  EXPECT_NEAR(twin.BearingArea1, 100 * 60 / std::sin(70 * M_PI / 180), 1e-9);
  EXPECT_GT(twin.BearingArea2, 0);
  EXPECT_GT(twin.ShearLength2, 0);
  for (const double v : {twin.Force1, twin.Force2, twin.BearingStress1, twin.BearingStress2, twin.ShearStress1,
                         twin.ShearStress2}) {
    EXPECT_EQ(v, 0);
  }
}

TEST(TimberNotchJoints, Records) {
  JointKindReaders kinds;
  RegisterNotchJointKinds(kinds);
  TPolaczWrab1 single(kJointNotchSingle, 10, nullptr);
  single.Perpendicular = true;
  platform::BufferWriter out1;
  single.WriteToStream(out1);
  const platform::Bytes one = out1.Take();
  ASSERT_EQ(one.size(), kSingleNotchRecordSize);
  EXPECT_EQ(one[43], 1);
  TPolaczWrab2 twin(kJointNotchDouble, 10, nullptr);
  platform::BufferWriter out2;
  twin.WriteToStream(out2);
  const platform::Bytes two = out2.Take();
  ASSERT_EQ(two.size(), kDoubleNotchRecordSize);
  platform::BufferReader in1(one);
  const auto back1 = ReadPolaczFromStream(in1, kinds);
  EXPECT_TRUE(in1.AtEnd());
  ASSERT_NE(dynamic_cast<TPolaczWrab1*>(back1.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<TPolaczWrab1&>(*back1).Perpendicular);
  EXPECT_EQ(TemplateName(*back1), "wr1");
  platform::BufferReader in2(two);
  const auto back2 = ReadPolaczFromStream(in2, kinds);
  EXPECT_TRUE(in2.AtEnd());
  ASSERT_NE(dynamic_cast<TPolaczWrab2*>(back2.get()), nullptr);
  EXPECT_EQ(TemplateName(*back2), "wr2");
}

}  // namespace
}  // namespace timbdesold
