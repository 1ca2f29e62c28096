#pragma once
// Where the library itself lies (the program folder), and the norm data
// shipped there.
#include <string>

#include "loadcat/schedule/norm_data.h"

namespace loadcat {

// The folder of libloadcat.so, with its trailing '/'.
std::string LibraryFolder();
// The norm data module, opened on first use from the library's folder;
// null when the database is not there.
TdmNormy* DmNormy();

}  // namespace loadcat
