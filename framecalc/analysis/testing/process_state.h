#pragma once
// Each test starts with the analysis library (and those below it) as a
// program starts.
#include "framecalc/analysis/analysis_state.h"
#include "framecalc/model/testing/process_state.h"

namespace framecalc::analysis::testing {

inline const bool kAnalysisStateReset = platform::testing::ProcessStateResets::Register(&ResetAnalysisState);

}  // namespace framecalc::analysis::testing
