/*
 * Holds the single state in a function-local static, built on first use.
 */
#include "framecalc/kernel/program.h"

namespace framecalc::kernel {

ProgramState& Program() {
  static ProgramState state;
  return state;
}

}  // namespace framecalc::kernel
