#pragma once
// The task's generator text: the dimension and formula lines of the
// structure generator that built the task, kept at the end of the task file.
// Its first character names the generator ("W" templates, "1"/"2" arches,
// "R" frames, "K" trusses). It lives in a fixed buffer of 3000 bytes in the
// files' world (2999 characters and a terminating zero), so every way of
// filling it cuts at that bound and says whether it had to.
#include <cstddef>
#include <string>
#include <string_view>

namespace framecalc::model {

// Bytes of the buffer, the terminating zero included.
inline constexpr std::size_t kGeneratorTextBytes = 3000;
// Characters it holds. One character is one byte in the task file (code page
// 1250); in memory the text is UTF-8, so the bound counts characters.
inline constexpr std::size_t kGeneratorTextMaxChars = kGeneratorTextBytes - 1;

// Characters (code points) of a UTF-8 text.
std::size_t GeneratorTextChars(std::string_view utf8);

// Appends to `text` as much of `more` as keeps `text` within the bound
// (whole characters only). Returns true when something was cut. For texts
// that are built before they become the task's text.
bool AppendBounded(std::string& text, std::string_view more);

// The process-wide generator text of the task (UTF-8, at most
// kGeneratorTextMaxChars characters).
const std::string& GeneratorText();

// Replaces the text; returns true when the new text had to be cut.
bool SetGeneratorText(std::string_view text);
// Appends to the text; returns true when the addition had to be cut.
bool AppendGeneratorText(std::string_view text);
// Empties the text.
void ClearGeneratorText();

// Tells the user that the generator text of `source` (a file or template
// name, shown as given) was cut to the bound: a warning box captioned with
// the application title.
void ReportGeneratorTextCut(const std::string& source);

}  // namespace framecalc::model
