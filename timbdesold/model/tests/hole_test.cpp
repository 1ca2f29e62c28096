/*
 * Checks the 32-byte hole record: its bytes, its way back through the reader, and the exceptions
 * for short input and values too large to store.
 */
#include "timbdesold/model/hole.h"

#include <gtest/gtest.h>

#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace timbdesold {
namespace {

TEST(Hole, RecordIsTheTagAndFiveSixByteReals) {
  platform::BufferWriter out;
  TOtwor(2.5, 10, 0, -5, 0).SaveToStream(out);
  const platform::Bytes& bytes = out.Data();
  ASSERT_EQ(bytes.size(), kHoleRecordSize);
  // 9010 is 0x2332, stored low byte first.
  EXPECT_EQ(bytes[0], 0x32);  // 9010
  EXPECT_EQ(bytes[1], 0x23);
  // b = 2.5: exponent 129 + 1, fraction 0.25 (top fraction bit after the sign).
  EXPECT_EQ(bytes[2], 0x82);
  // 2.5 is 1.25 * 2, and the fraction 0.25 is the second fraction bit. In the last byte the sign
  // takes 0x80 and the first fraction bit 0x40, which leaves 0x20.
  EXPECT_EQ(bytes[7], 0x20);

  platform::BufferReader in(bytes);
  const TOtwor hole = TOtwor::CreateFromStream(in);
  EXPECT_EQ(hole.b, 2.5);
  EXPECT_EQ(hole.h, 10);
  EXPECT_EQ(hole.x, 0);
  EXPECT_EQ(hole.y, -5);
  EXPECT_EQ(hole.Fifth, 0);
  EXPECT_TRUE(in.AtEnd());
}

// Joints differ here: a block whose joint has a wrong tag is refused.
TEST(Hole, TagIsNotCheckedOnReading) {
  platform::BufferWriter out;
  TOtwor(4, 6, 1.5, -2, 7).SaveToStream(out);
  platform::Bytes bytes = out.Take();
  bytes[0] = 0x01;
  bytes[1] = 0x00;
  platform::BufferReader in(bytes);
  const TOtwor hole = TOtwor::CreateFromStream(in);
  EXPECT_EQ(hole.b, 4);
  EXPECT_EQ(hole.h, 6);
  EXPECT_EQ(hole.x, 1.5);
  EXPECT_EQ(hole.y, -2);
  EXPECT_EQ(hole.Fifth, 7);
}

TEST(Hole, CutRecordAndUnfitValueAreErrors) {
  platform::BufferWriter out;
  TOtwor(1, 1, 0, 0, 0).SaveToStream(out);
  // One byte short of 32, so the fifth real can't be completed.
  platform::BufferReader in(std::span(out.Data()).first(31));
  EXPECT_THROW(TOtwor::CreateFromStream(in), platform::StreamError);

  platform::BufferWriter none;
  EXPECT_THROW(TOtwor(1, 1, 1e300, 0, 0).SaveToStream(none), platform::Real48Overflow);
  // Not even the tag was written, so the values must be converted before the first byte goes out.
  EXPECT_EQ(none.Position(), 0u);
}

}  // namespace
}  // namespace timbdesold
