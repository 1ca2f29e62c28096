#pragma once
// concdesold's "Zelbet" block: the design record of one bar (270 bytes of
// the shared layout) behind a header with concdesold's version word, then
// the bar-group and stirrup-zone lists. The reader takes blocks of every
// writer: older numbering below 1024 (a longer header up to 399, a shorter
// record before 196), concdesold 1024-1279, concdes from 1280 on (two more
// record bytes, other material lists). Every read is bounded by the block:
// a malformed block is refused whole.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/binary_stream.h"
#include "rcdesign/link/zelbet_block.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold::link {

// concdesold 4.4: the version word of its records and its caption.
inline constexpr std::uint16_t kOwnVersion = 0x0404;
inline constexpr std::size_t kZelbet84RecordSize = 270;

using Zelbet84Error = rcdesign::ZelbetReadError;

struct Zelbet84Limits {
  int ConcreteCount = 0;  // 0: the index is left as read
  int SteelCount = 0;
};

struct Zelbet84ReadResult {
  std::unique_ptr<rcdesign::ZelbetRecord> Record;  // null when refused
  Zelbet84Error Error = Zelbet84Error::kNone;
};

// The bytes of the record a writer of version v did not have yet.
int MissingZelbet84Bytes(std::uint16_t v);
// Material indexes of other programs' numbering ("new" rows from concdes's
// version 300 on and for V ≥ 1280).
std::uint8_t ConvertConcrete84(std::uint8_t index, bool newRows);
std::uint8_t ConvertSteel84(std::uint8_t index, bool newRows);

Zelbet84ReadResult ReadZelbetRecord(std::span<const std::uint8_t> block, const Zelbet84Limits& limits);
// The block as concdesold writes it (its own version word, 270 record bytes).
platform::Bytes WriteZelbetRecord(const rcdesign::ZelbetRecord& record, std::uint16_t version = kOwnVersion);

}  // namespace concdesold::link
