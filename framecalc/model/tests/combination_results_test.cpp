/*
 * Pins down the byte layout of the packed combination records, the side file kept next to a task,
 * and the start values set up before a run. SampleArrays supplies the data that tests write or
 * encode, read back and compare, together with the option flags and CombinationResultsValid. The
 * fixture provides a temporary directory and collects message box texts, so a test can tell a
 * silent outcome from a reported one; InitCombinations adds a small two-bar frame to it. The model
 * and arrays are process-wide, and a test has to set the valid flag before it writes, because
 * writing with the flag at 0 deletes the file.
 */
#include "framecalc/model/combination_results.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/bytes.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::model {
namespace {

using platform::Bytes;
using platform::testing::F64At;
using platform::testing::I32At;

// The first three bytes become Groups, the set of load groups in the combination. The record tests
// rely on all six being packed in this order, straight behind the value they belong to.
TKombTag Tag(std::uint8_t g0, std::uint8_t g1, std::uint8_t g2, std::uint8_t m0, std::uint8_t m1, std::uint8_t m2) {
  return TKombTag{{g0, g1, g2}, {m0, m1, m2}};
}

// Each call starts with an empty writer, so the offsets checked in the tests count from the first
// byte of the record.
template <typename Rec, typename WriteFn>
Bytes Packed(const Rec& rec, WriteFn write) {
  platform::BufferWriter out;
  write(out, rec);
  return out.Take();
}

// Arrays with a value in every record that tells it apart: two supported
// nodes, three nodes, two bars, the second with two segments.
TCombinationArrays SampleArrays() {
  TCombinationArrays a;
  // Two reaction records for three nodes: an index into Reak is not a node number, which is why
  // Node is stored. The second record belongs to node 3.
  for (int n : {1, 3}) {
    TKombReakRec r;
    r.Node = n;
    r.Blocks[kBlockMinReactY][2].Values = {1.5 * n, -2.0, 0.25};
    r.Blocks[kBlockMinReactY][2].Tag = Tag(0x02, 0, 0, 0x02, 0, 0);
    r.MaxResultant = TKombForce{{3, 4, 5}, Tag(0x06, 0, 0, 0, 0, 0)};
    a.Reak.push_back(r);
  }
  for (int n = 1; n <= 3; ++n) {
    TKombPrzemWzRec p;
    p.MaxTotal = TKombExtreme{0.001 * n, Tag(0x01, 0, 0x80, 0, 0, 0)};
    a.PrzemWz.push_back(p);
  }
  for (int n = 1; n <= 2; ++n) {
    TKombPrRec b;
    b.MinM = TKombExtreme{-12.5 * n, Tag(0x0E, 0, 0, 0x04, 0, 0)};
    // The counts 1 and 2 must add up to the three segment records made below; the decoder refuses
    // a file in which they do not.
    b.SegmentCount = n == 1 ? 1 : 2;
    a.Pr.push_back(b);
  }
  for (int s = 0; s < 3; ++s) {
    TKombPrzedzRec p;
    p.XFrom = s;
    p.XTo = s + 1;
    // The last value runs -30, -31, -32, so a swapped or repeated segment shows up in the
    // comparison. Index 16 is the last of 17 entries, which covers the far end of a row.
    p.Forces[kRowMinN][16] = TKombForce{{1, 2, -30.0 - s}, Tag(0, 0x01, 0, 0, 0, 0)};
    p.Stresses[kRowMaxStress2][8] = TKombExtreme{0.75, Tag(0x02, 0, 0, 0, 0, 0)};
    a.Przedz.push_back(p);
  }
  return a;
}

class CombinationResults : public ::testing::Test {
 protected:
  // The resource set is shared by the whole process, so the out-of-memory text is added only if
  // none is there yet.
  static void SetUpTestSuite() {
    if (!platform::ResourceSet::Program().String(kTextOutOfMemory))
      platform::ResourceSet::Program().AddScript("combination-results-test",
                                                 "STRINGTABLE\nBEGIN\n  1, \"Za mało dostępnej pamięci.\"\nEND\n");
  }
  void SetUp() override {
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
    // The task name carries no extension; the functions under test add the .kvk that FilePath
    // spells out.
    task_ = (dir_ / "rama").string();
  }
  void TearDown() override {
    // The presenter captures this, so it must be replaced before the fixture goes; a later message
    // box would otherwise call into a destroyed object.
    kernel::SetMessageBoxPresenter(old_);
  }

