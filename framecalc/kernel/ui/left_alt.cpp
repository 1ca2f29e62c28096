/*
 * Combines the real state of the left Alt key with a flag set by hand; either one is enough for
 * the key to count as down.
 */
#include "framecalc/kernel/ui/left_alt.h"

#include <QApplication>

#include "platform/core/key_state.h"

namespace framecalc::kernel {
namespace {

bool heldByHand = false;

}  // namespace

void InstallLeftAltTracker() {
  static platform::KeyStateFilter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new platform::KeyStateFilter(qApp);
}

bool IsLeftAltDown() { return heldByHand || platform::IsKeyDown(platform::Key::LeftAlt); }
void SetLeftAltDown(bool down) { heldByHand = down; }

}  // namespace framecalc::kernel
