#pragma once
// Numbers to short texts and back. Texts shown to the user carry a comma as
// the decimal separator whatever the process locale; the general, fixed and
// exponent formats follow the classic run-time library rules (15 significant
// digits at most, halves rounded away from zero, "INF", "-INF", "NAN").
#include <string>
#include <string_view>

namespace framecalc::kernel {

// The decimal separator of every formatted number.
inline constexpr char kDecimalSeparator = ',';

// Fixed notation with `decimals` decimals when that fits in `width`
// characters (decimals >= 0); otherwise one digit, the separator, as many
// digits as fit and a two-digit exponent ("1,2345E+03"), and when even that
// is too wide only the leading digit and the exponent ("1E+04").
std::string FloatToText(int width, int decimals, double x);
// As FloatToText, but 0 < |x| < 1 is always written in exponent form.
std::string FloatToTextAuto(int width, int decimals, double x);
// FloatToText padded with blanks on the right (Left) or left (Right) to `width`.
std::string FloatToTextLeft(int width, int decimals, double x);
std::string FloatToTextRight(int width, int decimals, double x);
// `text` padded with spaces to `width` characters after it (left-aligned) or
// before it (right-aligned); a longer text is kept whole.
std::string PadToWidthLeft(std::string text, int width);
std::string PadToWidthRight(std::string text, int width);

// Text of a result value in the option dialogs of the result windows:
// decimals >= 0 gives fixed notation, decimals < 0 asks for -decimals
// significant digits (significantDigits) or at most -decimals decimals.
std::string FormatFloatWidth(int width, int decimals, bool significantDigits, double x);

// The run-time library's formats, with the comma as separator.
// General: the shortest text with at most `precision` significant digits,
// exponent form above 10^precision and below 0.0001, at least
// `exponentDigits` exponent digits (0..4) with no plus sign ("1E15", "1,5E-7").
std::string FormatGeneral(double x, int precision, int exponentDigits);
// Fixed: `decimals` decimals, digits past `precision` significant ones are
// zeros; exponent form as General when the integer part has more than
// `precision` digits.
std::string FormatFixed(double x, int precision, int decimals);
// Exponent: `precision` significant digits and a signed exponent of at
// least `exponentDigits` digits (0..4): "1,2345E+03".
std::string FormatExponent(double x, int precision, int exponentDigits);

// "INF" and "-INF" give the infinities; otherwise '.' and ',' both count as
// the decimal separator. 0 for anything that is not a number.
double ParseFloatText(std::string_view text);
// The first ',' counts as '.'; 0 for anything that is not a number.
double TextToFloat(std::string_view text);
// Whether TextToFloat reads the text as a number.
bool IsFloatText(std::string_view text);

// 0 when |x| <= 1e-5, else the sign of x.
int FloatSign(double x);
double MaxFloat(double a, double b);

// The text without its minus sign when nothing but zeros follows it
// ("-0,00" becomes "0,00"): a value that rounds to zero shows no sign.
std::string WithoutNegativeZero(std::string text);
// The same for every number of a text shown on screen: a "-" that starts a
// word made of zeros and decimal separators only ("Mx:\t-0,000 ") is dropped,
// or becomes a blank after a blank so that padded columns keep their place.
// Other words ("-0,001", "(-0,00)", "-0,0E+00") stay as they are.
std::string WithoutNegativeZeros(std::string_view text);

}  // namespace framecalc::kernel
