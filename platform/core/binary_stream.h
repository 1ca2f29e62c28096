#pragma once
// Little-endian binary reading and writing over byte buffers (file_stream.h
// has the file ends).
// Record layouts are packed field by field through these classes, never by
// copying C++ structs. Reading past the end throws StreamError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

class BinaryReader {
 public:
  virtual ~BinaryReader() = default;

  void Read(void* dst, std::size_t n);
  void Skip(std::size_t n);
  std::size_t Position() const { return position_; }
  // Bytes left, or SIZE_MAX when the source cannot tell.
  virtual std::size_t Remaining() const = 0;
  bool AtEnd() const { return Remaining() == 0; }

  std::uint8_t U8();
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::uint16_t U16();
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint64_t U64();
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  float F32();
  double F64();
  double Real48();
  Bytes ReadBytes(std::size_t n);

  // A length byte followed by `capacity` bytes (cp1250); returns UTF-8.
  // A length above the capacity is a malformed record.
  std::string ShortString(std::size_t capacity);
  // `n` cp1250 bytes as UTF-8 text.
  std::string Text(std::size_t n);

 protected:
  // Reads up to n bytes; returns how many it read.
  [[nodiscard]] virtual std::size_t ReadSome(void* dst, std::size_t n) = 0;
  virtual void SkipSome(std::size_t n);

 private:
  std::size_t position_ = 0;
};

// Reads a caller's memory block in place.
class BufferReader final : public BinaryReader {
 public:
  explicit BufferReader(std::span<const std::uint8_t> data) : data_(data) {}
  explicit BufferReader(std::string_view data)
      : data_(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()) {}
  std::size_t Remaining() const override { return data_.size() - offset_; }

 protected:
  [[nodiscard]] std::size_t ReadSome(void* dst, std::size_t n) override;
  void SkipSome(std::size_t n) override;

 private:
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
};

class BinaryWriter {
 public:
  virtual ~BinaryWriter() = default;

  void Write(const void* src, std::size_t n);
  std::size_t Position() const { return position_; }

  void U8(std::uint8_t v);
  void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
  void U16(std::uint16_t v);
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void U64(std::uint64_t v);
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void F32(float v);
  void F64(double v);
  void Real48(double v);
  void WriteBytes(std::span<const std::uint8_t> bytes) { Write(bytes.data(), bytes.size()); }
  void Zeros(std::size_t n);

  // Length byte and `capacity` bytes; the UTF-8 text is converted to cp1250
  // and cut to the capacity, the rest filled with zeros.
  void ShortString(std::string_view utf8, std::size_t capacity);
  // The text as cp1250 bytes, no length.
  void Text(std::string_view utf8);

 protected:
  virtual void WriteSome(const void* src, std::size_t n) = 0;

 private:
  std::size_t position_ = 0;
};

// Appends to a growing byte vector.
class BufferWriter final : public BinaryWriter {
 public:
  BufferWriter() = default;
  // Grows to `limit` bytes at the most; writing past it throws as a
  // SpanWriter over a block of that size does. `room` is reserved at once.
  BufferWriter(std::size_t limit, std::size_t room) : limit_(limit) { data_.reserve(room); }
  const Bytes& Data() const { return data_; }
  Bytes Take() { return std::move(data_); }

 protected:
  void WriteSome(const void* src, std::size_t n) override;

 private:
  Bytes data_;
  std::size_t limit_ = static_cast<std::size_t>(-1);
};

// Writes into a caller's fixed block in place; writing past its end throws.
class SpanWriter final : public BinaryWriter {
 public:
  explicit SpanWriter(std::span<std::uint8_t> block) : block_(block) {}

 protected:
  void WriteSome(const void* src, std::size_t n) override;

 private:
  std::span<std::uint8_t> block_;
  std::size_t offset_ = 0;
};

}  // namespace platform
