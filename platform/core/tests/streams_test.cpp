/*
 * Checks text conversion between UTF-8 and code page 1250, the six-byte Real48 number format, and
 * the binary readers and writers that use both. The conversions are tested in both directions, so
 * an error in one cannot hide behind the other. The stream tests write values, compare the raw
 * bytes, then read them back in the same order and with the same capacities, because the bytes
 * carry no type marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"
#include "platform/core/real48.h"
#include "platform/testing/temp_dir.h"

namespace platform {
namespace {

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Cp1250ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1250(utf8), all);
  // Each byte is exactly one character.
  std::size_t pos = 0, count = 0;
  while (pos < utf8.size()) {
    // DecodeUtf8 moves pos past the character it decodes; the loop ends only because of that.
    EXPECT_NE(DecodeUtf8(utf8, pos), 0xFFFDu);
    ++count;
  }
  EXPECT_EQ(count, 256u);
}

TEST(Cp1250, PolishLettersAndSymbolsMapBothWays) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0xA5, "Ą"}, {0xB9, "ą"}, {0xC6, "Ć"}, {0xE6, "ć"}, {0xCA, "Ę"}, {0xEA, "ę"}, {0xA3, "Ł"},
      {0xB3, "ł"}, {0xD1, "Ń"}, {0xF1, "ń"}, {0xD3, "Ó"}, {0xF3, "ó"}, {0x8C, "Ś"}, {0x9C, "ś"},
      {0x8F, "Ź"}, {0x9F, "ź"}, {0xAF, "Ż"}, {0xBF, "ż"}, {0x80, "€"}, {0xB0, "°"}, {0xB2, "˛"},
      {0xB5, "µ"}, {0xD7, "×"}, {0x96, "–"}, {0x84, "„"}, {0x94, "”"}, {0xA0, "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1250ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(Utf8ToCp1250(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
  }
}

TEST(Cp1250, UnmappableAndMalformedTextBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1250("a\u03BBb"), "a?b");    // λ has no cp1250 byte
  EXPECT_EQ(Utf8ToCp1250("x\xC3"), "x?");        // cut sequence
  EXPECT_EQ(Utf8ToCp1250("\xC0\xAF"), "??");     // overlong
  // One mark per rejected byte, not per sequence: three bytes give three marks.
  EXPECT_EQ(Utf8ToCp1250("\xED\xA0\x80"), "???");  // surrogate
}

TEST(Real48, KnownBytePatterns) {
  struct Case {
    double value;
    Real48Bytes bytes;
  };
  // The first byte is the exponent plus 129, zero standing for the value 0; the top bit of the
  // last byte is the sign, and the leading 1 of the mantissa is not stored. So 100 = 1.5625 * 2^6
  // has exponent byte 6 + 129 = 0x87, and its fraction 0.5625, binary .1001, fills the seven bits
  // under the sign as 0x48.
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0}},
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {2.0, {0x82, 0, 0, 0, 0, 0}},
      {1.5, {0x81, 0, 0, 0, 0, 0x40}},
      {-3.0, {0x82, 0, 0, 0, 0, 0xC0}},
      {100.0, {0x87, 0, 0, 0, 0, 0x48}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(Real48ToDouble(c.bytes), c.value) << c.value;
  }
}

TEST(Real48, EveryRepresentableValueRoundTripsExactly) {
  // The fixed seed repeats the same patterns on every run, so a failure can be reproduced.
  std::mt19937_64 rng(42);
  for (int i = 0; i < 100000; ++i) {
    Real48Bytes b;
    const std::uint64_t r = rng();
    for (int k = 0; k < 6; ++k) b[k] = static_cast<std::uint8_t>(r >> (8 * k));
    // About one draw in 256 has a zero exponent byte and reads as 0 whatever the rest holds, so
    // the other bytes could not come back.
    if (b[0] == 0) b = Real48Bytes{};  // zero has one pattern
    const double v = Real48ToDouble(b);
    ASSERT_EQ(DoubleToReal48(v), b) << v;
  }
  // The extremes of the range.
  const Real48Bytes smallest{1, 0, 0, 0, 0, 0};
  // Exponent 255 - 129 = 126 with a full mantissa lies just under 2^127.
  const Real48Bytes largest{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(Real48ToDouble(smallest), std::ldexp(1.0, -128));
  EXPECT_EQ(DoubleToReal48(Real48ToDouble(largest)), largest);
}

TEST(Real48, WritingRoundsHalvesAwayFromZero) {
  // The mantissa stores 39 bits, so this is the gap between 1 and the next Real48.
  const double ulp = std::ldexp(1.0, -39);
  // Exactly half a unit above 1 rounds up, a hair less rounds down.
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(1.0 + ulp / 2)), 1.0 + ulp);
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(-(1.0 + ulp / 2))), -(1.0 + ulp));
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(1.0 + ulp / 2 - std::ldexp(1.0, -52))), 1.0);
  // Rounding up into the next binade.
  EXPECT_EQ(Real48ToDouble(DoubleToReal48(2.0 - ulp / 4)), 2.0);
  // Ordinary decimals keep about 12 significant digits.
  for (double v : {0.1, 3.14159265358979, 1e-30, 1e30, -273.15, 7850.0}) {
    // Rounding is off by at most 2^-40 of the value, about 9.1e-13, which the tolerance roughly
    // doubles.
    EXPECT_NEAR(Real48ToDouble(DoubleToReal48(v)), v, std::abs(v) * 2e-12) << v;
  }
}

TEST(Real48, OutOfRangeValues) {
  // Too small a value quietly becomes zero, while too large a one throws: 2^127 would need
  // exponent byte 256.
  EXPECT_EQ(DoubleToReal48(std::ldexp(1.0, -130)), Real48Bytes{});
  EXPECT_EQ(DoubleToReal48(std::numeric_limits<double>::denorm_min()), Real48Bytes{});
  EXPECT_THROW(DoubleToReal48(std::ldexp(1.0, 127)), Real48Overflow);
  EXPECT_THROW(DoubleToReal48(std::numeric_limits<double>::infinity()), Real48Overflow);
  EXPECT_THROW(DoubleToReal48(std::nan("")), Real48Overflow);
}

TEST(BinaryStream, WritesLittleEndianAndReadsItBack) {
  BufferWriter w;
  w.U8(0x12);
  w.I16(-2);
  w.U32(0xA1B2C3D4u);
  w.I64(-3);
  w.F32(1.5f);
  w.F64(-0.25);
  w.Real48(1.0);
  // Takes nine bytes: the length 5, five cp1250 characters and three zeros of padding. The length
  // counts converted bytes, so "Ż" is one, not two.
  w.ShortString("Żuraw", 8);
  // Text stores no length, so the reader has to be told it.
  w.Text("ł");
  const Bytes expected = {0x12, 0xFE, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0,
                          0xBF, 0x81, 0, 0, 0, 0, 0, 5, 0xAF, 'u', 'r', 'a', 'w', 0, 0, 0, 0xB3};
  EXPECT_EQ(w.Data(), expected);

  BufferReader r(w.Data());
  EXPECT_EQ(r.U8(), 0x12);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.U32(), 0xA1B2C3D4u);
  EXPECT_EQ(r.I64(), -3);
  EXPECT_EQ(r.F32(), 1.5f);
  EXPECT_EQ(r.F64(), -0.25);
  EXPECT_EQ(r.Real48(), 1.0);
  EXPECT_EQ(r.ShortString(8), "Żuraw");
  EXPECT_EQ(r.Text(1), "ł");
  EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryStream, ShortStringsAreCutToTheirCapacity) {
  BufferWriter w;
  w.ShortString("abcdefgh", 3);
  EXPECT_EQ(w.Data(), (Bytes{3, 'a', 'b', 'c'}));
}

TEST(BinaryStream, ReadingPastTheEndIsAnError) {
  const Bytes data = {1, 2, 3};
  {
    BufferReader r(data);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_THROW(r.U16(), StreamError);
  }
  {
    BufferReader r(data);
    EXPECT_THROW(r.Skip(4), StreamError);
    EXPECT_THROW(r.ReadBytes(4), StreamError);
    EXPECT_THROW(r.Real48(), StreamError);
  }
  {
    // The literal is split because the hex escape would otherwise swallow "ab" as further digits.
    BufferReader r(std::string_view("\x05" "ab"));
    EXPECT_THROW(r.ShortString(5), StreamError);
  }
  {
    // All four bytes of the field are present, so only the length 9 can cause the error.
    BufferReader r(std::string_view("\x09" "abc", 4));  // length beyond the capacity
    EXPECT_THROW(r.ShortString(3), StreamError);
  }
  try {
    BufferReader r(data);
    r.U32();
    FAIL();
  } catch (const StreamError& e) {
    EXPECT_NE(std::string(e.what()).find("offset 3"), std::string::npos) << e.what();
  }
}

TEST(BinaryStream, SpanWriterFillsTheCallersBlockInPlace) {
  std::uint8_t block[4] = {9, 9, 9, 9};
  SpanWriter w(block);
  w.U16(0x0102);
  w.U8(3);
  // Three of the four bytes are used, and a U16 needs two.
  EXPECT_THROW(w.U16(4), StreamError);
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[1], 1);
  EXPECT_EQ(block[2], 3);
}

TEST(BinaryStream, FilesRoundTripAndTruncatedFilesFail) {
  testing::TempDir dir;
  const auto path = dir / "record.bin";
  {
    FileWriter w(path);
    w.U16(2569);
    w.Real48(-12.5);
    w.ShortString("Stal", 20);
    w.Close();
  }
  // A short string fills its whole capacity: one length byte plus 20, though "Stal" has four
  // letters.
  EXPECT_EQ(std::filesystem::file_size(path), 2u + 6u + 21u);
  {
    FileReader r(path);
    EXPECT_EQ(r.U16(), 2569);
    EXPECT_EQ(r.Real48(), -12.5);
    EXPECT_EQ(r.ShortString(20), "Stal");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.U8(), StreamError);
  }
  // Five bytes leave the U16 whole but only three of the six for the Real48.
  std::filesystem::resize_file(path, 5);
  FileReader r(path);
  r.U16();
  EXPECT_THROW(r.Real48(), StreamError);
  EXPECT_THROW(FileReader(dir / "missing.bin"), StreamError);
  EXPECT_THROW(FileWriter(dir / "no-folder" / "x.bin"), StreamError);
}

}  // namespace
}  // namespace platform
