#pragma once
// Whether the LEFT Alt key is held down. The dialogs' Alt accelerators act
// only then, so that the right Alt (AltGr, which types Polish letters) never
// presses a button.
#include "platform/qt/key_state_filter.h"

namespace framecalc::kernel {

using platform::AltKeySide;
using platform::AltSide;

// Starts the application's key watcher (platform::KeyStateFilter), which
// also serves the Esc polls of long calculations; later calls do nothing.
// Needs a QApplication.
void InstallLeftAltTracker();

bool IsLeftAltDown();
// Holds the key down or lets it go by hand (tests: the offscreen platform's
// key events carry no scan codes).
void SetLeftAltDown(bool down);

}  // namespace framecalc::kernel
