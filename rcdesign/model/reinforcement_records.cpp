/*
 * Converts bar groups and stirrup zones to and from fixed-size binary records: a two-byte tag,
 * then single bytes and six-byte reals at fixed offsets. Reading fetches the whole record into a
 * local array, checks the tag and only then builds the object, so a caller gets a complete object
 * or nullptr. Writing fills a zeroed array first and hands it to the stream in one call. Reader
 * and writer of each type must keep the same field order, since nothing but the tag identifies the
 * contents.
 */
#include "rcdesign/model/reinforcement_records.h"

#include <array>
#include <optional>

#include "designkernel/six_byte_real.h"
#include "platform/core/binary_stream.h"

namespace rcdesign {

namespace {

// The next `size` bytes of the stream, or nothing when it ends sooner.
template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ReadRecordBytes(platform::BinaryReader& in, std::size_t size) {
  static_assert(N >= 2);
  std::array<std::uint8_t, N> bytes{};
  // A short stream is refused before anything is consumed; the size check keeps the read inside
  // the array.
  if (size > N || in.Remaining() < size) return std::nullopt;
  try {
    in.Read(bytes.data(), size);
  } catch (const platform::StreamError&) {
    return std::nullopt;
  }
  return bytes;
}

// Low byte first: 8010 is 0x1F4A, so it is stored as 4A 1F.
std::int16_t RecordTag(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

void PutTag(std::uint8_t* bytes, std::int16_t tag) {
  const auto value = static_cast<std::uint16_t>(tag);
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::unique_ptr<TPretGlb> TPretGlb::CreateFromStream(platform::BinaryReader& in) {
  const auto bytes = ReadRecordBytes<kRecordSize>(in, kRecordSize);
  if (!bytes || RecordTag(bytes->data()) != kTag) return nullptr;
  const std::uint8_t* b = bytes->data();
  auto group = std::make_unique<TPretGlb>((*bytes)[2], 0, 0, 0, 0, 0);
  group->DeleteMark = b[3];
  // Stream order, which differs from the declaration order in the class; it must match the array
  // in WriteToStream. Twelve reals of 6 bytes after the 4-byte head give the 76 bytes.
  double* fields[] = {&group->StartPos,     &group->StartBendBegin, &group->MainBegin, &group->EndPos,
                      &group->EndBendEnd,   &group->MainEnd,        &group->EdgePosition, &group->Diameter,
                      &group->CoverPrev,    &group->Cover,          &group->CoverNext,    &group->BentCover};
  std::size_t offset = 4;
  for (double* field : fields) {
    *field = designkernel::SixByteToDouble(b + offset);
    offset += designkernel::kSixByteRealSize;
  }
  return group;
}

void TPretGlb::WriteToStream(platform::BinaryWriter& out) const {
  std::array<std::uint8_t, kRecordSize> bytes{};
  PutTag(bytes.data(), kTag);
  bytes[2] = Edge;
  bytes[3] = DeleteMark;
  const double fields[] = {StartPos,     StartBendBegin, MainBegin, EndPos,    EndBendEnd, MainEnd,
                           EdgePosition, Diameter,       CoverPrev, Cover,     CoverNext,  BentCover};
  std::size_t offset = 4;
  for (double field : fields) {
    designkernel::DoubleToSixByte(field, bytes.data() + offset);
    offset += designkernel::kSixByteRealSize;
  }
  out.WriteBytes(bytes);
}

std::unique_ptr<TStrefa> TStrefa::CreateFromStream(platform::BinaryReader& in, int recordVersion) {
  // Version 194 reads 28 bytes and leaves the constructor's default angles of 90 and 26.6 degrees;
  // version 195 reads all 40.
  const bool withAngles = recordVersion > kLastVersionWithoutAngles;
  const auto bytes = ReadRecordBytes<kRecordSize>(in, withAngles ? kRecordSize : kRecordSizeWithoutAngles);
  // The tag is tested after the read, so a mismatch has already consumed the record's bytes.
  if (!bytes || RecordTag(bytes->data()) != kTag) return nullptr;
  const std::uint8_t* b = bytes->data();
  auto zone = std::make_unique<TStrefa>(b[14], designkernel::SixByteToDouble(b + 2), designkernel::SixByteToDouble(b + 8),
                                        designkernel::SixByteToDouble(b + 15));
  zone->SpacingSo = designkernel::SixByteToDouble(b + 21);
  zone->Legs = b[27];
  if (withAngles) {
    zone->StirrupAngle = designkernel::SixByteToDouble(b + 28);
    zone->StrutAngle = designkernel::SixByteToDouble(b + 34);
  }
  return zone;
}

void TStrefa::WriteToStream(platform::BinaryWriter& out) const {
  std::array<std::uint8_t, kRecordSize> bytes{};
  PutTag(bytes.data(), kTag);
  designkernel::DoubleToSixByte(Start, bytes.data() + 2);
  designkernel::DoubleToSixByte(End, bytes.data() + 8);
  bytes[14] = Kind;
  designkernel::DoubleToSixByte(Spacing, bytes.data() + 15);
  designkernel::DoubleToSixByte(SpacingSo, bytes.data() + 21);
  bytes[27] = Legs;
  // The stirrup angle precedes the strut angle, and both come last, so the first 28 bytes match
  // the layout without angles.
  designkernel::DoubleToSixByte(StirrupAngle, bytes.data() + 28);
  designkernel::DoubleToSixByte(StrutAngle, bytes.data() + 34);
  out.WriteBytes(bytes);
}

}  // namespace rcdesign
