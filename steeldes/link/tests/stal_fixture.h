/*
 * Lays out a stored block field by field for a given version and list of hole areas, as input for
 * tests that read one.
 */
#pragma once
// A stored "Stal" block as framecalc keeps it: header, record image, hole list.
#include <vector>

#include "platform/core/binary_stream.h"
#include "steeldes/link/member_record_bytes.h"
#include "steeldes/link/stal_block.h"

namespace steeldes {

inline platform::Bytes StalBlock(const MemberRecord& record, int version, const std::vector<double>& holes) {
  const MemberRecordBytes image = PackMemberRecord(record);
  platform::BufferWriter w;
  const std::size_t imageSize = kMemberRecordSize - MissingRecordBytes(version);
  const std::size_t offset = version >= 400 ? kStalRecordOffset : kStalOldRecordOffset;
  // After the image come four two-byte words, then a two-byte tag and a six-byte real for each
  // hole: two holes add 8 + 16 = 24 bytes.
  w.U16(static_cast<std::uint16_t>(offset + imageSize + 8 + 8 * holes.size()));
  w.U8(1);
  w.U16(static_cast<std::uint16_t>(version));
  // Writes nothing from version 400 on, where both offsets are the same.
  w.Zeros(offset - kStalRecordOffset);
  w.Write(image.data(), imageSize);
  w.U16(50);
  w.I16(static_cast<std::int16_t>(holes.size()));
  w.U16(2);
  w.U16(2);
  for (double area : holes) {
    w.U16(kHoleTag);
    w.Real48(area);
  }
  return w.Take();
}

}  // namespace steeldes
