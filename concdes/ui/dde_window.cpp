#include "concdes/ui/dde_window.h"

namespace concdes {

using rcdesign::ZelbetState;

TDDEWindow::TDDEWindow(ZelbetState& state)
    : designshell::TDDEWindowBase(kZelbetServicePrefix, state.InstanceNumber, state.HostWindow),
      run_(state, Link(), Host(), *this) {}

TDDEWindow::~TDDEWindow() = default;

void TDDEWindow::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow::ExecuteCommand(const std::string& command) { return run_.ZelbetDdeServerCallback(command); }

void TDDEWindow::LinkBroken() {
  run_.LinkBroken();
  designshell::TDDEWindowBase::LinkBroken();
}

void TDDEWindow::WaitCursor() { BeginWaitCursor(); }

void TDDEWindow::RestoreCursor() { EndWaitCursor(); }

}  // namespace concdes
