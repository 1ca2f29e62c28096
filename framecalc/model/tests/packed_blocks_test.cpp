/*
 * Checks, byte by byte, how the bar and node packers lay model records into a 65535-byte block,
 * and how they refuse data that would run too far. The fixture builds a small model in the
 * process-wide tables and collects message box texts. Tests change that model, run the packer and
 * compare its output with an expected block that Golden writes through the same record writers.
 * Reads at fixed offsets then check the layout independently of those writers. Each kind of block
 * comes both zero-padded in a caller's buffer and as bare records, and the two must agree.
 */
#include "framecalc/model/packed_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/model_records.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/bytes.h"

namespace framecalc::model {
namespace {

// The expected block: the records laid one after the other as the block's
// table says, the rest of the 65535 bytes zero.
class Golden {
 public:
  // Gives direct access for the parts without a helper here: the sub-bar count, the bar count, and
  // the unmodified node, support and bar records of a node block.
  platform::BinaryWriter& W() { return w_; }
  void Header(std::uint32_t used, std::uint32_t active, std::uint32_t minFactor, std::uint8_t secondOrder,
              std::uint8_t combinations, std::uint8_t selfWeight) {
    w_.U32(used);
    w_.U32(active);
    w_.U32(minFactor);
    w_.U8(secondOrder);
    w_.U8(combinations);
    w_.U8(selfWeight);
  }
  // A bar group with the loads scaled by the given factors (by list position).
  void BarGroup(const TPretRec& bar, const std::vector<double>& factors) {
    // The order is fixed: the bar record, then its loads, segments and load intervals. The bar
    // record itself is written unscaled, straight from the model.
    WritePretRec(w_, bar);
    for (std::size_t i = 0; i < bar.Loads.size(); ++i) {
      // Scaling works on a copy, so the model's load keeps its own P1 and P2. The factor is looked
      // up with at(), so a list shorter than the bar's loads throws, while surplus factors are
      // ignored.
      TObcPretaRec load = bar.Loads[i];
      load.P1 *= factors.at(i);
      load.P2 *= factors.at(i);
      WriteObcPretaRec(w_, load, i + 1 < bar.Loads.size());
    }
    // The last argument says whether another record follows. It ends up in the record's final four
    // bytes, nonzero for all but the last load or segment. Load intervals carry no such argument.
    for (std::size_t i = 0; i < bar.Segments.size(); ++i)
      WritePrzedzialRec(w_, bar.Segments[i], i + 1 < bar.Segments.size());
    for (const TObcPrzedzialRec& interval : bar.LoadIntervals) WriteObcPrzedzialRec(w_, interval);
  }
  // In a bar block ReactY is replaced by the reaction across the bar, CosA * ReactY - SinA *
  // ReactX, which for node 1 is 0.6 * 10 - 0.8 * 2 = 4.4. The node is taken by value, so the model
  // keeps its 10. A support record directly follows its node.
  void Node(TWezelRec node, double reactY) {
    node.ReactY = reactY;
    WriteWezelRec(w_, node);
    if (node.Support) WritePodporaRec(w_, *node.Support);
  }
  std::size_t Size() const { return w_.Data().size(); }
  // Only the bytes written so far, without padding, for comparison with the bare records.
  const platform::Bytes& Records() const { return w_.Data(); }
  platform::Bytes Block() const {
    platform::Bytes b = w_.Data();
    b.resize(kPackedBlockSize, 0);
    return b;
  }

 private:
  platform::BufferWriter w_;
};

class PackedBlocks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::pair<int, const char*> texts[] = {
        {kTextBarBlockTooLarge, "Dane pręta są zbyt obszerne, aby przekazać je programowi wymiarującemu "
                                "(za dużo obciążeń, przedziałów wyników lub podprętów)."},
        {kTextNodeBlockTooLarge, "Dane węzła są zbyt obszerne, aby przekazać je programowi wymiarującemu "
                                 "(za dużo prętów w węźle)."}};
    kernel::testing::ExpectProgramTexts(texts);
  }

