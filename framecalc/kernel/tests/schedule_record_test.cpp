/*
 * Checks the fixed 176-byte schedule record, whose accessors read and write fields directly in its
 * Bytes array. Integers are little-endian, texts are a length byte followed by cp1250 characters,
 * and reals are eight-byte doubles. The tests set fields and look at raw bytes, or fill raw bytes
 * and read fields, so a moved offset shows up in either direction. FromBytes closes the loop by
 * rebuilding a record from such bytes.
 */
#include "framecalc/kernel/schedule_record.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace framecalc::kernel {
namespace {

TEST(ScheduleRecord, IdentifiersAreLittleEndianFields) {
  TZestaw z;
  // A new record starts with -1 in the first identifier, which means not linked; 0 already counts
  // as linked.
  EXPECT_EQ(z.Id(0), -1);
  EXPECT_EQ(z.Id(1), 0);
  EXPECT_FALSE(z.IsLinked());
  z.SetId(1, 0x01020304);
  EXPECT_EQ(z.Bytes[4], 0x04);
  EXPECT_EQ(z.Bytes[7], 0x01);
  z.SetId(0, 0);
  EXPECT_TRUE(z.IsLinked());
  EXPECT_THROW(z.Id(3), std::out_of_range);
}

TEST(ScheduleRecord, FieldsSitAtTheirOffsetsWithPaddingZero) {
  TZestaw z;
  z.SetId(0, 0x01020304);
  z.SetId(1, -2);
  z.SetId(2, 7);
  z.SetJednostka_ID(4);
  z.SetTyp_ID(2);
  z.SetPozycja("1. 2.");
  z.SetOpis(std::string(120, 'x'));
  z.SetQk(0.45);
  z.SetGf1(1.3);
  z.SetGf2(1.1);
  z.SetPsid(0.5);
  const auto& b = z.Bytes;
  static_assert(sizeof(b) == 176);
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  // -2 is 0xFFFFFFFE, so its lowest byte comes first as 0xFE.
  EXPECT_EQ(b[4], 0xFE);
  EXPECT_EQ(b[7], 0xFF);
  EXPECT_EQ(b[8], 7);
  EXPECT_EQ(b[12], 4);
  EXPECT_EQ(b[16], 2);
  EXPECT_EQ(b[20], 5);
  EXPECT_EQ(b[21], '1');
  EXPECT_EQ(b[36], 100);  // cut to 100
  // The text's length byte is at 36 and its 100 characters fill 37 to 136; seven bytes then pad up
  // to the reals at 144.
  for (std::size_t i = 137; i < 144; ++i) EXPECT_EQ(b[i], 0) << i;
  const TZestaw back = TZestaw::FromBytes(b.data());
  EXPECT_EQ(back, z);
  EXPECT_EQ(back.Opis(), std::string(100, 'x'));
  EXPECT_EQ(back.Qk(), 0.45);
  EXPECT_EQ(back.Gf1(), 1.3);
  EXPECT_EQ(back.Gf2(), 1.1);
  EXPECT_EQ(back.Psid(), 0.5);
  EXPECT_EQ(back.Pozycja(), "1. 2.");
  EXPECT_EQ(back.Jednostka_ID(), 4);
  EXPECT_EQ(back.Typ_ID(), 2);
}

TEST(ScheduleRecord, PolishTextsTravelAsCodePage1250) {
  TZestaw z;
  z.SetOpis("Śnieg ąę");
  // Eight characters, although the UTF-8 source has eleven bytes: the length counts cp1250 bytes.
  EXPECT_EQ(z.Bytes[36], 8);
  EXPECT_EQ(z.Bytes[37], 0x8C);  // Ś
  EXPECT_EQ(TZestaw::FromBytes(z.Bytes.data()).Opis(), "Śnieg ąę");
  // A shorter text leaves nothing of the longer one behind.
  z.SetOpis("ab");
  // Length and two letters occupy 36 to 38, so clearing is checked from 39 on.
  for (std::size_t i = 39; i < 137; ++i) EXPECT_EQ(z.Bytes[i], 0) << i;
}

TEST(ScheduleRecord, UnitAndQkAreReadAtTheirOffsets) {
  TZestaw entry;
  entry.SetId(1, 77);
  entry.SetId(2, -5);
  // Jednostka_ID 0x01020305 and Qk 2.5 (0x4004000000000000), little-endian.
  entry.Bytes[12] = 0x05;
  entry.Bytes[13] = 0x03;
  entry.Bytes[14] = 0x02;
  entry.Bytes[15] = 0x01;
  // These are the two highest bytes of the double; the other six are still zero from the new
  // record.
  entry.Bytes[150] = 0x04;
  entry.Bytes[151] = 0x40;
  EXPECT_EQ(entry.Jednostka_ID(), 0x01020305);
  EXPECT_EQ(entry.Qk(), 2.5);

  TZestaw written = entry;
  written.SetJednostka_ID(-2);
  written.SetQk(-0.1);
  EXPECT_EQ(written.Jednostka_ID(), -2);
  EXPECT_EQ(written.Qk(), -0.1);
  // Only the two fields' bytes changed.
  for (std::size_t i = 0; i < TZestaw::kSize; ++i) {
    if ((i >= 12 && i < 16) || (i >= 144 && i < 152)) continue;
    EXPECT_EQ(written.Bytes[i], entry.Bytes[i]) << i;
  }
  EXPECT_EQ(written.Bytes[12], 0xFE);
  EXPECT_EQ(written.Bytes[15], 0xFF);
  EXPECT_EQ(written.Bytes[151], 0xBF);  // sign and high exponent bits of -0.1
  EXPECT_EQ(written.Id(1), 77);
}

TEST(ScheduleRecord, ABytesRecordKeepsWhatNoFieldHolds) {
  // Bytes that no accessor writes (the texts' tails, 137 to 143) travel as read.
  std::array<std::uint8_t, TZestaw::kSize> raw{};
  // The cast keeps the value modulo 256: byte 137 gets 962 - 768 = 194, so the padding is visibly
  // not zero.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + 3);
  TZestaw z = TZestaw::FromBytes(raw.data());
  EXPECT_EQ(z.Bytes, raw);
  // Bytes 144 to 151 form an ordinary finite double here, so reading and writing it back must
  // reproduce the same bits.
  z.SetQk(z.Qk());
  z.SetId(0, z.Id(0));
  EXPECT_EQ(z.Bytes, raw);
}

}  // namespace
}  // namespace framecalc::kernel
