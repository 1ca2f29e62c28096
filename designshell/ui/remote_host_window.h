#pragma once
// framecalc's main window in framecalc's process: messages posted over the
// DDE stand-in's window messages.
#include "designshell/host_window.h"

namespace designshell {

class TRemoteHostWindow final : public THostWindow {
 public:
  TRemoteHostWindow() = default;
  explicit TRemoteHostWindow(std::uint32_t handle) { SetHandle(handle); }

  bool PostModelChanged(std::uint32_t flags, std::uintptr_t wParam = 0) override;
  bool Enable(bool enable) override;
  bool Raise() override;
};

}  // namespace designshell