  void SetUp() override {
    // Texts are collected instead of shown, and OK is answered at once so that no test waits for a
    // user. The lambda captures this fixture, so TearDown must put the old presenter back before
    // the fixture is destroyed.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
    // The filler is nonzero on purpose: a byte the packer fails to write or clear shows up when
    // the whole block is compared.
    buffer_.assign(kPackedBlockSize, 0xCD);  // the DDE server's buffer is not cleared
    BuildSmallModel();
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
  }

  // Node 1 at (0, 0) with a pin, node 2 at (3, 4) free, node 3 at (6, 0);
  // bar 1 from 1 to 2 (cos 0.6, sin 0.8); groups A (permanent, 1.35, active)
  // and B (variable, 1.5, not active).
  void BuildSmallModel() {
    TModelTables& m = Model();
    m.NodeCount = m.NodeRecordCount = 3;
    m.Node(1) = TWezelRec{.X = 0, .Y = 0, .ReactX = 2, .ReactY = 10, .ReactM = 0.5};
    m.Node(1).Support = std::make_shared<TPodporaRec>(TPodporaRec{.Kind = kSupportPin, .Dx = 1000, .HasSpring = 1});
    m.Node(2) = TWezelRec{.X = 3, .Y = 4, .ReactX = 7, .ReactY = 9, .Ux = 0.01};
    m.Node(3) = TWezelRec{.X = 6, .Y = 0};

    m.BarCount = m.BarRecordCount = 1;
    TPretRec& bar = m.Bar(1);
    // These fields are set one by one and the bar's loads and segments are not cleared, so a test
    // that builds the model again must call ResetModel first.
    bar.NodeA = 1;
    bar.NodeB = 2;
    bar.Release = kReleaseRigidHinge;
    bar.SectionA = bar.SectionB = 1;
    bar.CosA = 0.6;
    bar.SinA = 0.8;
    bar.Length = 5;
    bar.EJ = 4200;
    bar.EA = 84000;
    bar.Link = 0;

    m.GroupCount = 2;
    m.Group(1) = TGrupaObcRec{.Letter = 'A', .Kind = kGroupPermanent, .GammaMax = 1.35, .GammaMin = 1.0};
    m.Group(2) = TGrupaObcRec{.Letter = 'B', .Kind = kGroupVariable, .GammaMax = 1.5};
    // Letter A stands for the value 2 and B for 4, so the used groups make 6 and the active ones
    // 2, as the first test reads back from the block.
    m.UsedGroups = GroupLetterBit('A') | GroupLetterBit('B');
    m.ActiveGroups = GroupLetterBit('A');
    // With no bit set here, group A is scaled by GammaMax, 1.35, and not by GammaMin, 1.0.
    m.MinFactorGroups = 0;
    m.DesignLoads = 1;
    m.SecondOrder = 1;
    m.CombinationResultsValid = 0;
    m.SelfWeight = 1;
  }

  // The perpendicular reaction of node 1 as seen from bar 1.
  static constexpr double kNode1ReactY = 0.6 * 10 - 0.8 * 2;

  // The block, and its records alone as the DDE server sends them, which
  // padded with zeros are the same bytes.
  platform::Bytes Pack(int bar) {
    // EXPECT is used because the ASSERT macros need a function returning void. A missing result
    // therefore doesn't stop the helper, and the records must be tested before they are
    // dereferenced.
    EXPECT_TRUE(PackBarData(bar, buffer_));
    records_ = PackedBarRecords(bar);
    EXPECT_TRUE(records_);
    if (records_) {
      platform::Bytes padded = *records_;
      padded.resize(kPackedBlockSize, 0);
      EXPECT_EQ(padded, buffer_);
    }
    return buffer_;
  }

