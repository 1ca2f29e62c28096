#pragma once
// Where the library itself lies (the program folder), and the norm data
// shipped there.
#include <string>
#include <vector>

#include "loadcat/schedule/norm_data.h"

namespace loadcat {

// The folder of libloadcat.so, with its trailing '/'.
std::string LibraryFolder();
// The norm data module, opened on first use from the library's folder;
// null when the database is not there.
TdmNormy* DmNormy();
// The construction types of the norm table "typykons", read once; none when
// the database is missing.
const std::vector<TKonstrukcja>& TypykonsRows();

}  // namespace loadcat
