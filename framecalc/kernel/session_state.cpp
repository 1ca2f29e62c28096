/*
 * One function-local static holds the state; resetting assigns into it, so references stay valid.
 */
#include "framecalc/kernel/session_state.h"

namespace framecalc::kernel {

TSessionState& SessionState() {
  static TSessionState state;
  return state;
}

void ResetSessionState() { SessionState() = TSessionState{}; }

}  // namespace framecalc::kernel
