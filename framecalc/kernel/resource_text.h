#pragma once
// User-visible texts of the program's string table, by number.
#include <cstdint>
#include <string>

namespace framecalc::kernel {

// Entry n of the string table, cut to 199 characters. A missing (or empty)
// entry shows "String Error: <n>" in an error box captioned with the
// application title and gives an empty text.
std::string LoadResText(std::uint16_t n);
// The same; kept apart because callers load a caption (ResText2) and a
// text (ResText) for one box.
std::string ResText(std::uint16_t n);
std::string ResText2(std::uint16_t n);

}  // namespace framecalc::kernel
