/*
 * Joins the shell's DDE window and the node run: commands and a broken link go from the window
 * into run_, which in turn holds the window as the host for its cursor calls.
 */
#include "jointdes/ui/dde_window.h"

namespace jointdes {

TDDEWindow::TDDEWindow(JointdesState& state)
    : designshell::TDDEWindowBase(kJointdesServicePrefix, state.InstanceNumber, state.HostWindow),
      run_(state, Link(), Host(), *this) {}

TDDEWindow::~TDDEWindow() = default;

void TDDEWindow::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow::ExecuteCommand(const std::string& command) { return run_.Execute(command); }

void TDDEWindow::LinkBroken() {
  // The run hears of the break before the base class handles it.
  run_.LinkBroken();
  designshell::TDDEWindowBase::LinkBroken();
}

void TDDEWindow::WaitCursor() { BeginWaitCursor(); }

void TDDEWindow::RestoreCursor() { EndWaitCursor(); }

}  // namespace jointdes
