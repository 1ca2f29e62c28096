/*
 * Renumbers bars and nodes by exchange, by moving a listed run and by click sequence, on a
 * straight row of bars built afresh for each case. The marks given to items when the row is built
 * are then read back in number order to show which item ended up where. After each renumbering the
 * bars' end nodes are looked up by position, so a node number left stale in a bar shows up as a
 * wrong x.
 */
#include "framecalc/geometry/renumbering.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framecalc/geometry/testing/editing_frames.h"

namespace framecalc::geometry {
namespace {

using testing::BarMark;
using testing::NodeMark;

// Entry i is the mark carried by the bar now numbered i + 1, so an untouched row of three reads 1,
// 2, 3.
std::vector<int> BarOrder() {
  std::vector<int> order;
  for (int n = 1; n <= model::Model().BarCount; ++n) order.push_back(BarMark(n));
  return order;
}

std::vector<int> NodeOrder() {
  std::vector<int> order;
  for (int n = 1; n <= model::Model().NodeCount; ++n) order.push_back(NodeMark(n));
  return order;
}

// Every bar still joins the nodes it joined before, whatever their numbers:
// bar k (by its mark) ran from x = 4(k - 1) to 4k.
void ExpectBarsOnTheirNodes() {
  const model::TModelTables& m = model::Model();
  for (int n = 1; n <= m.BarCount; ++n) {
    const int k = BarMark(n);
    EXPECT_EQ(m.Node(m.Bar(n).NodeA).X, 4.0 * (k - 1)) << n;
    EXPECT_EQ(m.Node(m.Bar(n).NodeB).X, 4.0 * k) << n;
  }
}

TEST(Renumbering, BarExchangeMovesRecordAndDesignBlock) {
  testing::BuildBarRow(8);
  model::Model().Bar(3).Release = model::kReleaseCable;
  ExchangeBars(3, 7);
  EXPECT_EQ(BarOrder(), (std::vector<int>{1, 2, 7, 4, 5, 6, 3, 8}));
  EXPECT_EQ(model::Model().Bar(7).Release, model::kReleaseCable);
  ExpectBarsOnTheirNodes();
}

TEST(Renumbering, NodeExchangeCarriesBarEndsAndSupports) {
  testing::BuildBarRow(8);
  model::testing::FrameSupport(3, model::kSupportFixed);
  ExchangeNodes(3, 7);
  EXPECT_EQ(NodeOrder(), (std::vector<int>{1, 2, 7, 4, 5, 6, 3, 8, 9}));
  EXPECT_TRUE(model::Model().Node(7).Support);
  EXPECT_FALSE(model::Model().Node(3).Support);
  // Bar k starts out between nodes k and k + 1, so old node 3 ended bar 2 and began bar 3, and old
  // node 7 ended bar 6.
  EXPECT_EQ(model::Model().Bar(2).NodeB, 7);
  EXPECT_EQ(model::Model().Bar(3).NodeA, 7);
  EXPECT_EQ(model::Model().Bar(6).NodeB, 3);
  ExpectBarsOnTheirNodes();
}

TEST(Renumbering, RunMoveOfBars) {
  struct Case {
    std::vector<int> list;
    std::vector<int> want;
  };
  // The run lands behind the unlisted bars numbered below its first entry: for 4, 1, 8, 2 that is
  // bar 3, and 5, 6, 7 follow. A zero ends the list, so the 7 after it in the last case is not
  // moved.
  const Case cases[] = {
      {{4, 1, 8, 2}, {3, 4, 1, 8, 2, 5, 6, 7}},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{5}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{8, 7, 6}, {1, 2, 3, 4, 5, 8, 7, 6}},
      {{2, 6, 0, 7}, {1, 2, 6, 3, 4, 5, 7, 8}},
  };
  for (const Case& c : cases) {
    testing::BuildBarRow(8);
    MoveBarRun(c.list);
    EXPECT_EQ(BarOrder(), c.want);
    ExpectBarsOnTheirNodes();
  }
}

TEST(Renumbering, RunMoveOfNodesRenamesBarEnds) {
  testing::BuildBarRow(3);  // nodes 1..4
  model::testing::FrameSupport(4, model::kSupportPin);
  const std::vector<int> list{4, 1};
  MoveNodeRun(list);
  EXPECT_EQ(NodeOrder(), (std::vector<int>{2, 3, 4, 1}));
  // The support was put on node 4, which is third in the new order.
  EXPECT_TRUE(model::Model().Node(3).Support);
  ExpectBarsOnTheirNodes();
}

TEST(Renumbering, ClickSequenceFivesThenTwo) {
  testing::BuildBarRow(8);
  model::TModelTables& m = model::Model();
  for (int n = 0; n < 8; ++n) m.BarSelected[static_cast<std::size_t>(n)] = 1;
  int next = 1;
  EXPECT_TRUE(SequenceStepBars(5, next));
  EXPECT_EQ(next, 2);
  EXPECT_EQ(BarMark(1), 5);
  EXPECT_EQ(BarMark(5), 1);
  // Clicked bar 5 now holds number 1 and loses its selection, while old bar 1, now number 5, stays
  // selected.
  EXPECT_EQ(m.BarSelected[0], 0);
  EXPECT_EQ(m.BarSelected[4], 1);
  // Bar 2 already has the wanted number, yet the step counts and next moves on.
  EXPECT_TRUE(SequenceStepBars(2, next));
  EXPECT_EQ(BarMark(2), 2);
  EXPECT_EQ(m.BarSelected[1], 0);
  EXPECT_EQ(next, 3);
  // An item already renumbered changes nothing.
  EXPECT_FALSE(SequenceStepBars(1, next));
  EXPECT_EQ(next, 3);
  ExpectBarsOnTheirNodes();
}

TEST(Renumbering, ClickSequenceOnNodes) {
  testing::BuildBarRow(2);  // nodes 1..3
  model::TModelTables& m = model::Model();
  for (int n = 0; n < 3; ++n) m.NodeSelected[static_cast<std::size_t>(n)] = 1;
  int next = 1;
  EXPECT_TRUE(SequenceStepNodes(3, next));
  EXPECT_EQ(NodeOrder(), (std::vector<int>{3, 2, 1}));
  ExpectBarsOnTheirNodes();
}

}  // namespace
}  // namespace framecalc::geometry
