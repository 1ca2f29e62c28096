/*
 * Converts between double and the 6-byte real by moving exponent and fraction bits. One encoder
 * serves both the conversion and the range check, so the two cannot disagree.
 */
#include "platform/core/real48.h"

#include <cmath>
#include <cstring>

namespace platform {

double Real48ToDouble(const Real48Bytes& b) {
  if (b[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  // Byte 5 goes in first and ends on top; its sign bit lands on bit 39 and is masked off below.
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
  const bool negative = (b[5] & 0x80) != 0;
  fraction &= (std::uint64_t{1} << 39) - 1;
  const double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -39);
  // An exponent byte of 129 with a zero fraction gives 1.0.
  const double value = std::ldexp(mantissa, int(b[0]) - 129);
  return negative ? -value : value;
}

namespace {

enum class Real48Encoding { Stored, Overflow };

Real48Encoding EncodeReal48(double value, Real48Bytes& out) {
  // Cleared first, so the early returns below leave the six bytes of zero.
  out = Real48Bytes{};
  if (!std::isfinite(value)) return Real48Encoding::Overflow;
  if (value == 0.0) return Real48Encoding::Stored;
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  int exponent = int((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0) {
    // A denormal double is far below the smallest 6-byte real.
    return Real48Encoding::Stored;
  }
  exponent -= 1023;
  // 52 fraction bits to 39, halves away from zero on the magnitude.
  std::uint64_t rounded = (fraction + (std::uint64_t{1} << 12)) >> 13;
  // A fraction of all ones rounds up to 2^39: 1.11...1 becomes 2.0, a zero fraction with the
  // exponent one higher.
  if (rounded >> 39) {  // carried into the hidden bit
    rounded = 0;
    ++exponent;
  }
  const int biased = exponent + 129;
  if (biased <= 0) return Real48Encoding::Stored;
  if (biased > 255) return Real48Encoding::Overflow;
  // For 1.5 the exponent byte is 129 and byte 5 is 0x40; for -1.5 byte 5 is 0xC0.
  out[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<std::uint8_t>(rounded & 0xFF);
    rounded >>= 8;
  }
  if (negative) out[5] |= 0x80;
  return Real48Encoding::Stored;
}

}  // namespace

Real48Bytes DoubleToReal48(double value) {
  Real48Bytes out;
  if (EncodeReal48(value, out) == Real48Encoding::Overflow) {
    throw Real48Overflow(std::isfinite(value) ? "Real48: value too large" : "Real48: value not finite");
  }
  return out;
}

bool Real48InRange(double value) {
  Real48Bytes scratch;
  return EncodeReal48(value, scratch) == Real48Encoding::Stored;
}

}  // namespace platform
