#include <gtest/gtest.h>

#include <cmath>

#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/joint_readers.h"
#include "timbdes/checks/joints/tests/joint_fixture.h"
#include "timbdes/model/drewno_record.h"

namespace timbdes {
namespace {

class JointBase : public testing::JointFixture {
 protected:
  // Binds a base joint at the end of bar 0 (end A when endA is 1).
  TJointState Bind(TPolacz0& joint) {
    TJointState state;
    JointBindToBar(ctx_, joint, state);
    return state;
  }
};

TEST_F(JointBase, ASingleBarEndTakesTheBaseKindOnly) {
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  TPolacz0 joint(1);
  const TJointState st = Bind(joint);
  EXPECT_EQ(joint.JoinedBar, -1);
  EXPECT_EQ(joint.Bound, 1);
  EXPECT_EQ(st.Node, 0);
  EXPECT_EQ(st.Angle, 180);
  EXPECT_EQ(st.JoinedSection, st.Section);
  EXPECT_TRUE(st.JoinedContour.empty());
  EXPECT_TRUE(JointKindAllowed(task_, 0, joint, st));
  for (std::uint8_t kind = 1; kind <= 5; ++kind) EXPECT_FALSE(JointKindAllowed(task_, kind, joint, st)) << int{kind};
}

TEST_F(JointBase, BarsInLineMeetAtAStraightCut) {
  // Bar 0 ends at node 1 where bar 1 goes on: the joint at end B looks back
  // along -x, the joined bar along +x, 180 degrees apart.
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  const int n1 = Node(3, 0);
  Bar(n0, n1, s, s);
  Bar(n1, Node(6, 0), s, s);
  TPolacz0 joint(0);
  const TJointState st = Bind(joint);
  EXPECT_EQ(joint.JoinedBar, 1);
  EXPECT_EQ(st.Node, 1);
  EXPECT_NEAR(st.Dir.X, -1, 1e-12);
  EXPECT_NEAR(std::fabs(st.Angle), 180, 1e-9);
  EXPECT_EQ(joint.FarCrossing, 0);
  EXPECT_EQ(st.NearCrossing, 0);
  EXPECT_EQ(st.JoinedFarCrossing, 0);
  EXPECT_EQ(st.JoinedNearCrossing, 0);
  // s·90 − Angle/2 = 90 − 90.
  EXPECT_NEAR(st.CutAngle, 0, 1e-9);
  EXPECT_NEAR(st.NearCutAngle, 0, 1e-9);
  EXPECT_NEAR(st.JoinedCutAngle, 0, 1e-9);
  // Mirrored at end B: YMax = −(−100), YMin = −100.
  EXPECT_EQ(st.YMax, 100);
  EXPECT_EQ(st.YMin, -100);
}

TEST_F(JointBase, CrossingsOfAColumnAndABeam) {
  // A beam 200 deep along +x starting at the node, a column 300 deep going
  // up from it. The column's edges (x = ±150) cross the beam's axis at ±150,
  // the beam's edges (y = ±100) the column's axis at ±100; both cuts run
  // square (c = sign(90)·90 − 90 = 0).
  const int beam = Rectangle(200, 100);
  const int column = Rectangle(300, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), beam, beam);
  Bar(n0, Node(0, 3), column, column);
  TPolacz0 joint(1);
  TJointState st = Bind(joint);
  EXPECT_EQ(joint.JoinedBar, 1);
  EXPECT_NEAR(st.Angle, 90, 1e-9);
  EXPECT_NEAR(joint.FarCrossing, 150, 1e-9);
  EXPECT_NEAR(st.NearCrossing, -150, 1e-9);
  EXPECT_NEAR(st.JoinedFarCrossing, 100, 1e-9);
  EXPECT_NEAR(st.JoinedNearCrossing, -100, 1e-9);
  EXPECT_NEAR(st.CutAngle, 0, 1e-9);
  EXPECT_NEAR(st.JoinedCutAngle, 0, 1e-9);
  // The drawn length uses the crossing as it stood before: 1.5·300 + 0 on
  // the first pass, 1.5·300 + 150 on the next.
  EXPECT_NEAR(joint.DrawLength, 450, 1e-9);
  JointCalculate(ctx_, joint, st);
  EXPECT_NEAR(joint.DrawLength, 600, 1e-9);
  EXPECT_TRUE(JointKindAllowed(task_, 1, joint, st));
}

TEST_F(JointBase, TheNotchNeedsTenToSixtyDegrees) {
  const struct {
    double degrees;
    bool notch;
  } cases[] = {{9, false}, {10, true}, {60, true}, {61, false}, {120, true}, {110, false}};
  for (const auto& c : cases) {
    task_.Prety.clear();
    nodes_.clear();
    const int s = Rectangle(200, 100);
    const int n0 = Node(0, 0);
    Bar(n0, Node(3, 0), s, s);
    BarAt(n0, c.degrees, 3, s);
    TPolacz0 joint(1);
    const TJointState st = Bind(joint);
    EXPECT_NEAR(st.Angle, c.degrees, 1e-9) << c.degrees;
    EXPECT_EQ(JointKindAllowed(task_, 5, joint, st), c.notch) << c.degrees;
    EXPECT_TRUE(JointKindAllowed(task_, 1, joint, st)) << c.degrees;
  }
}

TEST_F(JointBase, ATurnedFirstProfileRefusesEveryKindButTheBase) {
  const struct {
    double angle;
    std::uint8_t kind;  // of the designed section
    bool allowed;
  } cases[] = {{45, 0, false}, {90, 0, true}, {180, 0, true},
               // The spaced kinds need their branches exactly across: |cos a| <= 0.01.
               {90, 21, true}, {270, 21, true}, {180, 21, false}};
  for (const auto& c : cases) {
    task_.Prety.clear();
    nodes_.clear();
    const int turned = Rectangle(200, 100, c.angle, c.kind);
    const int plain = Rectangle(200, 100);
    const int n0 = Node(0, 0);
    Bar(n0, Node(3, 0), turned, turned);
    BarAt(n0, 90, 3, plain);
    TPolacz0 joint(1);
    const TJointState st = Bind(joint);
    EXPECT_TRUE(JointKindAllowed(task_, 0, joint, st));
    for (std::uint8_t kind = 1; kind <= 4; ++kind) {
      EXPECT_EQ(JointKindAllowed(task_, kind, joint, st), c.allowed) << c.angle << " kind " << int{kind};
    }
  }
}

TEST_F(JointBase, AStaleJoinedBarGivesWayToTheHighestTouchingBar) {
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);           // 0, designed
  BarAt(n0, 90, 3, s);                 // 1
  BarAt(n0, 200, 3, s);                // 2
  const int n5 = Node(5, 5);
  Bar(n5, Node(6, 6), s, s);           // 3, elsewhere
  const struct {
    std::int32_t stored, chosen;
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {0, 2}, {99, 2}, {-4, 2}};
  for (const auto& c : cases) {
    TPolacz0 joint(1);
    joint.JoinedBar = c.stored;
    Bind(joint);
    EXPECT_EQ(joint.JoinedBar, c.chosen) << c.stored;
  }
}

