/*
 * Converts a concrete design record to and from the byte block in which it is stored with a bar.
 * Two tables pair block offsets with record fields and serve both directions. Reading lays the
 * block over encoded defaults, decodes it, reads the bar groups and stirrup zones behind it,
 * converts the material indices of older writers and only then limits them to the library. Writing
 * puts out the current layout and fills in the length last. A block that cannot be read gives an
 * error and no record.
 */
#include "rcdesign/link/zelbet_block.h"

#include <algorithm>
#include <utility>

#include "designkernel/six_byte_real.h"

namespace rcdesign {

namespace {

using off = ZelbetOffsets;

using RealField = std::pair<int, double ZelbetRecord::*>;
using ByteField = std::pair<int, std::uint8_t ZelbetRecord::*>;

// Offset and field of each real. Decoding and encoding both walk this table, so a row added here
// covers both ways and the order of rows does not matter. A value takes six bytes from its offset,
// so offsets must not overlap those of another row or of kBytes.
constexpr RealField kReals[] = {
    {off::kFactorGb1, &ZelbetRecord::FactorGb1},
    {off::kFactorGb2, &ZelbetRecord::FactorGb2},
    {off::kFactorGb3, &ZelbetRecord::FactorGb3},
    {off::kFactorMb1, &ZelbetRecord::FactorMb1},
    {off::kFactorMb2, &ZelbetRecord::FactorMb2},
    {off::kFactorMb3, &ZelbetRecord::FactorMb3},
    {off::kFactorMb4, &ZelbetRecord::FactorMb4},
    {off::kFactorMa1, &ZelbetRecord::FactorMa1},
    {off::kFactorMa2, &ZelbetRecord::FactorMa2},
    {off::kFactorMa3, &ZelbetRecord::FactorMa3},
    {off::kMomentA, &ZelbetRecord::MomentA},
    {off::kMomentB, &ZelbetRecord::MomentB},
    {off::kLoadQ, &ZelbetRecord::LoadQ},
    {off::kLoadQFactor, &ZelbetRecord::LoadQFactor},
    {off::kRestraintAIn, &ZelbetRecord::RestraintAIn},
    {off::kRestraintBIn, &ZelbetRecord::RestraintBIn},
    {off::kSwayFactorIn, &ZelbetRecord::SwayFactorIn},
    {off::kRestraintAOut, &ZelbetRecord::RestraintAOut},
    {off::kRestraintBOut, &ZelbetRecord::RestraintBOut},
    {off::kSwayFactorOut, &ZelbetRecord::SwayFactorOut},
    {off::kBucklingCoefIn, &ZelbetRecord::BucklingCoefIn},
    {off::kBucklingCoefOut, &ZelbetRecord::BucklingCoefOut},
    {off::kColumnLengthIn, &ZelbetRecord::ColumnLengthIn},
    {off::kColumnLengthOut, &ZelbetRecord::ColumnLengthOut},
    {off::kCarriedFactor1, &ZelbetRecord::CarriedFactor1},
    {off::kCarriedFactor2, &ZelbetRecord::CarriedFactor2},
    {off::kAddEccentricityY, &ZelbetRecord::AddEccentricityY},
    {off::kAddEccentricityX, &ZelbetRecord::AddEccentricityX},
    {off::kLongTermRatio, &ZelbetRecord::LongTermRatio},
    {off::kCreepCoefficient, &ZelbetRecord::CreepCoefficient},
    {off::kCover, &ZelbetRecord::Cover},
    {off::kCarriedValue1, &ZelbetRecord::CarriedValue1},
    {off::kCarriedValue2, &ZelbetRecord::CarriedValue2},
    {off::kSupportEdgeA, &ZelbetRecord::SupportEdgeA},
    {off::kSupportEdgeB, &ZelbetRecord::SupportEdgeB},
    {off::kOverhangA, &ZelbetRecord::OverhangA},
    {off::kOverhangB, &ZelbetRecord::OverhangB},
    {off::kSteelStrainLimit, &ZelbetRecord::SteelStrainLimit},
    {off::kTorsionMoment, &ZelbetRecord::TorsionMoment},
    {off::kCrackBeta, &ZelbetRecord::CrackBeta},
};

// The one-byte fields, used in the same way. The size word and the shape letter have other types
// and are handled by name in the two functions that use the tables.
constexpr ByteField kBytes[] = {
    {off::kBlockKind, &ZelbetRecord::BlockKind},
    {off::kConcreteIndex, &ZelbetRecord::ConcreteIndex},
    {off::kSteelIndex, &ZelbetRecord::SteelIndex},
    {off::kStirrupDiameterIndex, &ZelbetRecord::StirrupDiameterIndex},
    {off::kStirrupSteelIndex, &ZelbetRecord::StirrupSteelIndex},
    {off::kBucklingMethod, &ZelbetRecord::BucklingMethod},
    {off::kStoreyCount, &ZelbetRecord::StoreyCount},
    {off::kDirectSupport, &ZelbetRecord::DirectSupport},
    {off::kInclinedEdgeTop, &ZelbetRecord::InclinedEdgeTop},
    {off::kLongTermOnly, &ZelbetRecord::LongTermOnly},
    {off::kCrackLimitIndex, &ZelbetRecord::CrackLimitIndex},
    {off::kDeflectionLimitIndex, &ZelbetRecord::DeflectionLimitIndex},
    {off::kSlendernessOutOfPlane, &ZelbetRecord::SlendernessOutOfPlane},
    {off::kDeflectionFromChord, &ZelbetRecord::DeflectionFromChord},
    {off::kStirrupsOn, &ZelbetRecord::StirrupsOn},
    {off::kDesignSituation, &ZelbetRecord::DesignSituation},
    {off::kSteelHardening, &ZelbetRecord::SteelHardening},
    {off::kUseCompressionZone, &ZelbetRecord::UseCompressionZone},
    {off::kCoverGiven, &ZelbetRecord::CoverGiven},
    {off::kSimplifiedLeverArm, &ZelbetRecord::SimplifiedLeverArm},
    {off::kExceptionalElement, &ZelbetRecord::ExceptionalElement},
};

// Writers between these versions are concdesold's.
bool OtherLineage(std::uint16_t v) { return v >= 1024 && v < 1280; }

// Old entries 0 to 3 become 0, 4 and 5 become 1, and 6 to 10 move down by four, so 6 gives 2 and
// 10 gives 6. Higher numbers are kept and left to the limit applied later.
std::uint8_t ConvertOldConcrete(std::uint8_t i) {
  if (i <= 3) return 0;
  if (i <= 5) return 1;
  if (i <= 10) return static_cast<std::uint8_t>(i - 4);
  return i;
}

// Each case maps the number as stored, so an index is moved once: 3 becomes 5 and does not go on
// to 6.
std::uint8_t ConvertSteelBefore197(std::uint8_t i) {
  switch (i) {
    case 3: return 5;
    case 5: return 6;
    case 6: return 9;
    case 7: return 10;
    default: return i;
  }
}

// Besides the single cases, 8 to 12 move up by three, so 8 gives 11 and 12 gives 15; 5 stays 5.
std::uint8_t ConvertSteelFrom197(std::uint8_t i) {
  switch (i) {
    case 3: return 4;
    case 4: return 6;
    case 6: return 7;
    case 7: return 10;
    default: return (i >= 8 && i <= 12) ? static_cast<std::uint8_t>(i + 3) : i;
  }
}

// Versions 200 to 235: the lists gained entries; an old 9 ends as 13.
std::uint8_t ConvertSteel200To235(std::uint8_t i) {
  // The order of the two steps matters: 9 first becomes 10 and then 13, while 4 ends as 5 and 8 as
  // 9. A stored 10 also ends as 13.
  if (i >= 4 && i <= 9) ++i;
  if (i == 10) i = 13;
  return i;
}

// Brings an index past the end to the last entry: 12 with a count of 5 gives 4. A count of 0 or
// less means that no limit is known, and the index is kept.
std::uint8_t ClampIndex(std::uint8_t i, int count) {
  if (count <= 0) return i;
  return static_cast<std::uint8_t>(std::min<int>(i, count - 1));
}

ZelbetReadResult Refused(ZelbetReadError error) {
  ZelbetReadResult out;
  out.Error = error;
  return out;
}

}  // namespace

// Tells how many bytes at the end of the data a writer of version v did not yet store. The steps
// add up: version 190 lacks 15 + 7 + 1 + 1 = 24 and stores 248 of 272 bytes, and a version below
// 116 lacks 27. Version 200 lacks the 7 bytes that 196 to 199 have, and versions 1024 to 1279 lack
// the last 2 although their numbers are higher.
int MissingZelbetBytes(std::uint16_t v) {
  int n = 0;
  if (v < 116) n += 1;
  if (v < 123) n += 1;
  if (v < 124) n += 1;
  if (v < 195) n += 15;
  if (v < 196 || v == 200) n += 7;
  if (v < 232 || OtherLineage(v)) n += 1;
  if (v < 300 || OtherLineage(v)) n += 1;
  return n;
}

// Expects the full 272 bytes, so data of an older version must be filled up first. Indices are
// taken as stored; ReadZelbetRecord converts and limits them afterwards.
void DecodeZelbetData(const std::array<std::uint8_t, kZelbetDataSize>& data, ZelbetRecord& r) {
  r.DataSize = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  r.ShapeLetter = static_cast<char>(data[off::kShapeLetter]);
  for (const auto& [offset, field] : kBytes) r.*field = data[static_cast<std::size_t>(offset)];
  for (const auto& [offset, field] : kReals) r.*field = designkernel::SixByteToDouble(data.data() + offset);
}

// Reads the groups and then the zones from a reader that stands right behind the data. After an
// error r may already hold some groups, so the caller has to drop it.
ZelbetReadError ReadZelbetLists(platform::BufferReader& in, std::uint16_t v, ZelbetRecord& r) {
  // A list: its marker word, then (when not 0) the count and two words.
  auto listCount = [&](std::size_t recordSize, std::optional<std::size_t>& count) -> ZelbetReadError {
    if (in.Remaining() < 2) return ZelbetReadError::kEndsEarly;
    // A marker of 0 means that there is no list: count stays unset, and the next list begins right
    // after these two bytes.
    if (in.U16() == 0) return ZelbetReadError::kNone;
    if (in.Remaining() < 6) return ZelbetReadError::kEndsEarly;
    const std::size_t n = in.U16();
    in.Skip(4);
    // Checked before any record is read, so a damaged count cannot lead past the end of the block.
    // A 16-bit count times a record size does not overflow.
    if (n * recordSize > in.Remaining()) return ZelbetReadError::kBadCount;
    count = n;
    return ZelbetReadError::kNone;
  };
  std::optional<std::size_t> groups;
  if (const ZelbetReadError e = listCount(TPretGlb::kRecordSize, groups); e != ZelbetReadError::kNone) return e;
  for (std::size_t i = 0; groups && i < *groups; ++i) {
    std::unique_ptr<TPretGlb> group = TPretGlb::CreateFromStream(in);
    if (!group) return ZelbetReadError::kBadTag;
    r.BarGroups.push_back(std::move(group));
  }
  // The size of a zone depends on the version of the writer. It must agree with what
  // CreateFromStream reads for the same version, or the check of the count would be wrong.
  const std::size_t zoneSize =
      v <= TStrefa::kLastVersionWithoutAngles ? TStrefa::kRecordSizeWithoutAngles : TStrefa::kRecordSize;
  std::optional<std::size_t> zones;
  if (const ZelbetReadError e = listCount(zoneSize, zones); e != ZelbetReadError::kNone) return e;
  // An absent list and an empty one both leave StirrupZones null, so a reader of the record needs
  // to test one case.
  if (zones && *zones > 0) {
    r.StirrupZones = std::make_unique<TStrefaList>();
    for (std::size_t i = 0; i < *zones; ++i) {
      std::unique_ptr<TStrefa> zone = TStrefa::CreateFromStream(in, v);
      if (!zone) return ZelbetReadError::kBadTag;
      r.StirrupZones->push_back(std::move(zone));
    }
  }
  return ZelbetReadError::kNone;
}

std::array<std::uint8_t, kZelbetDataSize> EncodeZelbetData(const ZelbetRecord& r) {
  // Zero-filled, so a byte that belongs to no field is written as 0.
  std::array<std::uint8_t, kZelbetDataSize> data{};
  data[0] = static_cast<std::uint8_t>(r.DataSize & 0xFF);
  data[1] = static_cast<std::uint8_t>(r.DataSize >> 8);
  data[off::kShapeLetter] = static_cast<std::uint8_t>(r.ShapeLetter);
  for (const auto& [offset, field] : kBytes) data[static_cast<std::size_t>(offset)] = r.*field;
  for (const auto& [offset, field] : kReals) designkernel::DoubleToSixByte(r.*field, data.data() + offset);
  return data;
}

// Reads a block written by this or an older version. Sizes are checked before the bytes are used,
// and a failure returns the error without a record. Material indices are first converted by the
// version and then limited, because the limits count entries of the present lists.
ZelbetReadResult ReadZelbetRecord(std::span<const std::uint8_t> block, const ZelbetReadLimits& limits) {
  if (block.size() < kZelbetHeaderSize) return Refused(ZelbetReadError::kEndsEarly);
  // The block is as long as its first word says; bytes behind it are not its own.
  const std::size_t length = static_cast<std::size_t>(block[0] | (block[1] << 8));
  if (length < kZelbetHeaderSize || length > block.size()) return Refused(ZelbetReadError::kEndsEarly);
  block = block.first(length);
  const auto v = static_cast<std::uint16_t>(block[3] | (block[4] << 8));
  // Versions up to kZelbetLongHeaderLastVersion have a longer header, so their data begin further
  // on.
  const std::size_t start = v > kZelbetLongHeaderLastVersion ? kZelbetHeaderSize : kZelbetLongHeaderSize;
  const std::size_t dataBytes = kZelbetDataSize - static_cast<std::size_t>(MissingZelbetBytes(v));
  if (block.size() < start + dataBytes) return Refused(ZelbetReadError::kEndsEarly);

  // The defaults lie underneath and the stored bytes are copied over the front. For version 190,
  // 248 bytes come from the block and the last 24 keep the defaults.
  std::array<std::uint8_t, kZelbetDataSize> data = EncodeZelbetData(ZelbetTailDefaults());
  std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(start), dataBytes, data.begin());
  auto record = std::make_unique<ZelbetRecord>();
  DecodeZelbetData(data, *record);
  ZelbetRecord& r = *record;
  // Before version 129 the stirrup diameters were numbered three lower: a stored 0 is now 3. The
  // limit at the end catches a sum past the table.
  if (v < 129) r.StirrupDiameterIndex = static_cast<std::uint8_t>(r.StirrupDiameterIndex + 3);

