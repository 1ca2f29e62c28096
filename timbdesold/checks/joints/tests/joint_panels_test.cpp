#include "timbdesold/checks/joints/joint_panels.h"

#include <gtest/gtest.h>

namespace timbdesold {
namespace {

TEST(TimberJointPanels, ARingOnACircleHidesTheGridItems) {
  TPolaczPier rings(kJointRings, 10, nullptr);
  rings.RingType = 6;
  JointPanelItems grid = RingPanelItems(rings);
  EXPECT_EQ(grid.RingTypeSelected, 6);
  EXPECT_TRUE(grid.Shown.count(kItemRingType));
  EXPECT_TRUE(grid.Hidden.count(202));  // d follows the type
  EXPECT_FALSE(grid.Hidden.count(207));
  EXPECT_FALSE(grid.Texts.count(304));
  rings.OnCircle = true;
  const JointPanelItems circle = RingPanelItems(rings);
  for (int item : {205, 305, 207, 307}) EXPECT_TRUE(circle.Hidden.count(item)) << item;
  EXPECT_EQ(circle.Texts.at(304), "R:");
  EXPECT_TRUE(circle.Checks.at(kItemOnCircle));
}

TEST(TimberJointPanels, TheDoubleNotchShowsTheGoverningFaceAndHeel) {
  TPolaczWrab2 notch(kJointNotchDouble, 10, nullptr);
  notch.Mk = 1;
  notch.Mv = 1;
  notch.RdcHalfBeta = 10;  // face 1 against 10
  notch.RdcBeta = 5;       // face 2 against 5
  notch.Rdv = 1;           // heels against 0.8 and 1.15
  struct Case {
    double s1, s2, t1, t2;
    const char* line401;
    const char* line402;
    const char* label354;
  };
  const Case cases[] = {
      // 4/10 < 2.5/5: the second face; 0.4/0.8 = 0.5 > 0.46/1.15 = 0.4: the first heel.
      {4, 2.5, 0.4, 0.46, "2,500 < 5,000", "0,400 < 0,800", "= 0,8 Rdv m"},
      // 6/10 > 2.5/5; equal heel ratios 0.8/0.8 = 1.15/1.15 take the second, which reaches its limit.
      {6, 2.5, 0.8, 1.15, "6,000 < 10,000", "1,150 > 1,150", "= 1,15 Rdv m"},
  };
  for (const Case& c : cases) {
    notch.BearingStress1 = c.s1;
    notch.BearingStress2 = c.s2;
    notch.ShearStress1 = c.t1;
    notch.ShearStress2 = c.t2;
    const JointPanelItems p = NotchPanelItems(notch, 3);
    EXPECT_EQ(p.Texts.at(401), c.line401);
    EXPECT_EQ(p.Texts.at(402), c.line402);
    EXPECT_EQ(p.Texts.at(354), c.label354);
    EXPECT_EQ(p.Texts.at(324), "l1=");
    EXPECT_TRUE(p.Shown.count(335));
  }
}

TEST(TimberJointPanels, TheSingleNotchShowsItsFaceAndPerpendicularBox) {
  TPolaczWrab1 notch(kJointNotchSingle, 10, nullptr);
  notch.BoltDiameter = 12;
  notch.NotchAngle = 40;
  notch.ShearLength = 300;
  notch.BearingStress = 12.767;
  notch.BearingStrength = 10;
  notch.Mk = 1.2;
  notch.ShearStress = 2.553;
  notch.Rdv = 1.5;
  notch.Mv = 1;
  const JointPanelItems p = NotchPanelItems(notch, 2);
  EXPECT_EQ(p.Texts.at(321), "12,0");
  EXPECT_EQ(p.Texts.at(323), "40,0");
  EXPECT_EQ(p.Texts.at(325), "300,0");
  EXPECT_EQ(p.Texts.at(324), "l=");
  EXPECT_EQ(p.Texts.at(401), "12,77 > 12,00");  // σ against m·Rdcα = 1,2·10
  EXPECT_EQ(p.Texts.at(402), "2,55 > 1,50");
  EXPECT_EQ(p.Texts.at(350), "Warunki nośności:");
  EXPECT_FALSE(p.Shown.count(330));
  EXPECT_FALSE(p.Checks.at(kItemPerpendicular));
  EXPECT_TRUE(ApplyPerpendicular(notch, true));
  EXPECT_FALSE(ApplyPerpendicular(notch, true));
}

TEST(TimberJointPanels, APulledNotchShowsNoConditionAsMet) {
  // Its stresses cleared and its limits kept, a pulled notch would read
  // "0 < limit": the lines stay empty and the warning line tells.
  TPolaczWrab1 single(kJointNotchSingle, 10, nullptr);
  TPolaczWrab2 twin(kJointNotchDouble, 10, nullptr);
  for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
    j->Mk = 1.2, j->Mv = 1, j->Rdv = 1.5, j->RdcBeta = 11, j->RdcHalfBeta = 12;
  }
  single.BearingStrength = 12;
  for (TPolaczWrab* j : {static_cast<TPolaczWrab*>(&single), static_cast<TPolaczWrab*>(&twin)}) {
    j->N = 50;
    JointPanelItems p = NotchPanelItems(*j, 2);
    EXPECT_EQ(p.Texts.at(401), "");
    EXPECT_EQ(p.Texts.at(402), "");
    j->N = -50;
    p = NotchPanelItems(*j, 2);
    // σ not worked out here, against m·Rdcα: 1,2·12 at the single face, 1,2·11 at the second face.
    EXPECT_EQ(p.Texts.at(401), j == &single ? "0,00 < 14,40" : "0,00 < 13,20");
  }
}

}  // namespace
}  // namespace timbdesold
