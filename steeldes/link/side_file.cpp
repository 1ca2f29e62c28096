#include "steeldes/link/side_file.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <type_traits>
#include <utility>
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

fm::TCombinationRead SideFileReader::Read(const std::string& task) {
  const std::filesystem::path path = fm::CombinationFilePath(task);
  // Read over the last file's bytes: a file of the same size fills the
  // storage as it stands.
  platform::Bytes& bytes = incoming_;
  bool read = false;
  std::error_code ec;
  try {
    if (std::filesystem::exists(path, ec)) {
      platform::FileReader reader(path);
      bytes.resize(reader.Remaining());
      reader.Read(bytes.data(), bytes.size());
      read = true;
    }
  } catch (const std::exception&) {
    read = false;
  }
  if (!read) bytes.clear();
  if (!file_ || task != task_ || bytes.empty() || bytes != bytes_) {
    file_.reset();
    // Missing, unreadable or damaged files take the model's own reader,
    // which reports them.
    try {
      if (bytes.empty()) return fm::ReadCombinationFile(task);
      fm::TCombinationFile decoded = fm::DecodeCombinationFile(bytes);
      ++decodes_;
      file_ = std::move(decoded);
      task_ = task;
      std::swap(bytes_, bytes);
    } catch (const std::exception&) {
      return fm::ReadCombinationFile(task);
    }
  }
  fm::TModelTables& m = fm::Model();
  framecalc::kernel::Parametry2D().ZginanieCiegien.SetChecked(file_->Head.CableBending != 0);
  m.SecondOrder = file_->Head.SecondOrder;
  m.Imperfections = file_->Head.Imperfections;
  m.DesignLoads = file_->Head.DesignLoads;
  m.LongTermPart = file_->Head.LongTermPart;
  // Copied, not moved: the run may change the arrays between commands. Most
  // commands leave them as they were put, and comparing costs far less than
  // copying the megabyte again.
  fm::TCombinationArrays& arrays = fm::CombinationArrays();
  AssignUnlessSameBytes(arrays.Reak, file_->Arrays.Reak);
  AssignUnlessSameBytes(arrays.PrzemWz, file_->Arrays.PrzemWz);
  AssignUnlessSameBytes(arrays.Pr, file_->Arrays.Pr);
  AssignUnlessSameBytes(arrays.Przedz, file_->Arrays.Przedz);
  m.CombinationResultsValid = 1;
  return fm::TCombinationRead::Read;
}

}  // namespace steeldes
