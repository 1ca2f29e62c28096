#include "framecalc/kernel/message_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "platform/core/aside_file.h"
#include "platform/core/cp1250.h"

namespace framecalc::kernel {
namespace {

WorkingFolderProvider& Provider() {
  static WorkingFolderProvider provider;
  return provider;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Holds an exclusive advisory lock for the lifetime of the object.
class LockFile {
 public:
  explicit LockFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
    }
  }
  ~LockFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

enum class ReadResult { kRead, kMissing, kFailed };

// The file's lines as raw bytes; CR LF, LF or CR ends a line.
[[nodiscard]] ReadResult ReadLines(const std::string& path, std::vector<std::string>& lines) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return ReadResult::kRead;
}

// Writes beside the journal under a name of its own and renames over it,
// so a reader never sees a half-written journal and no link planted at a
// guessable name is followed; the journal is the user's alone.
[[nodiscard]] bool ReplaceFile(const std::string& path, std::string_view bytes) {
  return platform::ReplaceFileWhole(path, bytes);
}

}  // namespace

WorkingFolderProvider SetWorkingFolderProvider(WorkingFolderProvider provider) {
  return std::exchange(Provider(), std::move(provider));
}

std::string WorkingFolder() {
  std::string folder = Provider() ? Provider()() : std::string(".");
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string MessageJournalPath() { return WorkingFolder() + kMessageJournalName; }

bool AppendMessageLog(const std::string& text) {
  const std::string path = MessageJournalPath();
  const LockFile lock(path + ".lock");
  if (!lock.Held()) return false;

  std::vector<std::string> items;
  // An unreadable journal is left alone rather than replaced by one entry.
  if (ReadLines(path, items) == ReadResult::kFailed) return false;

  char header[10];
  const auto packedNow = static_cast<unsigned>(PackDosDateTime(std::chrono::system_clock::now()));
  std::snprintf(header, sizeof header, "$%08X", packedNow);
  items.insert(items.begin(), header + platform::Utf8ToCp1250(ToCrLf(text)));
  if (items.size() > static_cast<std::size_t>(kMessageJournalMaxItems)) items.resize(kMessageJournalMaxItems);

  std::string bytes;
  for (const std::string& item : items) {
    bytes += item;
    bytes += "\r\n";
  }
  return ReplaceFile(path, bytes);
}

int AppMessageBoxLogged(const std::string& text, unsigned flags) {
  // The box is shown even when the journal cannot be written.
  static_cast<void>(AppendMessageLog(Program().ApplicationTitle + "\r\n" + text));
  return AppMessageBox(text, flags);
}

}  // namespace framecalc::kernel
