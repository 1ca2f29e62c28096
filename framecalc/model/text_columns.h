#pragma once
// Numbers in the fixed columns of the suite's text files, in the classic
// Pascal width formats, always with a '.' as the decimal point whatever the
// locale. Every column grows wider when its value does not fit.
#include <cstdint>
#include <string>
#include <string_view>

#include "framecalc/kernel/text_cursor.h"

namespace framecalc::model {

// I(w): a whole number right-aligned in w characters; w = 0: no leading blanks.
std::string ColumnInt(std::int64_t value, int width = 0);

// F(w.d): d decimals, right-aligned in w characters; w = 0: no leading
// blanks; d = 0: the nearest whole number without a decimal point. Halves
// are rounded away from zero (on the value's 17 significant digits); a value
// that rounds to zero carries no minus sign.
std::string ColumnFixed(double value, int width, int decimals);

// E(w) (w >= 10): a blank or "-", one digit, ".", w - 9 digits, "E", the
// exponent's sign and four exponent digits; E(10) of 0.00025 is " 2.5E-0004".
std::string ColumnExp(double value, int width = 10);

// S(w): w blanks.
std::string ColumnBlank(int width);

// The same formats, widened to as many digits as the value needs to be read
// back exactly: F(w.d) and E(w) as above when that text already reads back
// as the value, otherwise the shortest text that does, right-aligned in w.
std::string ColumnFixedExact(double value, int width, int decimals);
std::string ColumnExpExact(double value, int width = 10);

// The number tokens of the readers.
using kernel::ParseIntToken;
using kernel::ParseRealToken;

}  // namespace framecalc::model
