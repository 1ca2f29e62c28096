/*
 * Writes the bytes to a temporary file and renames it over the target only when every write and
 * the close succeeded.
 */
#include "platform/core/aside_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

bool ReplaceFileWhole(const std::string& path, std::string_view bytes) {
  // Staying in the target's directory keeps both names on one file system, which rename needs.
  std::string aside = path + ".XXXXXX";
  // mkostemp creates the name anew (O_EXCL) with mode 0600.
  const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    // write may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(aside.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(aside.c_str());
  return ok;
}

}  // namespace platform
