/*
 * Runs framecalc's commands on the timber session and keeps the window pointed at the instance and
 * host window the link names. A command may change that link, hence the comparison around it.
 */
#include "timbdesold/ui/dde_window.h"

namespace timbdesold {

TDDEWindow::TDDEWindow(TimberProgramState& state)
    : designshell::TDDEWindowBase(kTimberServicePrefix, state.Link.InstanceNumber, state.Link.HostWindow),
      state_(state),
      session_(Link(), state.Link) {}

TDDEWindow::~TDDEWindow() = default;

void TDDEWindow::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow::ExecuteCommand(const std::string& command) {
  const std::uint32_t instance = state_.Link.InstanceNumber, window = state_.Link.HostWindow;
  const bool recognised = ExecuteTimberCommand(command, session_, *this);
  // A command that brought another instance or window sends there from now on.
  if (state_.Link.InstanceNumber != instance || state_.Link.HostWindow != window) {
    SetInstance(state_.Link.InstanceNumber, state_.Link.HostWindow);
  }
  return recognised;
}

void TDDEWindow::RunDesignDialog(TDaneDrewna& record, std::int32_t side, double x) {
  if (dialog_ == nullptr) return;
  // ExecuteCommand compares only after the command returns, while the dialog runs inside it.
  // Host() must already be the current window here.
  SetInstance(state_.Link.InstanceNumber, state_.Link.HostWindow);
  dialog_->Run(session_, Host(), record, side, x);
  static_cast<void>(Host().Raise());
}

}  // namespace timbdesold
