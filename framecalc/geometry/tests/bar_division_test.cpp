/*
 * Tests DivideBar and DeleteBars on rows of 4 m bars in the process-wide model, which BuildBarRow
 * resets first. The division tests check how releases, sections and loads are shared between the
 * two parts, and when a division is refused. The deletion test follows the renumbering through the
 * design block marks.
 */
#include "framecalc/geometry/bar_division.h"

#include <gtest/gtest.h>

#include <vector>

#include "framecalc/geometry/testing/editing_frames.h"
#include "framecalc/kernel/testing/message_box_recorder.h"

namespace framecalc::geometry {
namespace {

using model::testing::FrameLoad;

// The outer ends keep their hinges and the new joint is rigid on both sides, so hinge-hinge splits
// into hinge-rigid and rigid-hinge. The new node is appended as 3; node 2 stays the far end.
TEST(BarDivision, SecondPartTakesTheRestWithEndBHinge) {
  testing::BuildBarRow(1);
  model::TModelTables& m = model::Model();
  m.Bar(1).Release = model::kReleaseHingeHinge;
  m.Bar(1).SectionA = 2;
  m.Bar(1).SectionB = 3;
  m.Bar(1).EJReduction = 0.5;
  const int added = DivideBar(1, 1.5);
  ASSERT_EQ(added, 2);
  EXPECT_EQ(m.NodeCount, 3);
  EXPECT_EQ(m.Node(3).X, 1.5);
  EXPECT_EQ(m.Bar(1).NodeB, 3);
  EXPECT_EQ(m.Bar(1).Length, 1.5);
  EXPECT_EQ(m.Bar(1).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(m.Bar(2).NodeA, 3);
  EXPECT_EQ(m.Bar(2).NodeB, 2);
  EXPECT_EQ(m.Bar(2).Length, 2.5);
  EXPECT_EQ(m.Bar(2).Release, model::kReleaseRigidHinge);
  EXPECT_EQ(m.Bar(2).SectionA, 2);
  EXPECT_EQ(m.Bar(2).SectionB, 3);
  EXPECT_EQ(m.Bar(2).EJReduction, 0.5);
}

// Positions on the second part count from the cut: the force at 3 m lands at 3 - 2 = 1. The
// temperature load goes to both parts, hence three loads on each.
TEST(BarDivision, LoadsAreCutAtThePoint) {
  testing::BuildBarRow(1);  // 4 m
  model::TModelTables& m = model::Model();
  FrameLoad(1, model::kLoadForce, 1, 0, 10, 0, 0, 'A');
  FrameLoad(1, model::kLoadForce, 3, 0, 20, 0, 0, 'A');
  FrameLoad(1, model::kLoadDistributed, 0, 4, 2, 6, 0, 'B');
  FrameLoad(1, model::kLoadTemperature, 0, 0, 10, 5, 0, 'C');
  ASSERT_EQ(DivideBar(1, 2), 2);
  const model::TLoadList& first = m.Bar(1).Loads;
  const model::TLoadList& second = m.Bar(2).Loads;
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(first[0].P1, 10);
  EXPECT_DOUBLE_EQ(first[0].Ao, 1);
  EXPECT_EQ(second[0].P1, 20);
  EXPECT_DOUBLE_EQ(second[0].Ao, 1);
  // The linear load splits at its value in the middle.
  EXPECT_DOUBLE_EQ(first[1].Bo, 2);
  // 2 + (6 - 2) × 2 / 4 = 4 at the cut, the end value here and the start value of the second part.
  EXPECT_DOUBLE_EQ(first[1].P2, 4);
  EXPECT_DOUBLE_EQ(second[1].Ao, 0);
  EXPECT_DOUBLE_EQ(second[1].P1, 4);
  EXPECT_DOUBLE_EQ(second[1].P2, 6);
  EXPECT_EQ(second[2].Kind, model::kLoadTemperature);
}

TEST(BarDivision, RefusedOutsideTheBarOrWhenFull) {
  testing::BuildBarRow(1);
  EXPECT_EQ(DivideBar(1, 0), 0);
  EXPECT_EQ(DivideBar(1, 4), 0);
  EXPECT_EQ(model::Model().NodeCount, 2);

  testing::BuildBarRow(model::kMaxBars);
  kernel::testing::MessageBoxRecorder boxes;
  EXPECT_EQ(DivideBar(1, 2), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Za dużo prętów.");
  // The count is still that of the row itself, so the refusal leaves no stray node.
  EXPECT_EQ(model::Model().NodeCount, model::kMaxBars + 1);
}

TEST(BarDivision, DeletingBarsDropsUnusedNodes) {
  testing::BuildBarRow(4);  // nodes 1..5
  model::TModelTables& m = model::Model();
  FrameLoad(2, model::kLoadForce, 1, 0, 10, 0, 0, 'A');
  int current = 4;  // the node at x = 12
  // Bar 4 is listed twice but counts once, so the result is 2. Nodes 1 and 5 lose their only bar
  // and go; nodes 2..4 become 1..3, which moves `current` from 4 to 3.
  const std::vector<int> bars{4, 1, 4};
  EXPECT_EQ(DeleteBars(bars, current), 2);
  EXPECT_EQ(m.BarCount, 2);
  EXPECT_EQ(m.NodeCount, 3);
  EXPECT_EQ(current, 3);
  EXPECT_EQ(testing::BarMark(1), 2);
  EXPECT_EQ(testing::BarMark(2), 3);
  EXPECT_EQ(m.Bar(1).Loads.size(), 1u);
  EXPECT_EQ(m.Bar(1).NodeA, 1);
  EXPECT_EQ(m.Node(1).X, 4);
  EXPECT_EQ(m.Bar(2).NodeB, 3);
  EXPECT_EQ(testing::NodeMark(1), 2);
}

}  // namespace
}  // namespace framecalc::geometry
