/*
 * Turns calls on framecalc's main window into messages posted to its handle in the other process;
 * a handle of 0 means no window, and each call then returns false without posting.
 */
#include "designshell/ui/remote_host_window.h"

#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"

namespace designshell {

// The flags travel in the last message parameter and wParam in the one before it, the reverse of
// this method's own argument order.
bool TRemoteHostWindow::PostModelChanged(std::uint32_t flags, std::uintptr_t wParam) {
  return Handle() != 0 && platform::dde::PostRemoteWindowMessage(Handle(), platform::kMsgModelChanged,
                                                                 static_cast<std::intptr_t>(wParam),
                                                                 static_cast<std::intptr_t>(flags));
}

bool TRemoteHostWindow::Enable(bool enable) {
  return Handle() != 0 &&
         platform::dde::PostRemoteWindowMessage(Handle(), platform::dde::kMsgEnableWindow, enable ? 1 : 0);
}

bool TRemoteHostWindow::Raise() {
  return Handle() != 0 && platform::dde::PostRemoteWindowMessage(Handle(), platform::dde::kMsgRaiseWindow);
}

}  // namespace designshell
