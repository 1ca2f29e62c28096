#pragma once
// The "Zelbet" block: the design record of one reinforced-concrete bar as
// framecalc keeps it and serves it (header, the 272-byte data part, the
// bar-group and stirrup-zone lists). Blocks of older writers are read by
// their version word: a data part from offset 11 up to version 399, the
// fields a writer did not have yet set to their defaults, material indexes
// of older lists converted. concdesold writes versions 1024 to 1279 in the
// same layout.
//
// The reader checks every read against the block: a block that ends inside
// its header, data part or a record, a count larger than the bytes left or
// a record tag other than 8010 / 8030 is refused as a whole; nothing of it
// is taken.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/core/binary_stream.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

inline constexpr std::size_t kZelbetHeaderSize = 5;
// Versions up to this one carry 6 more header bytes.
inline constexpr std::uint16_t kZelbetLongHeaderLastVersion = 399;
inline constexpr std::size_t kZelbetLongHeaderSize = 11;
// The word that announces a group or zone list.
inline constexpr std::uint16_t kZelbetListMarker = 50;

enum class ZelbetReadError {
  kNone,
  kEndsEarly,   // the block ends inside its header, data part or a record
  kBadCount,    // a list count needs more bytes than the block has left
  kBadTag,      // a group record not tagged 8010, or a zone record not tagged 8030
};

// What the reader needs of the program: the lengths of the two material
// lists the indexes point into (empty lists leave the indexes alone).
struct ZelbetReadLimits {
  int ConcreteCount = 0;
  int SteelCount = 0;
};

struct ZelbetReadResult {
  std::unique_ptr<ZelbetRecord> Record;  // null when refused
  ZelbetReadError Error = ZelbetReadError::kNone;
  // The index into BarDiameters of the largest diameter not above the
  // largest bar of the groups, when a group has a bar: the options'
  // default bar diameter takes it.
  std::optional<std::uint8_t> DefaultBarDiameterIndex;
};

// The number of bytes at the end of the data part a writer of `version`
// did not have.
int MissingZelbetBytes(std::uint16_t version);

ZelbetReadResult ReadZelbetRecord(std::span<const std::uint8_t> block, const ZelbetReadLimits& limits);

// The block of the record, written as `version` (the program's own version
// word): its first word holds its length. A record whose block would reach
// 65536 bytes, or a value no six-byte real can hold, throws
// platform::StreamError / platform::Real48Overflow before anything is
// returned.
platform::Bytes WriteZelbetRecord(const ZelbetRecord& record, std::uint16_t version);

// The 272 bytes of the data part as the record holds them (the two list
// references written as zeros).
std::array<std::uint8_t, kZelbetDataSize> EncodeZelbetData(const ZelbetRecord& record);

// The record's fields from the 272 bytes of a data part.
void DecodeZelbetData(const std::array<std::uint8_t, kZelbetDataSize>& data, ZelbetRecord& record);

// The bar-group and stirrup-zone lists behind the data part of a block of
// `version`, each bounded by what is left of the block; no zone list
// leaves the record's zones null.
ZelbetReadError ReadZelbetLists(platform::BufferReader& in, std::uint16_t version, ZelbetRecord& record);

// The tail a writer of an older version lacked, with the values a reader
// gives those fields: what a shorter record is read over.
ZelbetRecord ZelbetTailDefaults();

}  // namespace rcdesign
