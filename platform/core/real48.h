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

// Rounds the significand to 40 bits (the hidden one and 39 fraction bits)
// on the first discarded bit, halves away from zero; a carry out of the top
// raises the exponent. Values below 2^-128 after rounding (and -0.0) become
// six zero bytes; 2^127 and above after rounding, infinities and NaNs throw
// Real48Overflow.
Real48Bytes DoubleToReal48(double value);

// True when DoubleToReal48 stores the value without throwing, so a record
// writer can check all its values before it writes the first byte.
bool Real48InRange(double value);

}  // namespace platform
