/*
 * Packs and unpacks little-endian numbers, Real48 values and cp1250 text byte by byte. The typed
 * calls go through Read and Write, which check or count in the base class and leave the moving of
 * bytes to ReadSome and WriteSome of the concrete stream. The buffer classes also keep their own
 * offset or size, which has to advance in step with the base position. Running out of data or room
 * throws StreamError.
 */
#include "platform/core/binary_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/cp1250.h"
#include "platform/core/real48.h"

namespace platform {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// Asks ReadSome once and takes a short count as the end of the data, so an implementation must
// deliver all it can in one call. The position moves by what was read before the throw: 4 bytes
// wanted at offset 10 with 1 left reports offset 11 and 3 more bytes wanted.
void BinaryReader::Read(void* dst, std::size_t n) {
  if (n == 0) return;
  const std::size_t got = ReadSome(dst, n);
  if (got != n) {
    position_ += got;
    throw StreamError("unexpected end of data at offset " + std::to_string(position_) + " (" +
                      std::to_string(n - got) + " more bytes wanted)");
  }
  position_ += n;
}

// For sources that cannot jump: reads and discards in pieces, so 600 bytes go as 256, 256 and 88.
void BinaryReader::SkipSome(std::size_t n) {
  std::uint8_t scratch[256];
  while (n > 0) {
    const std::size_t chunk = std::min(n, sizeof scratch);
    Read(scratch, chunk);
    position_ -= chunk;  // Skip adds it back
    n -= chunk;
  }
}

// A source that knows its length is checked before anything is consumed. BufferReader::SkipSome
// has no check of its own and relies on this one. With Remaining at SIZE_MAX the shortage shows
// only in SkipSome.
void BinaryReader::Skip(std::size_t n) {
  if (Remaining() != SIZE_MAX && n > Remaining()) {
    throw StreamError("unexpected end of data at offset " + std::to_string(position_ + Remaining()) + " (" +
                      std::to_string(n - Remaining()) + " more bytes wanted)");
  }
  SkipSome(n);
  position_ += n;
}

namespace {
template <typename T>
T FromLittle(const std::uint8_t* b) {
  std::uint64_t v = 0;
  // The first byte is the lowest: 0x34, 0x12 gives 0x1234. Each byte is widened to 64 bits first,
  // since a shift by up to 56 would not fit an int.
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(b[i]) << (8 * i);
  return static_cast<T>(v);
}
template <typename T>
void ToLittle(std::uint8_t* b, T value) {
  const auto v = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

std::uint8_t BinaryReader::U8() {
  std::uint8_t b;
  Read(&b, 1);
  return b;
}
std::uint16_t BinaryReader::U16() {
  std::uint8_t b[2];
  Read(b, 2);
  return FromLittle<std::uint16_t>(b);
}
std::uint32_t BinaryReader::U32() {
  std::uint8_t b[4];
  Read(b, 4);
  return FromLittle<std::uint32_t>(b);
}
std::uint64_t BinaryReader::U64() {
  std::uint8_t b[8];
  Read(b, 8);
  return FromLittle<std::uint64_t>(b);
}
float BinaryReader::F32() { return std::bit_cast<float>(U32()); }
double BinaryReader::F64() { return std::bit_cast<double>(U64()); }
double BinaryReader::Real48() {
  Real48Bytes b;
  Read(b.data(), b.size());
  return Real48ToDouble(b);
}
Bytes BinaryReader::ReadBytes(std::size_t n) {
  // The length is checked before the vector is allocated, so a wrong count in the data does not
  // ask for that much memory when the source knows its size.
  if (Remaining() != SIZE_MAX && n > Remaining()) Skip(n);  // throws with the right offset
  Bytes out(n);
  Read(out.data(), n);
  return out;
}

// Reads the whole field of capacity + 1 bytes before judging the length, so the position is at the
// next field even when this throws. Bytes beyond the length are padding and are dropped.
std::string BinaryReader::ShortString(std::size_t capacity) {
  const std::size_t start = position_;
  const std::uint8_t length = U8();
  std::string raw(capacity, '\0');
  Read(raw.data(), capacity);
  if (length > capacity) {
    throw StreamError("bad string length " + std::to_string(length) + " at offset " + std::to_string(start) +
                      " (room for " + std::to_string(capacity) + ")");
  }
  raw.resize(length);
  return Cp1250ToUtf8(raw);
}

std::string BinaryReader::Text(std::size_t n) {
  const Bytes raw = ReadBytes(n);
  return Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

std::size_t BufferReader::ReadSome(void* dst, std::size_t n) {
  // The count is cut to what is left, and Read turns a short count into the error.
  const std::size_t got = std::min(n, data_.size() - offset_);
  if (got) std::memcpy(dst, data_.data() + offset_, got);
  offset_ += got;
  return got;
}

void BufferReader::SkipSome(std::size_t n) { offset_ += n; }

void BinaryWriter::Write(const void* src, std::size_t n) {
  if (n == 0) return;
  WriteSome(src, n);
  // Moves only after WriteSome returns, so a write that throws leaves the position unchanged.
  position_ += n;
}

void BinaryWriter::U8(std::uint8_t v) { Write(&v, 1); }
void BinaryWriter::U16(std::uint16_t v) {
  std::uint8_t b[2];
  ToLittle(b, v);
  Write(b, 2);
}
void BinaryWriter::U32(std::uint32_t v) {
  std::uint8_t b[4];
  ToLittle(b, v);
  Write(b, 4);
}
void BinaryWriter::U64(std::uint64_t v) {
  std::uint8_t b[8];
  ToLittle(b, v);
  Write(b, 8);
}
void BinaryWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
void BinaryWriter::F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
void BinaryWriter::Real48(double v) {
  const Real48Bytes b = DoubleToReal48(v);
  Write(b.data(), b.size());
}
void BinaryWriter::Zeros(std::size_t n) {
  static const std::uint8_t zeros[64] = {};
  while (n > 0) {
    const std::size_t chunk = std::min(n, sizeof zeros);
    Write(zeros, chunk);
    n -= chunk;
  }
}

void BinaryWriter::ShortString(std::string_view utf8, std::size_t capacity) {
  // Converted before the cut: cp1250 has one byte per character, so cutting cannot split one as it
  // could in UTF-8.
  std::string raw = Utf8ToCp1250(utf8);
  if (raw.size() > capacity) raw.resize(capacity);
  // The length byte holds 255 at the most: a long text with capacity 300 is stored as 255 bytes of
  // text and 45 zeros.
  if (raw.size() > 255) raw.resize(255);
  U8(static_cast<std::uint8_t>(raw.size()));
  Write(raw.data(), raw.size());
  Zeros(capacity - raw.size());
}

void BinaryWriter::Text(std::string_view utf8) {
  const std::string raw = Utf8ToCp1250(utf8);
  Write(raw.data(), raw.size());
}

namespace {

// Writing n bytes at `offset` into a block of `size`.
void CheckRoom(std::size_t offset, std::size_t n, std::size_t size) {
  // Compared by subtraction because offset + n could wrap. The offset must not exceed the size,
  // which holds because both writers check before they advance. Writing 4 bytes at offset 6 of 8
  // throws with 2 bytes too many.
  if (n > size - offset) {
    throw StreamError("block full at offset " + std::to_string(offset) + " (" +
                      std::to_string(n - (size - offset)) + " bytes too many)");
  }
}

}  // namespace

void BufferWriter::WriteSome(const void* src, std::size_t n) {
  // Checked before the insert, so a refused write leaves the data as it was.
  CheckRoom(data_.size(), n, limit_);
  const auto* p = static_cast<const std::uint8_t*>(src);
  data_.insert(data_.end(), p, p + n);
}

void SpanWriter::WriteSome(const void* src, std::size_t n) {
  CheckRoom(offset_, n, block_.size());
  std::memcpy(block_.data() + offset_, src, n);
  offset_ += n;
}

}  // namespace platform
