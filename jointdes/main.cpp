// jointdes: the steel-connection design program that framecalc starts for
// a node, with framecalc's instance number and main window on its command
// line.
#include "designshell/ui/shell_start.h"
#include "jointdes/dialog/ui/kinds/base_input_dialogs.h"
#include "jointdes/dialog/ui/kinds/end_dialogs.h"
#include "jointdes/dialog/ui/kinds/gusset_dialogs.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/dialog/ui/web/web_dialogs.h"
#include "jointdes/ui/jointdes_start.h"

// Brings up the design shell and the jointdes window, then gives one main dialog the connection
// kinds and runs the event loop. Either start step can end the program early with its own exit
// code. The kind table is filled before the dialog is built on it and, being declared first, also
// outlives the dialog.
int main(int argc, char** argv) {
  designshell::TShellApplication app(argc, argv);
  const designshell::TShellStart shell =
      designshell::StartDesignShell(jointdes::kJointdesTitle, designshell::ProgramArguments(argc, argv),
                                    jointdes::kJointdesStandaloneExit);
  if (!shell.Run) return shell.ExitCode;
  jointdes::JointdesState state;
  const jointdes::TJointdesStart start = jointdes::StartJointdes(shell, state);
  if (!start.Window) return start.ExitCode;
  jointdes::KindDialogTable kinds;
  jointdes::dialog::RegisterEndConnectionDialogs(kinds);
  jointdes::dialog::RegisterWebConnectionDialogs(kinds);
  jointdes::dialog::RegisterColumnBaseDialogs(kinds);
  jointdes::dialog::RegisterGussetDialogs(kinds);
  jointdes::TMainConnectionDialog dialog(kinds, start.Window->Printview());
  // A scripted run leaves the window without the main dialog, yet conversations are served there
  // too.
  if (!designshell::ScriptedRun()) start.Window->SetMainDialog(&dialog);
  start.Window->ServeConversations();
  return app.exec();
}
