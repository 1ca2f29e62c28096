#pragma once
// jointdes's start after the shell's first steps (program folder, title,
// message boxes, resources, version words and command line): the hidden
// DDE window with its service, the options, the start-up data and
// printview, in that order. The service refuses framecalc until the
// window's ServeConversations, which main() calls just before the event
// loop.
#include <memory>
#include <string>

#include "designshell/ui/shell_start.h"
#include "jointdes/link/node_run.h"
#include "jointdes/ui/dde_window.h"

namespace jointdes {

inline constexpr const char* kJointdesTitle = "jointdes";
inline constexpr const char* kJointdesHelpFile = "framecalc.chm";
// A start without framecalc's two numbers ends with this code after its box.
inline constexpr int kJointdesStandaloneExit = 0;

struct TJointdesStart {
  int ExitCode = 0;                    // when there is no window: end with it
  std::unique_ptr<TDDEWindow> Window;  // serves once the event loop runs
};

// Takes the versions and the two numbers of `shell` (which must allow the
// run) into `state` and builds the rest. Without its service the program
// ends (text 393 shown): no window, exit code 1.
TJointdesStart StartJointdes(const designshell::TShellStart& shell, JointdesState& state);

}  // namespace jointdes