  std::filesystem::path FilePath() const { return dir_ / "rama.kvk"; }

  platform::testing::TempDir dir_;
  std::string task_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

// ---------------------------------------------------------------- records

TEST_F(CombinationResults, RecordsHaveTheirSizesAndOffsets) {
  // A bar record is nine extremes of 14 bytes, an 8-byte value and a 6-byte tag each, and then the
  // segment count. MinM is the third, at 2 * 14 = 28, MaxRelDeflection the ninth, at 8 * 14 = 112,
  // and the count follows at 9 * 14 = 126.
  TKombPrRec bar;
  bar.MaxStress = TKombExtreme{0.9, Tag(1, 2, 3, 4, 5, 6)};
  bar.MinM.Value = -7;
  bar.MaxRelDeflection.Value = 0.004;
  bar.SegmentCount = 3;
  const Bytes b = Packed(bar, WriteKombPr);
  ASSERT_EQ(b.size(), kKombPrSize);
  EXPECT_EQ(F64At(b, 0), 0.9);
  EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 14), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(F64At(b, 28), -7);
  EXPECT_EQ(F64At(b, 42), kMinusInfinity);  // MaxM keeps its start value
  EXPECT_EQ(F64At(b, 84), kPlusInfinity);   // MinN
  EXPECT_EQ(F64At(b, 112), 0.004);
  EXPECT_EQ(I32At(b, 126), 3);

  // A segment record starts with the forces, in rows of 17 entries of 30 bytes. A row takes 510
  // bytes, so kRowMaxT, the second row, starts at 510; the second value of entry 1 is at 510 + 30
  // + 8 = 548. Three doubles fill the first 24 bytes of an entry and the tag comes after them.
  TKombPrzedzRec seg;
  seg.Forces[kRowMaxT][1] = TKombForce{{1, 2, 3}, Tag(9, 0, 0, 0, 0, 0)};
  seg.Stresses[kRowMinStress2][16].Value = -5;
  seg.XFrom = 1.25;
  seg.XTo = 2.5;
  const Bytes s = Packed(seg, WriteKombPrzedz);
  ASSERT_EQ(s.size(), kKombPrzedzSize);
  EXPECT_EQ(F64At(s, 510 + 30 + 8), 2);
  EXPECT_EQ(s.at(510 + 30 + 24), 9);
  // A stress row has 17 entries of 14 bytes. The last entry of this row lies at 3774 + 224 = 3998
  // and ends at 4012, exactly where XFrom begins.
  EXPECT_EQ(F64At(s, 3774 + 16 * 14), -5);
  EXPECT_EQ(F64At(s, 4012), 1.25);
  EXPECT_EQ(F64At(s, 4020), 2.5);

  TKombPrzemWzRec node;
  node.MaxTotal.Value = 0.02;
  const Bytes n = Packed(node, WriteKombPrzemWz);
  ASSERT_EQ(n.size(), kKombPrzemWzSize);
  EXPECT_EQ(F64At(n, 28), 0.02);

