// Test main of UI test programs: Qt on the offscreen platform, with the
// program's embedded resources loaded as a program loads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "platform/testing/sanitizer_options.h"
#include "platform/qt/embedded_resources.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // ctest reads the list of tests right after the build: no Qt needed for it.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  // Tests never touch the user's own settings.
  const std::string settings =
      (std::filesystem::temp_directory_path() / ("fc-test-registry-" + std::to_string(getpid()) + ".ini")).string();
  if (!std::getenv("FC_SETTINGS_FILE")) {
    setenv("FC_SETTINGS_FILE", settings.c_str(), 1);
    static const std::string own = settings;
    std::atexit([] { std::remove(own.c_str()); });
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  try {
    platform::LoadEmbeddedResources();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return RUN_ALL_TESTS();
}