TEST_F(JointBase, NeighboursOnEitherSideAndNotTheStraightContinuation) {
  // Around the node: the designed bar along 0°, bars at 30°, 90°, 180°
  // (the designed bar's continuation) and −45°.
  const int s = Rectangle(100, 60);
  const int n0 = Node(0, 0);
  Bar(n0, Node(3, 0), s, s);
  BarAt(n0, 90, 3, s);
  BarAt(n0, 30, 3, s);
  BarAt(n0, 180, 3, s);
  TPolacz0 joint(1);
  joint.JoinedBar = 1;
  TJointState st = Bind(joint);
  EXPECT_EQ(st.HasNeighbourPos, 1);
  EXPECT_NEAR(st.NeighbourDirPos.X, std::cos(std::numbers::pi / 6), 1e-12);
  EXPECT_EQ(st.NeighbourEdgePos, -50);  // ymin of a bar starting at the node
  // The nearest negative one is the bar at 180°, which only continues the designed bar.
  EXPECT_EQ(st.HasNeighbourNeg, 0);
  BarAt(n0, -45, 3, s);
  st = Bind(joint);
  EXPECT_EQ(st.HasNeighbourNeg, 1);
  EXPECT_EQ(st.NeighbourEdgeNeg, 50);
}

TEST_F(JointBase, AJointAtEndBTravelsInsideTheDrewnoBlock) {
  const int s = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  const int n1 = Node(3, 0);
  Bar(n0, n1, s, s);
  BarAt(n1, 90, 3, s);
  TDane dane;
  SetDaneDefaults(dane, 3, 20, 20);
  auto bolts = std::make_unique<TPolaczTrzpien>(kJointBolts, 0);
  bolts->JoinedBar = 1;
  bolts->FarCrossing = 12.5;
  bolts->DrawLength = 456.25;
  bolts->Bound = 1;
  bolts->Diameter = 16;
  bolts->FastenerLength = 180;
  bolts->CountAlong = 3;
  bolts->CountAcross = 2;
  bolts->SteelPlates = 1;
  bolts->PlateThickness = 8;
  bolts->PlateWidth = 320;
  bolts->PlatePosition = -15;
  bolts->ShowNeighbours = 1;
  bolts->TransverseLoad = 1;
  bolts->PreDrilled = 1;
  dane.WezelB = std::move(bolts);
  platform::Bytes block;
  ASSERT_TRUE(WriteDrewnoRecord(dane, 3, block));

  TDane back;
  SetDaneDefaults(back, 3, 20, 20);
  ASSERT_TRUE(ReadDrewnoRecord(back, block, task_, 0, kJointReaders));
  auto* read = dynamic_cast<TPolaczTrzpien*>(back.WezelB.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Kind, kJointBolts);
  EXPECT_EQ(read->EndA, 0);
  EXPECT_EQ(read->JoinedBar, 1);
  EXPECT_EQ(read->FarCrossing, 12.5);
  EXPECT_EQ(read->DrawLength, 456.25);
  EXPECT_EQ(read->Bound, 1);
  EXPECT_EQ(read->Diameter, 16);
  EXPECT_EQ(read->FastenerLength, 180);
  EXPECT_EQ(read->CountAlong, 3);
  EXPECT_EQ(read->CountAcross, 2);
  EXPECT_EQ(read->SteelPlates, 1);
  EXPECT_EQ(read->PlateThickness, 8);
  EXPECT_EQ(read->PlateWidth, 320);
  EXPECT_EQ(read->PlatePosition, -15);
  EXPECT_EQ(read->ShowNeighbours, 1);
  EXPECT_EQ(read->AlongAxis, 0);
  EXPECT_EQ(read->TransverseLoad, 1);
  EXPECT_EQ(read->PreDrilled, 1);
  // Written again it gives the same bytes.
  platform::Bytes again;
  ASSERT_TRUE(WriteDrewnoRecord(back, 3, again));
  EXPECT_EQ(again, block);
  // Bound again, it sits at the bar's end node.
  TJointState st;
  JointBindToBar(ctx_, *read, st);
  EXPECT_EQ(st.Node, 1);
}

}  // namespace
}  // namespace timbdes