  TKombReakRec reak;
  reak.Blocks[kBlockMaxReactM][3].Values[2] = 44;
  reak.MaxResultant.Values = {3, 4, 5};
  reak.Node = 17;
  const Bytes r = Packed(reak, WriteKombReak);
  ASSERT_EQ(r.size(), kKombReakSize);
  // A reaction block has four entries of 30 bytes, 120 in all, which puts this block, the fifth,
  // at 480. The third value of entry 3 is at 480 + 90 + 16 = 586. The six blocks end at 720, where
  // MaxResultant takes 30 bytes before the node number at 750.
  EXPECT_EQ(F64At(r, 480 + 3 * 30 + 16), 44);
  EXPECT_EQ(F64At(r, 720 + 16), 5);
  EXPECT_EQ(I32At(r, 750), 17);
}

// ---------------------------------------------------------------- the side file

TEST_F(CombinationResults, FileRoundTripsAndSwitchesTheModelOptions) {
  TModelTables& m = Model();
  m.SecondOrder = 1;
  m.Imperfections = 0;
  m.DesignLoads = 0;
  m.LongTermPart = 1;
  m.CombinationResultsValid = 1;
  kernel::Parametry2D().ZginanieCiegien.SetChecked(false);
  CombinationArrays() = SampleArrays();
  ASSERT_TRUE(WriteCombinationFile(task_));

  const Bytes bytes = platform::ReadFileBytes(FilePath());
  // Seven head bytes, four counts of 4 bytes, and the records, each kind behind its own count in
  // the order reactions, nodes, bars, segments.
  ASSERT_EQ(bytes.size(), 7 + 16 + 2 * kKombReakSize + 3 * kKombPrzemWzSize + 2 * kKombPrSize + 3 * kKombPrzedzSize);
  // The version word 2569 is 0x0A09 and goes low byte first. Five option bytes follow; the two at
  // 1 are the options set above, SecondOrder and LongTermPart.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{0x09, 0x0A, 0, 1, 0, 0, 1}));
  EXPECT_EQ(I32At(bytes, 7), 2);
  EXPECT_EQ(I32At(bytes, 11 + 2 * kKombReakSize), 3);

  ResetModel();
  EmptyCombinationArrays();
  // The opposite of what was written, so finding it unchecked after the read proves that the value
  // came from the file.
  kernel::Parametry2D().ZginanieCiegien.SetChecked(true);
  EXPECT_EQ(ReadCombinationFile(task_), TCombinationRead::Read);
  EXPECT_EQ(Model().CombinationResultsValid, 1);
  EXPECT_EQ(Model().SecondOrder, 1);
  EXPECT_EQ(Model().Imperfections, 0);
  EXPECT_EQ(Model().DesignLoads, 0);
  EXPECT_EQ(Model().LongTermPart, 1);
  EXPECT_FALSE(kernel::Parametry2D().ZginanieCiegien.Checked());
  EXPECT_EQ(CombinationArrays(), SampleArrays());
  EXPECT_TRUE(shown_.empty());
}

// A design run reads the file into its own tables and arrays: the options,
// the flag and the arrays land there, and the process model stays as it was.
TEST_F(CombinationResults, ReadingIntoGivenTablesLeavesTheProcessModel) {
  ResetModel();
  EmptyCombinationArrays();
  TCombinationFileHead head;
  head.SecondOrder = 1;
  head.LongTermPart = 1;
  platform::WriteFileBytes(FilePath(), EncodeCombinationFile(head, SampleArrays()));

  TModelTables run;
  TCombinationArrays arrays;
  EXPECT_EQ(ReadCombinationFile(task_, run, arrays), TCombinationRead::Read);
  EXPECT_EQ(run.CombinationResultsValid, 1);
  EXPECT_EQ(run.SecondOrder, 1);
  EXPECT_EQ(run.LongTermPart, 1);
  EXPECT_EQ(arrays, SampleArrays());
  EXPECT_EQ(Model().CombinationResultsValid, 0);
  EXPECT_EQ(Model().SecondOrder, 0);
  EXPECT_EQ(CombinationArrays(), TCombinationArrays{});

  // A file gone clears only the given tables' flag.
  Model().CombinationResultsValid = 1;
  std::filesystem::remove(FilePath());
  // The arrays still hold what the first read gave. A missing file makes them invalid through the
  // flag but does not empty them.
  EXPECT_EQ(ReadCombinationFile(task_, run, arrays), TCombinationRead::Missing);
  EXPECT_EQ(run.CombinationResultsValid, 0);
  EXPECT_EQ(arrays, SampleArrays());
  EXPECT_EQ(Model().CombinationResultsValid, 1);
  EXPECT_TRUE(shown_.empty());
  ResetModel();
}

TEST_F(CombinationResults, TagWithBitZeroNamesGroupX) {
  TCombinationArrays a;
  TKombPrzemWzRec node;
  node.MaxAbsUx = TKombExtreme{0.01, Tag(0x03, 0, 0, 0, 0, 0)};  // "X" and "A"
  a.PrzemWz.push_back(node);
  const Bytes bytes = EncodeCombinationFile(TCombinationFileHead{}, a);
  const TCombinationFile read = DecodeCombinationFile(bytes);
  const TKombTag& tag = read.Arrays.PrzemWz.at(0).MaxAbsUx.Tag;
  EXPECT_TRUE(GroupSetHas(TagToGroupSet(tag.Groups), 'X'));
  // Bit 0 stands for X and bit 1 for A, so 0x03 is the set of both. X comes last in the text
  // although its bit is the lowest, which gives AX and not XA.
  EXPECT_EQ(CombinationText(tag.MinFactorGroups, tag.Groups), "AX");
}

// Results that are not valid must not stay on disk, so writing with the flag at 0 removes the old
// file even though the arrays are filled. That counts as success, also when there is no file to
// remove.
TEST_F(CombinationResults, WritingWithoutValidResultsDeletesTheFile) {
  platform::WriteFileBytes(FilePath(), Bytes{1, 2, 3});
  Model().CombinationResultsValid = 0;
  CombinationArrays() = SampleArrays();
  EXPECT_TRUE(WriteCombinationFile(task_));
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  EXPECT_TRUE(WriteCombinationFile(task_));  // nothing to delete
}

// A missing file is a normal state and raises no message box. Options and arrays keep their old
// values, so the flag has to be checked before the arrays are used.
TEST_F(CombinationResults, MissingFileOnlyClearsTheFlag) {
  Model().CombinationResultsValid = 1;
  Model().SecondOrder = 1;
  CombinationArrays() = SampleArrays();
  EXPECT_EQ(ReadCombinationFile(task_), TCombinationRead::Missing);
  EXPECT_EQ(Model().CombinationResultsValid, 0);
  EXPECT_EQ(Model().SecondOrder, 1);
  EXPECT_EQ(CombinationArrays(), SampleArrays());
  EXPECT_TRUE(shown_.empty());
}

// A file whose size is not what its counts announce is refused: reported,
// results not valid, options and arrays as they were.
TEST_F(CombinationResults, FileNotMatchingItsCountsIsRefused) {
  TCombinationFileHead head;
  head.SecondOrder = 1;
  head.CableBending = 0;
  const Bytes good = EncodeCombinationFile(head, SampleArrays());
  // Copies the good file and overwrites the four count bytes at the given offset, low byte first:
  // -1 becomes FF FF FF FF and 1001 becomes E9 03 00 00.
  const auto withCount = [&good](std::size_t at, std::int32_t count) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    return b;
  };
  // Offsets of the node, bar and segment counts, each found by stepping over the count before it
  // and that count's records. They hold only for the record numbers of SampleArrays.
  const std::size_t pAt = 7 + 4 + 2 * kKombReakSize;
  const std::size_t bAt = pAt + 4 + 3 * kKombPrzemWzSize;
  const std::size_t sAt = bAt + 4 + 2 * kKombPrSize;
  Bytes bigSegmentCount = good;  // bar 2 claims a segment that the file lacks
  // Raises the low byte of the second bar's SegmentCount from 2 to 3. The size still fits the four
  // counts, but the bars now claim 1 + 3 = 4 segments against 3 in the file, so only adding up the
  // bars reveals it.
  bigSegmentCount[bAt + 4 + kKombPrSize + 126] = 3;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"head only", Bytes(good.begin(), good.begin() + 7)},
      {"last record cut short", Bytes(good.begin(), good.end() - 1)},
      {"a record missing", Bytes(good.begin(), good.end() - static_cast<std::ptrdiff_t>(kKombPrzedzSize))},
      {"a byte too many", [&good] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }()},
      {"negative count", withCount(7, -1)},
      {"absurd reaction count", withCount(7, 0x7FFFFFFF)},
      {"absurd segment count", withCount(sAt, 0x7FFFFFFF)},
      {"more nodes than the model holds", withCount(pAt, 1001)},
      {"more bars than the model holds", withCount(bAt, 157)},
      {"segment counts not adding up", bigSegmentCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    Model().CombinationResultsValid = 1;
    // The head says second order 1 and cable bending 0, and the model is given the reverse. If the
    // reader applied options before it had checked the whole file, the comparisons below would
    // show it.
    Model().SecondOrder = 0;
    kernel::Parametry2D().ZginanieCiegien.SetChecked(true);
    TCombinationArrays before;
    before.Pr.resize(1);
    CombinationArrays() = before;
    platform::WriteFileBytes(FilePath(), c.bytes);

    // The decoder reports by throwing, the reader by its result and one message box naming the
    // file. Code that calls the decoder directly has to catch StreamError itself.
    EXPECT_THROW(DecodeCombinationFile(c.bytes), platform::StreamError);
    EXPECT_EQ(ReadCombinationFile(task_), TCombinationRead::Refused);
    EXPECT_EQ(Model().CombinationResultsValid, 0);
    EXPECT_EQ(Model().SecondOrder, 0);
    EXPECT_TRUE(kernel::Parametry2D().ZginanieCiegien.Checked());
    EXPECT_EQ(CombinationArrays(), before);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Błąd w zbiorze: " + FilePath().string());
  }
}

