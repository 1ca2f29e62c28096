// Benchmarks never touch the user's own settings: like the tests, they keep
// theirs in a file of their own, chosen before anything reads the store.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct BenchSettingsFile {
  BenchSettingsFile() {
    if (std::getenv("FC_SETTINGS_FILE")) return;
    own = (std::filesystem::temp_directory_path() / ("fc-bench-registry-" + std::to_string(getpid()) + ".ini")).string();
    setenv("FC_SETTINGS_FILE", own.c_str(), 1);
  }
  // The file and the store's lock beside it go with the run.
  ~BenchSettingsFile() {
    if (own.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(own, ignored);
    std::filesystem::remove(own + ".lock", ignored);
  }
  std::string own;
};

const BenchSettingsFile benchSettingsFile;

}  // namespace