  // The lists begin right after the bytes this version stored, not after the full 272.
  platform::BufferReader in(block.subspan(start + dataBytes));
  if (const ZelbetReadError e = ReadZelbetLists(in, v, r); e != ZelbetReadError::kNone) return Refused(e);

  r.DeflectionLimitIndex = std::min<std::uint8_t>(r.DeflectionLimitIndex, 4);
  if (v < 200 || OtherLineage(v)) {
    r.ConcreteIndex = ConvertOldConcrete(r.ConcreteIndex);
    // Versions 1024 to 1279 are not below 197, so they take the second table.
    auto convert = v < 197 ? ConvertSteelBefore197 : ConvertSteelFrom197;
    r.SteelIndex = convert(r.SteelIndex);
    r.StirrupSteelIndex = convert(r.StirrupSteelIndex);
  }
  // The byte of these versions is not used, whatever it holds.
  if (v < 220) r.DeflectionFromChord = 0;
  // This range does not meet the one above, so an index passes through one conversion at most.
  if (v >= 200 && v <= 235) {
    r.ConcreteIndex = std::min<std::uint8_t>(r.ConcreteIndex, 8);
    r.SteelIndex = ConvertSteel200To235(r.SteelIndex);
    r.StirrupSteelIndex = ConvertSteel200To235(r.StirrupSteelIndex);
  }

