#include "steeldes/link/side_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"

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

// The file open for reading, closed when done.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool IsOpen() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }
  // Up to n bytes; 0 at the end of the file, below 0 when it cannot be read.
  ssize_t Read(void* to, std::size_t n) const {
    for (;;) {
      const ssize_t got = ::read(descriptor_, to, n);
      if (got >= 0 || errno != EINTR) return got;
    }
  }

 private:
  int descriptor_;
};

}  // namespace

SideFileReader::Contents SideFileReader::ReadOverKept(const std::filesystem::path& path, bool compare) {
  const OpenFile file(path);
  struct stat status {};
  if (!file.IsOpen() || ::fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return Contents::Unread;
  const auto size = static_cast<std::size_t>(status.st_size);
  compare = compare && size == bytes_.size();
  std::array<std::uint8_t, kChunk> chunk;
  std::size_t at = 0;
  // Compared a chunk at a time against the bytes kept, so that an unchanged
  // file is never copied; the first difference ends the comparison.
  while (compare) {
    const std::size_t wanted = at < size ? std::min(kChunk, size - at) : kChunk;
    const ssize_t got = file.Read(chunk.data(), wanted);
    if (got < 0) return Contents::Unread;
    if (got == 0) {
      if (at == size) return Contents::Same;
      compare = false;  // cut short since it was opened
    } else if (at == size || std::memcmp(chunk.data(), bytes_.data() + at, static_cast<std::size_t>(got)) != 0) {
      bytes_.resize(std::max(size, at + static_cast<std::size_t>(got)));
      std::memcpy(bytes_.data() + at, chunk.data(), static_cast<std::size_t>(got));
      at += static_cast<std::size_t>(got);
      compare = false;
    } else {
      at += static_cast<std::size_t>(got);
    }
  }
  // The rest straight into the kept storage, then whatever the file gained
  // since it was opened.
  bytes_.resize(std::max(size, at));
  while (at < bytes_.size()) {
    const ssize_t got = file.Read(bytes_.data() + at, bytes_.size() - at);
    if (got < 0) return Contents::Unread;
    if (got == 0) break;
    at += static_cast<std::size_t>(got);
  }
  bytes_.resize(at);
  for (;;) {
    const ssize_t got = file.Read(chunk.data(), chunk.size());
    if (got < 0) return Contents::Unread;
    if (got == 0) return Contents::Changed;
    bytes_.insert(bytes_.end(), chunk.data(), chunk.data() + got);
  }
}

fm::TCombinationRead SideFileReader::Read(const std::string& task) {
  const std::filesystem::path path = fm::CombinationFilePath(task);
  const Contents contents = ReadOverKept(path, file_.has_value() && task == task_);
  if (contents != Contents::Same) {
    file_.reset();
    // Missing, unreadable or damaged files take the model's own reader,
    // which reports them.
    if (contents == Contents::Unread || bytes_.empty()) return fm::ReadCombinationFile(task);
    try {
      file_ = fm::DecodeCombinationFile(bytes_);
      ++decodes_;
      task_ = task;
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
