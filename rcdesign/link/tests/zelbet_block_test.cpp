// The "Zelbet" block: versions, defaults and conversions of older writers,
// byte-exact writing, and the refusal of blocks that do not hold what they
// announce.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/binary_stream.h"
#include "rcdesign/link/zelbet_block.h"

namespace rcdesign {
namespace {

// Stored low byte first, so the block carries 9 and then 10 in bytes 3 and 4. The reader converts
// no index under this version, which lets a test tell a clamped index from a converted one.
constexpr std::uint16_t kOwnVersion = 0x0A09;
// The limits are list lengths, so the highest index let through is 19. The sample's 9 and 6 pass
// unclamped, and a changed index then comes from the version conversion alone.
constexpr ZelbetReadLimits kWide{20, 20};

// A record with every kind of field set away from its default, two groups
// (12 and 18 mm) and two zones.
ZelbetRecord SampleRecord() {
  ZelbetRecord r;
  r.ShapeLetter = 'B';
  r.ConcreteIndex = 9;
  r.SteelIndex = 6;
  r.StirrupDiameterIndex = 4;
  r.StirrupSteelIndex = 3;
  r.FactorGb1 = 1.1;
  r.MomentA = -12.5;
  r.SwayFactorIn = 1e20;
  r.ColumnLengthIn = 4.2;
  r.BucklingMethod = 1;
  r.CreepCoefficient = 2.5;
  r.Cover = 0.035;
  r.DeflectionLimitIndex = 3;
  r.DesignSituation = 1;
  // This and CrackBeta differ from the 0.01 and 1.7 that the reader fills in when a block lacks
  // them, so a test can see whether the stored value or the default arrived.
  r.SteelStrainLimit = 0.02;
  r.UseCompressionZone = 1;
  r.CrackBeta = 1.3;
  r.CoverGiven = 1;
  r.SimplifiedLeverArm = 1;
  r.ExceptionalElement = 1;
  r.BarGroups.push_back(std::make_unique<TPretGlb>(3, 12, 0.25, 30, 30, 30));
  r.BarGroups.push_back(std::make_unique<TPretGlb>(5, 18, 0.5, 25, 25, 25));
  // The list is held by pointer, and null means a record without zones, so it must exist before a
  // zone is added.
  r.StirrupZones = std::make_unique<TStrefaList>();
  r.StirrupZones->push_back(std::make_unique<TStrefa>(1, 0, 0.4, 0.15));
  r.StirrupZones->push_back(std::make_unique<TStrefa>(2, 0.4, 1, 0.25));
  // 60 and 40 are kept apart from the 90 and 26.6 that zones stored without angles get on reading.
  for (auto& z : *r.StirrupZones) {
    z->StirrupAngle = 60;
    z->StrutAngle = 40;
  }
  return r;
}

// A block as a writer of `version` made it: the long header up to 399, the
// data part without the bytes that version lacks, zones without angles
// below 195.
platform::Bytes OldBlock(const ZelbetRecord& r, std::uint16_t version, int zoneMarker = kZelbetListMarker) {
  platform::BufferWriter out;
  // Holds the place of the length word, which is known only once the whole block is written.
  out.U16(0);
  out.U8(2);
  out.U16(version);
  // Length word, kind byte and version take 5 bytes; with these 6 the data part starts at offset
  // 11.
  if (version <= kZelbetLongHeaderLastVersion) out.Zeros(6);
  const auto data = EncodeZelbetData(r);
  // The fields a version lacks sit at the end of the data part, so shortening the current encoding
  // gives the older one. Indexes go out as they stand in the record; converting them is left to
  // the reader.
  out.Write(data.data(), data.size() - static_cast<std::size_t>(MissingZelbetBytes(version)));
  out.U16(kZelbetListMarker);
  out.U16(static_cast<std::uint16_t>(r.BarGroups.size()));
  out.U16(2);
  out.U16(2);
  for (const auto& g : r.BarGroups) g->WriteToStream(out);
  out.U16(static_cast<std::uint16_t>(zoneMarker));
  // A zero marker ends the block at once: no count and no records follow it.
  if (zoneMarker != 0) {
    out.U16(static_cast<std::uint16_t>(r.StirrupZones->size()));
    out.U16(2);
    out.U16(2);
    for (const auto& z : *r.StirrupZones) {
      platform::BufferWriter zone;
      z->WriteToStream(zone);
      // The angles are the last fields of a zone, so the older record is the front part of the
      // current one.
      out.Write(zone.Data().data(), version < 195 ? TStrefa::kRecordSizeWithoutAngles : TStrefa::kRecordSize);
    }
  }
  platform::Bytes block = out.Take();
  // The length counts the whole block, its own two bytes included, low byte first: 525 bytes give
  // 13 and 2.
  block[0] = static_cast<std::uint8_t>(block.size());
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

TEST(ZelbetBlock, OwnVersionRoundTripsByteForByte) {
  const ZelbetRecord sample = SampleRecord();
  const platform::Bytes block = WriteZelbetRecord(sample, kOwnVersion);
  // Header, data part, list head of four words, two groups of 76, a second list head, two zones of
  // 40: 525 bytes in all.
  EXPECT_EQ(block.size(), 5u + 272 + 8 + 2 * 76 + 8 + 2 * 40);
  EXPECT_EQ(block[0] | (block[1] << 8), static_cast<int>(block.size()));
  EXPECT_EQ(block[2], 2);
  EXPECT_EQ(block[3] | (block[4] << 8), kOwnVersion);
  const ZelbetReadResult read = ReadZelbetRecord(block, kWide);
  ASSERT_TRUE(read.Record);
  // Comparing the rewritten block covers every stored field at once, including those no test
  // names.
  EXPECT_EQ(WriteZelbetRecord(*read.Record, kOwnVersion), block);
  // Groups of 12 and 18 mm: the largest table diameter not above 18 is index 6.
  EXPECT_EQ(read.DefaultBarDiameterIndex, std::optional<std::uint8_t>(6));
  EXPECT_EQ(read.Record->ConcreteIndex, 9);  // current writers keep their indexes
  EXPECT_DOUBLE_EQ(read.Record->StirrupZones->at(1)->StrutAngle, 40);
}

TEST(ZelbetBlock, OlderWritersByVersion) {
  const ZelbetRecord sample = SampleRecord();
  // What the reader must make of the same sample for each version, so every difference between
  // rows is the reader's conversion or a default.
  struct Case {
    std::uint16_t version;
    std::uint8_t concrete, steel, stirrupSteel, designSituation, compressionZone, lever, exceptional;
    double strainLimit, beta, stirrupAngle, strutAngle;
  };
  // A higher version number does not mean more data: 0x0410 is 1040, above 380, yet its blocks
  // lack two bytes that those of 380 have.
  const Case cases[] = {
      // 380: data from offset 11, nothing converted, nothing missing.
      {380, 9, 6, 3, 1, 1, 1, 1, 0.02, 1.3, 60, 40},
      // 190: the tail from 248 on missing, zones without angles, indexes of the oldest lists.
      {190, 5, 9, 5, 0, 0, 0, 0, 0.01, 1.7, 90, 26.6},
      // 0x0410 (concdesold's line): the last two bytes missing, indexes converted.
      {0x0410, 5, 7, 4, 1, 1, 0, 0, 0.02, 1.3, 60, 40},
      // 230: 200 to 235 cap the concrete at 8 and shift the steels (3 stays, 6 → 7).
      {230, 8, 7, 3, 1, 1, 0, 0, 0.02, 1.3, 60, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const ZelbetReadResult read = ReadZelbetRecord(OldBlock(sample, c.version), kWide);
    ASSERT_TRUE(read.Record);
    const ZelbetRecord& r = *read.Record;
    EXPECT_EQ(r.ConcreteIndex, c.concrete);
    EXPECT_EQ(r.SteelIndex, c.steel);
    EXPECT_EQ(r.StirrupSteelIndex, c.stirrupSteel);
    EXPECT_EQ(r.DesignSituation, c.designSituation);
    EXPECT_EQ(r.UseCompressionZone, c.compressionZone);
    EXPECT_EQ(r.SimplifiedLeverArm, c.lever);
    EXPECT_EQ(r.ExceptionalElement, c.exceptional);
    EXPECT_NEAR(r.SteelStrainLimit, c.strainLimit, 1e-12);
    EXPECT_NEAR(r.CrackBeta, c.beta, 1e-11);
    // -12.5 is exact in binary and may be compared as equal; fractions such as 0.035 are not and
    // need a tolerance.
    EXPECT_EQ(r.MomentA, -12.5);
    EXPECT_NEAR(r.Cover, 0.035, 1e-12);
    ASSERT_EQ(r.BarGroups.size(), 2u);
    ASSERT_TRUE(r.StirrupZones);
    EXPECT_NEAR(r.StirrupZones->at(0)->StirrupAngle, c.stirrupAngle, 1e-11);
    EXPECT_NEAR(r.StirrupZones->at(0)->StrutAngle, c.strutAngle, 1e-11);
    EXPECT_NEAR(r.StirrupZones->at(1)->Spacing, 0.25, 1e-12);
  }
}

TEST(ZelbetBlock, StirrupIndexOfEarlyWritersAndTheDeflectionClamp) {
  ZelbetRecord sample = SampleRecord();
  sample.DeflectionLimitIndex = 7;
  sample.StirrupDiameterIndex = 2;
  const ZelbetReadResult early = ReadZelbetRecord(OldBlock(sample, 120), kWide);
  ASSERT_TRUE(early.Record);
  EXPECT_EQ(early.Record->StirrupDiameterIndex, 5);
  EXPECT_EQ(early.Record->DeflectionLimitIndex, 4);
  EXPECT_EQ(early.Record->DeflectionFromChord, 0);
  // Indexes past the program's lists end at their last entries.
  const ZelbetReadResult small = ReadZelbetRecord(WriteZelbetRecord(SampleRecord(), kOwnVersion), {3, 5});
  ASSERT_TRUE(small.Record);
  EXPECT_EQ(small.Record->ConcreteIndex, 2);
  EXPECT_EQ(small.Record->SteelIndex, 4);
  EXPECT_EQ(small.Record->StirrupSteelIndex, 3);
}

TEST(ZelbetBlock, ZoneMarkerZeroAndBack) {
  const ZelbetRecord sample = SampleRecord();
  const ZelbetReadResult read = ReadZelbetRecord(OldBlock(sample, kOwnVersion, 0), kWide);
  ASSERT_TRUE(read.Record);
  EXPECT_FALSE(read.Record->StirrupZones);
  const platform::Bytes written = WriteZelbetRecord(*read.Record, kOwnVersion);
  // The writer puts out a full list head even without zones: the usual marker, a count of 0 and
  // the two words of 2.
  const platform::Bytes tail(written.end() - 8, written.end());
  EXPECT_EQ(tail, (platform::Bytes{50, 0, 0, 0, 2, 0, 2, 0}));
  // A zone list of count 0 also leaves the record without one.
  ZelbetRecord none = SampleRecord();
  none.StirrupZones->clear();
  EXPECT_FALSE(ReadZelbetRecord(WriteZelbetRecord(none, kOwnVersion), kWide).Record->StirrupZones);
}

TEST(ZelbetBlock, ConcdesoldBlockReadsWritesAndReadsAgainTheSame) {
  // The first reading turns concrete 9 into 5. Once rewritten under the current version, the index
  // must not be converted a second time.
  const ZelbetReadResult first = ReadZelbetRecord(OldBlock(SampleRecord(), 1028), kWide);
  ASSERT_TRUE(first.Record);
  const platform::Bytes ours = WriteZelbetRecord(*first.Record, kOwnVersion);
  EXPECT_EQ(ours[3] | (ours[4] << 8), kOwnVersion);
  const ZelbetReadResult again = ReadZelbetRecord(ours, kWide);
  ASSERT_TRUE(again.Record);
  EXPECT_EQ(EncodeZelbetData(*again.Record), EncodeZelbetData(*first.Record));
  EXPECT_EQ(WriteZelbetRecord(*again.Record, kOwnVersion), ours);
  EXPECT_EQ(again.Record->ConcreteIndex, 5);
}

TEST(ZelbetBlock, MalformedBlocksAreRefused) {
  const platform::Bytes good = WriteZelbetRecord(SampleRecord(), kOwnVersion);
  // Offsets of the first group record, 285, and of the first zone record, 445.
  const std::size_t groups = 5 + 272 + 8;
  const std::size_t zones = groups + 2 * 76 + 8;
  // Shortens the block and corrects its length word, so that the refusal comes from the missing
  // content and not from a wrong length.
  auto cut = [&](std::size_t n) {
    platform::Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    b[0] = static_cast<std::uint8_t>(n);
    b[1] = static_cast<std::uint8_t>(n >> 8);
    return b;
  };
  auto patched = [&](std::size_t at, std::uint16_t word) {
    platform::Bytes b = good;
    b[at] = static_cast<std::uint8_t>(word);
    b[at + 1] = static_cast<std::uint8_t>(word >> 8);
    return b;
  };
  struct Case {
    const char* what;
    platform::Bytes block;
    ZelbetReadError error;
  };
  platform::Bytes longer = good;
  longer.resize(good.size() - 1);  // its length word says one byte more than came
  const Case cases[] = {
      {"header only", cut(5), ZelbetReadError::kEndsEarly},
      {"three bytes", platform::Bytes{3, 0, 2}, ZelbetReadError::kEndsEarly},
      {"inside the data part", cut(200), ZelbetReadError::kEndsEarly},
      {"no group marker", cut(5 + 272), ZelbetReadError::kEndsEarly},
      {"inside a group", cut(groups + 76 + 30), ZelbetReadError::kBadCount},
      {"no zone marker", cut(zones - 8), ZelbetReadError::kEndsEarly},
      {"inside a zone", cut(good.size() - 1), ZelbetReadError::kBadCount},
      {"length word past the data", longer, ZelbetReadError::kEndsEarly},
      {"group tag", patched(groups + 76, 8011), ZelbetReadError::kBadTag},
      {"zone tag", patched(zones, 8031), ZelbetReadError::kBadTag},
      {"group count", patched(5 + 272 + 2, 1000), ZelbetReadError::kBadCount},
      {"zone count", patched(zones - 6, 3), ZelbetReadError::kBadCount},
  };
  for (const Case& c : cases) {
    const ZelbetReadResult read = ReadZelbetRecord(c.block, kWide);
    EXPECT_FALSE(read.Record) << c.what;
    EXPECT_EQ(read.Error, c.error) << c.what;
  }
}

}  // namespace
}  // namespace rcdesign