TEST_F(CombinationResults, DeleteAndCopy) {
  Model().CombinationResultsValid = 1;
  CombinationArrays() = SampleArrays();
  ASSERT_TRUE(WriteCombinationFile(task_));
  const std::string copy = (dir_ / "kopia").string();
  // The target already exists with other content, which the copy has to replace.
  platform::WriteFileBytes(dir_ / "kopia.kvk", Bytes{7});
  EXPECT_TRUE(CopyCombinationFile(task_, copy));
  EXPECT_EQ(platform::ReadFileBytes(dir_ / "kopia.kvk"), platform::ReadFileBytes(FilePath()));

  // Deleting clears the flag too, so it is set again before the next write further down; with the
  // flag at 0 that write would delete instead.
  DeleteCombinationFile(task_);
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(Model().CombinationResultsValid, 0);

  // No source: nothing happens, the target stays.
  EXPECT_TRUE(CopyCombinationFile(task_, copy));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "kopia.kvk"));
  // A target that cannot be written.
  Model().CombinationResultsValid = 1;
  ASSERT_TRUE(WriteCombinationFile(task_));
  EXPECT_FALSE(CopyCombinationFile(task_, (dir_ / "brak" / "kopia").string()));
}

// A failed write gives only the result false, without a message box, so telling the user is left
// to the caller.
TEST_F(CombinationResults, WriteFailureIsReturned) {
  Model().CombinationResultsValid = 1;
  EXPECT_FALSE(WriteCombinationFile((dir_ / "brak" / "rama").string()));
  EXPECT_TRUE(shown_.empty());
}

