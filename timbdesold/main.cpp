// timbdesold: the timber member design program to the 1981 code that
// framecalc starts for a design window, with framecalc's instance number
// and main window on its command line.
#include "designshell/ui/shell_start.h"
#include "timbdesold/dialog/ui/dialog_drew.h"
#include "timbdesold/ui/timbdesold_start.h"

int main(int argc, char** argv) {
  designshell::TShellApplication app(argc, argv);
  const designshell::TShellStart shell =
      designshell::StartDesignShell(timbdesold::kTimbdesoldTitle,
                                    timbdesold::ShellArguments(designshell::ProgramArguments(argc, argv)));
  if (!shell.Run) return shell.ExitCode;
  timbdesold::TimberProgramState state;
  const timbdesold::TTimbdesoldStart start = timbdesold::StartTimbdesold(shell, state);
  if (!start.Window) return start.ExitCode;
  timbdesold::TDesignDialogDrew dialog(state);
  if (!designshell::ScriptedRun()) start.Window->SetDesignDialog(&dialog);
  return app.exec();
}
