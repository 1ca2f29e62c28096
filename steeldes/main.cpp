// steeldes: the steel member design program that framecalc starts for a
// design window, with framecalc's instance number and main window on its
// command line.
#include "designshell/ui/shell_start.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/report/ui/report_commands.h"
#include "steeldes/ui/dde_window.h"
#include "steeldes/ui/steeldes_start.h"

int main(int argc, char** argv) {
  designshell::TShellApplication app(argc, argv);
  const designshell::TShellStart shell =
      designshell::StartDesignShell(steeldes::kSteeldesTitle, designshell::ProgramArguments(argc, argv));
  if (!shell.Run) return shell.ExitCode;
  // The program's state, its printview binding and its report commands
  // live as long as it.
  steeldes::SteelState state;
  designshell::TPrintviewBinding printview;
  steeldes::report::SteelReportCommands report;
  const steeldes::TSteeldesStart start = steeldes::StartSteeldes(shell, state, printview);
  if (!start.Window) return start.ExitCode;
  steeldes::TDesignDialogStal dialog(printview);
  if (!designshell::ScriptedRun()) start.Window->Run().SetDesignDialog(&dialog);
  steeldes::report::InstallSteelReport(*start.Window, report);
  return app.exec();
}