  ZelbetReadResult out;
  double largest = 0;
  for (const auto& group : r.BarGroups) largest = std::max(largest, group->Diameter);
  if (largest > 0) {
    std::uint8_t index = 0;
    // Takes the last table entry not above the thickest bar, which is the nearest smaller one if
    // the table ascends. If each entry is larger, index 0 stays. Without groups the result keeps
    // its own default.
    for (std::size_t i = 0; i < BarDiameters.size(); ++i)
      if (BarDiameters[i] <= largest) index = static_cast<std::uint8_t>(i);
    out.DefaultBarDiameterIndex = index;
  }
  r.ConcreteIndex = ClampIndex(r.ConcreteIndex, limits.ConcreteCount);
  r.SteelIndex = ClampIndex(r.SteelIndex, limits.SteelCount);
  r.StirrupSteelIndex = ClampIndex(r.StirrupSteelIndex, limits.SteelCount);
  // The stirrup table has no entry past its last: a block cannot point there.
  r.StirrupDiameterIndex = ClampIndex(r.StirrupDiameterIndex, static_cast<int>(StirrupDiameters.size()));
  out.Record = std::move(record);
  return out;
}

// Writes the full layout with the short header whatever the version, so version must be one that
// the reader takes in that form, such as 0x0A09. An empty or absent zone list still gets its
// 8-byte head.
platform::Bytes WriteZelbetRecord(const ZelbetRecord& record, std::uint16_t version) {
  platform::BufferWriter out;
  // Holds the place of the length, which is known once the lists are written.
  out.U16(0);
  out.U8(kZelbetBlockKind);
  out.U16(version);
  const std::array<std::uint8_t, kZelbetDataSize> data = EncodeZelbetData(record);
  out.Write(data.data(), data.size());
  out.U16(kZelbetListMarker);
  out.U16(static_cast<std::uint16_t>(record.BarGroups.size()));
  out.U16(2);
  out.U16(2);
  for (const auto& group : record.BarGroups) group->WriteToStream(out);
  const std::size_t zones = record.StirrupZones ? record.StirrupZones->size() : 0;
  out.U16(kZelbetListMarker);
  out.U16(static_cast<std::uint16_t>(zones));
  out.U16(2);
  out.U16(2);
  if (record.StirrupZones)
    for (const auto& zone : *record.StirrupZones) zone->WriteToStream(out);
  platform::Bytes block = out.Take();
  // The counts above were already cut to 16 bits, so this check must come before the block is
  // returned. A block of 65536 bytes would carry the length 0 and be refused on reading.
  if (block.size() > 0xFFFF || record.BarGroups.size() > 0xFFFF || zones > 0xFFFF)
    throw platform::StreamError("the design record does not fit in a block");
  // Low byte first, the order in which the reader puts the length together.
  block[0] = static_cast<std::uint8_t>(block.size() & 0xFF);
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

// Values for the fields at the end of the data that older versions did not store. The nine bytes
// and three six-byte reals set here make 27 bytes, exactly what a version below 116 lacks. A field
// added to the end of the layout needs its default here and its step in MissingZelbetBytes.
ZelbetRecord ZelbetTailDefaults() {
  ZelbetRecord r;
  r.SlendernessOutOfPlane = 0;
  r.DeflectionFromChord = 0;
  r.StirrupsOn = 1;
  r.DesignSituation = 0;
  r.SteelStrainLimit = 0.01;
  r.TorsionMoment = 0;
  r.SteelHardening = 0;
  r.UseCompressionZone = 0;
  r.CrackBeta = 1.7;
  r.CoverGiven = 0;
  r.SimplifiedLeverArm = 0;
  r.ExceptionalElement = 0;
  return r;
}

}  // namespace rcdesign
