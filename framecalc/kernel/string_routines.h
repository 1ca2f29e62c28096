#pragma once
// Short string and memory routines. Texts are UTF-8: lengths and cuts count
// characters, not bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace framecalc::kernel {

// N blanks; empty for N <= 0.
std::string SpaceStr(int n);
// Upper-case copy; letters of the Latin alphabets (Polish ones included)
// are mapped, everything else is kept.
std::string UpperStr(std::string_view text);
// Without leading and trailing blanks and control characters.
std::string TrimStr(std::string_view text);
// The first n characters of a longer text, else the text padded with blanks
// on the right (PadRightStr) or on the left (PadLeftStr) to n; n is 0..255.
std::string PadRightStr(std::string_view text, int n);
std::string PadLeftStr(std::string_view text, int n);

// Number of characters of a UTF-8 text, and its first `count` characters.
std::size_t Utf8Length(std::string_view text);
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

// Exchanges two blocks byte by byte.
void SwapBytes(void* a, void* b, std::uint16_t count);
// True when the blocks are equal byte for byte.
bool SameBytes(const void* a, const void* b, std::uint16_t count);

// A + B kept within -2147483647..2147483647: a sum beyond gives the limit on its side.
std::int32_t SafeAddInt(std::int32_t a, std::int32_t b);

}  // namespace framecalc::kernel
