/*
 * Checks the block readers against blocks made from a fixture model. Most tests build the fixture
 * in the shared model, pack one node or bar of it, parse the block and compare the outcome with
 * the model. The order matters: the packers read the shared model, so the static analysis and any
 * change to a value must come before packing. Blocks the packer would not make are built by a
 * fixture helper, or by altering or cutting the packed bytes.
 */
#include "designshell/packed_block_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "framecalc/analysis/static_analysis.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_records.h"
#include "framecalc/model/packed_blocks.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designshell {
namespace {

namespace model = framecalc::model;
using platform::Bytes;

// The buffer has the full block size whatever the content needs, so the reader also meets bytes
// behind the content. EXPECT is used because ASSERT works only in functions that return void.
Bytes PackedNode(int n) {
  Bytes buffer(model::kPackedBlockSize);
  EXPECT_TRUE(model::PackNodeData(n, buffer));
  return buffer;
}

Bytes PackedBar(int n) {
  Bytes buffer(model::kPackedBlockSize);
  EXPECT_TRUE(model::PackBarData(n, buffer));
  return buffer;
}

TEST(NodeDataBlock, ThreeBarNodeWithTheBarsNumbersAndSupport) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  // Starts with a wrong code, so that kNone below shows that the parser has set it.
  TBlockError error = TBlockError::kMalformedRecord;
  const std::optional<TNodeBlock> node = ParseNodeBlock(PackedNode(2), &error);
  ASSERT_TRUE(node);
  EXPECT_EQ(error, TBlockError::kNone);
  EXPECT_EQ(node->BarsInBlock, 3);
  ASSERT_EQ(node->Bars.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const model::TPretRec& bar = node->Bars[static_cast<std::size_t>(i)];
    EXPECT_EQ(bar.Link, i + 1);  // the bar's number in the model
    // The end nodes keep the model's numbers here; only the bar-data reader renumbers them to 1
    // and 2.
    EXPECT_EQ(bar.NodeA, model::Model().Bar(i + 1).NodeA);
    EXPECT_EQ(bar.SectionB, model::Model().Bar(i + 1).SectionB);
    EXPECT_DOUBLE_EQ(bar.Length, model::Model().Bar(i + 1).Length);
  }
  EXPECT_DOUBLE_EQ(node->Node.Y, 3.0);
  EXPECT_FALSE(node->Node.Support);

