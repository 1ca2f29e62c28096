#pragma once
// The six-byte real of the stored connection records and of the design
// blocks exchanged with framecalc: byte 0 the exponent biased by 129 (0 =
// zero), bytes 1..5 a 39-bit fraction, least significant byte first, the
// sign in the top bit of byte 5. Programs compute with doubles; a six-byte
// real exists only inside a byte buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/real48.h"

namespace designkernel {

inline constexpr std::size_t kSixByteRealSize = 6;

// Reads six bytes; a first byte of 0 gives +0.0 whatever the rest holds.
double SixByteToDouble(const std::uint8_t* buffer);
double SixByteToDouble(const platform::Real48Bytes& value);

// Writes six bytes. A value of 2^127 or more after rounding (or not finite)
// throws platform::Real48Overflow and leaves the buffer as it was.
void DoubleToSixByte(double value, std::uint8_t* buffer);

// One real of a record: its name for the user, its offset in the record and
// the value to store.
struct SixByteField {
  std::string_view Name;
  std::size_t Offset = 0;
  double Value = 0;
};

// The first value of a record that no six-byte real can hold, or nullptr.
const SixByteField* FirstUnfitField(std::span<const SixByteField> fields);

// The text that reports a value too large for its record.
std::string SixByteOverflowText(std::string_view fieldName);

// Writes every field of a record, or none: when a value does not fit, the
// field is reported in a message box, false is returned and the record
// keeps every byte it had. A field that runs past the record's end is a
// programming error (std::out_of_range), found before anything is written.
[[nodiscard]] bool WriteSixByteFields(std::span<std::uint8_t> record, std::span<const SixByteField> fields);

// For writers that pack a record into a stream: checks every value before
// the first byte goes out; false (after the report) when one does not fit.
[[nodiscard]] bool CheckSixByteFields(std::span<const SixByteField> fields);

}  // namespace designkernel
