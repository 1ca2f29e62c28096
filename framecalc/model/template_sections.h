#pragma once
// The section set that comes with a structure template: "<name>.kvs" beside
// the template file. Its sections join the task's section table before the
// generator opens, and the template bars' section numbers move with them.
#include <cstdint>
#include <string>

namespace framecalc::model {

inline constexpr std::uint16_t kTextTooManySections = 131;  // "Zbyt dużo przekrojów."

// Reads "<baseName>.kvs" into the section table: after the task's own
// sections when the model has bars, else from number 1 (the sections that
// stood there are released). Sections beyond the table's 60 are refused
// (text 131), a damaged one ends the reading (text 4 with the file's name);
// the sections placed before stay and TemplateSectionCount counts them. The
// template bars' sections move by the same amount; a bar whose section was
// not placed gets the last one placed. Runs the two change hooks and
// computes every section. False, with the table unchanged and text 2 with
// the file's name shown, when the file cannot be opened.
[[nodiscard]] bool LoadTemplateSections(const std::string& baseName);

}  // namespace framecalc::model
