#pragma once
// The version of the binary records being read or written, one word for the
// whole process: readers set it from the version word of the file or block
// before they read its records, writers set it to the program's version.
#include <cstdint>

namespace framecalc::sections {

std::uint16_t StreamVersion();
void SetStreamVersion(std::uint16_t version);
// Back to the program's own version (start-up value; for tests).
void ResetStreamVersion();

}  // namespace framecalc::sections
