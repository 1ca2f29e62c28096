#pragma once
// A user's text (a task's name, a material's) put into a cp1250 RTF report:
// the RTF specials escaped, what cp1250 holds as its byte, control characters
// and the rest as \u escapes, so nothing a user typed acts as RTF.
#include <string>
#include <string_view>

namespace designkernel {

std::string RtfUserText(std::string_view utf8);

// Appends the \u escape of one character: RTF takes a signed 16-bit number,
// so a character beyond the basic plane goes as its surrogate pair.
void AppendRtfUnicodeEscape(std::string& out, char32_t cp);

// An exponent inside text that is itself raised (\up) beside a formula
// picture: superscript for readers that know it, and raised above the
// raised text for those in which the text's raise overrides the superscript.
std::string RtfRaisedExponent(std::string_view power);

}  // namespace designkernel
