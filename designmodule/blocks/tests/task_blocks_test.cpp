/*
 * Checks how framecalc's model block and its combination side file are read into the task.
 * HandBlock writes a block field by field, PutI32 and PutF64 then overwrite single fields at known
 * offsets, and the tests compare what arrives in TZadanie, or what a refusal leaves there.
 * ReadDane32 lays down the bars and nodes and goes first; ReadDane32Char then refreshes results of
 * records the task already has. The fixture collects message box texts, so a refusal with a
 * message can be told from a silent false. The side file tests work on real files in a temporary
 * directory.
 */
#include "designmodule/blocks/task_blocks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framecalc/analysis/model_block.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designmodule {
namespace {

// A model block written field by field: the bars, nodes and groups given,
// each bar record with its number in its reals so that a field read from
// the wrong place shows.
struct HandBar {
  // Length of the bar's interval list only; the second-order list written behind it has one entry
  // whatever this says.
  int intervals = 1;
  int loads = 0;
};
struct HandNode {
  // True adds 75 bytes to the node's 69, which moves every offset behind it.
  bool support = false;
};

// Bar n runs from node n to node n + 1, so the node list needs one entry more than the bars for
// the numbers to be in range. resultBase is added to results and node reals but not to the bar's
// geometry: a second block made with 1000 shows which of the two a number was read from.
platform::Bytes HandBlock(const std::vector<HandBar>& bars, const std::vector<HandNode>& nodes,
                          const std::vector<std::string>& groupNames, double resultBase = 0) {
  platform::BufferWriter w;
  // Holds the place of the total length, which is known only once everything is written.
  w.I32(0);
  // Offset 4 takes the number of bars, offset 8 the number of bar records that follow. They are
  // equal here, but tests patch the second one alone.
  w.I32(static_cast<std::int32_t>(bars.size()));
  w.I32(static_cast<std::int32_t>(bars.size()));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    w.I32(n);       // node A
    w.I32(n + 1);   // node B
    w.I32(10);      // hinge at A
    w.I32(1);
    w.I32(2);
    w.F64(0.6);
    w.F64(0.8);
    w.F64(5.0 * n);  // L
    w.F64(100);      // EJ
    w.F64(200);
    w.F64(-3);       // deflection factor c
    w.I32(7);        // first piece
    w.U8(1);         // results present
    // The results run 1 to 9, then 41 and 42, then 10 to 21. No value repeats within the record,
    // so a read shifted by one real gives a wrong number instead of a matching one.
    for (int k = 0; k < 9; ++k) w.F64(resultBase + k + 1);
    w.F64(resultBase + 41);
    w.F64(resultBase + 42);
    for (int k = 0; k < 12; ++k) w.F64(resultBase + k + 10);
    // With these 28 the record has 20 + 48 + 5 + 88 + 96 + 28 = 285 bytes, the step that the
    // offsets in the tests count on.
    w.Zeros(28);
  }
  w.I32(static_cast<std::int32_t>(nodes.size()));
  w.I32(static_cast<std::int32_t>(nodes.size()));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The second node's reals start at 200, so its last one is 207. Eight reals, one byte and the
    // support reference make 69 bytes.
    for (int k = 0; k < 8; ++k) w.F64(resultBase + 100 * (static_cast<double>(i) + 1) + k);
    w.U8(3);
    w.I32(nodes[i].support ? 1 : 0);
    if (nodes[i].support) {
      w.U8(5);
      for (int k = 0; k < 9; ++k) w.F64(k);
      w.U8(1);
      w.U8(0);
    }
  }
  // Three different masks, so that swapped fields show: 7 is read back as CarriedInt, 6 as
  // ActiveGroups and 2 as SecondGroups.
  w.U32(0x7);
  w.U32(0x6);
  w.U32(0x2);
  w.U8(1);
  w.U8(1);
  w.U8(0);
  w.I32(4);
  w.U8(static_cast<std::uint8_t>(groupNames.size()));
  for (std::size_t g = 0; g < groupNames.size(); ++g) {
    w.U8(static_cast<std::uint8_t>('A' + g));
    // The name takes a length byte and 26 characters however short it is, which keeps the group
    // record at 1 + 27 + 1 + 8 + 4 + 24 = 65 bytes.
    w.ShortString(groupNames[g], 26);
    w.U8(0);
    w.F64(0.5);
    w.I32(9);
    w.F64(1.35);
    w.F64(1.0);
    w.F64(1.2);
  }
  // The lists follow bar by bar, each with its own count in front: loads of 43 bytes, intervals of
  // 100 and one second-order interval of 80. They have no fixed place, so a wrong count shifts
  // everything behind it.
  for (const HandBar& bar : bars) {
    w.I32(bar.loads);
    for (int k = 0; k < bar.loads; ++k) {
      w.U8(1);
      w.F64(0);
      w.F64(5);
      w.U8('A');
      w.F64(2);
      w.F64(2);
      w.F64(90);
      w.U8(0);
    }
    w.I32(bar.intervals);
    for (int k = 0; k < bar.intervals; ++k) {
      w.F64(k);
      w.F64(k + 1);
      // Six reals for A and four for B: the tenth, resultBase + 9, is read back as B[3].
      for (int c = 0; c < 10; ++c) w.F64(resultBase + c);
      w.Zeros(4);
    }
    w.I32(1);
    w.F64(0);
    w.F64(1);
    for (int c = 0; c < 8; ++c) w.F64(c);
  }
  platform::Bytes b = w.Take();
  const auto n = static_cast<std::uint32_t>(b.size());
  // The length is stored low byte first and counts its own four bytes.
  for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(n >> (8 * i));
  return b;
}

