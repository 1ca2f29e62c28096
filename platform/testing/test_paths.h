#pragma once
// Folders a test program knows from its build. They live in one generated
// source per test program, not in compile definitions, so every other
// object of the program is independent of where the sources lie and a
// second clone of the sources finds it in the compiler cache.
#include <string>
#include <string_view>

namespace platform::testing {

// The data/ folder beside the program's tests.
const std::string& TestDataDir();
// The root of the sources.
const std::string& SourceDir();
// Where UI tests save their pictures (build/screenshots).
const std::string& ScreenshotDir();
// Core test programs: the resource scripts of the libraries under test,
// separated by '|'; empty for Qt test programs, which embed them.
const std::string& TestRcFiles();
// A file or folder the build gives this program by name (fc_test_path in
// cmake/fc.cmake); empty when the build gives none of that name.
std::string TestPath(std::string_view name);

}  // namespace platform::testing
