#pragma once
// Numbers as the wind form writes them: picture patterns such as "0.00",
// "0.00#" or "0.##" (mandatory and optional decimals), with the decimal
// separator of the program's texts. Halves are rounded away from zero; a
// value that rounds to zero is written without a sign.
#include <string>
#include <string_view>

namespace loadcat::wind {

std::string FormatNumber(double value, std::string_view pattern);
// The number a display shows after writing `value` with `pattern`.
double RoundAsShown(double value, std::string_view pattern);
// "," and "." both read as the decimal mark; 0 when the text is no number.
double TextToReal(std::string_view text);

}  // namespace loadcat::wind
