#pragma once
// Every test starts from the process state a program starts with. Each
// library's testing/process_state.h registers its reset here (and includes
// the header of the libraries below it); a test listener runs them all, in
// the order they came, before each test and before its fixture is built. A
// test file includes the header of the highest library it uses; a library
// added later registers its own reset the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/platform_state.h"

namespace platform::testing {

using StateReset = void (*)();

class ProcessStateResets final : public ::testing::EmptyTestEventListener {
 public:
  // Runs `reset` before every test of the program from now on; true, so that
  // a header can register at start-up through an inline variable.
  static bool Register(StateReset reset) {
    std::vector<StateReset>& resets = Resets();
    if (resets.empty()) ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateResets);
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
    return true;
  }

  static void ResetAll() {
    for (StateReset reset : Resets()) reset();
  }

  void OnTestStart(const ::testing::TestInfo&) override { ResetAll(); }

 private:
  static std::vector<StateReset>& Resets() {
    static std::vector<StateReset> resets;
    return resets;
  }
};

inline const bool kPlatformStateReset = ProcessStateResets::Register(&ResetPlatformState);

}  // namespace platform::testing
