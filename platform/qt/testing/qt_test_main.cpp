// Test main of UI test programs: Qt on the offscreen platform, with the
// program's embedded resources loaded as a program loads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "platform/qt/embedded_resources.h"
#include "platform/testing/process_folders.h"
#include "platform/testing/sanitizer_options.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // ctest reads the list of tests right after the build: no Qt needed for it.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  platform::testing::UseOwnProcessFolders();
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
