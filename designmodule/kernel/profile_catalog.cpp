/*
 * Turns a kind letter and production into a catalogue path, cuts such a file into fixed-size
 * records and decodes the name at the front of one. The functions keep no state: the path from the
 * first suits the second, and a record from the second suits the third.
 */
#include "designmodule/kernel/profile_catalog.h"

#include <algorithm>

#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"

namespace designmodule {

std::filesystem::path CatalogFileName(std::string_view folder, char letter, std::uint8_t production,
                                      bool castellated, bool raised) {
  std::string name(folder);
  if (!name.empty() && name.back() != '/') name += '/';
  name += letter;
  if (production == kProductionColdFormed) name += '~';
  if (letter == 'I' && production == kProductionRolled) {
    // The suffix order is fixed: both flags give "Iap.kat".
    if (castellated) name += 'a';
    if (raised) name += 'p';
  }
  name += ".kat";
  return std::filesystem::path(name);
}

std::vector<TCatalogRecord> ReadCatalogFile(const std::filesystem::path& path) {
  const platform::Bytes bytes = platform::ReadFileBytes(path);
  // Integer division drops a partial record: 400 bytes give 2 records, and the last 96 bytes stay
  // uncopied.
  std::vector<TCatalogRecord> records(bytes.size() / kCatalogRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kCatalogRecordSize), kCatalogRecordSize,
                records[i].begin());
  }
  return records;
}

std::string CatalogRecordName(const TCatalogRecord& record) {
  platform::BufferReader in(std::span<const std::uint8_t>(record.data(), kNameCapacity));
  return in.Text(kNameCapacity);
}

}  // namespace designmodule