// Overwrites four bytes in place, low byte first, without changing the size. Nothing checks `at`,
// so the caller must leave room for all four; a block that is cut or extended needs its length at
// offset 0 patched as well.
void PutI32(platform::Bytes& b, std::size_t at, std::int32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Goes through the bit pattern, so that NaN and the infinities reach the block unchanged.
void PutF64(platform::Bytes& b, std::size_t at, double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  for (std::size_t i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The sections framecalc hands over before the model block ("Przekroje32").
void AddSections(TZadanie& task, int count = 2) {
  // Empty sections are enough: what counts is how many there are, since a bar's section numbers
  // are checked against that.
  for (int i = 0; i < count; ++i) task.Przekroje.Add(std::make_unique<TPrzekroj>());
}

// Puts a recorder in place of the message box for the length of one test. It answers OK at once,
// so a refusal neither waits for a user nor goes unnoticed: tests look at shown_ for the number
// and wording of the messages.
class TaskBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
  }
  // The recorder holds a pointer to this fixture, so the old presenter must be back before the
  // fixture is destroyed.
  void TearDown() override { framecalc::kernel::SetMessageBoxPresenter(old_); }

  std::vector<std::string> shown_;

 private:
  framecalc::kernel::MessageBoxPresenter old_;
};

// Follows each field from its place in the block to its member. Numbers in the block count from 1
// and the task's indexes from 0, so node 2 becomes NodeB 1 and piece 7 becomes FirstPiece 6.
TEST_F(TaskBlocks, OneBarWithOneIntervalAndNoLoads) {
  TZadanie task;
  AddSections(task);
  ASSERT_TRUE(ReadDane32(task, HandBlock({{1, 0}}, {{true}, {false}}, {"Stałe"})));
  ASSERT_EQ(task.Prety.size(), 1u);
  const TPret& bar = *task.Prety[0];
  EXPECT_EQ(bar.Task, &task);
  EXPECT_EQ(bar.NodeA, 0);
  EXPECT_EQ(bar.NodeB, 1);
  EXPECT_EQ(bar.Releases, 10);
  EXPECT_EQ(bar.SectionA, 0);
  EXPECT_EQ(bar.SectionB, 1);
  EXPECT_DOUBLE_EQ(bar.Cos, 0.6);
  EXPECT_DOUBLE_EQ(bar.Sin, 0.8);
  EXPECT_DOUBLE_EQ(bar.L, 5);
  EXPECT_DOUBLE_EQ(bar.EJ, 100);
  EXPECT_DOUBLE_EQ(bar.Extra1, 200);
  EXPECT_DOUBLE_EQ(bar.Extra2, -3);
  EXPECT_EQ(bar.FirstPiece, 6);
  EXPECT_TRUE(bar.Loads.empty());
  const TWynikiPreta& r = *bar.TaskResults;
  EXPECT_TRUE(r.Present);
  EXPECT_DOUBLE_EQ(r.W[0], 1);
  EXPECT_DOUBLE_EQ(r.U[2], 9);
  EXPECT_DOUBLE_EQ(bar.Refreshed1, 41);
  EXPECT_DOUBLE_EQ(bar.Refreshed2, 42);
  // Of the twelve reals the first six, 10 to 15, fill C2 to N2 and the last six, 16 to 21, fill C1
  // to N1: the members numbered 2 come first.
  EXPECT_DOUBLE_EQ(r.C2[0], 10);
  EXPECT_DOUBLE_EQ(r.N2, 15);
  EXPECT_DOUBLE_EQ(r.C1[0], 16);
  EXPECT_DOUBLE_EQ(r.N1, 21);
  ASSERT_EQ(r.Intervals.size(), 1u);
  EXPECT_DOUBLE_EQ(r.Intervals[0].Xe, 1);
  EXPECT_DOUBLE_EQ(r.Intervals[0].B[3], 9);
  ASSERT_EQ(r.SecondOrderIntervals.size(), 1u);
  EXPECT_DOUBLE_EQ(r.SecondOrderIntervals[0].G[7], 7);

  // A node whose support reference is 0 has no support, and the next record follows at once.
  ASSERT_EQ(task.Wezly.size(), 2u);
  ASSERT_TRUE(task.Wezly[0]->Support);
  EXPECT_EQ(task.Wezly[0]->Support->Kind, 5);
  EXPECT_FALSE(task.Wezly[1]->Support);
  EXPECT_DOUBLE_EQ(task.Wezly[1]->Values[7], 207);

  EXPECT_EQ(task.CarriedInt, 7);
  EXPECT_EQ(task.ActiveGroups, 6u);
  EXPECT_EQ(task.SecondGroups, 2u);
  EXPECT_EQ(task.SecondOrder, 1);
  EXPECT_EQ(task.PiecesPerTaperedBar, 4);
  EXPECT_TRUE(shown_.empty());
}

// Uses two groups and two loads, because the second record reads correctly only if the first was
// stepped over by its full size.
TEST_F(TaskBlocks, GroupNamesAreShortStrings) {
  TZadanie task;
  AddSections(task);
  ASSERT_TRUE(ReadDane32(task, HandBlock({{1, 2}}, {{false}, {false}}, {"Wiatr", "Śnieg na dachu"})));
  ASSERT_EQ(task.Grupy.size(), 2u);
  EXPECT_EQ(task.Grupy[0]->Letter, 'A');
  EXPECT_EQ(task.Grupy[0]->Name, "Wiatr");
  EXPECT_EQ(task.Grupy[1]->Name, "Śnieg na dachu");
  EXPECT_EQ(task.Grupy[1]->Number, 9);
  EXPECT_DOUBLE_EQ(task.Grupy[1]->Values[0], 1.35);
  EXPECT_DOUBLE_EQ(task.Grupy[1]->Values[2], 1.2);
  ASSERT_EQ(task.Prety[0]->Loads.size(), 2u);
  EXPECT_EQ(task.Prety[0]->Loads[1].Flag1, 'A');
  EXPECT_DOUBLE_EQ(task.Prety[0]->Loads[1].Value5, 90);
}

TEST_F(TaskBlocks, CharacteristicBlockWithFewerBarRecords) {
  TZadanie task;
  AddSections(task);
  ASSERT_TRUE(ReadDane32(task, HandBlock({{1, 0}, {2, 0}}, {{true}, {false}, {false}}, {"A"})));
  // The characteristic block has one bar record but still lists both bars' intervals.
  platform::Bytes c = HandBlock({{3, 0}, {1, 1}}, {{true}, {false}}, {"A"}, 1000);
  const std::size_t barRecords = 8;
  PutI32(c, barRecords, 1);
  // Takes out the second 285-byte bar record. The length is patched after this, as the block would
  // otherwise claim 285 bytes more than it has.
  c.erase(c.begin() + 12 + 285, c.begin() + 12 + 2 * 285);
  PutI32(c, 0, static_cast<std::int32_t>(c.size()));
  ASSERT_TRUE(ReadDane32Char(task, c)) << (shown_.empty() ? "" : shown_[0]);

  const TPret& first = *task.Prety[0];
  const TPret& second = *task.Prety[1];
  EXPECT_DOUBLE_EQ(first.CurrentResults->W[0], 1001);
  EXPECT_DOUBLE_EQ(first.Refreshed1, 1041);
  EXPECT_FALSE(second.CurrentResults->Present);
  EXPECT_DOUBLE_EQ(second.Refreshed1, 41);  // from "Dane32"
  EXPECT_EQ(first.CurrentResults->Intervals.size(), 3u);
  EXPECT_EQ(second.CurrentResults->Intervals.size(), 1u);
  EXPECT_DOUBLE_EQ(second.CurrentResults->Intervals[0].A[0], 1000);
  // The task results and the rest of the task are left alone.
  EXPECT_DOUBLE_EQ(first.TaskResults->W[0], 1);
  EXPECT_EQ(first.TaskResults->Intervals.size(), 1u);
  // Reals 2 to 7 of a node record arrive in Refreshed 0 to 5: 1000 + 100 + 2 = 1102 and 1000 + 200
  // + 7 = 1207. The third node has no record in this block and stays at 0.
  EXPECT_DOUBLE_EQ(task.Wezly[0]->Refreshed[0], 1102);
  EXPECT_DOUBLE_EQ(task.Wezly[1]->Refreshed[5], 1207);
  EXPECT_DOUBLE_EQ(task.Wezly[2]->Refreshed[0], 0);
  EXPECT_DOUBLE_EQ(task.Wezly[0]->Values[0], 100);
}

// The damaged blocks come from one with a single bar and two nodes, while the task holds two bars
// and three nodes. The counts after a refusal therefore show whether anything of the task was
// replaced.
TEST_F(TaskBlocks, DamagedBlocksAreRefusedAndTheTaskStays) {
  const platform::Bytes good = HandBlock({{1, 1}}, {{true}, {false}}, {"A"});
  struct Case {
    const char* name;
    platform::Bytes block;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // The length field still gives the full size, ten bytes more than are left.
  cases.push_back({"cut short", platform::Bytes(good.begin(), good.end() - 10)});
  {
    platform::Bytes b = good;
    PutI32(b, 0, static_cast<std::int32_t>(b.size()) + 1);
    cases.push_back({"length past the data", b});
  }
  {
    platform::Bytes b = good;
    // A million records of 285 bytes cannot lie in a block with one bar, so the count has to be
    // measured against the bytes that remain.
    PutI32(b, 8, 1000000);
    cases.push_back({"bar records past the end", b});
  }
  {
    platform::Bytes b = good;
    PutI32(b, 8, -1);
    cases.push_back({"negative bar records", b});
  }
  {
    platform::Bytes b = good;
    // The count of node records sits behind the 12 bytes of header, the one bar record and the
    // first node count.
    PutI32(b, 12 + 285 + 4, 0x40000000);
    cases.push_back({"node records past the end", b});
  }
  {
    platform::Bytes b = good;
    // The load count of the only bar.
    const std::size_t lists = 12 + 285 + 8 + 69 + 75 + 69 + 12 + 3 + 4 + 1 + 65;
    // The sum above steps over the header, the bar, two node counts, a node with its support, a
    // node without, the masks and small fields, and one group. It holds only for this shape of
    // block; another bar, support or group would move the load count.
    PutI32(b, lists, 5);
    cases.push_back({"loads past the end", b});
  }
  for (const Case& c : cases) {
    TZadanie task;
    AddSections(task);
    ASSERT_TRUE(ReadDane32(task, HandBlock({{2, 0}, {2, 0}}, {{false}, {false}, {false}}, {})));
    shown_.clear();
    EXPECT_FALSE(ReadDane32(task, c.block)) << c.name;
    ASSERT_EQ(shown_.size(), 1u) << c.name;
    EXPECT_EQ(shown_[0], std::string(kTextModelBlockDamaged) + "Dane32");
    EXPECT_EQ(task.Prety.size(), 2u) << c.name;
    EXPECT_EQ(task.Wezly.size(), 3u) << c.name;

    shown_.clear();
    EXPECT_FALSE(ReadDane32Char(task, c.block)) << c.name;
    EXPECT_EQ(shown_.size(), 1u) << c.name;
    // No characteristic block was accepted for this task, so a single interval here would have
    // come from the refused one.
    EXPECT_EQ(task.Prety[0]->CurrentResults->Intervals.size(), 0u) << c.name;
  }
}

TEST_F(TaskBlocks, NumbersOutOfRangeAndRealsThatAreNoNumbersAreRefused) {
  // One bar between the block's two nodes, on the task's two sections.
  const platform::Bytes good = HandBlock({{1, 1}}, {{false}, {false}}, {"A"});
  // Start of the only bar record, and of the first node record behind it and the two node counts.
  // The offsets in the table below are these plus the field's place in its record, such as 36 for
  // the length: five integers and two reals.
  constexpr std::size_t bar = 12, node = 12 + 285 + 8;
  // An index is the stored number less 1, and INT_MIN less 1 does not fit in 32 bits, so this
  // value gets cases of its own.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* Name;
    std::size_t At;
    bool Real;
    // A double holds every 32-bit integer exactly, so one table serves both kinds of field; Real
    // decides how the value is written.
    double Value;
  };
  const Case cases[] = {
      {"node A at INT_MIN", bar + 0, false, kMin},
      {"node B 0", bar + 4, false, 0},
      {"node B past the nodes", bar + 4, false, 3},
      {"section A at INT_MIN", bar + 12, false, kMin},
      {"section B 0", bar + 16, false, 0},
      {"section B past the sections", bar + 16, false, 3},
      {"first piece at INT_MIN", bar + 68, false, kMin},
      {"NaN length", bar + 36, true, nan},
      {"zero length", bar + 36, true, 0},
      {"negative length", bar + 36, true, -5},
      {"infinite cosine", bar + 20, true, inf},
      {"NaN result", bar + 73, true, nan},
      {"infinite node coordinate", node, true, -inf},
  };
  // Without the sections read first the section numbers are not checked.
  {
    platform::Bytes b = good;
    PutI32(b, bar + 16, 3);
    TZadanie task;
    EXPECT_TRUE(ReadDane32(task, b));
    EXPECT_EQ(task.Prety[0]->SectionB, 2);
  }
  for (const Case& c : cases) {
    platform::Bytes b = good;
    if (c.Real) {
      PutF64(b, c.At, c.Value);
    } else {
      PutI32(b, c.At, static_cast<std::int32_t>(c.Value));
    }
    TZadanie task;
    AddSections(task);
    ASSERT_TRUE(ReadDane32(task, HandBlock({{2, 0}, {2, 0}}, {{false}, {false}, {false}}, {})));
    shown_.clear();
    EXPECT_FALSE(ReadDane32(task, b, true)) << c.Name;
    ASSERT_EQ(shown_.size(), 1u) << c.Name;
    EXPECT_EQ(shown_[0], std::string(kTextModelBlockDamaged) + "Dane32");
    EXPECT_EQ(task.Prety.size(), 2u) << c.Name;
    EXPECT_EQ(task.Wezly.size(), 3u) << c.Name;
  }
  // The edges of the ranges read as before: the last node and section, no
  // piece (0), a piece beyond the records (the bar then stands for itself).
  for (const auto& [at, value, index] : {std::tuple{bar + 4, 2, 1}, {bar + 16, 2, 1}, {bar + 68, 0, -1},
                                         {bar + 68, 9, 8}}) {
    platform::Bytes b = good;
    PutI32(b, at, value);
    TZadanie task;
    AddSections(task);
    shown_.clear();
    ASSERT_TRUE(ReadDane32(task, b, true)) << at << " " << value;
    const TPret& read = *task.Prety[0];
    // The patched offset tells which member has to show the new index.
    const std::int32_t got = at == bar + 4 ? read.NodeB : at == bar + 16 ? read.SectionB : read.FirstPiece;
    EXPECT_EQ(got, index) << at;
    EXPECT_TRUE(shown_.empty());
  }
}

// The task has one bar and two nodes. The first block brings one bar record too many and the
// second one node record too many; fewer records than the task has are accepted, as the test with
// one bar record shows.
TEST_F(TaskBlocks, CharacteristicBlockWithMoreRecordsThanTheTaskIsRefused) {
  TZadanie task;
  AddSections(task);
  ASSERT_TRUE(ReadDane32(task, HandBlock({{1, 0}}, {{false}, {false}}, {})));
  EXPECT_FALSE(ReadDane32Char(task, HandBlock({{1, 0}, {1, 0}}, {{false}, {false}}, {})));
  EXPECT_FALSE(ReadDane32Char(task, HandBlock({{1, 0}}, {{false}, {false}, {false}}, {})));
  EXPECT_EQ(shown_.size(), 2u);
  EXPECT_FALSE(task.Prety[0]->CurrentResults->Present);
}

// The block framecalc serves for its three-bar fixture, solved.
TEST_F(TaskBlocks, FramecalcModelBlockOfAFixtureTask) {
  // Sets up framecalc's own model, from which the block is served and against which the task is
  // compared below.
  designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
  std::optional<framecalc::analysis::TModelBlock> block = framecalc::analysis::ServeModelBlock();
  ASSERT_TRUE(block) << (shown_.empty() ? "" : shown_[0]);
  const framecalc::model::TModelTables& m = framecalc::model::Model();

  TZadanie task;
  AddSections(task, 16);
  ASSERT_TRUE(ReadDane32(task, *block)) << (shown_.empty() ? "" : shown_[0]);
  // Asserted rather than expected, since the loops below index the task's lists by framecalc's
  // counts.
  ASSERT_EQ(static_cast<int>(task.Prety.size()), m.BarRecordCount);
  EXPECT_EQ(task.StructureBarCount, m.BarCount);
  ASSERT_EQ(static_cast<int>(task.Wezly.size()), m.NodeRecordCount);
  EXPECT_EQ(task.ActiveGroups, m.ActiveGroups);
  for (int n = 1; n <= m.BarRecordCount; ++n) {
    const framecalc::model::TPretRec& want = m.Bar(n);
    const TPret& got = *task.Prety[static_cast<std::size_t>(n - 1)];
    // framecalc numbers bars, nodes and sections from 1 and the task from 0, hence the index n - 1
    // above and the 1 taken off here.
    EXPECT_EQ(got.NodeA, want.NodeA - 1) << n;
    EXPECT_EQ(got.NodeB, want.NodeB - 1) << n;
    EXPECT_EQ(got.SectionA, want.SectionA - 1) << n;
    EXPECT_EQ(got.SectionB, want.SectionB - 1) << n;
    EXPECT_DOUBLE_EQ(got.L, want.Length) << n;
    EXPECT_DOUBLE_EQ(got.EJ, want.EJ) << n;
    EXPECT_EQ(got.Loads.size(), want.Loads.size()) << n;
    ASSERT_EQ(got.TaskResults->Intervals.size(), want.Segments.size()) << n;
    // Without a segment the loop below would compare nothing and still pass.
    EXPECT_GT(want.Segments.size(), 0u) << n;
    for (std::size_t k = 0; k < want.Segments.size(); ++k) {
      EXPECT_DOUBLE_EQ(got.TaskResults->Intervals[k].Xe, want.Segments[k].XTo);
      EXPECT_DOUBLE_EQ(got.TaskResults->Intervals[k].A[5], want.Segments[k].C[5]);
    }
    EXPECT_DOUBLE_EQ(got.TaskResults->C1[0], want.W1[0]) << n;
  }
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    const TWezel& got = *task.Wezly[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(got.Support != nullptr, m.Node(n).Support != nullptr) << n;
    EXPECT_DOUBLE_EQ(got.Values[1], m.Node(n).Y) << n;
  }
  ASSERT_EQ(static_cast<int>(task.Grupy.size()), m.GroupCount);
  EXPECT_EQ(task.Grupy[0]->Letter, m.Group(1).Letter);
  EXPECT_EQ(task.Grupy[0]->Name, m.Group(1).Name);

  // The same block as "Dane32_char" fills the current results alike.
  ASSERT_TRUE(ReadDane32Char(task, *block));
  EXPECT_EQ(task.Prety[1]->CurrentResults->Intervals.size(), task.Prety[1]->TaskResults->Intervals.size());
  EXPECT_DOUBLE_EQ(task.Prety[1]->CurrentResults->N1, task.Prety[1]->TaskResults->N1);
  EXPECT_TRUE(shown_.empty());
}

// ---------------------------------------------------------------- side file

class CombinationsFile : public TaskBlocks {
 protected:
  void SetUp() override {
    TaskBlocks::SetUp();
    // The process number keeps test processes that run at the same time out of each other's
    // directory.
    dir_ = std::filesystem::temp_directory_path() / ("timbdes_kvk_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    TaskBlocks::TearDown();
  }
  // Has no extension: Write adds ".kvk", and the reader is given the bare name and finds the same
  // file.
  std::string Base() const { return (dir_ / "Temp4242").string(); }
  void Write(const platform::Bytes& bytes) const { platform::WriteFileBytes(Base() + ".kvk", bytes); }
  // The tables hold something, to see what a failed read leaves.
  void Prefill() {
    // Sizes to recognise later: a failed read must leave 2 and 1, while a good read of an empty
    // file must bring both to 0.
    tables_.KombPr.resize(2);
    tables_.KombReak.resize(1);
  }

  std::filesystem::path dir_;
  TCombinationTables tables_;
};

TEST_F(CombinationsFile, FourZeroCountsReadTrueWithEmptyTables) {
  Write(framecalc::model::EncodeCombinationFile({}, {}));
  Prefill();
  EXPECT_TRUE(ReadCombinationsFile(Base(), tables_));
  EXPECT_TRUE(tables_.KombReak.empty());
  EXPECT_TRUE(tables_.KombPrzemWz.empty());
  EXPECT_TRUE(tables_.KombPr.empty());
  EXPECT_TRUE(tables_.KombPrzedz.empty());
}

// A missing file gives false without a message, unlike a damaged one, which gives false and a
// message.
TEST_F(CombinationsFile, MissingFileReadsFalseAndKeepsTheTables) {
  Prefill();
  EXPECT_FALSE(ReadCombinationsFile(Base(), tables_));
  EXPECT_EQ(tables_.KombPr.size(), 2u);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CombinationsFile, FramecalcSideFileEntries) {
  framecalc::model::TCombinationArrays arrays;
  // The four tables get the sizes 0, 3, 2 and 1, so tables read in the wrong order would show. The
  // entry is set in the second record, which also tests the step from one record to the next.
  arrays.Pr.resize(2);
  arrays.Pr[1].MaxAbsM.Value = -12.5;
  arrays.Pr[1].MaxAbsM.Tag.Groups = framecalc::model::GroupSetToTag(framecalc::model::GroupLetterBit('B'));
  arrays.Pr[1].MaxAbsM.Tag.MinFactorGroups =
      framecalc::model::GroupSetToTag(framecalc::model::GroupLetterBit('X'));
  arrays.Przedz.resize(1);
  arrays.PrzemWz.resize(3);
  Write(framecalc::model::EncodeCombinationFile({}, arrays));
  ASSERT_TRUE(ReadCombinationsFile(Base(), tables_));
  const TCombinationTables& t = tables_;
  EXPECT_EQ(t.KombReak.size(), 0u);
  EXPECT_EQ(t.KombPrzemWz.size(), 3u);
  EXPECT_EQ(t.KombPr.size(), 2u);
  EXPECT_EQ(t.KombPrzedz.size(), 1u);
  // Entry 1 of a record is the one framecalc wrote as MaxAbsM: named fields there, an index here.
  const TKombPrEntry e = KombPrEntry(t.KombPr[1], 1);
  EXPECT_DOUBLE_EQ(e.Value, -12.5);
  EXPECT_EQ(e.Groups, 1u << 2);   // "B"
  EXPECT_EQ(e.SecondGroups, 1u);  // "X" is bit 0 of a 3-byte set
}

TEST_F(CombinationsFile, CountsBeyondTheFileAreRefused) {
  platform::Bytes shortFile = framecalc::model::EncodeCombinationFile({}, {});
  // The four counts start at offset 7 and take four bytes each, so 7 + 8 is the third.
  PutI32(shortFile, 7 + 8, 1);  // one TKombPr record that is not there
  platform::Bytes negative = framecalc::model::EncodeCombinationFile({}, {});
  PutI32(negative, 7, -1);
  // The last of these files ends after three bytes, before its first count.
  for (const platform::Bytes& bytes : {shortFile, negative, platform::Bytes{1, 0, 0}}) {
    Write(bytes);
    Prefill();
    shown_.clear();
    EXPECT_FALSE(ReadCombinationsFile(Base(), tables_));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], std::string(kTextCombinationFileDamaged) + "Temp4242.kvk");
    EXPECT_EQ(tables_.KombPr.size(), 2u);
    EXPECT_EQ(tables_.KombReak.size(), 1u);
  }
}

}  // namespace
}  // namespace designmodule
