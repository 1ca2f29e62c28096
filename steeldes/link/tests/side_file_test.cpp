/*
 * Writes framecalc side files to a temporary folder and checks when the reader decodes a file
 * again and when it only restores what it decoded before. Each test writes an encoded file, reads
 * it into the fixture's tables_ and arrays_, changes either the file or those arrays, and reads
 * again through the same reader_. The returned status, the values found afterwards and the running
 * count from Decodes() together tell which way a read went. The reader has to stay the same within
 * a test, because that count builds up over its reads.
 */
#include "steeldes/link/side_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/file_stream.h"
#include "platform/testing/temp_dir.h"

namespace steeldes {
namespace {

namespace fm = framecalc::model;
namespace fk = framecalc::kernel;

class SideFileTest : public ::testing::Test {
 protected:
  // The model and the combination arrays are shared by the whole process, so they are emptied
  // before and after each test.
  void SetUp() override {
    fm::ResetModel();
    fm::EmptyCombinationArrays();
    // Message boxes are counted and answered with OK at once, so a refused file cannot hold up the
    // run.
    previous_ = fk::SetMessageBoxPresenter([this](const std::string&, const std::string&, unsigned) {
      ++boxes_;
      return fk::kIdOk;
    });
  }
  void TearDown() override {
    // The counting presenter captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    fk::SetMessageBoxPresenter(previous_);
    fm::EmptyCombinationArrays();
    fm::ResetModel();
  }

  // framecalc's side file with one bar whose largest moment is `m`, written
  // under the options given.
  void Write(double m, std::uint8_t secondOrder) {
    fm::TCombinationArrays arrays;
    // Two records, with the moment in the second: index 1 is the one ReadMoment looks at.
    arrays.Pr.assign(2, fm::TKombPrRec{});
    arrays.Pr[1].MaxM.Value = m;
    fm::TCombinationFileHead head;
    head.SecondOrder = secondOrder;
    head.DesignLoads = 1;
    platform::WriteFileBytes(fm::CombinationFilePath(task_), fm::EncodeCombinationFile(head, arrays));
  }
  // at() throws when a read left fewer than two records, so the test fails instead of reading past
  // the end.
  double ReadMoment() const { return arrays_.Pr.at(1).MaxM.Value; }

  platform::testing::TempDir folder_;
  // Needs folder_ declared above it, since members are initialised in the order of their
  // declaration.
  std::string task_ = folder_.Path().string() + "/Temp77";
  SideFileReader reader_;
  // The run's tables the options go to, and its arrays.
  fm::TModelTables tables_;
  fm::TCombinationArrays arrays_;
  fk::MessageBoxPresenter previous_;
  int boxes_ = 0;
};

TEST_F(SideFileTest, AnUnchangedFileIsDecodedOnceAndPutBackWholeOnEveryRead) {
  Write(12.5, 1);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  EXPECT_EQ(ReadMoment(), 12.5);
  // What each command's own requests overwrite in between.
  tables_.SecondOrder = 0;
  // Cleared so that the second read has to set it to 1 again although the file has not changed.
  tables_.CombinationResultsValid = 0;
  arrays_.Pr.at(1).MaxM.Value = -1;
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  EXPECT_EQ(ReadMoment(), 12.5);
  EXPECT_EQ(tables_.SecondOrder, 1);
  EXPECT_EQ(tables_.CombinationResultsValid, 1);
  // Two reads, one decode: the second restored the options and the moment without decoding.
  EXPECT_EQ(reader_.Decodes(), 1);
}

TEST_F(SideFileTest, ARewrittenFileIsReadAnewEvenWithItsSizeAndTimeUnchanged) {
  Write(12.5, 0);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  const std::filesystem::path path = fm::CombinationFilePath(task_);
  const auto stamp = std::filesystem::last_write_time(path);
  const auto size = std::filesystem::file_size(path);
  Write(30.0, 1);
  // With the old time put back and the size equal, only the contents can show that the file was
  // rewritten.
  std::filesystem::last_write_time(path, stamp);
  ASSERT_EQ(std::filesystem::file_size(path), size);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  EXPECT_EQ(ReadMoment(), 30.0);
  EXPECT_EQ(tables_.SecondOrder, 1);
  // Back to the first contents, read over the storage the first read used.
  Write(12.5, 0);
  std::filesystem::last_write_time(path, stamp);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  EXPECT_EQ(ReadMoment(), 12.5);
  EXPECT_EQ(tables_.SecondOrder, 0);
  // 12.5, 30.0 and 12.5 again make three decodes: a return to earlier contents is still a change
  // from the file read last.
  EXPECT_EQ(reader_.Decodes(), 3);
}

// Any change of the process's arrays since the last read is put back, even
// one that compares equal as numbers (a zero given its sign).
TEST_F(SideFileTest, EveryChangeOfTheArraysIsPutBackByteForByte) {
  fm::TCombinationArrays arrays;
  arrays.Reak.assign(1, fm::TKombReakRec{});
  arrays.Reak[0].Node = 3;
  arrays.PrzemWz.assign(2, fm::TKombPrzemWzRec{});
  arrays.Pr.assign(2, fm::TKombPrRec{});
  arrays.Pr[1].SegmentCount = 1;
  arrays.Pr[1].MaxM.Value = 12.5;
  arrays.Przedz.assign(1, fm::TKombPrzedzRec{});
  arrays.Przedz[0].XTo = 4.0;
  fm::TCombinationFileHead head;
  head.DesignLoads = 1;
  // These bytes are both the file on disk and the yardstick for the arrays after every restore.
  const platform::Bytes file = fm::EncodeCombinationFile(head, arrays);
  platform::WriteFileBytes(fm::CombinationFilePath(task_), file);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);

