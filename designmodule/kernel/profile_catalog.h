#pragma once
// The profile catalogues the kernel reads: "<folder><letter>[~][a][p].kat",
// plain sequences of 152-byte records, the same files framecalc's dialogs read.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "designmodule/kernel/profile.h"

namespace designmodule {

// The file of a kind and production: "~" for cold-formed profiles; for a
// rolled I "a" when castellated and "p" when raised. `folder` is taken with
// a trailing path delimiter.
std::filesystem::path CatalogFileName(std::string_view folder, char letter, std::uint8_t production,
                                      bool castellated, bool raised);

// Every whole record of the file; a short tail is ignored. Throws
// platform::StreamError when the file cannot be read.
std::vector<TCatalogRecord> ReadCatalogFile(const std::filesystem::path& path);

// The record's 14 name characters as text.
std::string CatalogRecordName(const TCatalogRecord& record);

}  // namespace designmodule
