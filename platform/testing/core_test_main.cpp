// Test main of core test programs: loads the resource scripts of the
// libraries under test, so texts by number work as in the programs.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/core/resources.h"
#include "platform/testing/process_folders.h"
#include "platform/testing/sanitizer_options.h"
#include "platform/testing/test_paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  platform::testing::UseOwnProcessFolders();
  const std::string& list = platform::testing::TestRcFiles();
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find('|', start);
    if (end == std::string::npos) end = list.size();
    const std::string path = list.substr(start, end - start);
    start = end + 1;
    if (path.empty()) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      platform::ResourceSet::Program().AddScript(path, text.str());
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }
  return RUN_ALL_TESTS();
}