  platform::Bytes buffer_;
  std::optional<platform::Bytes> records_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

TEST_F(PackedBlocks, BarWithoutLoadsOrResults) {
  const platform::Bytes block = Pack(1);
  const TModelTables& m = Model();

  Golden g;
  g.Header(m.UsedGroups, m.ActiveGroups, 0, 1, 0, 1);
  g.BarGroup(m.Bar(1), {});
  g.Node(m.Node(1), kNode1ReactY);
  g.Node(m.Node(2), 0);  // no support: no reaction across the bar
  // Header 15, bar 285, node 69, support 75, node 69: 513 bytes. Node 1 thus starts at 300, its
  // support at 369 and node 2 at 444, the offsets used below.
  EXPECT_EQ(g.Size(), 15u + 285 + 69 + 75 + 69);
  EXPECT_EQ(block, g.Block());
  // Compares the exact length too. The padded comparison in Pack can't notice surplus zero bytes
  // at the end of the records.
  EXPECT_EQ(records_, g.Records());

  // What the receiver sees, straight from the bytes.
  EXPECT_EQ(platform::testing::I32At(block, 0), 6);  // A and B
  EXPECT_EQ(platform::testing::I32At(block, 4), 2);
  EXPECT_EQ(block[12], 1);
  EXPECT_EQ(platform::testing::I32At(block, 15), 1);                // NodeA
  EXPECT_EQ(platform::testing::I32At(block, 15 + 257), 0);          // no loads
  EXPECT_EQ(platform::testing::I32At(block, 15 + 261), 0);          // no segments
  EXPECT_DOUBLE_EQ(platform::testing::F64At(block, 300 + 24), kNode1ReactY);
  EXPECT_NE(platform::testing::I32At(block, 300 + 65), 0);          // node 1 has a support
  EXPECT_EQ(block[369], kSupportPin);
  EXPECT_DOUBLE_EQ(platform::testing::F64At(block, 444 + 24), 0.0);
  EXPECT_EQ(platform::testing::I32At(block, 444 + 65), 0);
  EXPECT_TRUE(shown_.empty());

  // The model's nodes are as they were.
  EXPECT_EQ(m.Node(1).ReactY, 10);
  EXPECT_EQ(m.Node(2).ReactY, 9);
}

TEST_F(PackedBlocks, LoadsAreScaledByTheirGroupAndResultsFollow) {
  TModelTables& m = Model();
  TPretRec& bar = m.Bar(1);
  // The loads alternate between groups A, B and A, so a factor applied by position or carried over
  // from the previous load would give wrong values.
  bar.Loads.push_back(TObcPretaRec{.Kind = kLoadTrapezoid, .Ao = 0, .Bo = 5, .Group = 'A', .P1 = 2, .P2 = 3});
  bar.Loads.push_back(TObcPretaRec{.Kind = kLoadForce, .Ao = 2, .Bo = 5, .Group = 'B', .P1 = 5, .P2 = 6});
  bar.Loads.push_back(TObcPretaRec{.Kind = kLoadMoment, .Ao = 1, .Bo = 5, .Group = 'A', .P1 = -4});
  bar.Loads[2].ScheduleEntry.SetId(0, 17);
  bar.Segments = {TPrzedzialRec{0, 2, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10}},
                  TPrzedzialRec{2, 5, {11, 12, 13, 14, 15, 16}, {17, 18, 19, 20}}};
  bar.LoadIntervals = {TObcPrzedzialRec{0, 2, {1, 1, 1, 1, 1, 1, 1, 1}},
                       TObcPrzedzialRec{2, 5, {2, 2, 2, 2, 2, 2, 2, 2}}};
  bar.HasResults = 1;
  m.Group(1).Factor = 99;  // stale: the packer computes the factors itself
  m.Group(2).Factor = 99;

  const platform::Bytes block = Pack(1);

  Golden g;
  g.Header(m.UsedGroups, m.ActiveGroups, 0, 1, 0, 1);
  // The expected loads are scaled from the model after packing, so a packer that scaled the model
  // in place would make them 1.35 times too large and fail here. Group B gets 0 despite its
  // GammaMax of 1.5, because it is not active.
  g.BarGroup(m.Bar(1), {1.35, 0.0, 1.35});
  g.Node(m.Node(1), kNode1ReactY);
  g.Node(m.Node(2), 0);
  EXPECT_EQ(g.Size(), 15u + 285 + 3 * 255 + 2 * 100 + 2 * 80 + 69 + 75 + 69);
  EXPECT_EQ(block, g.Block());
  EXPECT_EQ(records_, g.Records());

