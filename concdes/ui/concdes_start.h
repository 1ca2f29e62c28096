#pragma once
// concdes's start and end. The shell's first steps with concdes's own
// names (title "KV_Zelbet", application "concdes") and its command line
// (two decimal numbers read as 64-bit integers, their low 32 bits kept);
// then the hidden DDE window with its service, the start-up data (model
// tables, material library and its concrete and steel lists, options),
// printview and the remembered inputs, in that order. Nothing reaches the
// service before the event loop runs. After the loop the options and the
// remembered inputs are written back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "concdes/ui/dde_window.h"
#include "designshell/ui/shell_start.h"
#include "rcdesign/link/zelbet_run.h"
#include "rcdesign/ui/zelbet_start.h"

namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace concdes {

inline constexpr const char* kConcdesTitle = "KV_Zelbet";
inline constexpr const char* kConcdesName = "concdes";
inline constexpr const char* kConcdesHelpFile = "framecalc.chm";

// Sets the program folder, title, message boxes and resources, then reads
// the versions and the command line (CheckConcdesArguments).
designshell::TShellStart StartConcdesShell(const std::vector<std::string>& arguments);
// Fewer than two arguments: the box of text 121, exit code 1. A number
// that does not read: its box, exit code 1.
designshell::TShellStart CheckConcdesArguments(const std::string& programFolder,
                                               const std::vector<std::string>& arguments);

struct TConcdesStart {
  int ExitCode = 0;                    // when there is no window: end with it
  std::unique_ptr<TDDEWindow> Window;  // serves once the event loop runs
};

// Takes the versions and the two numbers of `shell` (which must allow the
// run) into `state` and builds the rest. Without the DDE stand-in (text
// 395) or its service (text 393) the program ends: no window, exit code 1.
TConcdesStart StartConcdes(const designshell::TShellStart& shell, rcdesign::ZelbetState& state,
                           designshell::TPrintviewBinding& printview);

// The start-up data: empty model tables and section table, the material
// library of the working folder and its two lists, the options.
void StartUp(rcdesign::ZelbetState& state);

// After the event loop: the options, then the remembered inputs.
void FinishConcdes(const rcdesign::ZelbetState& state);

}  // namespace concdes
