#pragma once
// Attaching sections of another section set (".kvs" of any project) to the
// task's sections: the lines the dialog lists for a file, and the append of
// the chosen ones in file order. No widgets here.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

// "Zbyt dużo przekrojów."
inline constexpr std::uint16_t kTextTooManySections = 131;

// One line per section of the file: number (3 wide), tab, name padded or cut
// to 20, tab, material number, tab, material name. A file that cannot be
// opened or read further ends the list silently with the lines read so far.
std::vector<std::string> ListSectionSetLines(const std::filesystem::path& file);

enum class AttachResult {
  NothingSelected,  // nothing happens; the dialog stays open
  TooMany,          // more than the table's free slots: nothing appended
  Attached,
  ReadError,        // the sections read before the error stay appended
};

// Appends the sections whose zero-based indexes are selected (ascending)
// from the file behind the table's last section, then runs the change hooks
// and computes every section of the table. `appended` counts the sections
// appended; `error` holds the reader's reason on ReadError.
AttachResult AttachSections(const std::filesystem::path& file, std::span<const int> selected, TSectionTable& table,
                            int& appended, std::string* error = nullptr);

}  // namespace framecalc::sections