  const std::size_t load1 = 300;
  EXPECT_DOUBLE_EQ(platform::testing::F64At(block, load1 + 18), 2 * 1.35);
  EXPECT_DOUBLE_EQ(platform::testing::F64At(block, load1 + 26), 3 * 1.35);
  EXPECT_NE(platform::testing::I32At(block, load1 + 251), 0);
  const std::size_t load2 = load1 + 255;  // group B is not active: zeros
  EXPECT_EQ(platform::testing::F64At(block, load2 + 18), 0.0);
  EXPECT_EQ(platform::testing::F64At(block, load2 + 26), 0.0);
  const std::size_t load3 = load2 + 255;
  EXPECT_EQ(platform::testing::I32At(block, load3 + 43), 17);
  EXPECT_EQ(platform::testing::I32At(block, load3 + 251), 0);  // the last load
  // Skips the third load, 255 bytes, and the first segment, 100 bytes. The second segment begins
  // with its start position, 2, and its last four bytes are zero because no segment follows.
  const std::size_t seg2 = load3 + 255 + 100;
  EXPECT_EQ(platform::testing::F64At(block, seg2), 2.0);
  EXPECT_EQ(platform::testing::I32At(block, seg2 + 96), 0);
  EXPECT_NE(platform::testing::I32At(block, 15 + 265), 0);
  EXPECT_NE(platform::testing::I32At(block, 15 + 269), 0);
  EXPECT_EQ(platform::testing::I32At(block, 15 + 273), 0);

  // The model keeps its own values; the factors are those of the load case.
  EXPECT_EQ(m.Bar(1).Loads[0].P1, 2);
  EXPECT_EQ(m.Bar(1).Loads[1].P1, 5);
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 1.35);
  EXPECT_EQ(m.Group(2).Factor, 0);
}

TEST_F(PackedBlocks, TaperedBarCarriesItsSubBars) {
  TModelTables& m = Model();
  // Differing end sections make the bar tapered, and Link then gives its first sub-bar. The four
  // sub-bars are records 2 to 5, beyond BarCount, which stays 1.
  m.Bar(1).SectionB = 2;
  m.Bar(1).Link = 2;
  m.SubBarsPerTaperedBar = 4;
  m.BarRecordCount = 5;
  for (int k = 0; k < 4; ++k) {
    TPretRec& sub = m.Bar(2 + k);
    // The sub-bars form a chain from node 1 to node 2 through 4, 5 and 6. Only the parent's end
    // nodes are packed after them.
    sub.NodeA = k == 0 ? 1 : 3 + k;
    sub.NodeB = k == 3 ? 2 : 4 + k;
    sub.Link = 1;
    sub.Length = 1.25;
    sub.HasResults = 1;
    // The first result value is the sub-bar's index, so sub-bars packed in the wrong order would
    // not match.
    sub.Segments = {TPrzedzialRec{0, 1.25, {static_cast<double>(k)}, {}}};
    sub.LoadIntervals = {TObcPrzedzialRec{0, 1.25, {}}};
  }
  m.Bar(3).Loads.push_back(TObcPretaRec{.Group = 'A', .P1 = 1});

  const platform::Bytes block = Pack(1);

  Golden g;
  g.Header(m.UsedGroups, m.ActiveGroups, 0, 1, 0, 1);
  g.BarGroup(m.Bar(1), {});
  g.W().I32(4);
  // Only bar 3 has a load; for the other sub-bars the single factor goes unused.
  for (int k = 0; k < 4; ++k) g.BarGroup(m.Bar(2 + k), {1.35});
  g.Node(m.Node(1), kNode1ReactY);
  g.Node(m.Node(2), 0);
  EXPECT_EQ(block, g.Block());
  EXPECT_EQ(platform::testing::I32At(block, 300), 4);
  // The first sub-bar starts at 15 + 285 + 4 = 304. Its Link is packed as stored, unlike in a node
  // block, where Link is overwritten.
  EXPECT_EQ(platform::testing::I32At(block, 304 + 68), 1);  // the first sub-bar names its parent
}