  // A supported node carries its support record before the count.
  const std::optional<TNodeBlock> foot = ParseNodeBlock(PackedNode(1));
  ASSERT_TRUE(foot);
  ASSERT_TRUE(foot->Node.Support);
  EXPECT_EQ(foot->Node.Support->Kind, model::kSupportFixed);
  ASSERT_EQ(foot->Bars.size(), 1u);
  EXPECT_EQ(foot->Bars[0].Link, 1);
  // Neither node has more than 8 bars, so text 160 must not appear.
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(NodeDataBlock, NineBarsAreCutToEightWithText160) {
  designhost::BuildFixture(designhost::TFixture::kNineBarNode);
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  const std::optional<TNodeBlock> node = ParseNodeBlock(PackedNode(1));
  ASSERT_TRUE(node);
  // The announced count survives the cut, so a caller can tell that a bar was dropped.
  EXPECT_EQ(node->BarsInBlock, 9);
  ASSERT_EQ(node->Bars.size(), 8u);
  // The eighth bar kept is the model's bar 8, so the cut takes the last bar and not one from the
  // middle.
  EXPECT_EQ(node->Bars[7].Link, 8);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Za dużo prętów.");
  // The mask leaves only the icon bits, so the button flags do not matter here.
  EXPECT_EQ(boxes.Boxes()[0].flags & framecalc::kernel::kMbIconMask, framecalc::kernel::kMbIconError);
}

TEST(NodeDataBlock, BarNumbersNoModelHoldsRefuseTheBlock) {
  // constexpr lets the lambdas below read the value without capturing it.
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* What;
    std::function<void(model::TPretRec&)> Change;
  } cases[] = {
      {"length NaN", [](model::TPretRec& b) { b.Length = kNaN; }},
      {"length negative", [](model::TPretRec& b) { b.Length = -3; }},
      {"length 0", [](model::TPretRec& b) { b.Length = 0; }},
      {"stiffness infinite", [](model::TPretRec& b) { b.EJ = std::numeric_limits<double>::infinity(); }},
      {"end force NaN", [](model::TPretRec& b) { b.FrameW[1] = kNaN; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Built anew for each case, so that the bad number of the case before is gone.
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    // With the bad number in the third bar, the test fails if only the first bars are checked.
    c.Change(model::Model().Bar(3));  // the last of node 2's bars
    TBlockError error = TBlockError::kNone;
    EXPECT_FALSE(ParseNodeBlock(PackedNode(2), &error));
    EXPECT_EQ(error, TBlockError::kBadValue);
  }
}

TEST(BarResultsBlock, TaperedBarWithSubBarsLoadsResultsAndEndNodes) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  // The analysis gives the bars the result segments that are compared below.
  ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(model::Model()));
  const model::TModelTables& m = model::Model();
  const std::optional<TBarResultsBlock> block = ParseBarResultsBlock(PackedBar(2));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->UsedGroups, m.UsedGroups);
  EXPECT_EQ(block->ActiveGroups, m.ActiveGroups);
  EXPECT_EQ(block->MinFactorGroups, m.MinFactorGroups);
  EXPECT_EQ(block->SelfWeight, m.SelfWeight);
  EXPECT_EQ(block->StartNode, 2);
  EXPECT_EQ(block->EndNode, 3);
  // The bar itself and its sub-bars, all of them packed behind it.
  ASSERT_EQ(block->Bars.size(), static_cast<std::size_t>(1 + m.SubBarsPerTaperedBar));
  EXPECT_EQ(block->Bars[0].Link, kLinkBarWithSubBars);
  for (std::size_t i = 0; i < block->Bars.size(); ++i) {
    SCOPED_TRACE(i);
    const model::TPretRec& bar = block->Bars[i];
    if (i > 0) {
      EXPECT_EQ(bar.Link, kLinkSubBar);
    }
    EXPECT_EQ(bar.NodeA, 1);
    EXPECT_EQ(bar.NodeB, 2);
    // In the model the sub-bars stand in a row from the number in the tapered bar's Link: block
    // index 1 is bar Link, index 3 is bar Link + 2.
    const model::TPretRec& source = i == 0 ? m.Bar(2) : m.Bar(m.Bar(2).Link + static_cast<int>(i) - 1);
    EXPECT_EQ(bar.Loads.size(), source.Loads.size());
    EXPECT_EQ(bar.Segments, source.Segments);
    EXPECT_EQ(bar.LoadIntervals, source.LoadIntervals);
  }
  // Without this, the comparison of segments in the loop could pass on empty lists.
  EXPECT_FALSE(block->Bars[0].Segments.empty());
  EXPECT_DOUBLE_EQ(block->EndNodes[1].X, 5.0);
  EXPECT_FALSE(block->EndNodes[0].Support);
  ASSERT_TRUE(block->EndNodes[1].Support);
  EXPECT_EQ(block->EndNodes[1].Support->Kind, model::kSupportRoller);

  // A bar of one section carries no sub-bar count.
  const std::optional<TBarResultsBlock> column = ParseBarResultsBlock(PackedBar(1));
  ASSERT_TRUE(column);
  ASSERT_EQ(column->Bars.size(), 1u);
  // For a plain bar the reader leaves the model's Link in place, while a tapered bar gets
  // kLinkBarWithSubBars.
  EXPECT_EQ(column->Bars[0].Link, m.Bar(1).Link);
  EXPECT_EQ(column->StartNode, 1);
  ASSERT_TRUE(column->EndNodes[0].Support);
}

