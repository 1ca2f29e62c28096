/*
 * Formats numbers as column text by rounding decimal digit strings, so neither the locale nor a
 * printf rounding rule has a say. ColumnFixed and ColumnExp take 17 digits from SignificantDigits,
 * shorten them with RoundDigits and place the point themselves. The Exact forms try that text
 * first, read it back, and turn to the shortest std::to_chars text when the value differs. Nothing
 * is shared between calls.
 */
#include "framecalc/model/text_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace framecalc::model {
namespace {

// Text that is already wider than the column is returned whole, not cut.
std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// |value| as 17 significant digits and the power of ten of the first one.
struct Digits {
  std::string Mantissa;  // 17 digits, no point
  int Exponent = 0;
};

// Precision 16 means one digit before the point and 16 after it. For 0.25 the text is
// "2.5000000000000000e-01", giving a Mantissa of "25" with 15 zeros and an Exponent of -1.
Digits SignificantDigits(double value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 16);
  const std::string text(buf, res.ptr);
  Digits d;
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.Mantissa += text[i];
  }
  d.Exponent = std::atoi(text.c_str() + e + 1);
  return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero; a
// carry past the first digit makes the result one digit longer.
std::string RoundDigits(const std::string& digits, int keep) {
  // No digit is kept, yet the first may still round up: 0.5 with no decimals arrives with keep = 0
  // and gives "1". A negative keep means the value lies further below the last place, as 0.04 does
  // with no decimals, and gives "".
  if (keep <= 0) {
    if (keep == 0 && !digits.empty() && digits[0] >= '5') return "1";
    return "";
  }
  std::string kept = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(keep)));
  // Past the 17 known digits the places are filled with zeros.
  kept.append(static_cast<std::size_t>(keep) - kept.size(), '0');
  if (static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5') {
    // The carry runs leftwards through the nines: "9996" with keep = 3 turns "999" into "000" and
    // then into "1000".
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
      } else {
        ++kept[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(0, 1, '1');
  }
  return kept;
}

bool AllZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string Shortest(double value, std::chars_format format) {
  // Fixed notation needs the room: the largest double has 309 digits, and very small ones take
  // about 330 characters.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
  return std::string(buf, res.ptr);
}

bool ReadsBackAs(const std::string& text, double value) {
  double back = 0;
  std::size_t first = text.find_first_not_of(' ');
  return first != std::string::npos && ParseRealToken(std::string_view(text).substr(first), back) && back == value;
}

}  // namespace

std::string ColumnInt(std::int64_t value, int width) { return PadLeft(std::to_string(value), width); }

std::string ColumnBlank(int width) { return std::string(static_cast<std::size_t>(std::max(width, 0)), ' '); }

std::string ColumnFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return PadLeft(NonFinite(value), width);
  decimals = std::max(decimals, 0);
  std::string scaled;  // round(|value| * 10^decimals) in digits
  if (value != 0) {
    const Digits d = SignificantDigits(value);
    // Digits before the point plus decimals: 12.375 with 2 decimals has exponent 1, so 4 digits
    // are kept, "1237" rounds up to "1238" and the text is "12.38".
    scaled = RoundDigits(d.Mantissa, d.Exponent + 1 + decimals);
  }
  if (scaled.empty()) scaled = "0";
  // Judged after rounding: -0.004 with 2 decimals leaves only "0" and is written as 0.00.
  const bool negative = value < 0 && !AllZero(scaled);
  // Makes sure one digit stands before the point: 0.04 with 2 decimals gives "4", padded to "004"
  // and written as 0.04.
  if (scaled.size() < static_cast<std::size_t>(decimals) + 1) {
    scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
  }
  std::string text = negative ? "-" : "";
  text += scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) text += "." + scaled.substr(scaled.size() - static_cast<std::size_t>(decimals));
  return PadLeft(text, width);
}

std::string ColumnExp(double value, int width) {
  if (!std::isfinite(value)) return PadLeft(NonFinite(value), width);
  // Sign, point, "E", exponent sign and four exponent digits take 8 characters, so width 10 leaves
  // 2 digits. Smaller widths count as 10.
  const int significant = std::max(width, 10) - 8;
  std::string mantissa(static_cast<std::size_t>(significant), '0');
  int exponent = 0;
  if (value != 0) {
    const Digits d = SignificantDigits(value);
    mantissa = RoundDigits(d.Mantissa, significant);
    exponent = d.Exponent;
    if (mantissa.size() > static_cast<std::size_t>(significant)) {  // 9.96 -> 10.0
      // The extra digit is a trailing zero: 9.96 at width 10 becomes "100", is cut to "10" and
      // written as " 1.0E+0001".
      mantissa.pop_back();
      ++exponent;
    }
  }
  std::string text = value < 0 ? "-" : " ";
  text += mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + (exponent < 0 ? "-" : "+");
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return text + digits;
}

// With 2 decimals 0.125 gives 0.13, which reads back as another value, so 0.125 is written
// instead.
std::string ColumnFixedExact(double value, int width, int decimals) {
  std::string text = ColumnFixed(value, width, decimals);
  if (!std::isfinite(value) || ReadsBackAs(text, value)) return text;
  text = Shortest(value, std::chars_format::fixed);
  if (text.find('.') == std::string::npos) text += ".0";
  return PadLeft(text, width);
}

// At width 10 the value 0.125 rounds to " 1.3E-0001"; that does not read back, so the result is "
// 1.25E-0001", one character wider.
std::string ColumnExpExact(double value, int width) {
  std::string text = ColumnExp(value, width);
  if (!std::isfinite(value) || ReadsBackAs(text, value)) return text;
  // "d.ddde-xx" -> " d.dddE-00xx"
  const std::string shortest = Shortest(std::fabs(value), std::chars_format::scientific);
  const std::size_t e = shortest.find('e');
  std::string mantissa = shortest.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  const int exponent = std::atoi(shortest.c_str() + e + 1);
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  text = (value < 0 ? "-" : " ") + mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
  return PadLeft(text, width);
}

}  // namespace framecalc::model