TEST_F(PackedBlocks, TaperedBarBeforeAnAnalysisHasNoSubBars) {
  TModelTables& m = Model();
  m.Bar(1).SectionB = 2;  // Link still 0
  m.SubBarsPerTaperedBar = 4;
  const platform::Bytes block = Pack(1);

  Golden g;
  g.Header(m.UsedGroups, m.ActiveGroups, 0, 1, 0, 1);
  g.BarGroup(m.Bar(1), {});
  // The count is written even when it is zero. A bar with equal end sections has no count at all,
  // and its node follows the bar group directly.
  g.W().I32(0);
  g.Node(m.Node(1), kNode1ReactY);
  g.Node(m.Node(2), 0);
  EXPECT_EQ(block, g.Block());
}

TEST_F(PackedBlocks, NodeWithoutSupportAndTwoBars) {
  TModelTables& m = Model();
  m.BarCount = m.BarRecordCount = 3;
  m.Bar(2) = m.Bar(1);
  m.Bar(2).NodeA = 1;
  m.Bar(2).NodeB = 3;
  m.Bar(3) = m.Bar(1);
  m.Bar(3).NodeA = 2;
  m.Bar(3).NodeB = 3;
  // Links that differ from the bar numbers prove that the packer writes the bar's number into
  // Link, and only in the block.
  for (int b = 1; b <= 3; ++b) m.Bar(b).Link = 40 + b;
  m.Bar(3).Loads.push_back(TObcPretaRec{.Group = 'A', .P1 = 1});

  ASSERT_TRUE(PackNodeData(2, buffer_));

  Golden g;
  WriteWezelRec(g.W(), m.Node(2));
  g.W().I32(2);
  // Node 2 is the end of bar 1 and the start of bar 3, so both ends must be searched. Bar 2 joins
  // nodes 1 and 3 and stays out.
  for (int b : {1, 3}) {
    TPretRec copy = m.Bar(b);
    copy.Link = b;
    WritePretRec(g.W(), copy);
  }
  EXPECT_EQ(g.Size(), 69u + 4 + 2 * 285);
  EXPECT_EQ(buffer_, g.Block());
  EXPECT_EQ(PackedNodeRecords(2), g.Records());
  EXPECT_EQ(platform::testing::I32At(buffer_, 69), 2);
  EXPECT_EQ(platform::testing::I32At(buffer_, 73 + 68), 1);
  EXPECT_EQ(platform::testing::I32At(buffer_, 73 + 285 + 68), 3);
  EXPECT_NE(platform::testing::I32At(buffer_, 73 + 285 + 257), 0);  // bar 3's loads pointer, no load records
  EXPECT_EQ(m.Bar(1).Link, 41);
  EXPECT_EQ(m.Bar(3).Link, 43);
}

TEST_F(PackedBlocks, NodeWithSupport) {
  ASSERT_TRUE(PackNodeData(1, buffer_));
  const TModelTables& m = Model();
  Golden g;
  WriteWezelRec(g.W(), m.Node(1));  // the node's own reactions, unprojected
  WritePodporaRec(g.W(), *m.Node(1).Support);
  g.W().I32(1);
  TPretRec copy = m.Bar(1);
  copy.Link = 1;
  WritePretRec(g.W(), copy);
  EXPECT_EQ(buffer_, g.Block());
  // A node block keeps ReactY as 10, where a bar block would hold 4.4 at the same place in the
  // record.
  EXPECT_EQ(platform::testing::F64At(buffer_, 24), 10.0);
}

TEST_F(PackedBlocks, NodeWithoutBars) {
  // A node that no bar meets is not an error: the block is the node record and a zero count.
  ASSERT_TRUE(PackNodeData(3, buffer_));
  Golden g;
  WriteWezelRec(g.W(), Model().Node(3));
  g.W().I32(0);
  EXPECT_EQ(buffer_, g.Block());
}

// One load or segment count for bar 1, with or without supports at its ends, and whether the block
// must be accepted. The name is printed when a check fails.
struct OversizeCase {
  const char* name;
  int loads;
  int segments;
  bool supportAtA;
  bool supportAtB;
  bool fits;
};

