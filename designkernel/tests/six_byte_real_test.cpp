/*
 * Checks the conversion between double and the six-byte real, then the writing of several such
 * values into one byte record. The conversion tests work on bare buffers and cover both
 * directions, rounding and refusal. The record tests go through WriteSixByteFields, where an
 * overflow ends in a false result and a message box, and a misplaced field in an exception; both
 * must leave the record as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/testing/message_box_recorder.h"

namespace designkernel {
namespace {

TEST(SixByteReal, WritesAndReadsTheStoredPatterns) {
  struct Case {
    double value;
    platform::Real48Bytes bytes;
    double readBack;
  };
  // The first byte is the exponent with 0x81 for 2^0, and the top bit of the last byte is the
  // sign: 3.0 = 1.5 · 2^1 gives 0x82 and 0x40. Rounding is to nearest, so 0.1 reads back slightly
  // high, and 2 - 2^-45 carries into the exponent and becomes 2.0.
  const Case cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}, 1.0},
      {3.0, {0x82, 0, 0, 0, 0, 0x40}, 3.0},
      {-0.5, {0x80, 0, 0, 0, 0, 0x80}, -0.5},
      {0.0, {0, 0, 0, 0, 0, 0}, 0.0},
      {-0.0, {0, 0, 0, 0, 0, 0}, 0.0},
      {1e-40, {0, 0, 0, 0, 0, 0}, 0.0},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
      {2.0 - std::ldexp(1.0, -45), {0x82, 0, 0, 0, 0, 0}, 2.0},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 8> buffer{};
    // The value goes to bytes 1 to 6, so bytes 0 and 7 are guards that show a write outside them.
    buffer.fill(0xEE);
    DoubleToSixByte(c.value, buffer.data() + 1);
    EXPECT_EQ(buffer[0], 0xEE);
    EXPECT_EQ(buffer[7], 0xEE) << "wrote past its six bytes";
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(buffer[i + 1], c.bytes[i]) << c.value << " byte " << i;
    EXPECT_EQ(SixByteToDouble(buffer.data() + 1), c.readBack) << c.value;
    EXPECT_EQ(SixByteToDouble(c.bytes), c.readBack) << c.value;
  }
}

TEST(SixByteReal, AFirstByteOfZeroReadsAsZero) {
  // The sign bit and the mantissa are set on purpose: the zero exponent must win, and the result
  // must not be -0.0.
  const std::uint8_t buffer[6] = {0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
  const double v = SixByteToDouble(buffer);
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(std::signbit(v));
}

TEST(SixByteReal, AValueBeyondTheLargestIsRefusedAndNothingWritten) {
  std::uint8_t buffer[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_THROW(DoubleToSixByte(1e39, buffer), platform::Real48Overflow);
  EXPECT_THROW(DoubleToSixByte(-1e39, buffer), platform::Real48Overflow);
  EXPECT_THROW(DoubleToSixByte(INFINITY, buffer), platform::Real48Overflow);
  const std::uint8_t untouched[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_TRUE(std::equal(std::begin(buffer), std::end(buffer), std::begin(untouched)));
}

TEST(SixByteRecord, AnOverflowingFieldLeavesTheRecordAsItWasAndIsNamed) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  std::array<std::uint8_t, 20> record{};
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0xA0 + i);
  const auto before = record;
  // The field that overflows stands between two that fit, so a writer that stored t1 before
  // checking c1 would change the record.
  const SixByteField fields[] = {{"t1", 0, 12.0}, {"c1", 6, 1e39}, {"l1", 12, 150.0}};
  EXPECT_FALSE(WriteSixByteFields(record, fields));
  EXPECT_EQ(record, before);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, SixByteOverflowText("c1"));
  EXPECT_NE(boxes.Boxes()[0].text.find("\"c1\""), std::string::npos);
}

TEST(SixByteRecord, FieldsThatFitAreAllWritten) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  std::array<std::uint8_t, 14> record{};
  record.fill(0x55);
  // The fields take bytes 0 to 5 and 8 to 13, the last ending exactly at the record's end; the gap
  // at 6 and 7 must keep its filling.
  const SixByteField fields[] = {{"a", 0, 1.0}, {"b", 8, -0.5}};
  EXPECT_TRUE(WriteSixByteFields(record, fields));
  EXPECT_EQ(SixByteToDouble(record.data()), 1.0);
  EXPECT_EQ(record[6], 0x55);
  EXPECT_EQ(record[7], 0x55);
  EXPECT_EQ(SixByteToDouble(record.data() + 8), -0.5);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(SixByteRecord, AFieldOutsideTheRecordIsFoundBeforeWriting) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  std::array<std::uint8_t, 10> record{};
  const auto before = record;
  // Field b would need bytes 5 to 10 of a record that ends at byte 9.
  const SixByteField fields[] = {{"a", 0, 1.0}, {"b", 5, 2.0}};
  EXPECT_THROW(static_cast<void>(WriteSixByteFields(record, fields)), std::out_of_range);
  EXPECT_EQ(record, before);
}

}  // namespace
}  // namespace designkernel
