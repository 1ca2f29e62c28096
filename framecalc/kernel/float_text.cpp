/*
 * Turns doubles into short texts and reads such texts back. The formatters pass finite values
 * through ToDecimal, which yields rounded digits and a power of ten; the layout helpers then only
 * place those digits, while infinities and NaN go to SpecialText. FloatToText and FormatFloatWidth
 * pick a notation by the width at hand and fall back to an exponent form when the first try is too
 * long. The readers first unify the separator, then ScanNumber accepts or refuses the whole text.
 * WithoutNegativeZeros works on finished text, not on values.
 */
#include "framecalc/kernel/float_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "framecalc/kernel/char_classes.h"

namespace framecalc::kernel {
namespace {

// A double carries 15 reliable decimal digits; more would show binary noise.
constexpr int kMaxPrecision = 15;
// Digits taken from the binary value before any rounding to the asked
// precision, as the floating-point unit delivered them to the library.
constexpr int kRawDigits = 18;
// Texts of the FloatToText family are short strings.
constexpr std::size_t kMaxTextLength = 100;
// Large enough that even the smallest double, with an exponent near -323, is limited by the
// precision and not by the decimals.
constexpr int kNoDecimalLimit = 9999;

// |x| = 0.d1d2d3... × 10^exponent; no trailing zeros; empty digits for zero.
struct Decimal {
  // 1234.5 is held as "12345" with exponent 4, and 0.0025 as "25" with exponent -2.
  std::string digits;
  int exponent = 0;
};

// Rounds |x| to `precision` significant digits and to `decimals` decimals,
// whichever keeps fewer, halves away from zero.
Decimal ToDecimal(double x, int precision, int decimals) {
  Decimal d;
  if (x == 0 || !std::isfinite(x)) return d;
  char buf[64];
  // Halves are judged on these 18 digits, not on the decimal text a user typed: 2.675 is stored as
  // 2.67499999999999982, so two decimals give 2.67.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, kRawDigits - 1);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  // "d.ddddddddddddddddde±xx"
  const std::size_t e = text.find('e');
  d.digits.reserve(kRawDigits + 1);
  d.digits += text[0];
  d.digits.append(text.substr(2, e - 2));
  // Scientific form has one digit before the point and Decimal has none, hence the added 1.
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;

  // Number of leading digits to keep. With 2 decimals 123.456 has exponent 3, so 5 digits stay; a
  // negative count means the value lies too far below the last decimal to round up to it.
  const long keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
  if (keep < 0) return {};
  if (keep == 0) {
    // The first digit stands just behind the last decimal and decides alone: with 1 decimal 0.06
    // becomes 0.1, while 0.04 becomes zero.
    if (d.digits[0] < '5') return {};
    return {"1", d.exponent + 1};
  }
  const auto n = static_cast<std::size_t>(keep);
  if (n < d.digits.size()) {
    const bool up = d.digits[n] >= '5';
    d.digits.resize(n);
    if (up) {
      std::size_t i = n;
      while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
      if (i == 0) {
        // All kept digits were 9. For 9.996 with 2 decimals, "999" turns to "000", then to "100"
        // with the exponent raised from 1 to 2, which reads 10.00.
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
      } else {
        ++d.digits[i - 1];
      }
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) return {};
  return d;
}

char DigitAt(const Decimal& d, long index) {
  // Positions outside the stored digits read as zero. This supplies both the zeros right after the
  // separator (negative index) and the stripped trailing ones.
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

std::string SpecialText(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

void AppendExponent(std::string& out, int exponent, bool plusSign, int minDigits) {
  out += 'E';
  if (exponent < 0) {
    out += '-';
  } else if (plusSign) {
    out += '+';
  }
  const std::string digits = std::to_string(std::abs(exponent));
  // With minDigits 0 an exponent of 0 still shows one digit, since the number text is never empty.
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  out += digits;
}

// Integer part, then `decimals` decimals.
std::string FixedDigits(const Decimal& d, int decimals) {
  std::string out;
  if (d.exponent <= 0) {
    out += '0';
  } else {
    for (long i = 0; i < d.exponent; ++i) out += DigitAt(d, i);
  }
  if (decimals > 0) {
    out += kDecimalSeparator;
    // For 0.0025 with 4 decimals the index runs from -2 to 1 and reads 0, 0, 2, 5, giving
    // "0,0025".
    for (long j = 0; j < decimals; ++j) out += DigitAt(d, d.exponent + j);
  }
  return out;
}

// The exponent form of the general format: only the digits there are.
std::string GeneralExponentDigits(const Decimal& d, int exponentDigits) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) {
    out += kDecimalSeparator;
    out.append(d.digits, 1);
  }
  AppendExponent(out, d.exponent - 1, false, exponentDigits);
  return out;
}

int ClampPrecision(int precision) { return std::clamp(precision, 1, kMaxPrecision); }

// Optional sign, digits with at most one `separator`, optional exponent;
// blanks around are allowed. Nothing else.
bool ScanNumber(std::string_view text, char separator, double& value) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  // A cleaned copy is built because from_chars takes neither a leading plus sign nor a comma.
  // `value` is written only on success.
  std::string normal;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool anyDigit = false;
  while (i < text.size() && IsDecimalDigit(text[i])) {
    normal += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == separator) {
    normal += '.';
    ++i;
    while (i < text.size() && IsDecimalDigit(text[i])) {
      normal += text[i++];
      anyDigit = true;
    }
  }
  // Digits on one side of the separator are enough: "5," and ",5" pass when the comma is the
  // separator, a lone "," does not.
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    normal += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    bool expDigit = false;
    while (i < text.size() && IsDecimalDigit(text[i])) {
      normal += text[i++];
      expDigit = true;
    }
    if (!expDigit) return false;
  }
  if (i != text.size()) return false;
  double v = 0;
  const auto res = std::from_chars(normal.data(), normal.data() + normal.size(), v);
  // A number beyond the range of a double, such as "1E999", is refused here although its form is
  // right.
  if (res.ec != std::errc() || res.ptr != normal.data() + normal.size()) return false;
  value = negative ? -v : v;
  return true;
}

std::string ExponentToWidth(int width, double x) {
  // One digit, the point, `fraction` digits, "E±xx": exactly `width` wide.
  const bool negative = x < 0;
  // Six characters go to the digit, the point and "E+03"; a minus sign takes one more. Width 10
  // leaves 4 decimals, and at least one is tried even in a narrower field.
  const int fraction = std::max(width - 6 - (negative ? 1 : 0), 1);
  const Decimal d = ToDecimal(x, std::min(1 + fraction, kMaxPrecision), kNoDecimalLimit);
  const std::string sign = negative ? "-" : "";
  const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
  std::string text = sign;
  text += DigitAt(d, 0);
  text += '.';
  for (long j = 1; j <= fraction; ++j) text += DigitAt(d, j);
  AppendExponent(text, exponent, true, 2);
  // Reached in narrow fields and with three-digit exponents: 16000 in width 6 first gives
  // "1.6E+04", then "1E+04". The short form may still exceed the width and is returned as it is.
  if (static_cast<int>(text.size()) > width) {
    // Dropped digits are cut, not rounded again.
    text = sign + DigitAt(d, 0);
    AppendExponent(text, exponent, true, 2);
  }
  return text;
}

}  // namespace