// Records may start up to byte 32767; 15 + 285 bytes come before the loads
// and segments, a node takes 69 bytes and its support 75.
TEST_F(PackedBlocks, BarBlockPastTheLimitIsRefused) {
  // Only the start of a record counts, not its end. With 127 loads and no support, node B starts
  // at 300 + 127 * 255 + 69 = 32754 and runs past 32767, yet the block fits. A support at node A
  // moves node B 75 bytes on, to 32829, and the block is refused.
  const OversizeCase cases[] = {
      {"127 loads, node B at 32829", 127, 0, true, false, false},
      {"127 loads, node B at 32754", 127, 0, false, false, true},
      {"128 loads, node A at 32940", 128, 0, true, false, false},
      {"200 loads", 200, 0, true, false, false},
      {"323 segments, node B at 32744", 0, 323, true, false, true},
      {"323 segments, node B's support at 32813", 0, 323, true, true, false},
      {"324 segments, node A's support at 32769", 0, 324, true, false, false},
      {"326 segments, the last at 32800", 0, 326, true, false, false},
  };
  for (const OversizeCase& c : cases) {
    ResetModel();
    BuildSmallModel();
    shown_.clear();
    TModelTables& m = Model();
    if (!c.supportAtA) m.Node(1).Support.reset();
    if (c.supportAtB) m.Node(2).Support = std::make_shared<TPodporaRec>();
    for (int i = 0; i < c.loads; ++i) m.Bar(1).Loads.push_back(TObcPretaRec{.Group = 'A', .P1 = 1});
    for (int i = 0; i < c.segments; ++i) m.Bar(1).Segments.push_back(TPrzedzialRec{i * 0.01, (i + 1) * 0.01});
    buffer_.assign(kPackedBlockSize, 0xCD);

    const bool packed = PackBarData(1, buffer_);

    EXPECT_EQ(packed, c.fits) << c.name;
    if (c.fits) {
      EXPECT_TRUE(shown_.empty()) << c.name;
      EXPECT_NE(platform::testing::I32At(buffer_, 15), 0) << c.name;
    } else {
      ASSERT_EQ(shown_.size(), 1u) << c.name;
      EXPECT_EQ(shown_[0], kernel::ResText(kTextBarBlockTooLarge)) << c.name;
      // A refused block is zeroed entirely, so neither the old filler nor a partly packed bar
      // remains.
      EXPECT_EQ(buffer_, platform::Bytes(kPackedBlockSize, 0)) << c.name;
      EXPECT_EQ(m.Bar(1).Loads.size(), static_cast<std::size_t>(c.loads)) << c.name;
    }
    // The records alone, as the DDE server sends them, likewise.
    shown_.clear();
    const std::optional<platform::Bytes> records = PackedBarRecords(1);
    ASSERT_EQ(records.has_value(), c.fits) << c.name;
    if (c.fits) {
      platform::Bytes padded = *records;
      padded.resize(kPackedBlockSize, 0);
      EXPECT_EQ(padded, buffer_) << c.name;
    } else {
      EXPECT_EQ(shown_.back(), kernel::ResText(kTextBarBlockTooLarge)) << c.name;
    }
    EXPECT_EQ(shown_.size(), c.fits ? 0u : 1u) << c.name;
  }
}

