#pragma once
// The byte classes the kernel's text readers and number parsers share. Each
// name says which bytes it takes, so that "blank" never means two things.
#include <string_view>

namespace framecalc::kernel {

constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
// A space or any control byte: what the general trims drop.
constexpr bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
// A blank between the fields of one line: a space or a tab.
constexpr bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }
inline constexpr std::string_view kFieldBlanks = " \t";
// A byte that ends a line: CR or LF.
constexpr bool IsLineEndByte(char c) { return c == '\r' || c == '\n'; }
// What separates number tokens: blanks, line ends, form feed, vertical tab
// and the DOS end-of-file mark (Ctrl-Z).
constexpr bool IsTokenSpace(char c) {
  return IsFieldBlank(c) || IsLineEndByte(c) || c == '\f' || c == '\v' || c == '\x1A';
}

}  // namespace framecalc::kernel