std::string FormatGeneral(double x, int precision, int exponentDigits) {
  if (!std::isfinite(x)) return SpecialText(x);
  precision = ClampPrecision(precision);
  exponentDigits = std::clamp(exponentDigits, 0, 4);
  const Decimal d = ToDecimal(x, precision, kNoDecimalLimit);
  // Must come before the exponent form, which reads the first digit without a check.
  if (d.digits.empty()) return "0";
  std::string out = x < 0 ? "-" : "";
  // An exponent of -3 still covers 0.0001, written "0,0001"; 0.00005 has exponent -4 and becomes
  // "5E-5".
  if (d.exponent > precision || d.exponent < -3) return out + GeneralExponentDigits(d, exponentDigits);
  if (d.exponent <= 0) {
    out += '0';
    out += kDecimalSeparator;
    out.append(static_cast<std::size_t>(-d.exponent), '0');
    out += d.digits;
    return out;
  }
  for (long i = 0; i < d.exponent; ++i) out += DigitAt(d, i);
  if (static_cast<long>(d.digits.size()) > d.exponent) {
    out += kDecimalSeparator;
    out.append(d.digits, static_cast<std::size_t>(d.exponent));
  }
  return out;
}

std::string FormatFixed(double x, int precision, int decimals) {
  if (!std::isfinite(x)) return SpecialText(x);
  precision = ClampPrecision(precision);
  decimals = std::clamp(decimals, 0, 18);
  const Decimal d = ToDecimal(x, precision, decimals);
  // A value rounded away to zero has no digits and loses its sign here, unlike in FloatToText:
  // -0.001 with 2 decimals gives "0,00".
  const std::string sign = (x < 0 && !d.digits.empty()) ? "-" : "";
  // Zero has exponent 0 and the precision is at least 1, so the exponent form is entered only with
  // digits present.
  if (d.exponent > precision) return sign + GeneralExponentDigits(d, 0);
  return sign + FixedDigits(d, decimals);
}

