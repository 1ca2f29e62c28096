#pragma once
// Each test starts with the kernel (and the platform) as a program starts.
#include "framecalc/kernel/kernel_state.h"
#include "platform/testing/process_state.h"

namespace framecalc::kernel::testing {

inline const bool kKernelStateReset = platform::testing::ProcessStateResets::Register(&ResetKernelState);

}  // namespace framecalc::kernel::testing
