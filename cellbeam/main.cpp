// cellbeam: the castellated beam design program that framecalc starts for a
// bar, with framecalc's instance number and main window on its command line.
#include "cellbeam/ui/cellbeam_start.h"
#include "cellbeam/ui/dde_main.h"
#include "designshell/ui/shell_start.h"
#include "designmodule/ui/module_application.h"

int main(int argc, char** argv) {
  // The second-generation programs' application: an exception that reaches
  // the event loop is shown and the program goes on.
  timbdes::TTimbdesApplication app(argc, argv);
  cellbeam::TCellbeamProgram program;
  cellbeam::StartCellbeam(program, argc > 0 ? argv[0] : "", designshell::ProgramArguments(argc, argv));
  if (!program.Front) return program.ExitCode();
  return app.exec();
}
