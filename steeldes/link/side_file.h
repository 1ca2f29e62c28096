#pragma once
// The combination results framecalc leaves in the side file of its window
// ("Temp<window>.kvk"), read for every "WykorzKomb". framecalc writes the
// file once per combination run while a utilisation run asks for it once
// per bar: the decoded file is kept and used again while the file's bytes
// are those it was decoded from, so a rewritten file is always read anew.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framecalc/model/combination_results.h"
#include "platform/core/binary_stream.h"

namespace steeldes {

class SideFileReader {
 public:
  // As framecalc::model::ReadCombinationFile on "<task>.kvk" for the run's
  // tables `m` and combination arrays `arrays`: the options of the file put
  // into `m` and its arrays into `arrays`, and the results marked valid; a
  // missing file marks them not valid, a damaged one is reported.
  framecalc::model::TCombinationRead Read(const std::string& task, framecalc::model::TModelTables& m,
                                          framecalc::model::TCombinationArrays& arrays);
  // Times the file was decoded (tests).
  int Decodes() const { return decodes_; }

 private:
  enum class Contents { Unread, Same, Changed };
  // Large enough that the file takes a handful of reads, small enough to
  // stay in the cache while it is compared.
  static constexpr std::size_t kChunk = 256 * 1024;
  // Reads the file over bytes_. Same: it holds the bytes kept, compared
  // only when `compare`; Changed: bytes_ holds the file now; Unread: it is
  // missing or could not be read, and bytes_ holds nothing of use.
  Contents ReadOverKept(const std::filesystem::path& path, bool compare);

  std::string task_;
  // The bytes file_ was decoded from while it is set.
  platform::Bytes bytes_;
  // Where each chunk of the file is read to be compared.
  platform::Bytes chunk_;
  std::optional<framecalc::model::TCombinationFile> file_;
  int decodes_ = 0;
};

}  // namespace steeldes
