#pragma once
// Each test starts with the sections library (and those below it) as a
// program starts.
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/sections/sections_state.h"

namespace framecalc::sections::testing {

inline const bool kSectionsStateReset = platform::testing::ProcessStateResets::Register(&ResetSectionsState);

}  // namespace framecalc::sections::testing
