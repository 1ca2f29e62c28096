// concdesold's design block: our own blocks, concdes's blocks and the older
// numbering read by their version word; malformed blocks refused.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concdesold/link/zelbet84_block.h"
#include "designkernel/six_byte_real.h"
#include "rcdesign/link/zelbet_block.h"

namespace concdesold::link {
namespace {

// One group and one zone keep both list paths in use, and the indexes differ from each other where
// a mix-up would matter. The byte offsets in the tests below rely on there being exactly one
// group.
rcdesign::ZelbetRecord Sample() {
  rcdesign::ZelbetRecord r;
  r.ShapeLetter = 'B';
  r.ConcreteIndex = 4;
  r.SteelIndex = 2;
  r.StirrupSteelIndex = 1;
  r.StirrupDiameterIndex = 4;
  r.FactorGb1 = 1.15;
  r.FactorMb1 = 0.85;
  r.FactorMa1 = 0.9;
  r.CarriedValue1 = 0.17;
  r.DeflectionLimitIndex = 6;  // 40 mm: beyond concdes's table
  r.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 16, 0.5, 30, 30, 30));
  r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 0.5, 0.15));
  return r;
}

// Reads a 16-bit word with the low byte first; the caller must leave two bytes from the given
// offset.
std::uint16_t Word(const platform::Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(Zelbet84Block, OwnBlocksRoundTrip) {
  const platform::Bytes block = WriteZelbetRecord(Sample());
  // The first word holds the size of the whole block, itself included. A byte and the version word
  // follow, so the header takes 5 bytes.
  EXPECT_EQ(Word(block, 0), block.size());
  EXPECT_EQ(block[2], 2);
  EXPECT_EQ(Word(block, 3), 0x0404);
  // This word belongs to the record: its 270 bytes run from offset 5 to 274, which puts the group
  // list at 5 + 270 = 275.
  EXPECT_EQ(Word(block, 5), 270);
  EXPECT_EQ(Word(block, 275), 50);  // the groups follow the 270 record bytes
  EXPECT_EQ(Word(block, 277), 1);
  const Zelbet84ReadResult read = ReadZelbetRecord(block, {12, 8});
  ASSERT_NE(read.Record, nullptr);
  const rcdesign::ZelbetRecord& r = *read.Record;
  EXPECT_EQ(r.ConcreteIndex, 4);  // no conversion of our own numbering
  EXPECT_EQ(r.SteelIndex, 2);
  EXPECT_EQ(r.StirrupSteelIndex, 1);
  EXPECT_EQ(r.StirrupDiameterIndex, 4);
  EXPECT_EQ(r.DeflectionLimitIndex, 6);
  // 1.15 has no exact six-byte form, so the value read is compared with the bytes in the block, at
  // offset 8 of the record, and not with the literal.
  EXPECT_DOUBLE_EQ(r.FactorGb1, designkernel::SixByteToDouble(block.data() + 5 + 8));
  EXPECT_NEAR(r.FactorMb1, 0.85, 1e-11);
  ASSERT_EQ(r.BarGroups.size(), 1u);
  EXPECT_DOUBLE_EQ(r.BarGroups[0]->Diameter, 16);
  ASSERT_NE(r.StirrupZones, nullptr);
  EXPECT_EQ(r.StirrupZones->size(), 1u);
  // Writing the record again must give the same bytes, which also covers encoded fields that are
  // not checked one by one above.
  EXPECT_EQ(WriteZelbetRecord(r), block);

  // No zone list: a count of 0, read back as an empty list.
  rcdesign::ZelbetRecord bare = Sample();
  bare.StirrupZones.reset();
  const platform::Bytes noZones = WriteZelbetRecord(bare);
  // With no zones to follow it, the zone count lies six bytes from the end of the block.
  EXPECT_EQ(Word(noZones, noZones.size() - 6), 0);
  const Zelbet84ReadResult back = ReadZelbetRecord(noZones, {});
  ASSERT_NE(back.Record, nullptr);
  ASSERT_NE(back.Record->StirrupZones, nullptr);
  EXPECT_TRUE(back.Record->StirrupZones->empty());
}

TEST(Zelbet84Block, ConcdesBlocksSkipTheirTwoBytesAndConvertIndexes) {
  rcdesign::ZelbetRecord r = Sample();
  r.ConcreteIndex = 1;  // new rows: 1 → 5
  r.SteelIndex = 4;     // 4 → 3
  r.StirrupSteelIndex = 12;  // 12 → 9
  r.DeflectionLimitIndex = 2;
  const platform::Bytes theirs = rcdesign::WriteZelbetRecord(r, 1290);
  const Zelbet84ReadResult read = ReadZelbetRecord(theirs, {12, 10});
  ASSERT_NE(read.Record, nullptr);
  EXPECT_EQ(read.Record->ConcreteIndex, 5);
  EXPECT_EQ(read.Record->SteelIndex, 3);
  EXPECT_EQ(read.Record->StirrupSteelIndex, 9);
  // The lists come through only if the reader steps over the two extra header bytes; otherwise it
  // would look for everything after them two bytes too early.
  ASSERT_EQ(read.Record->BarGroups.size(), 1u);
  EXPECT_EQ(read.Record->StirrupZones->size(), 1u);

  // And concdes reads ours as concdesold's block.
  const rcdesign::ZelbetReadResult theirRead = rcdesign::ReadZelbetRecord(WriteZelbetRecord(Sample()), {12, 8});
  ASSERT_NE(theirRead.Record, nullptr);
  EXPECT_EQ(theirRead.Record->BarGroups.size(), 1u);
}

// A block of the older numbering: 11 header bytes, the record as long as
// version v had it, no lists.
platform::Bytes OldBlock(std::uint16_t v, const rcdesign::ZelbetRecord& r) {
  const auto data = rcdesign::EncodeZelbetData(r);
  platform::BufferWriter out;
  // The size is not known yet, so a zero word holds its place until the finished block is patched
  // below.
  out.U16(0);
  out.U8(2);
  out.U16(v);
  for (int i = 0; i < 6; ++i) out.U8(0);
  // Cuts the tail that version v did not have yet. For 200 that is 7 bytes, so 263 are written and
  // the block is 11 + 263 + 4 = 278 bytes long, stored as 0x16, 0x01.
  out.Write(data.data(), 270 - static_cast<std::size_t>(MissingZelbet84Bytes(v)));
  for (int i = 0; i < 2; ++i) out.U16(0);
  platform::Bytes b = out.Take();
  b[0] = static_cast<std::uint8_t>(b.size() & 0xFF);
  b[1] = static_cast<std::uint8_t>(b.size() >> 8);
  return b;
}

TEST(Zelbet84Block, OlderVersionsTakeTheirDefaultsAndConversions) {
  rcdesign::ZelbetRecord r = Sample();
  // This value lies in the tail cut from a version 200 block, so reading 1.7 instead of 5 shows
  // that the default was used.
  r.CrackBeta = 5;
  r.ConcreteIndex = 9;  // old rows: 9 → 10
  r.SteelIndex = 5;     // 200 ≤ V < 300: 5 → 3
  r.CarriedValue1 = 1.5;
  const Zelbet84ReadResult read = ReadZelbetRecord(OldBlock(200, r), {});
  ASSERT_NE(read.Record, nullptr);
  EXPECT_NEAR(read.Record->CrackBeta, 1.7, 1e-11);  // V = 200 lacks the last 7 bytes (six-byte real)
  EXPECT_EQ(read.Record->ConcreteIndex, 10);
  EXPECT_EQ(read.Record->SteelIndex, 3);
  EXPECT_DOUBLE_EQ(read.Record->CarriedValue1, 0.17);
  EXPECT_TRUE(read.Record->BarGroups.empty());

  // Version 120 is below both limits: the stirrup diameter index is shifted, while the concrete
  // index is left as stored.
  const Zelbet84ReadResult old = ReadZelbetRecord(OldBlock(120, r), {});
  ASSERT_NE(old.Record, nullptr);
  EXPECT_EQ(old.Record->StirrupDiameterIndex, 4 + 3);  // before 129 the table started 3 entries later
  EXPECT_EQ(old.Record->StirrupsOn, 1);
  EXPECT_EQ(old.Record->ConcreteIndex, 9);  // no conversion below 200
  // The flag selects the conversion: 12 becomes 5 with true and 10 with false. Indexes such as 20,
  // or 16 for steel, pass through unchanged.
  EXPECT_EQ(ConvertConcrete84(12, true), 5);
  EXPECT_EQ(ConvertConcrete84(12, false), 10);
  EXPECT_EQ(ConvertConcrete84(20, true), 20);
  EXPECT_EQ(ConvertSteel84(5, true), 5);
  EXPECT_EQ(ConvertSteel84(16, true), 16);
}

TEST(Zelbet84Block, MalformedBlocksAreRefused) {
  const platform::Bytes block = WriteZelbetRecord(Sample());
  // The cuts fall before the size word, inside the 5-byte header, inside the record, inside the
  // word at 275, and further on down to a block lacking just its last byte.
  for (std::size_t cut : {std::size_t{0}, std::size_t{4}, std::size_t{100}, std::size_t{276}, std::size_t{300},
                          block.size() - 1}) {
    platform::Bytes shorter(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut));
    if (shorter.size() >= 2) {
      // The size word is made to agree with the shortened block, so the refusal has to come from
      // the missing contents and not from a size mismatch.
      shorter[0] = static_cast<std::uint8_t>(shorter.size() & 0xFF);
      shorter[1] = static_cast<std::uint8_t>(shorter.size() >> 8);
    }
    EXPECT_EQ(ReadZelbetRecord(shorter, {}).Record, nullptr) << cut;
  }
  platform::Bytes badCount = block;
  badCount[277] = 200;  // 200 groups in a block that holds one
  EXPECT_EQ(ReadZelbetRecord(badCount, {}).Error, Zelbet84Error::kBadCount);
  platform::Bytes badTag = block;
  badTag[283] ^= 1;  // the group's tag
  EXPECT_EQ(ReadZelbetRecord(badTag, {}).Error, Zelbet84Error::kBadTag);
  platform::Bytes longer = block;
  // Claims ten bytes more than the buffer holds. Only the low byte is rewritten, so this relies on
  // size + 10 not carrying into the high byte.
  longer[0] = static_cast<std::uint8_t>((block.size() + 10) & 0xFF);
  EXPECT_EQ(ReadZelbetRecord(longer, {}).Error, Zelbet84Error::kEndsEarly);
}

}  // namespace
}  // namespace concdesold::link
