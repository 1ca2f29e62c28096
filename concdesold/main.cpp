// concdesold: the design program of reinforced-concrete bars to the 1984
// code that framecalc starts for a bar, with framecalc's instance number
// and main window on its command line. A design opens the design dialog;
// scripted runs (the program tests) hand the bar's record back as it came.
#include "concdesold/dialog/panels/ui/design_dialog84.h"
#include "concdesold/ui/concdesold_start.h"
#include "designshell/ui/shell_start.h"

int main(int argc, char** argv) {
  designshell::TShellApplication app(argc, argv);
  const designshell::TShellStart shell = concdesold::StartConcdesoldShell(designshell::ProgramArguments(argc, argv));
  if (!shell.Run) return shell.ExitCode;
  concdesold::link::Zelbet84State state;
  concdesold::ZelbetDesignDialog84 dialog;
  concdesold::TConcdesoldStart start = concdesold::StartConcdesold(shell, state, dialog.Printview);
  if (!start.Window) return start.ExitCode;
  if (!designshell::ScriptedRun()) start.Window->SetDesignDialog(&dialog);
  const int code = app.exec();
  start.Window.reset();
  concdesold::FinishConcdesold(state);
  return code;
}
