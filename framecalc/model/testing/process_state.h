#pragma once
// Each test starts with the model library (and those below it) as a program
// starts.
#include "framecalc/model/model_state.h"
#include "framecalc/sections/testing/process_state.h"

namespace framecalc::model::testing {

inline const bool kModelStateReset = platform::testing::ProcessStateResets::Register(&ResetModelState);

}  // namespace framecalc::model::testing
