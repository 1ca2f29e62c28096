/*
 * Checks how the design blocks of bars and nodes are written to their file, how they come back,
 * and what the reader does with damaged input. A test fills the blocks of the process-wide model
 * or builds the bytes by hand with FileBytes, then runs the writer or reader and looks at the
 * blocks, the stream version and the message texts caught by the fixture. Hand-built bytes do not
 * depend on the writer, so writer and reader cannot share a mistake unnoticed.
 */
#include "framecalc/model/design_results_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::model {
namespace {

using platform::Bytes;

// A block begins with its total length as a little-endian word that counts itself: AA BB CC
// becomes 05 00 AA BB CC. Without content the block is 02 00, which differs from an empty vector,
// the sign that there is no block.
TDesignBlob Blob(const std::vector<std::uint8_t>& content) {
  TDesignBlob blob(content.size() + 2);
  std::copy(content.begin(), content.end(), blob.begin() + 2);
  blob[0] = static_cast<std::uint8_t>(blob.size() & 0xFF);
  blob[1] = static_cast<std::uint8_t>(blob.size() >> 8);
  return blob;
}

// A file built by hand: version, then records of (id, length word, content).
class FileBytes {
 public:
  explicit FileBytes(std::uint16_t version) { w_.U16(version); }
  // The length is not checked against the content, so records with a false length can be built. A
  // sound one has the content size plus 2.
  FileBytes& Record(std::int16_t id, std::uint16_t length, std::vector<std::uint8_t> content) {
    w_.I16(id);
    w_.U16(length);
    w_.WriteBytes(content);
    return *this;
  }
  FileBytes& Raw(std::vector<std::uint8_t> bytes) {
    w_.WriteBytes(bytes);
    return *this;
  }
  Bytes Take() { return w_.Take(); }

 private:
  platform::BufferWriter w_;
};

class DesignResultsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
    name_ = (dir_ / "zadanie").string();
  }
  void TearDown() override {
    // Needed before the fixture goes, because the presenter points into it.
    kernel::SetMessageBoxPresenter(old_);
  }

  std::filesystem::path FilePath() const { return dir_ / "zadanie.kvw"; }

  platform::testing::TempDir dir_;
  std::string name_;
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

