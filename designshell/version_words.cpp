/*
 * Turns dotted version texts into 16-bit words and collects the program's own word with those of
 * two siblings, each read from its program file and replaced by a default when no usable word
 * comes out.
 */
#include "designshell/version_words.h"

#include <algorithm>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/program.h"

namespace designshell {

namespace {

// The decimal part of `text` at `at`, saturated at 255; false when there
// is no digit.
bool VersionPart(std::string_view text, std::size_t& at, unsigned& value) {
  const std::size_t first = at;
  value = 0;
  // The cap at 256 stops a long digit run from overflowing while `at` still moves past all of it:
  // 999 goes 9, 99, 256 and leaves as 255.
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + static_cast<unsigned>(text[at] - '0'), 256u);
  value = std::min(value, 255u);
  return at > first;
}

}  // namespace

std::uint16_t VersionWord(std::string_view versionText) {
  std::size_t at = 0;
  unsigned major = 0, minor = 0;
  if (!VersionPart(versionText, at, major) || at >= versionText.size() || versionText[at] != '.') return 0;
  ++at;
  if (!VersionPart(versionText, at, minor)) return 0;
  return static_cast<std::uint16_t>(major * 256 + minor);
}

std::uint16_t SiblingVersionWord(const std::string& programFolder, std::string_view program,
                                 std::uint16_t fallback) {
  const std::string text = framecalc::kernel::FileVersionText(programFolder + std::string(program));
  if (text.empty()) return fallback;
  const std::uint16_t word = VersionWord(text);
  // Malformed text and a literal 0.0 both give 0, so either one takes the fallback.
  return word == 0 ? fallback : word;
}

TVersionWords ReadVersionWords(const std::string& programFolder) {
  TVersionWords words;
  words.Own = framecalc::kernel::kProgramVersionWord;
  words.Framecalc = SiblingVersionWord(programFolder, kFramecalcProgram, kDefaultFramecalcVersion);
  words.Steeldes = SiblingVersionWord(programFolder, kSteeldesProgram, kDefaultSteeldesVersion);
  return words;
}

}  // namespace designshell