  const struct {
    const char* change;
    std::function<void(fm::TCombinationArrays&)> apply;
  } cases[] = {
      {"a reaction's node", [](fm::TCombinationArrays& a) { a.Reak[0].Node = 9; }},
      {"a reaction's last value to -0", [](fm::TCombinationArrays& a) { a.Reak[0].MaxResultant.Values[2] = -0.0; }},
      {"a node's last extreme to -0", [](fm::TCombinationArrays& a) { a.PrzemWz[1].MaxTotal.Value = -0.0; }},
      {"a node dropped", [](fm::TCombinationArrays& a) { a.PrzemWz.pop_back(); }},
      {"a bar's tag", [](fm::TCombinationArrays& a) { a.Pr[1].MaxM.Tag.MinFactorGroups[2] = 1; }},
      {"the bars emptied", [](fm::TCombinationArrays& a) { a.Pr.clear(); }},
      {"a segment's end", [](fm::TCombinationArrays& a) { a.Przedz[0].XTo = 5.0; }},
      {"a segment's first value to -0", [](fm::TCombinationArrays& a) { a.Przedz[0].Forces[0][0].Values[0] = -0.0; }},
      {"a segment added", [](fm::TCombinationArrays& a) { a.Przedz.push_back(a.Przedz[0]); }},
      {"all emptied", [](fm::TCombinationArrays& a) { a = fm::TCombinationArrays{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Only the arrays in memory change here. The read that follows puts them back, so the next
    // case again finds the records it indexes.
    c.apply(arrays_);
    ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
    // Encoded bytes are compared because -0.0 == 0.0 holds for doubles, so a comparison of values
    // would miss a sign left in place.
    EXPECT_EQ(fm::EncodeCombinationFile(head, arrays_), file);
  }
  // Eleven reads, the first and one for each of the ten cases, share a single decode.
  EXPECT_EQ(reader_.Decodes(), 1);
}

// A file of some fifty kilobytes, rewritten in place with the same size and
// time: a difference anywhere, the last byte included, is seen, as is one
// more or one fewer record.
TEST_F(SideFileTest, ARewrittenLargeFileIsReadAnewWhereverItDiffers) {
  fm::TCombinationArrays first;
  first.Pr.assign(2, fm::TKombPrRec{});
  // Enough segments for a file of several of the reader's chunks.
  first.Pr[1].SegmentCount = 600;
  first.Przedz.assign(600, fm::TKombPrzedzRec{});
  // The ends run from 1.0 to 600.0, no two alike, so a segment restored in the wrong place shows
  // up.
  for (std::size_t s = 0; s < first.Przedz.size(); ++s) first.Przedz[s].XTo = 1.0 + static_cast<double>(s);
  fm::TCombinationFileHead head;
  head.DesignLoads = 1;
  const std::filesystem::path path = fm::CombinationFilePath(task_);
  platform::WriteFileBytes(path, fm::EncodeCombinationFile(head, first));
  ASSERT_GT(std::filesystem::file_size(path), 600'000u);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  const auto stamp = std::filesystem::last_write_time(path);

  // Each change is made to a copy of `first`. The third moves the last end from 600.0 to the next
  // double below it, the smallest step possible there.
  const struct {
    const char* change;
    std::function<void(fm::TCombinationArrays&)> apply;
  } cases[] = {
      {"the first bar's first value", [](fm::TCombinationArrays& a) { a.Pr[0].MaxStress.Value = 1.0; }},
      {"a segment in the middle", [](fm::TCombinationArrays& a) { a.Przedz[300].Stresses[2][8].Value = 3.0; }},
      {"the last segment's end, the last bytes",
       [](fm::TCombinationArrays& a) { a.Przedz.back().XTo = std::nextafter(a.Przedz.back().XTo, 100.0); }},
      {"a segment more",
       [](fm::TCombinationArrays& a) {
         a.Przedz.push_back(a.Przedz.back());
         // The bar's count follows the array, here from 600 to 601.
         ++a.Pr[1].SegmentCount;
       }},
      {"two segments fewer",
       [](fm::TCombinationArrays& a) {
         a.Przedz.resize(598);
         a.Pr[1].SegmentCount = 598;
       }},
  };
  // Starts at 1 from the read above and grows by two a case, once for the changed file and once
  // for the return to `first`, so five cases end at 11.
  int decodes = reader_.Decodes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    fm::TCombinationArrays changed = first;
    c.apply(changed);
    platform::WriteFileBytes(path, fm::EncodeCombinationFile(head, changed));
    std::filesystem::last_write_time(path, stamp);
    ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
    EXPECT_EQ(arrays_, changed);
    EXPECT_EQ(reader_.Decodes(), ++decodes);
    // The same file again is not decoded again.
    ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
    EXPECT_EQ(reader_.Decodes(), decodes);
    // Back to the first contents.
    platform::WriteFileBytes(path, fm::EncodeCombinationFile(head, first));
    std::filesystem::last_write_time(path, stamp);
    ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
    EXPECT_EQ(arrays_, first);
    EXPECT_EQ(reader_.Decodes(), ++decodes);
  }
}

TEST_F(SideFileTest, AMissingOrDamagedFileLeavesTheResultsNotValid) {
  // A good read comes first, so that the flag has to drop from 1 below instead of being 0 from the
  // start.
  Write(12.5, 0);
  ASSERT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  const std::filesystem::path path = fm::CombinationFilePath(task_);

  std::filesystem::remove(path);
  EXPECT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Missing);
  EXPECT_EQ(tables_.CombinationResultsValid, 0);

  platform::WriteFileBytes(path, platform::Bytes{1, 2, 3});
  EXPECT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Refused);
  EXPECT_EQ(tables_.CombinationResultsValid, 0);
  // Only the refused file raised a box; the missing one was told by the return value alone.
  EXPECT_EQ(boxes_, 1);

  // Another window's file is its own.
  const std::string other = folder_.Path().string() + "/Temp78";
  EXPECT_EQ(reader_.Read(other, tables_, arrays_), fm::TCombinationRead::Missing);
  Write(7.0, 0);
  // After a missing file, a refused one and another path, the same reader still takes up a good
  // file for the first task.
  EXPECT_EQ(reader_.Read(task_, tables_, arrays_), fm::TCombinationRead::Read);
  EXPECT_EQ(ReadMoment(), 7.0);
}

}  // namespace
}  // namespace steeldes
