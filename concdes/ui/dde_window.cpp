#include "concdes/ui/dde_window.h"

#include <QApplication>

namespace concdes {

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

void TDDEWindow::WaitCursor() { QApplication::setOverrideCursor(designshell::TDDEWindowBase::WaitCursor()); }

void TDDEWindow::RestoreCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace concdes
