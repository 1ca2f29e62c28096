/*
 * Keeps the main window's state in one object, built on first use and overwritten by a reset.
 */
#include "framecalc/app/core/app_state.h"

#include "framecalc/kernel/session_state.h"

namespace framecalc::app {

TAppState& AppState() {
  static TAppState state;
  return state;
}

void ResetAppState() {
  // Assigns in place, so references obtained from AppState() earlier stay valid and see the
  // start-up values.
  AppState() = TAppState{};
  kernel::ResetSessionState();
}

}  // namespace framecalc::app
