// concdes: the reinforced-concrete design program that framecalc starts
// for a bar, with framecalc's instance number and main window on its
// command line.
#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/ui/concdes_start.h"
#include "designshell/ui/shell_start.h"

int main(int argc, char** argv) {
  designshell::TShellApplication app(argc, argv);
  const designshell::TShellStart shell = concdes::StartConcdesShell(designshell::ProgramArguments(argc, argv));
  if (!shell.Run) return shell.ExitCode;
  rcdesign::ZelbetState state;
  concdes::ZelbetDesignDialog dialog;
  concdes::TConcdesStart start = concdes::StartConcdes(shell, state, dialog.Printview);
  if (!start.Window) return start.ExitCode;
  if (!designshell::ScriptedRun()) start.Window->SetDesignDialog(&dialog);
  const int code = app.exec();
  start.Window.reset();
  concdes::FinishConcdes(state);
  return code;
}