// A tapered bar's block: 15 + 285 + 4 bytes, then four sub-bar groups of
// 285 bytes with 121 loads on the first and some segments on the second.
// With four segments the groups end at 32699, so the support of node A
// would start at 32768, the first byte past the limit.
TEST_F(PackedBlocks, TaperedBarWithLoadedSubBarsPastTheLimitIsRefused) {
  const struct {
    int segments;
    bool supportAtA;
    // With three segments the groups end at 32599, so node A's support starts at 32668 and node B
    // at 32743, which fits. In the last case there is no support, but node B itself then starts at
    // 32768 and is refused.
    bool fits;
  } cases[] = {{3, true, true}, {4, true, false}, {4, false, false}};
  for (const auto& c : cases) {
    ResetModel();
    BuildSmallModel();
    shown_.clear();
    TModelTables& m = Model();
    if (!c.supportAtA) m.Node(1).Support.reset();
    m.Bar(1).SectionB = 2;
    m.Bar(1).Link = 2;
    m.SubBarsPerTaperedBar = 4;
    m.BarRecordCount = 5;
    for (int k = 0; k < 4; ++k) m.Bar(2 + k) = TPretRec{.NodeA = 1, .NodeB = 2, .Link = 1};
    for (int i = 0; i < 121; ++i) m.Bar(2).Loads.push_back(TObcPretaRec{.Group = 'A', .P1 = 1});
    m.Bar(3).Segments.resize(static_cast<std::size_t>(c.segments));
    EXPECT_EQ(PackBarData(1, buffer_), c.fits) << c.segments << " " << c.supportAtA;
    EXPECT_EQ(shown_.size(), c.fits ? 0u : 1u);
  }
}

// 69 + 4 bytes before the bars: bar k (from 0) starts at 73 + 285·k, so
// 115 bars fit and the 116th would start at 32848.
TEST_F(PackedBlocks, NodeBlockPastTheLimitIsRefused) {
  for (auto [bars, fits] : {std::pair{115, true}, std::pair{116, false}}) {
    ResetModel();
    BuildSmallModel();
    shown_.clear();
    TModelTables& m = Model();
    m.Node(3).Support.reset();
    m.NodeCount = bars + 3;
    for (int b = 1; b <= bars; ++b) {
      m.Bar(b) = TPretRec{};
      // Each bar runs from node 3 to a far node of its own, so all of them belong in node 3's
      // block.
      m.Bar(b).NodeA = 3;
      m.Bar(b).NodeB = 3 + b;
    }
    m.BarCount = bars;
    buffer_.assign(kPackedBlockSize, 0xCD);
    EXPECT_EQ(PackNodeData(3, buffer_), fits) << bars;
    if (fits) {
      EXPECT_EQ(platform::testing::I32At(buffer_, 69), bars);
      // The 115th bar starts at 73 + 114 * 285 = 32563 and carries its own number in Link.
      EXPECT_EQ(platform::testing::I32At(buffer_, 73 + 114 * 285 + 68), 115);
    } else {
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_EQ(shown_[0], kernel::ResText(kTextNodeBlockTooLarge));
      EXPECT_EQ(buffer_, platform::Bytes(kPackedBlockSize, 0));
    }
    // The records alone, as the DDE server sends them: the same bytes, or
    // refused the same way.
    const std::optional<platform::Bytes> records = PackedNodeRecords(3);
    ASSERT_EQ(records.has_value(), fits) << bars;
    if (fits) {
      platform::Bytes padded = *records;
      padded.resize(kPackedBlockSize, 0);
      EXPECT_EQ(padded, buffer_) << bars;
      EXPECT_TRUE(shown_.empty());
    } else {
      // The list is not cleared between the two calls, so the second refusal adds its message
      // after the first.
      ASSERT_EQ(shown_.size(), 2u);
      EXPECT_EQ(shown_[1], kernel::ResText(kTextNodeBlockTooLarge));
    }
  }
}

TEST_F(PackedBlocks, PacksFromTheSwappedInCopy) {
  TModelTables& m = Model();
  // The copy must be saved before it can be swapped in. The reference m is taken once and used
  // after the swap, so the test relies on the swap exchanging the contents behind Model() and not
  // the object it returns.
  SaveModelCopy();
  SwapModelCopy();
  m.Bar(1).Segments = {TPrzedzialRec{0, 5, {1}, {}}};  // results of the analysis on the copy
  m.Bar(1).HasResults = 1;
  const platform::Bytes fromCopy = Pack(1);
  SwapModelCopy();
  const platform::Bytes fromLive = Pack(1);
  // The segments pointer is set only in the block packed while the copy was swapped in, so packing
  // follows the current tables and the results don't leak into the live model.
  EXPECT_NE(platform::testing::I32At(fromCopy, 15 + 261), 0);
  EXPECT_EQ(platform::testing::I32At(fromLive, 15 + 261), 0);
}

}  // namespace
}  // namespace framecalc::model
