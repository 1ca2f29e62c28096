#pragma once
// The 6-byte real of the suite's older records: byte 0 the exponent biased
// by 129 (0 = zero), bytes 1..5 a 39-bit fraction, least significant byte
// first, the sign in the top bit of byte 5.
#include <array>
#include <cstdint>
#include <stdexcept>

namespace platform {

using Real48Bytes = std::array<std::uint8_t, 6>;

struct Real48Overflow : std::overflow_error {
  using std::overflow_error::overflow_error;
};

double Real48ToDouble(const Real48Bytes& bytes);

// Rounds the fraction to 39 bits, halves away from zero. Values too small
// for the exponent become zero; too large (or not finite) throw Real48Overflow.
Real48Bytes DoubleToReal48(double value);

}  // namespace platform