// ---------------------------------------------------------------- preparing a run

class InitCombinations : public CombinationResults {
 protected:
  // Bar 1 (0,0)-(4,0) without loads; bar 2 (4,0)-(10,0) with forces of
  // group A at 2 and 4 and one of group B at 3; node 3 free, nodes 1 and 2
  // supported when `supports`.
  void BuildModel(bool supports) {
    TModelTables& m = Model();
    m.NodeCount = m.NodeRecordCount = 3;
    m.Node(1) = TWezelRec{.X = 0};
    m.Node(2) = TWezelRec{.X = 4};
    m.Node(3) = TWezelRec{.X = 10};
    if (supports) {
      // The supports go to nodes 1 and 3, the outer ends, while node 2, where the bars meet, stays
      // free. The reaction records expected later therefore carry the numbers 1 and 3.
      m.Node(1).Support = std::make_shared<TPodporaRec>(TPodporaRec{.Kind = kSupportFixed});
      m.Node(3).Support = std::make_shared<TPodporaRec>(TPodporaRec{.Kind = kSupportRoller});
    }
    m.BarCount = m.BarRecordCount = 2;
    m.Bar(1) = TPretRec{.NodeA = 1, .NodeB = 2, .CosA = 1, .Length = 4};
    m.Bar(2) = TPretRec{.NodeA = 2, .NodeB = 3, .CosA = 1, .Length = 6};
    for (auto [group, at] : {std::pair{'A', 2.0}, std::pair{'B', 3.0}, std::pair{'A', 4.0}})
      m.Bar(2).Loads.push_back(TObcPretaRec{.Kind = kLoadForce, .Ao = at, .Group = group, .P1 = 10});
    // Group B is active while the tests ask for A. Using the active groups instead of the argument
    // would cut bar 2 at 3.
    m.ActiveGroups = GroupLetterBit('B');
  }
};

