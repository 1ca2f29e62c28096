#include "steeldes/link/side_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/file_stream.h"

namespace steeldes {

namespace fm = framecalc::model;

namespace {

// Puts `from` in `to` unless `to` already holds it byte for byte. Bytes, not
// values: -0 and 0 compare equal as doubles but do not read the same. A
// difference in padding alone only costs the copy.
template <class T>
void AssignUnlessSameBytes(std::vector<T>& to, const std::vector<T>& from) {
  static_assert(std::is_trivially_copyable_v<T>);
  static_assert(sizeof(fm::TCombinationArrays) == 4 * sizeof(std::vector<T>), "every array must be put back");
  if (to.size() == from.size() && (from.empty() || std::memcmp(to.data(), from.data(), from.size() * sizeof(T)) == 0))
    return;
  to = from;
}

}  // namespace

SideFileReader::Contents SideFileReader::ReadOverKept(const std::filesystem::path& path, bool compare) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Contents::Unread;
  try {
    platform::FileReader file(path);
    const std::size_t size = file.Remaining();
    compare = compare && size == bytes_.size();
    std::size_t at = 0;
    // Compared a chunk at a time against the bytes kept, so that an
    // unchanged file is never copied; the first difference ends the
    // comparison.
    if (compare) {
      chunk_.resize(std::min(kChunk, size));
      bool differs = false;
      while (at < size && !differs) {
        const std::size_t n = std::min(kChunk, size - at);
        file.Read(chunk_.data(), n);
        differs = std::memcmp(chunk_.data(), bytes_.data() + at, n) != 0;
        if (differs) std::memcpy(bytes_.data() + at, chunk_.data(), n);
        at += n;
      }
      if (!differs) return Contents::Same;
    }
    // The rest straight into the kept storage.
    bytes_.resize(size);
    file.Read(bytes_.data() + at, size - at);
    return Contents::Changed;
  } catch (const std::exception&) {
    return Contents::Unread;
  }
}

namespace {

// framecalc's own reader, which reports a damaged file, setting the
// options of the run's tables and filling the run's arrays.
fm::TCombinationRead ReadWithFramecalcsReader(const std::string& task, fm::TModelTables& m,
                                              fm::TCombinationArrays& arrays) {
  return fm::ReadCombinationFile(task, m, arrays);
}

}  // namespace

fm::TCombinationRead SideFileReader::Read(const std::string& task, fm::TModelTables& m,
                                          fm::TCombinationArrays& arrays) {
  const std::filesystem::path path = fm::CombinationFilePath(task);
  const Contents contents = ReadOverKept(path, file_.has_value() && task == task_);
  if (contents != Contents::Same) {
    file_.reset();
    // Missing, unreadable or damaged files take the model's own reader,
    // which reports them.
    if (contents == Contents::Unread || bytes_.empty()) return ReadWithFramecalcsReader(task, m, arrays);
    try {
      file_ = fm::DecodeCombinationFile(bytes_);
      ++decodes_;
      task_ = task;
    } catch (const std::exception&) {
      return ReadWithFramecalcsReader(task, m, arrays);
    }
  }
  framecalc::kernel::Parametry2D().ZginanieCiegien.SetChecked(file_->Head.CableBending != 0);
  m.SecondOrder = file_->Head.SecondOrder;
  m.Imperfections = file_->Head.Imperfections;
  m.DesignLoads = file_->Head.DesignLoads;
  m.LongTermPart = file_->Head.LongTermPart;
  // Copied, not moved: the run may change the arrays between commands. Most
  // commands leave them as they were put, and comparing costs far less than
  // copying the megabyte again.
  AssignUnlessSameBytes(arrays.Reak, file_->Arrays.Reak);
  AssignUnlessSameBytes(arrays.PrzemWz, file_->Arrays.PrzemWz);
  AssignUnlessSameBytes(arrays.Pr, file_->Arrays.Pr);
  AssignUnlessSameBytes(arrays.Przedz, file_->Arrays.Przedz);
  m.CombinationResultsValid = 1;
  return fm::TCombinationRead::Read;
}

}  // namespace steeldes
