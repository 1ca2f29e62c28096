// Benchmarks never touch the user's own settings: like the tests, they keep
// theirs in a file of their own, chosen before anything reads the store.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct BenchSettingsFile {
  BenchSettingsFile() {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("fc-bench-registry-" + std::to_string(getpid()) + ".ini")).string();
    setenv("FC_SETTINGS_FILE", file.c_str(), 0);
  }
};

const BenchSettingsFile benchSettingsFile;

}  // namespace
