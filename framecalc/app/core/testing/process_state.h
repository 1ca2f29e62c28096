#pragma once
// Each test starts with the main window's state (and the libraries below
// it) as a program starts.
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/app/core/app_state.h"

namespace framecalc::app::testing {

inline const bool kAppStateReset = platform::testing::ProcessStateResets::Register(&ResetAppState);

}  // namespace framecalc::app::testing
