/*
 * Connects the shell's DDE window with the design run it owns: commands go to the run, which calls
 * back for the wait cursor. When the link breaks, the run is told first, then the base window.
 */
#include "concdesold/ui/dde_window84.h"

namespace concdesold {

TDDEWindow84::TDDEWindow84(link::Zelbet84State& state)
    : designshell::TDDEWindowBase(kZelbet84ServicePrefix, state.InstanceNumber, state.HostWindow),
      run_(state, Link(), Host(), *this) {}

TDDEWindow84::~TDDEWindow84() = default;

void TDDEWindow84::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow84::ExecuteCommand(const std::string& command) { return run_.ZelbetDdeServerCallback(command); }

void TDDEWindow84::LinkBroken() {
  run_.LinkBroken();
  designshell::TDDEWindowBase::LinkBroken();
}

void TDDEWindow84::WaitCursor() { BeginWaitCursor(); }

void TDDEWindow84::RestoreCursor() { EndWaitCursor(); }

}  // namespace concdesold
