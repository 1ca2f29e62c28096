#pragma once
// framecalc's main window as a design program sees it (HostWindow, the
// second number of the command line, replaced by each design command):
// the target of message 1127 after a change, disabled and enabled around
// a design program's own windows, raised when the program is done.
// RemoteHostWindow (designshell/ui) posts over the DDE stand-in;
// designshell/testing/recording_host_window.h records for tests.
#include <cstdint>

namespace designshell {

class THostWindow {
 public:
  virtual ~THostWindow() = default;

  void SetHandle(std::uint32_t handle) { handle_ = handle; }
  std::uint32_t Handle() const { return handle_; }

  // Message 1127 with `flags` in lParam (framecalc/kernel/model_change_flags.h:
  // kChangeDesignData with the dialog's window in wParam, kChangeActiveGroups
  // with 0). False when the window is 0 or cannot be reached.
  virtual bool PostModelChanged(std::uint32_t flags, std::uintptr_t wParam = 0) = 0;
  virtual bool Enable(bool enable) = 0;
  // Brings framecalc's window to the front.
  virtual bool Raise() = 0;

 private:
  std::uint32_t handle_ = 0;
};

}  // namespace designshell
