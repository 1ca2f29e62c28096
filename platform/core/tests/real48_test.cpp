/*
 * Pins how a double is rounded into the six bytes of a Real48, how it reads back, and where the
 * range ends. DoubleToReal48 throws Real48Overflow for values that Real48InRange refuses, so the
 * two have to round alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/real48.h"

namespace platform {
namespace {

TEST(Real48Rounding, RoundsTheSignificandOnItsFirstDiscardedBit) {
  struct Case {
    double value;
    Real48Bytes bytes;
    double readBack;
  };
  // The first byte is the exponent plus 129: 0.1 is 1.6 * 2^-4, hence 125 = 0x7D, and 2.0 gives
  // 130 = 0x82.
  const Case cases[] = {
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0.10000000000002274},
      // the carry out of the significand raises the exponent: exactly 2.0
      {2.0 - std::ldexp(1.0, -45), {0x82, 0, 0, 0, 0, 0}, 2.0},
      // a value just below the smallest real that rounds up to it is kept
      {std::ldexp(2.0 - std::ldexp(1.0, -45), -129), {0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0, -128)},
      {-0.0, {0, 0, 0, 0, 0, 0}, 0.0},
      {1e-40, {0, 0, 0, 0, 0, 0}, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes) << c.value;
    EXPECT_EQ(Real48ToDouble(c.bytes), c.readBack) << c.value;
  }
  // -0.0 == 0.0 holds, so the table cannot see a sign that survived.
  EXPECT_FALSE(std::signbit(Real48ToDouble(DoubleToReal48(-0.0))));
}

TEST(Real48Rounding, RangeCheckAgreesWithTheWriter) {
  // All 39 fraction bits are set; the next step up is 2^127, which overflows.
  const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  const double cases[] = {0.0, 1e-40, 1.0, -3.5, largest, -largest, std::ldexp(1.0, 127),
                          std::ldexp(2.0 - std::ldexp(1.0, -45), 126),  // rounds up to 2^127
                          1e39, -1e39, std::numeric_limits<double>::infinity(), std::nan("")};
  for (double v : cases) {
    bool threw = false;
    try {
      DoubleToReal48(v);
    } catch (const Real48Overflow&) {
      threw = true;
    }
    EXPECT_EQ(Real48InRange(v), !threw) << v;
  }
  EXPECT_TRUE(Real48InRange(largest));
  EXPECT_FALSE(Real48InRange(1e39));
  EXPECT_FALSE(Real48InRange(std::ldexp(2.0 - std::ldexp(1.0, -45), 126)));
}

}  // namespace
}  // namespace platform
