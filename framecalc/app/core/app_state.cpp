#include "framecalc/app/core/app_state.h"

namespace framecalc::app {

TAppState& AppState() {
  static TAppState state;
  return state;
}

void ResetAppState() { AppState() = TAppState{}; }

}  // namespace framecalc::app
