#pragma once
// Trimming the lines of the suite's small text files (the settings file,
// material tables, the project INI file): one rule, with the set of blank
// bytes as a parameter. An all-blank line trims to an empty view.
#include <string_view>

namespace platform {

// Spaces, tabs and the CR that a CR LF line end leaves on a line split at LF.
inline constexpr std::string_view kLineBlanks = " \t\r";

constexpr std::string_view TrimLineLeft(std::string_view line, std::string_view blanks = kLineBlanks) {
  const auto first = line.find_first_not_of(blanks);
  return first == std::string_view::npos ? line.substr(line.size()) : line.substr(first);
}

constexpr std::string_view TrimLineRight(std::string_view line, std::string_view blanks = kLineBlanks) {
  const auto last = line.find_last_not_of(blanks);
  return last == std::string_view::npos ? line.substr(0, 0) : line.substr(0, last + 1);
}

constexpr std::string_view TrimLine(std::string_view line, std::string_view blanks = kLineBlanks) {
  return TrimLineRight(TrimLineLeft(line, blanks), blanks);
}

}  // namespace platform
