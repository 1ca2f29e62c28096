#pragma once
// timbdesold's start after the shell's first steps (program folder, title,
// message boxes, resources, version words and command line): the hidden
// DDE window with its service, the options, the start-up data (model
// globals, material library, section table) and printview, in that order.
// Nothing reaches the service before the event loop runs.
#include <memory>
#include <string>
#include <vector>

#include "designshell/ui/shell_start.h"
#include "timbdesold/ui/dde_window.h"

namespace timbdesold {

inline constexpr const char* kTimbdesoldTitle = "timbdesold";
inline constexpr const char* kTimbdesoldHelpFile = "framecalc.chm";

// The command line as the shell is to read it: two numbers that do not
// read are no command line at all, so the program says it cannot run on
// its own (text 121) and ends.
std::vector<std::string> ShellArguments(const std::vector<std::string>& arguments);

struct TTimbdesoldStart {
  int ExitCode = 0;                    // when there is no window: end with it
  std::unique_ptr<TDDEWindow> Window;  // serves once the event loop runs
};

// Takes the versions and the two numbers of `shell` (which must allow the
// run) into `state` and builds the rest. Without the DDE stand-in (text 395)
// or the service (text 393) the program ends: no window, exit code 1.
TTimbdesoldStart StartTimbdesold(const designshell::TShellStart& shell, TimberProgramState& state);

// The module's start: the model globals and the checks' state reset, the
// material library of the working folder loaded, section slots emptied.
void StartModule(TimberProgramState& state);

}  // namespace timbdesold