TEST(BarResultsBlock, StoredTaperedBarKeepsFramecalcsSubBarCount) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(model::Model()));
  const int count = model::Model().SubBarsPerTaperedBar;
  std::optional<TBarResultsBlock> block = ParseBarResultsBlock(PackedBar(2));
  ASSERT_TRUE(block);
  ASSERT_EQ(block->Bars.size(), static_cast<std::size_t>(1 + count));
  // A table the reader fills starts from the default count.
  model::TModelTables table;
  // If the default equalled the fixture's count, the test could not tell whether StoreBarResults
  // sets it.
  ASSERT_NE(table.SubBarsPerTaperedBar, count);
  // Read before the block is moved into the table and its bars are gone.
  const double length = block->Bars[0].Length;
  StoreBarResults(*std::move(block), table);
  EXPECT_EQ(table.SubBarsPerTaperedBar, count);
  // The sub-bars the checks walk cover the bar.
  double covered = 0;
  // Walks as the checks do: the stored bar 1 has Link 2, so k = 0 is bar 2, the first sub-bar.
  for (int k = 0; k < table.SubBarsPerTaperedBar; ++k) covered += table.Bar(table.Bar(1).Link + k).Length;
  EXPECT_NEAR(covered, length, 1e-3);
}

TEST(BarResultsBlock, NumbersNoModelHoldsRefuseTheBlock) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* What;
    int Bar;
    std::function<void(model::TModelTables&)> Change;
    // Whether the block is to be read; if not, kBadValue is expected.
    bool Read;
  };
  // The refused rows put one bad number each into a bar, load, result segment, end node, support
  // or sub-bar, so that a check left out for one kind of record shows up. The rows that are read
  // show that tiny lengths and huge finite loads pass.
  const Case cases[] = {
      {"as packed", 1, [](model::TModelTables&) {}, true},
      {"short and long values in range", 3,
       [](model::TModelTables& m) {
         m.Bar(3).Length = 1e-3;
         m.Bar(3).Loads[0].P1 = -1e300;
       },
       true},
      {"bar length NaN", 1, [](model::TModelTables& m) { m.Bar(1).Length = kNaN; }, false},
      {"bar length infinite", 1, [](model::TModelTables& m) { m.Bar(1).Length = kInf; }, false},
      {"bar length 0", 1, [](model::TModelTables& m) { m.Bar(1).Length = 0; }, false},
      {"bar length negative", 1, [](model::TModelTables& m) { m.Bar(1).Length = -5; }, false},
      {"direction NaN", 1, [](model::TModelTables& m) { m.Bar(1).CosA = kNaN; }, false},
      {"load infinite", 3, [](model::TModelTables& m) { m.Bar(3).Loads[0].P1 = -kInf; }, false},
      {"result segment NaN", 1, [](model::TModelTables& m) { m.Bar(1).Segments[0].C[2] = kNaN; }, false},
      {"end node NaN", 1, [](model::TModelTables& m) { m.Node(1).X = kNaN; }, false},
      {"support infinite", 1, [](model::TModelTables& m) { m.Node(1).Support->Angle = kInf; }, false},
      {"sub-bar length NaN", 2, [](model::TModelTables& m) { m.Bar(m.Bar(2).Link).Length = kNaN; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    // Needed before the changes: they reach into Segments[0] of bar 1 and into the first sub-bar
    // of bar 2.
    ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(model::Model()));
    // Guards the rows that write to Loads[0] of bar 3.
    ASSERT_FALSE(model::Model().Bar(3).Loads.empty());
    // Comes after the analysis, so that the bad number is not among the analysis's input and goes
    // straight into the block.
    c.Change(model::Model());
    TBlockError error = TBlockError::kNone;
    const std::optional<TBarResultsBlock> block = ParseBarResultsBlock(PackedBar(c.Bar), &error);
    EXPECT_EQ(block.has_value(), c.Read);
    EXPECT_EQ(error, c.Read ? TBlockError::kNone : TBlockError::kBadValue);
    if (block) {
      // Compared exactly, as a value must come through packing and reading without rounding.
      EXPECT_EQ(block->Bars[0].Length, model::Model().Bar(c.Bar).Length);
      EXPECT_EQ(block->Bars[0].Loads.size(), model::Model().Bar(c.Bar).Loads.size());
      if (!block->Bars[0].Loads.empty()) {
        EXPECT_EQ(block->Bars[0].Loads[0], model::Model().Bar(c.Bar).Loads[0]);
      }
    }
  }
}

