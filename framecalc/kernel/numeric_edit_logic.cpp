/*
 * Turns the text of numeric edit boxes into values and back, and checks the range when the focus
 * leaves. The boxes keep no parsed value: Liczba parses the text afresh on each read, and on bad
 * text it writes a replacement, takes the focus and throws. Both Exit methods go through one
 * template, which shows the error or range message and writes the corrected value back. The
 * parsers themselves touch no box.
 */
#include "framecalc/kernel/numeric_edit_logic.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "framecalc/kernel/char_classes.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/string_routines.h"

namespace framecalc::kernel {
namespace {

constexpr std::size_t kMaxFloatText = 255;
// The general format of the real boxes: as many digits as a double keeps.
constexpr int kGeneralPrecision = 15;


// Folds only the ASCII letters of the first argument, so the second must already be in upper case.
bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'a' && text[i] <= 'z') ? static_cast<char>(text[i] - 0x20) : text[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// The messages in the suite's words, as its other number checks give them.
[[noreturn]] void ThrowNotFloat(std::string_view text) {
  throw NumberConversionError("Zły format liczby: '" + std::string(text) + "'");
}

[[noreturn]] void ThrowNotInteger(std::string_view text) {
  throw NumberConversionError("Zły format liczby całkowitej: '" + std::string(text) + "'");
}

// sign? digits [sep digits] [(E|e) sign? digits], one digit at least
// before the exponent; the separator is a comma or a point.
[[nodiscard]] bool ParseDecimal(std::string_view s, double& value) {
  // The number is rebuilt with a point as separator, because std::from_chars takes no comma:
  // "-1,5E+3" becomes "-1.5e+3".
  std::string plain;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && IsDecimalDigit(s[i])) plain += s[i++], ++digits;
  if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
    plain += '.';
    ++i;
    while (i < s.size() && IsDecimalDigit(s[i])) plain += s[i++], ++digits;
  }
  // Digits on both sides of the separator are counted together, so ",5" and "5," are numbers while
  // "," alone is not.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    plain += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDecimalDigit(s[i])) plain += s[i++], ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != s.size()) return false;
  const char* first = plain.data();
  // std::from_chars refuses a leading plus, though it accepts one in the exponent. The digit check
  // above ensures that there is a character to look at.
  if (*first == '+') ++first;
  const auto res = std::from_chars(first, plain.data() + plain.size(), value);
  // A value outside the range of a double, such as 1e999, comes back with an error code and is
  // refused like any malformed text.
  return res.ec == std::errc() && res.ptr == plain.data() + plain.size() && std::isfinite(value);
}

}  // namespace

double ParseFloatEditText(std::string_view text) {
  // Tested before the blanks are trimmed, so only a truly empty text reads 0; a text of blanks
  // alone has no digits and throws.
  if (text.empty()) return 0;
  if (SameLetters(text, "INF")) return std::numeric_limits<double>::infinity();
  if (SameLetters(text, "-INF")) return -std::numeric_limits<double>::infinity();
  const std::string_view head = Utf8Prefix(text, kMaxFloatText);
  std::string_view s = head;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  double value = 0;
  if (!ParseDecimal(s, value)) ThrowNotFloat(head);
  return value;
}

std::int32_t ParseIntEditText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Reached with an empty text, blanks alone or a lone sign, none of which has a digit.
  if (i == text.size()) ThrowNotInteger(text);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    // A blank after the digits also ends here: unlike the real-number parser, this one skips
    // blanks only at the front.
    if (!IsDecimalDigit(text[i])) ThrowNotInteger(text);
    value = value * 10 + (text[i] - '0');
    // Checked after each digit so that the 64-bit value cannot overflow on a long text. 2147483648
    // itself still passes, since with a minus it is the smallest 32-bit integer; without one the
    // check after the loop refuses it.
    if (value > std::int64_t{2147483648}) ThrowNotInteger(text);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) ThrowNotInteger(text);
  return static_cast<std::int32_t>(value);
}

std::string FloatEditText(double x, int lPrecision, int lDigits) {
  // lPrecision has no effect in this branch, which is the one a FloatEditLogic with its default
  // LDigits of -1 takes.
  if (lDigits < 0) return FormatGeneral(x, kGeneralPrecision, 0);
  return FormatFixed(x, lPrecision, lDigits);
}

std::string FloatRangeMessage(double min, double max) {
  return "Wartość poza zakresem <" + FormatGeneral(min, kGeneralPrecision, 0) + ";" +
         FormatGeneral(max, kGeneralPrecision, 0) + ">";
}

std::string IntRangeMessage(std::int32_t min, std::int32_t max) {
  return "Wartość poza zakresem <" + std::to_string(min) + ";" + std::to_string(max) + ">";
}

namespace {

// Leaving a box: a text that is no number is reported; a number outside the
// range is reported, brought inside, and the box keeps the focus.
template <typename Logic, typename Value>
void ExitRangeChecked(const Logic& logic, NumericEditBox& box, const std::string& rangeMessage) {
  Value v = 0;
  try {
    v = logic.Liczba(box);
  } catch (const NumberConversionError& e) {
    // Liczba has already put a replacement value in the box and taken the focus, so only the
    // message is left to show.
    AppMessageBox(e.what(), kMbOk | kMbIconError);
    return;
  }
  if (v <= logic.MaxValue && v >= logic.MinValue) {
    // Writing the value back normalises the text, so "007" in an integer box becomes "7". An empty
    // box that may stay empty is left alone, as writing would turn it into a zero.
    if (!(box.EditText().empty() && logic.Nieokreslony)) logic.SetLiczba(box, v);
    return;
  }
  AppMessageBox(rangeMessage, kMbOk | kMbIconWarning);
  if (v > logic.MaxValue) logic.SetLiczba(box, logic.MaxValue);
  // The box is read again because the line before may have changed it. With bounds 0 and 100, 250
  // has become 100 and passes here, while -5 is still in the box and becomes 0.
  if (!(logic.Liczba(box) >= logic.MinValue)) logic.SetLiczba(box, logic.MinValue);
  box.FocusEdit();
}

}  // namespace

// --- FloatEditLogic ---

double FloatEditLogic::Liczba(NumericEditBox& box) const {
  const std::string text = box.EditText();
  try {
    return ParseFloatEditText(text);
  } catch (const NumberConversionError&) {
    SetLiczba(box, MinValue < 0 ? 0.0 : MinValue);
    box.FocusEdit();
    throw;
  }
}

void FloatEditLogic::Exit(NumericEditBox& box) const {
  ExitRangeChecked<FloatEditLogic, double>(*this, box, FloatRangeMessage(MinValue, MaxValue));
}

// --- IntEditLogic ---

std::int32_t IntEditLogic::Liczba(NumericEditBox& box) const {
  const std::string text = box.EditText();
  // ParseIntEditText throws on an empty text, so the empty box has to be answered here.
  if (text.empty()) return 0;
  try {
    return ParseIntEditText(text);
  } catch (const NumberConversionError&) {
    SetLiczba(box, MinValue < 0 ? 0 : MinValue);
    box.FocusEdit();
    throw;
  }
}

void IntEditLogic::Exit(NumericEditBox& box) const {
  ExitRangeChecked<IntEditLogic, std::int32_t>(*this, box, IntRangeMessage(MinValue, MaxValue));
}

}  // namespace framecalc::kernel