std::string FormatExponent(double x, int precision, int exponentDigits) {
  if (!std::isfinite(x)) return SpecialText(x);
  precision = ClampPrecision(precision);
  exponentDigits = std::clamp(exponentDigits, 0, 4);
  const Decimal d = ToDecimal(x, precision, kNoDecimalLimit);
  std::string out = (x < 0 && !d.digits.empty()) ? "-" : "";
  out += DigitAt(d, 0);
  if (precision > 1) {
    out += kDecimalSeparator;
    for (long j = 1; j < precision; ++j) out += DigitAt(d, j);
  }
  AppendExponent(out, d.digits.empty() ? 0 : d.exponent - 1, true, exponentDigits);
  return out;
}

std::string FloatToText(int width, int decimals, double x) {
  std::string text;
  if (!std::isfinite(x)) {
    text = SpecialText(x);
  } else {
    bool fits = false;
    if (decimals >= 0) {
      // A negative value keeps its sign even when it rounds to zero.
      text = x < 0 ? "-" : "";
      text += FixedDigits(ToDecimal(x, kMaxPrecision, decimals), decimals);
      fits = static_cast<int>(text.size()) <= width;
    }
    // Negative decimals skip the fixed form and arrive here directly, which is how FloatToTextAuto
    // forces the exponent form.
    if (!fits) text = ExponentToWidth(width, x);
    // ExponentToWidth writes a point, so it is changed to the common separator here; fixed texts
    // already have it.
    std::replace(text.begin(), text.end(), '.', kDecimalSeparator);
  }
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

std::string FloatToTextAuto(int width, int decimals, double x) {
  const double m = std::fabs(x);
  if (m > 0 && m < 1) decimals = -1;
  return FloatToText(width, decimals, x);
}

std::string PadToWidthLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string PadToWidthRight(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string FloatToTextLeft(int width, int decimals, double x) {
  return PadToWidthLeft(FloatToText(width, decimals, x), width);
}

std::string FloatToTextRight(int width, int decimals, double x) {
  return PadToWidthRight(FloatToText(width, decimals, x), width);
}

std::string FormatFloatWidth(int width, int decimals, bool significantDigits, double x) {
  if (decimals < 0) {
    const int count = -decimals;
    if (significantDigits) {
      if (std::fabs(x) <= 1e-10) return "0";
      std::string text;
      const double rounded = std::nearbyint(x);  // halves to the even neighbour
      const std::string integer = FixedDigits(ToDecimal(rounded, kMaxPrecision, 0), 0);
      // An integer part longer than the asked digits is shown whole, not filled up with zeros:
      // 12345.6 with 3 digits gives "12346".
      if (static_cast<int>(integer.size()) > count) {
        text = (rounded < 0 ? "-" : "") + integer;
      } else {
        text = FormatGeneral(x, count, 0);
      }
      if (static_cast<int>(text.size()) > width) text = FormatExponent(x, width - 4, count);
      return text;
    }
    const std::string text = FormatGeneral(x, kMaxPrecision, 0);
    const std::size_t sep = text.find(kDecimalSeparator);
    const std::size_t tail = sep == std::string::npos ? text.size() : text.size() - sep - 1;
    if (static_cast<int>(tail) <= count) return text;
    decimals = count;
  }
  // The width serves as the precision too, and FormatFixed limits it to 15.
  std::string text = FormatFixed(x, width, decimals);
  // An exponent appears when the integer part has more digits than the precision. Four significant
  // digits shorten it: 1234567890 in width 8 goes from "1,2345679E9" to "1,235E9", which fits.
  if (text.find('E') != std::string::npos) text = FormatFixed(x, 4, decimals);
  if (static_cast<int>(text.size()) > width) text = FormatExponent(x, width - 4, decimals);
  return text;
}

double ParseFloatText(std::string_view text) {
  if (text == "INF") return std::numeric_limits<double>::infinity();
  if (text == "-INF") return -std::numeric_limits<double>::infinity();
  std::string normal(text);
  // Both separators become one kind, so a second one of either kind ends the scan early: "1.234,5"
  // gives 0.
  std::replace(normal.begin(), normal.end(), '.', kDecimalSeparator);
  double value = 0;
  return ScanNumber(normal, kDecimalSeparator, value) ? value : 0.0;
}

double TextToFloat(std::string_view text) {
  std::string normal(text);
  const std::size_t comma = normal.find(',');
  // Only the first comma is changed. A later one stays, is no separator for the scan, and makes
  // "1,2,3" read as 0.
  if (comma != std::string::npos) normal[comma] = '.';
  double value = 0;
  return ScanNumber(normal, '.', value) ? value : 0.0;
}

bool IsFloatText(std::string_view text) {
  std::string normal(text);
  const std::size_t comma = normal.find(',');
  if (comma != std::string::npos) normal[comma] = '.';
  double value = 0;
  return ScanNumber(normal, '.', value);
}

int FloatSign(double x) {
  // The negated comparison sends NaN to 0 as well.
  if (!(std::fabs(x) > 1e-5)) return 0;
  return x > 0 ? 1 : -1;
}

// A comparison with NaN is false, so b is returned: a NaN in a is passed over, one in b is passed
// on.
double MaxFloat(double a, double b) { return a > b ? a : b; }

std::string WithoutNegativeZero(std::string text) { return WithoutNegativeZeros(text); }

std::string WithoutNegativeZeros(std::string_view text) {
  const auto isBreak = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The minus must open a word and have a zero right behind it, so "(-0,00)" and "5-0" are left
    // alone.
    if (text[i] == '-' && (i == 0 || isBreak(text[i - 1])) && i + 1 < text.size() && text[i + 1] == '0') {
      std::size_t end = i + 1;
      while (end < text.size() && (text[end] == '0' || text[end] == ',' || text[end] == '.')) ++end;
      // The run of zeros must also end the word. In "-0,05" it stops at the 5, so the minus is
      // copied below like other characters.
      if (end == text.size() || isBreak(text[end])) {
        // The extra blank stands in for the minus and keeps the length: "  -0,00" becomes "
        // 0,00". After a tab or at the start the text gets one character shorter.
        if (i > 0 && text[i - 1] == ' ') out += ' ';
        out.append(text.substr(i + 1, end - i - 1));
        i = end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace framecalc::kernel
