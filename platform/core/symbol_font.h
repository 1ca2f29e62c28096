#pragma once
// The Symbol font's code chart. Text drawn in the "Symbol" face shows, for
// each byte, the character of this chart ('a' -> α, 'l' -> λ, 0xA3 -> ≤),
// and fonts here draw that Unicode character in an ordinary face.
#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a Symbol-chart code; 0 for codes the chart
// leaves empty (below 0x20, 0x7F to 0x9F, 0xF0, 0xFF).
char32_t SymbolToUnicode(unsigned char code);

// UTF-8 text whose characters stand for cp1250 bytes (as every text of the
// suite does), shown in the Symbol face. Characters without a cp1250 byte
// count by their Latin-1 value below 0x100 and stay as they are above it,
// as do characters whose code the chart leaves empty.
std::string SymbolTextToUnicode(std::string_view utf8);

}  // namespace platform
