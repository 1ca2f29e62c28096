#pragma once
// The report tests' files: the templates the build writes into the sheets
// folder and the golden reports beside the tests. FC_UPDATE_GOLDEN=1 in the
// environment writes the golden files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/test_paths.h"

namespace jointdes::report::testing {

inline std::string ReadReportFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string SheetsFolder() { return platform::testing::TestPath("REPORT_SHEETS") + "/"; }
inline std::string SheetTemplate(const std::string& name) { return ReadReportFile(SheetsFolder() + name); }

// The text against its golden file; every block resolved.
inline void ExpectGoldenReport(const std::string& text, const std::string& name) {
  const std::string path = platform::testing::TestDataDir() + "/golden/" + name;
  if (std::getenv("FC_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
  }
  EXPECT_EQ(text, ReadReportFile(path)) << path;
  EXPECT_EQ(text.find("(*"), std::string::npos) << name;
}

}  // namespace jointdes::report::testing
