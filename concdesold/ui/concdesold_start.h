#pragma once
// concdesold's start and end: title "concdesold", application
// "concdesold", its own version word 4.4 (framecalc's read beside it), the
// command line (two decimal numbers read as 64-bit integers, their low 32
// bits kept), the hidden DDE window with its service (a failure shows text
// 393 or 395 and ends with exit code 1), the start-up data (model tables,
// the material library with its 1984-code concrete and steel lists, the
// settings), printview and the remembered inputs. After the event loop
// both keys are written whole.
#include <memory>
#include <string>
#include <vector>

#include "concdesold/link/zelbet84_run.h"
#include "concdesold/ui/dde_window84.h"
#include "designshell/ui/shell_start.h"

namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace concdesold {

designshell::TShellStart StartConcdesoldShell(const std::vector<std::string>& arguments);
designshell::TShellStart CheckConcdesoldArguments(const std::string& programFolder,
                                                  const std::vector<std::string>& arguments);

struct TConcdesoldStart {
  int ExitCode = 0;
  std::unique_ptr<TDDEWindow84> Window;
};

TConcdesoldStart StartConcdesold(const designshell::TShellStart& shell, link::Zelbet84State& state,
                                 designshell::TPrintviewBinding& printview);
void StartUp84(link::Zelbet84State& state);
void FinishConcdesold(const link::Zelbet84State& state);

}  // namespace concdesold
