#include "framecalc/kernel/kernel_state.h"

namespace framecalc::kernel {

KernelState& Kernel() {
  static KernelState state;
  return state;
}

void ResetKernelState() { Kernel() = KernelState{}; }

}  // namespace framecalc::kernel