TEST_F(DesignResultsFile, WritesBarsThenNodesAndReadsThemBack) {
  TModelTables& m = Model();
  m.BarCount = 4;
  m.NodeCount = 5;
  m.BarDesignBlob(3) = Blob({0xAA, 0xBB, 0xCC});
  m.BarDesignBlob(1) = Blob({});  // a block of length 2: no content
  m.NodeDesignBlob(3) = Blob({0x11});
  m.NodeDesignBlob(5) = Blob({0x01, 0x02});

  ASSERT_TRUE(WriteDesignResultsFile(name_));
  // The sign of the id tells the tables apart: positive for bars, negative for nodes. Bars and
  // nodes without a block leave no record.
  const Bytes expected = FileBytes(2569)
                             .Record(1, 2, {})
                             .Record(3, 5, {0xAA, 0xBB, 0xCC})
                             .Record(-3, 3, {0x11})
                             .Record(-5, 4, {0x01, 0x02})
                             .Take();
  EXPECT_EQ(platform::ReadFileBytes(FilePath()), expected);

  ResetModel();
  Model().BarDesignBlob(2) = Blob({9});  // whatever the model held goes
  // Any value other than 2569 will do; it shows that the reader takes the stream version from the
  // file.
  sections::SetStreamVersion(100);
  EXPECT_TRUE(ReadDesignResultsFile(name_));
  EXPECT_EQ(sections::StreamVersion(), 2569);
  EXPECT_EQ(Model().BarDesignBlob(1), Blob({}));
  EXPECT_TRUE(Model().BarDesignBlob(2).empty());
  EXPECT_EQ(Model().BarDesignBlob(3), Blob({0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(Model().NodeDesignBlob(3), Blob({0x11}));
  EXPECT_EQ(Model().NodeDesignBlob(5), Blob({0x01, 0x02}));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(DesignResultsFile, TaskWithoutBlocksIsTheVersionAlone) {
  Model().BarCount = 3;
  Model().NodeCount = 4;
  ASSERT_TRUE(WriteDesignResultsFile(name_));
  EXPECT_EQ(platform::ReadFileBytes(FilePath()), (Bytes{0x09, 0x0A}));
}

// The counts decide what is written, not the presence of a block: bar 2 lies beyond a BarCount of
// 1, so its block stays out.
TEST_F(DesignResultsFile, OnlyBlocksOfBarsAndNodesInUseAreWritten) {
  Model().BarCount = 1;
  Model().BarDesignBlob(2) = Blob({1});
  Model().NodeDesignBlob(1) = Blob({2});
  EXPECT_EQ(EncodeDesignResults(Model()), (Bytes{0x09, 0x0A}));
}

TEST_F(DesignResultsFile, VersionOnlyFileGivesEmptyTablesAndSetsTheStreamVersion) {
  platform::WriteFileBytes(FilePath(), FileBytes(0x0123).Take());
  Model().NodeDesignBlob(7) = Blob({1});
  EXPECT_TRUE(ReadDesignResultsFile(name_));
  EXPECT_EQ(sections::StreamVersion(), 0x0123);
  EXPECT_TRUE(Model().NodeDesignBlob(7).empty());
  EXPECT_TRUE(shown_.empty());
}

// No file means no design results: old blocks are dropped and the result is still true.
TEST_F(DesignResultsFile, MissingFileLeavesNoBlocksAndNoMessage) {
  Model().BarDesignBlob(1) = Blob({1});
  EXPECT_TRUE(ReadDesignResultsFile(name_));
  EXPECT_TRUE(Model().BarDesignBlob(1).empty());
  EXPECT_TRUE(shown_.empty());
}

// A malformed record ends the reading with one message; the blocks before it
// are kept, nothing after it is read.
TEST_F(DesignResultsFile, MalformedRecordIsReportedOnceAndOnlyAnUnsoundLengthStopsTheReading) {
  const auto rec = [](std::int16_t id, std::uint16_t length, std::vector<std::uint8_t> content) {
    return FileBytes(0).Record(id, length, std::move(content)).Take();
  };
  const Bytes after = rec(4, 3, {0x66});  // a sound record behind the bad one
  // Appends the sound record without its version word, hence the skip of two bytes; a file has
  // just one, at its start.
  const auto then = [&after](Bytes bad) {
    bad.insert(bad.end(), after.begin() + 2, after.end());
    return bad;
  };
  // The length leads to the next record. Below 2 it does not even cover itself, and past the end
  // of the file nothing is left, so reading stops. A bad id with a sound length can be stepped
  // over: 0 names neither a bar nor a node, and 157 and -1001 lie outside the tables. Length 10
  // announces 8 content bytes where only 2 follow.
  const struct {
    const char* what;
    Bytes bad;  // with a version word of its own, which is dropped
    bool readOn;  // the sound record behind the bad one is read
  } cases[] = {
      {"length 0", then(rec(5, 0, {})), false},
      {"length 1", then(rec(5, 1, {0x01})), false},
      {"id 0", then(rec(0, 3, {0x01})), true},
      {"bar 157", then(rec(157, 3, {0x01})), true},
      {"node 1001", then(rec(-1001, 4, {0x01, 0x02})), true},
      {"id 0, length 2", then(rec(0, 2, {})), true},
      {"id 0 cut short", rec(0, 10, {0x01, 0x02}), false},
      {"content cut short", rec(5, 10, {0x01, 0x02}), false},
      {"head cut short", FileBytes(0).Raw({0x05, 0x00, 0x03}).Take(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    ResetModel();
    // Bar 2 stands before the damage and must survive it; bar 4 behind it shows whether reading
    // went on.
    Bytes file = FileBytes(2569).Record(2, 3, {0x77}).Take();
    file.insert(file.end(), c.bad.begin() + 2, c.bad.end());
    platform::WriteFileBytes(FilePath(), file);

    // The result is false even when later records were stored, so false does not mean that the
    // model holds no blocks.
    EXPECT_FALSE(ReadDesignResultsFile(name_));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Błąd w zbiorze: " + FilePath().string());
    EXPECT_EQ(Model().BarDesignBlob(2), Blob({0x77}));
    if (c.readOn)
      EXPECT_EQ(Model().BarDesignBlob(4), Blob({0x66}));
    else
      EXPECT_TRUE(Model().BarDesignBlob(4).empty());
    EXPECT_TRUE(Model().BarDesignBlob(5).empty());
    EXPECT_EQ(sections::StreamVersion(), 2569);
  }
}

// One byte cannot hold the version word, so the stream version keeps its 700.
TEST_F(DesignResultsFile, FileTooShortForItsVersionIsReported) {
  platform::WriteFileBytes(FilePath(), Bytes{0x09});
  sections::SetStreamVersion(700);
  EXPECT_FALSE(ReadDesignResultsFile(name_));
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(sections::StreamVersion(), 700);
}

TEST_F(DesignResultsFile, RecordsInAnyOrderAndRepeatedIdsTakeTheLast) {
  platform::WriteFileBytes(FilePath(),
                           FileBytes(2569).Record(-3, 3, {1}).Record(3, 3, {2}).Record(3, 4, {3, 4}).Take());
  EXPECT_TRUE(ReadDesignResultsFile(name_));
  EXPECT_EQ(Model().NodeDesignBlob(3), Blob({1}));
  EXPECT_EQ(Model().BarDesignBlob(3), Blob({3, 4}));
}

// The writer shows the message itself as well as returning false.
TEST_F(DesignResultsFile, WriteFailureIsReported) {
  Model().BarCount = 1;
  Model().BarDesignBlob(1) = Blob({1});
  const std::string name = (dir_ / "brak" / "zadanie").string();
  EXPECT_FALSE(WriteDesignResultsFile(name));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Błąd w zbiorze: " + name + ".kvw");
}

}  // namespace
}  // namespace framecalc::model
