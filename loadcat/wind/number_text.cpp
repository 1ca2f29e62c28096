/*
 * Turns numbers into display text by patterns such as "0.##" and reads such text back.
 * FormatNumber and RoundAsShown share the same pattern reading and rounding, so a value rounded by
 * one agrees with the digits shown by the other.
 */
#include "loadcat/wind/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framecalc/kernel/float_text.h"

namespace loadcat::wind {

namespace {

struct PatternDigits {
  int mandatory = 0;
  int optional = 0;
};

// Only characters after the point count: "0.##" gives no mandatory and two optional decimals, and
// a pattern without a point gives whole numbers.
PatternDigits ReadPattern(std::string_view pattern) {
  PatternDigits d;
  const auto dot = pattern.find('.');
  if (dot == std::string_view::npos) return d;
  for (char c : pattern.substr(dot + 1)) {
    if (c == '0') ++d.mandatory;
    else if (c == '#') ++d.optional;
  }
  return d;
}

long double RoundDecimals(long double value, int decimals) {
  const long double scale = std::pow(10.0L, decimals);
  // A small nudge so that a decimal half stored a hair below it still
  // rounds away from zero, as the decimal digits of the value read.
  const long double scaled = value * scale;
  // The double for 1.005 lies just below it, so at two decimals it scales to 100.49999…; the nudge
  // lifts it past 100.5 and the result is 1.01.
  const long double nudged = scaled + (scaled >= 0 ? 1e-9L : -1e-9L);
  return std::round(nudged) / scale;
}

}  // namespace

double RoundAsShown(double value, std::string_view pattern) {
  const PatternDigits d = ReadPattern(pattern);
  return static_cast<double>(RoundDecimals(value, d.mandatory + d.optional));
}

std::string FormatNumber(double value, std::string_view pattern) {
  const PatternDigits d = ReadPattern(pattern);
  const int decimals = d.mandatory + d.optional;
  long double rounded = RoundDecimals(value, decimals);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*Lf", decimals, rounded);
  std::string text = buf;
  if (decimals > 0) {
    // At most the optional decimals are dropped: with "0.##" 12.50 becomes 12.5 and 12.00 loses
    // its point too, while "0.00" keeps both zeros.
    for (int i = 0; i < d.optional && !text.empty() && text.back() == '0'; ++i) text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    const auto dot = text.find('.');
    if (dot != std::string::npos) text[dot] = framecalc::kernel::kDecimalSeparator;
  }
  return text;
}

double TextToReal(std::string_view text) { return framecalc::kernel::ParseFloatText(text); }

}  // namespace loadcat::wind