TEST_F(InitCombinations, BuildsOneRecordPerSegmentNodeAndSupport) {
  BuildModel(true);
  ASSERT_TRUE(InitCombinationResults(GroupLetterBit('A')));
  const TCombinationArrays& a = CombinationArrays();

  ASSERT_EQ(a.Pr.size(), 2u);
  EXPECT_EQ(a.Pr[0].SegmentCount, 1);
  // Only loads of the requested group cut a bar. The A forces at 2 and 4 split bar 2 into 0-2, 2-4
  // and 4-6, the B force at 3 has no effect, and bar 1 stays whole: 1 + 3 = 4 segment records.
  EXPECT_EQ(a.Pr[1].SegmentCount, 3);
  ASSERT_EQ(a.Przedz.size(), 4u);
  const double bounds[][2] = {{0, 4}, {0, 2}, {2, 4}, {4, 6}};
  // Segments stand bar after bar, with XFrom and XTo measured from the start of their own bar: bar
  // 2 begins at 0 again, not at its node's X of 4.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(a.Przedz[i].XFrom, bounds[i][0]) << i;
    EXPECT_DOUBLE_EQ(a.Przedz[i].XTo, bounds[i][1]) << i;
  }
  // Start values: the keys at ±infinity, everything else zero.
  const TKombPrzedzRec& s = a.Przedz[2];
  // The key is the value its row is named after: M is first, T second, N third. A maximum starts
  // at minus infinity and a minimum at plus infinity, so any finite value replaces it.
  EXPECT_EQ(s.Forces[kRowMaxM][5].Values, (std::array<double, 3>{kMinusInfinity, 0, 0}));
  EXPECT_EQ(s.Forces[kRowMaxN][0].Values, (std::array<double, 3>{0, 0, kMinusInfinity}));
  EXPECT_EQ(s.Forces[kRowMinT][16].Values, (std::array<double, 3>{0, kPlusInfinity, 0}));
  EXPECT_EQ(s.Stresses[kRowMaxStress1][3].Value, kMinusInfinity);
  EXPECT_EQ(s.Stresses[kRowMinStress2][3].Value, kPlusInfinity);
  EXPECT_EQ(s.Forces[kRowMinM][0].Tag, TKombTag{});
  EXPECT_EQ(a.Pr[1].MinM.Value, kPlusInfinity);
  EXPECT_EQ(a.Pr[1].MaxN.Value, kMinusInfinity);
  // An absolute value cannot fall below 0, so its maximum can start there.
  EXPECT_EQ(a.Pr[1].MaxAbsM.Value, 0);

  EXPECT_EQ(a.PrzemWz.size(), 3u);
  ASSERT_EQ(a.Reak.size(), 2u);
  EXPECT_EQ(a.Reak[0].Node, 1);
  EXPECT_EQ(a.Reak[1].Node, 3);
  // In a reaction Y is the second value and M the third, whereas a bar's forces have M first.
  EXPECT_EQ(a.Reak[0].Blocks[kBlockMinReactY][3].Values, (std::array<double, 3>{0, kPlusInfinity, 0}));
  EXPECT_EQ(a.Reak[0].Blocks[kBlockMaxReactM][0].Values, (std::array<double, 3>{0, 0, kMinusInfinity}));
  EXPECT_EQ(a.Reak[0].MaxResultant, TKombForce{});

  // The segments were only borrowed, the active groups are back.
  EXPECT_TRUE(Model().Bar(2).Segments.empty());
  EXPECT_EQ(Model().ActiveGroups, GroupLetterBit('B'));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(InitCombinations, ModelWithoutSupportsWritesNoReactions) {
  BuildModel(false);
  ASSERT_TRUE(InitCombinationResults(GroupLetterBit('A')));
  EXPECT_TRUE(CombinationArrays().Reak.empty());
  Model().CombinationResultsValid = 1;
  ASSERT_TRUE(WriteCombinationFile(task_));
  const Bytes bytes = platform::ReadFileBytes(FilePath());
  // The reaction count is written even when it is 0, so the node count moves up to 7 + 4 = 11.
  EXPECT_EQ(I32At(bytes, 7), 0);
  EXPECT_EQ(I32At(bytes, 11), 3);  // the nodes follow at once
}

}  // namespace
}  // namespace framecalc::model
