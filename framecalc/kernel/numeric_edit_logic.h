#pragma once
// What the numeric edit boxes (TFloatEdit, TIntEdit) do with their text:
// parse it on every read, format a written value, and check the range when
// the focus leaves the box. The widgets hold one of the logic classes and
// show it the box through NumericEditBox.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framecalc::kernel {

// Background of an empty box that may stay empty (COLORREF 0x00BBGGRR).
inline constexpr std::uint32_t kCreamColor = 0xF0FBFF;

// A text that is no number; what() is the message the user is shown.
class NumberConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Real text: blanks around it are ignored, then an optional sign, digits
// with one optional decimal separator (a comma or a point) and an optional
// exponent; "INF" and "-INF" in any letter case give the infinities. The
// first 255 characters count. Throws NumberConversionError
// "Zły format liczby: '<text>'".
double ParseFloatEditText(std::string_view text);
// Whole-number text: leading blanks, an optional sign and decimal digits
// within 32 bits. Throws NumberConversionError "Zły format liczby całkowitej: '<text>'".
std::int32_t ParseIntEditText(std::string_view text);

// The text of a real value: lDigits < 0 gives the general format (15
// significant digits, 1e30 as "1E30"); otherwise lPrecision significant
// digits and lDigits decimals.
std::string FloatEditText(double x, int lPrecision, int lDigits);

// "Wartość poza zakresem <min;max>", real bounds in the general format.
std::string FloatRangeMessage(double min, double max);
std::string IntRangeMessage(std::int32_t min, std::int32_t max);

// The box shows cream: it may stay empty and it is empty.
inline bool ShowsCream(bool nieokreslony, std::string_view text) { return nieokreslony && text.empty(); }

// The edit box as the logic sees it.
class NumericEditBox {
 public:
  virtual std::string EditText() const = 0;
  // Writes the text the way the box's Text property does (colour included).
  virtual void SetEditText(const std::string& text) = 0;
  virtual void FocusEdit() = 0;

 protected:
  ~NumericEditBox() = default;
};

class FloatEditLogic {
 public:
  double MaxValue = 1e30;
  double MinValue = 0;
  int LPrecision = 10;
  int LDigits = -1;
  bool Nieokreslony = false;

  std::string Format(double x) const { return FloatEditText(x, LPrecision, LDigits); }

  // The value of the text; an empty text reads 0. When the text is no
  // number the box gets 0 (MinValue < 0) or MinValue, takes the focus, and
  // NumberConversionError is thrown.
  double Liczba(NumericEditBox& box) const;
  void SetLiczba(NumericEditBox& box, double x) const { box.SetEditText(Format(x)); }

  // The focus leaves the box: the value is normalised, or the range
  // message is shown (captioned with the application title) and the bound
  // written back with the focus returned. A conversion error is shown in an
  // error box instead. The colour and the exit event are the widget's.
  void Exit(NumericEditBox& box) const;
};

class IntEditLogic {
 public:
  std::int32_t MaxValue = 2147483647;
  std::int32_t MinValue = 0;
  bool Nieokreslony = false;

  std::int32_t Liczba(NumericEditBox& box) const;
  void SetLiczba(NumericEditBox& box, std::int32_t x) const { box.SetEditText(std::to_string(x)); }
  void Exit(NumericEditBox& box) const;
};

}  // namespace framecalc::kernel
