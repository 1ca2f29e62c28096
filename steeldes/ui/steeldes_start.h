#pragma once
// steeldes's start after the shell's first steps (program folder, title,
// message boxes, resources, version words and command line): the hidden
// DDE window with its service, the options, the start-up data (model
// tables, material library, section table) and printview, in that order.
// Nothing reaches the service before the event loop runs.
#include <memory>

#include "designshell/ui/printview_binding.h"
#include "designshell/ui/shell_start.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/ui/dde_window.h"

namespace steeldes {

inline constexpr const char* kSteeldesTitle = "steeldes";
inline constexpr const char* kSteeldesHelpFile = "framecalc.chm";

struct TSteeldesStart {
  int ExitCode = 0;                    // when there is no window: end with it
  std::unique_ptr<TDDEWindow> Window;  // serves once the event loop runs
};

// Takes the versions and the two numbers of `shell` (which must allow the
// run) into `state` and builds the rest; binds `printview`, the program's
// binding. Without its service the program ends (text 393 shown): no
// window, exit code 1.
TSteeldesStart StartSteeldes(const designshell::TShellStart& shell, SteelState& state,
                             designshell::TPrintviewBinding& printview);

// The model tables empty, the combination results gone, the material
// library of the working folder loaded, the section table empty.
void SteelStartUp();

}  // namespace steeldes
