/*
 * Pins the packed byte form of a buckling record and the rules for serving one on request. A
 * sample record is packed, read back byte by byte and unpacked, so layout and round trip are
 * checked apart. The serving tests pass in a callback that fills or frees the very table the
 * request works on, and count its calls to tell a stored answer from a new run. The last test uses
 * a shared table, so it empties it before and after.
 */
#include "framecalc/analysis/buckling_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace framecalc::analysis {
namespace {

double DoubleAt(const TBucklingRecBytes& b, std::size_t offset) {
  std::uint64_t bits = 0;
  // Goes from the highest byte down, so the result does not depend on the host's byte order; bytes
  // F0 3F at offsets 6 and 7 become the top bits 3FF0.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[offset + static_cast<std::size_t>(i)];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

TBucklingRec Sample() {
  TBucklingRec rec;
  rec.mu = 0.699;
  rec.ma = 1e20;
  rec.mb = 4.5;
  rec.kv = -2.25;
  rec.wA = 1e25;
  rec.wB = 0.125;
  for (std::size_t k = 0; k < rec.shape.size(); ++k) rec.shape[k] = 1.5 * static_cast<double>(k) - 3;
  rec.valid = 1;
  return rec;
}

TEST(TBucklingRec, PacksToTheRecordLayout) {
  const TBucklingRec rec = Sample();
  const TBucklingRecBytes b = PackBucklingRec(rec);
  // Six scalars and eight shape terms are fourteen doubles, 112 bytes; the validity byte at offset
  // 112 makes 113.
  static_assert(sizeof(b) == 113);
  EXPECT_EQ(DoubleAt(b, 0), rec.mu);
  EXPECT_EQ(DoubleAt(b, 8), rec.ma);
  EXPECT_EQ(DoubleAt(b, 16), rec.mb);
  EXPECT_EQ(DoubleAt(b, 24), rec.kv);
  EXPECT_EQ(DoubleAt(b, 32), rec.wA);
  EXPECT_EQ(DoubleAt(b, 40), rec.wB);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(DoubleAt(b, 48 + 8 * k), rec.shape[k]);
  EXPECT_EQ(b[112], 1);
  // 1.0 is 00 00 00 00 00 00 F0 3F little-endian.
  TBucklingRec one;
  one.mu = 1.0;
  const TBucklingRecBytes o = PackBucklingRec(one);
  EXPECT_EQ(o[6], 0xF0);
  EXPECT_EQ(o[7], 0x3F);
  EXPECT_EQ(o[0], 0x00);
}

TEST(TBucklingRec, UnpacksWhatWasPackedAndRejectsShortData) {
  const TBucklingRec rec = Sample();
  const TBucklingRecBytes b = PackBucklingRec(rec);
  EXPECT_EQ(UnpackBucklingRec(b), rec);
  EXPECT_THROW(UnpackBucklingRec(std::span<const std::uint8_t>(b).first(112)), std::invalid_argument);
}

class ServeBucklingRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { table.reset(); }
  std::unique_ptr<TBucklingTable> table;
};

TEST_F(ServeBucklingRecordTest, ComputesOnlyWhatIsMissing) {
  int calls = 0;
  const TBucklingCalc calc = [&](int first, int last) {
    ++calls;
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 5);
    // The fixture starts without a table, so the callback has to create it before it can write
    // record 5.
    TBucklingRec& r = BucklingRecord(EnsureBucklingTable(table), 5);
    r = Sample();
    return true;
  };
  const auto answer = ServeBucklingRecord(table, 5, calc);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->size(), kBucklingRecSize);
  EXPECT_EQ(UnpackBucklingRec(*answer), Sample());
  EXPECT_EQ(calls, 1);
  // A valid record is served without a new run.
  EXPECT_TRUE(ServeBucklingRecord(table, 5, calc));
  EXPECT_EQ(calls, 1);
}

TEST_F(ServeBucklingRecordTest, NoDataForInvalidRecordsFailedRunsAndBadNumbers) {
  int calls = 0;
  // A cable: the run rewrites the record but leaves it not valid.
  const TBucklingCalc cable = [&](int first, int) {
    ++calls;
    TBucklingRec& r = BucklingRecord(EnsureBucklingTable(table), first);
    r.mu = 1.0;
    r.kv = 1e20;
    return true;
  };
  EXPECT_FALSE(ServeBucklingRecord(table, 3, cable));
  EXPECT_EQ(calls, 1);
  // A failed run frees the table.
  const TBucklingCalc failing = [&](int, int) {
    ++calls;
    // The table disappears while the request is still running, so the request has to check the
    // returned false first.
    table.reset();
    return false;
  };
  EXPECT_FALSE(ServeBucklingRecord(table, 3, failing));
  EXPECT_EQ(calls, 2);
  // Numbers 0 and 157 are refused before the callback runs, which is why the count stays at 2.
  EXPECT_FALSE(ServeBucklingRecord(table, 0, cable));
  EXPECT_FALSE(ServeBucklingRecord(table, 157, cable));
  EXPECT_EQ(calls, 2);
}

TEST(BucklingTables, CreatedWithZeroFieldsAndCheckedByRange) {
  std::unique_ptr<TBucklingTable>& t = DlugosciWyboczeniowePN();
  t.reset();
  EXPECT_FALSE(BucklingRecordsValid(t, 1, 1));
  TBucklingTable& table = EnsureBucklingTable(t);
  EXPECT_EQ(table[155], TBucklingRec{});
  BucklingRecord(table, 2).valid = 1;
  BucklingRecord(table, 3).valid = 1;
  EXPECT_TRUE(BucklingRecordsValid(t, 2, 3));
  // Record 1 still has valid 0, and one such record fails the whole range.
  EXPECT_FALSE(BucklingRecordsValid(t, 1, 3));
  EXPECT_EQ(&EnsureBucklingTable(t), &table);
  EXPECT_THROW(BucklingRecord(table, 157), std::out_of_range);
  t.reset();
  EXPECT_NE(&DlugosciWyboczeniowe(), &DlugosciWyboczeniowePN());
}

}  // namespace
}  // namespace framecalc::analysis
