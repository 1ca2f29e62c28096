/*
 * Turns the byte block of a bar's design record into a ZelbetRecord and back. The version word
 * steers the whole read: it sets the header length, how many record bytes are present, how many
 * are skipped behind them and whether the material indexes are renumbered. A shorter record is
 * completed from defaults, and the lists are then read from what remains of the block. Writing
 * goes through the shared writer, whose result is cut down to the 270-byte record.
 */
#include "concdesold/link/zelbet84_block.h"

#include <algorithm>
#include <array>

namespace concdesold::link {

namespace {

constexpr std::size_t kShortHeader = 5, kLongHeader = 11;

bool Concdes(std::uint16_t v) { return v >= 1280; }

// An index past the list falls back to its last entry: 7 with a count of 5 becomes 4.
std::uint8_t Clamp(std::uint8_t i, int count) {
  return count > 0 && i > count - 1 ? static_cast<std::uint8_t>(count - 1) : i;
}

Zelbet84ReadResult Refused(Zelbet84Error e) { return {nullptr, e}; }

}  // namespace

// The steps add up: version 120 lacks 1 + 1 + 15 + 7 = 24 bytes, so its record has 246. Version
// 200 lacks the last seven although 196 to 199 have them.
int MissingZelbet84Bytes(std::uint16_t v) {
  int n = 0;
  if (v < 116) n += 1;
  if (v < 123) n += 1;
  if (v < 124) n += 1;
  if (v < 195) n += 15;
  if (v < 196 || v == 200) n += 7;
  return n;
}

// Several indexes share a target, so the conversion cannot be undone. The rows part at index 9,
// which gives 2 in the new row and 10 in the old.
std::uint8_t ConvertConcrete84(std::uint8_t i, bool newRows) {
  static constexpr std::array<std::uint8_t, 14> kNew{3, 5, 6, 7, 8, 9, 10, 10, 10, 2, 3, 3, 5, 6};
  static constexpr std::array<std::uint8_t, 14> kOld{3, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10};
  if (i > 13) return i;
  return newRows ? kNew[i] : kOld[i];
}

// One lookup, never repeated on its own result: with new rows 4 becomes 3 and stays there, though
// 3 read from a block becomes 1.
std::uint8_t ConvertSteel84(std::uint8_t i, bool newRows) {
  if (newRows) {
    switch (i) {
      case 3: return 1;
      case 4: return 3;
      case 6: return 4;
      case 7: return 6;
      case 8: case 9: case 10: return 7;
      default: return i >= 11 && i <= 15 ? static_cast<std::uint8_t>(i - 3) : i;
    }
  }
  switch (i) {
    case 3: return 1;
    case 5: return 3;
    case 6: return 5;
    case 7: case 8: case 9: return 6;
    case 10: return 7;
    default: return i;
  }
}

Zelbet84ReadResult ReadZelbetRecord(std::span<const std::uint8_t> block, const Zelbet84Limits& limits) {
  if (block.size() < kShortHeader) return Refused(Zelbet84Error::kEndsEarly);
  // The block is as long as its first word says; bytes behind it are not its own.
  const std::size_t length = static_cast<std::size_t>(block[0] | (block[1] << 8));
  if (length < kShortHeader || length > block.size()) return Refused(Zelbet84Error::kEndsEarly);
  block = block.first(length);
  const auto v = static_cast<std::uint16_t>(block[3] | (block[4] << 8));
  const std::size_t start = v >= 400 ? kShortHeader : kLongHeader;
  const std::size_t recordBytes = kZelbet84RecordSize - static_cast<std::size_t>(MissingZelbet84Bytes(v));
  std::size_t extra = 0;  // concdes's two more record bytes
  // Versions 232 to 299 skip one byte and 300 to 1023 two; 1024 to 1279 skip none.
  if ((v > 231 && v < 1024) || Concdes(v)) ++extra;
  if ((v > 299 && v < 1024) || Concdes(v)) ++extra;
  if (block.size() < start + recordBytes + extra) return Refused(Zelbet84Error::kEndsEarly);

  // The defaults go in first, so the tail an older record lacks keeps them when the bytes present
  // are copied over the front.
  std::array<std::uint8_t, rcdesign::kZelbetDataSize> data = rcdesign::EncodeZelbetData(rcdesign::ZelbetTailDefaults());
  std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(start), recordBytes, data.begin());
  auto record = std::make_unique<rcdesign::ZelbetRecord>();
  rcdesign::DecodeZelbetData(data, *record);
  rcdesign::ZelbetRecord& r = *record;
  if (r.CarriedValue1 > 1.0) r.CarriedValue1 = 0.17;
  if (v < 129) r.StirrupDiameterIndex = static_cast<std::uint8_t>(r.StirrupDiameterIndex + 3);

  platform::BufferReader in(block.subspan(start + recordBytes + extra));
  if (const Zelbet84Error e = rcdesign::ReadZelbetLists(in, v, r); e != Zelbet84Error::kNone) return Refused(e);
  // concdesold keeps a zone list, empty when the block has none.
  if (!r.StirrupZones) r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();

  if ((v >= 200 && v < 1024) || Concdes(v)) {
    const bool newRows = (v >= 300 && v < 1024) || Concdes(v);
    r.ConcreteIndex = ConvertConcrete84(r.ConcreteIndex, newRows);
    r.SteelIndex = ConvertSteel84(r.SteelIndex, newRows);
    r.StirrupSteelIndex = ConvertSteel84(r.StirrupSteelIndex, newRows);
  }
  // Clamping has to follow the renumbering, since the limits count this program's lists. With 11
  // concretes, new-row index 13 becomes 6; clamped first, it would become 10 and then 3.
  r.ConcreteIndex = Clamp(r.ConcreteIndex, limits.ConcreteCount);
  r.SteelIndex = Clamp(r.SteelIndex, limits.SteelCount);
  r.StirrupSteelIndex = Clamp(r.StirrupSteelIndex, limits.SteelCount);
  return {std::move(record), Zelbet84Error::kNone};
}

platform::Bytes WriteZelbetRecord(const rcdesign::ZelbetRecord& record, std::uint16_t version) {
  // The shared writer's block without the two record bytes only concdes keeps.
  platform::Bytes block = rcdesign::WriteZelbetRecord(record, version);
  const auto tail = static_cast<std::ptrdiff_t>(kShortHeader + kZelbet84RecordSize);
  // The lists move up by two bytes, to where the reader expects them for versions 1024 to 1279.
  // The block's length word can only be set after this.
  block.erase(block.begin() + tail, block.begin() + tail + 2);
  block[kShortHeader] = static_cast<std::uint8_t>(kZelbet84RecordSize & 0xFF);
  block[kShortHeader + 1] = static_cast<std::uint8_t>(kZelbet84RecordSize >> 8);
  block[0] = static_cast<std::uint8_t>(block.size() & 0xFF);
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

}  // namespace concdesold::link
