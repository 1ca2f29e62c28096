#pragma once
// Every test process works in a folder of its own, removed when it ends:
// its temporary files (TMPDIR), its settings file, its DDE services' folder
// (XDG_RUNTIME_DIR), its home with what Qt and the libraries below it keep in
// the user's configuration and cache folders, and its current folder (the
// working folder of a program without settings, where the message journal
// and side files go). Cases of one program, several runs
// of the suite and a framecalc the user has open then never see each other's
// files or services. Programs a test starts inherit the folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::testing {

inline void UseOwnProcessFolders() {
  namespace fs = std::filesystem;
  // A program a test started (or a death test's child) keeps its parent's.
  if (std::getenv("FC_TEST_PROCESS_FOLDER")) return;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / ("fc-test-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return;
  static const fs::path folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  });
  const auto sub = [](const char* name, mode_t mode = 0700) {
    const fs::path p = folder / name;
    ::mkdir(p.c_str(), 0700);
    ::chmod(p.c_str(), mode);
    return p.string();
  };
  // The temporary folder is shared as the system's is (sticky, open to all),
  // so that tests of what other users leave there can put it there.
  ::chmod(folder.c_str(), 0711);
  ::setenv("FC_TEST_PROCESS_FOLDER", folder.c_str(), 1);
  ::setenv("TMPDIR", sub("tmp", 01777).c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", sub("run").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", sub("config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", sub("cache").c_str(), 1);
  ::setenv("XDG_DATA_HOME", sub("data").c_str(), 1);
  ::setenv("HOME", sub("home").c_str(), 1);
  // Tests never touch the user's own settings.
  if (!std::getenv("FC_SETTINGS_FILE")) ::setenv("FC_SETTINGS_FILE", (folder / "registry.ini").c_str(), 1);
  if (::chdir(sub("work").c_str()) != 0) return;
}

}  // namespace platform::testing
