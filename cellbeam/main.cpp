// cellbeam: the castellated beam design program that framecalc starts for a
// bar, with framecalc's instance number and main window on its command line.
#include "beamdesign/ui/program_start.h"
#include "cellbeam/dialog/ui/dialog_gl.h"
#include "cellbeam/ui/dde_main.h"
#include "designmodule/ui/module_application.h"
#include "designshell/ui/shell_start.h"

int main(int argc, char** argv) {
  // The second-generation programs' application: an exception that reaches
  // the event loop is shown and the program ends.
  designmodule::TTimbdesApplication app(argc, argv);
  beamdesign::TBeamProgram<cellbeam::TDDEMain, cellbeam::TDialogGL> program;
  beamdesign::StartBeamProgram(program, "cellbeam", argc > 0 ? argv[0] : "",
                               designshell::ProgramArguments(argc, argv));
  if (!program.Front) return program.ExitCode();
  return app.exec();
}