// A bar with so many loads that its last records start beyond byte 32767
// (and the block is longer than 16 bits can count), which the packer
// refuses to make but the reader must reach.
TEST(BarResultsBlock, RecordsPast32767AreRead) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  constexpr int kLoads = 300;
  const Bytes block = designhost::BarBlockWithLoads(model::Model().Bar(3), kLoads);
  // Offset of the last load: the 15 leading bytes, the bar record and the 299 loads before it.
  const std::size_t lastLoad = 15 + model::kPretRecSize + (kLoads - 1) * model::kObcPretaRecSize;
  // These two asserts keep the test meaningful: if the records were smaller, the block might no
  // longer pass the limits of signed and unsigned 16-bit positions.
  ASSERT_GT(lastLoad, 32767u);
  ASSERT_GT(block.size(), 65535u);
  const std::optional<TBarResultsBlock> bar = ParseBarResultsBlock(block);
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->Bars[0].Loads.size(), static_cast<std::size_t>(kLoads));
  EXPECT_EQ(bar->Bars[0].Loads[kLoads - 1], model::Model().Bar(3).Loads[0]);
  // The end nodes come after all the loads, so a right X shows that the position was still right
  // at the end.
  EXPECT_DOUBLE_EQ(bar->EndNodes[1].X, model::Model().Node(2).X);
  ASSERT_TRUE(bar->EndNodes[0].Support);
}

TEST(BarResultsBlock, BlockEndingInsideARecordIsRefused) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  const Bytes whole = designhost::BarBlockWithLoads(model::Model().Bar(1), 2);
  // Bar 1 ends at the fixed foot (node 1, with its support) and node 2.
  const std::size_t end = whole.size();
  // The uncut block must be read, so that the refusals below come from the cuts alone.
  ASSERT_TRUE(ParseBarResultsBlock(whole));
  const std::size_t cuts[] = {
      0,                                   // nothing
      14,                                  // inside the group sets and options
      15 + 100,                            // inside the bar record
      15 + model::kPretRecSize + 254,      // inside the first load
      end - model::kWezelRecSize - 1,      // inside the end node
      end - 1,                             // one byte short
  };
  // Each cut must give the same code; a kBadValue or kMalformedRecord would mean that bytes were
  // read before the size was checked.
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    TBlockError error = TBlockError::kNone;
    EXPECT_FALSE(ParseBarResultsBlock(std::span(whole).first(cut), &error));
    EXPECT_EQ(error, TBlockError::kEndsInsideRecord);
  }
}

TEST(PackedBlocks, CountsTheTablesCannotTakeAreRefused) {
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  // The tapered bar 2 with eight sub-bars announced.
  Bytes bar = designhost::BarBlockWithLoads(model::Model().Bar(2), 1);
  // The sub-bar count comes right after the 15 leading bytes, the bar and its one load, as no
  // segments or intervals lie between.
  const std::size_t count = 15 + model::kPretRecSize + model::kObcPretaRecSize;
  // Sets the lowest byte of the count; 8 is one more than the 7 sub-bars a block may carry.
  bar[count] = 8;
  TBlockError error = TBlockError::kNone;
  EXPECT_FALSE(ParseBarResultsBlock(bar, &error));
  EXPECT_EQ(error, TBlockError::kBadCount);

  Bytes node = PackedNode(2);
  // Node 2 has no support, so the count follows the node record directly.
  const std::size_t at = model::kWezelRecSize;
  node[at] = node[at + 1] = node[at + 2] = node[at + 3] = 0xFF;  // -1 bars
  // `error` still holds kBadCount from the bar block, but the parser resets it first, so the code
  // checked next is this call's own.
  EXPECT_FALSE(ParseNodeBlock(node, &error));
  EXPECT_EQ(error, TBlockError::kBadCount);

  // Three bars announced, two and a half present.
  Bytes shortNode = PackedNode(2);
  // Keeps the node, the 4-byte count, two whole bars and 100 bytes of the third, so the third
  // bar's size check refuses the block.
  shortNode.resize(model::kWezelRecSize + 4 + 2 * model::kPretRecSize + 100);
  EXPECT_FALSE(ParseNodeBlock(shortNode, &error));
  EXPECT_EQ(error, TBlockError::kEndsInsideRecord);
  // None of the refusals may show text 160: -1 is refused before the count is compared with the
  // limit, and 3 is below it.
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace designshell
