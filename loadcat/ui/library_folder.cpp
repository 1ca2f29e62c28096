/*
 * Finds the folder this library was loaded from and opens the norm database there, sharing one
 * module and one row list among its callers.
 */
#include "loadcat/ui/library_folder.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

namespace loadcat {

std::string LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  return std::filesystem::path(info.dli_fname).parent_path().string() + "/";
}

TdmNormy* DmNormy() {
  // A failed open is remembered too: later calls return null without another try.
  static std::unique_ptr<TdmNormy> normy = TdmNormy::Open(LibraryFolder() + kNormDatabaseName);
  return normy.get();
}

const std::vector<TKonstrukcja>& TypykonsRows() {
  // The norm database is read-only: its rows are read once.
  static const std::vector<TKonstrukcja> rows =
      DmNormy() != nullptr ? DmNormy()->ConstructionTypes() : std::vector<TKonstrukcja>{};
  return rows;
}

}  // namespace loadcat
