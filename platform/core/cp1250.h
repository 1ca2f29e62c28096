#pragma once
// Code page 1250 <-> UTF-8. Files, records and peer payloads of the suite
// carry cp1250 bytes; inside the programs text is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Every byte maps to one character; the five bytes cp1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 controls of the same number,
// as Windows does, so every byte string survives a round trip.
std::string Cp1250ToUtf8(std::string_view bytes);

// Characters with no cp1250 byte become '?'. Invalid UTF-8 sequences also
// become '?', one for each bad byte.
std::string Utf8ToCp1250(std::string_view utf8);

// The cp1250 byte of one Unicode code point; false when it has none.
[[nodiscard]] bool UnicodeToCp1250(char32_t cp, unsigned char& byte);
char32_t Cp1250ToUnicode(unsigned char byte);

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns U+FFFD on a
// bad byte (pos moves by one).
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace platform
