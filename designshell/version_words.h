#pragma once
// The three version words a first-generation design program keeps: its own,
// framecalc's and steeldes's, each major × 256 + minor. Every program of the
// suite carries the one version of the build, so a sibling's word is that
// version when the sibling's program file stands in the program folder, and
// the older default otherwise.
#include <cstdint>
#include <string>
#include <string_view>

namespace designshell {

inline constexpr std::uint16_t kDefaultFramecalcVersion = 0x0A00;  // 10.0
inline constexpr std::uint16_t kDefaultSteeldesVersion = 0x0400;   // 4.0

inline constexpr std::string_view kFramecalcProgram = "framecalc";
inline constexpr std::string_view kSteeldesProgram = "steeldes";

struct TVersionWords {
  std::uint16_t Own = 0;
  std::uint16_t Framecalc = kDefaultFramecalcVersion;
  std::uint16_t Steeldes = kDefaultSteeldesVersion;
};

// "major.minor[.release.build]" → major × 256 + minor; a part above 255 is
// clamped to 255 (the word cannot hold it). 0 for a text that is no version.
std::uint16_t VersionWord(std::string_view versionText);

// The word of `program` in `programFolder` (with its trailing '/'), or
// `fallback` when the file is not there.
std::uint16_t SiblingVersionWord(const std::string& programFolder, std::string_view program,
                                 std::uint16_t fallback);

// Own version, framecalc's and steeldes's for a program in `programFolder`.
TVersionWords ReadVersionWords(const std::string& programFolder);

}  // namespace designshell
