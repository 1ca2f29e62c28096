// wavebeam: the corrugated-web girder design program that framecalc starts
// for a bar, with framecalc's instance number and main window on its
// command line.
#include "beamdesign/ui/program_start.h"
#include "designmodule/ui/module_application.h"
#include "designshell/ui/shell_start.h"
#include "wavebeam/dialog/ui/dialog_gl.h"
#include "wavebeam/ui/dde_main.h"

int main(int argc, char** argv) {
  // The second-generation programs' application: an exception that reaches
  // the event loop is shown and the program ends.
  designmodule::TTimbdesApplication app(argc, argv);
  beamdesign::TBeamProgram<wavebeam::TDDEMain, wavebeam::TDialogGL> program;
  beamdesign::StartBeamProgram(program, "wavebeam", argc > 0 ? argv[0] : "",
                               designshell::ProgramArguments(argc, argv));
  if (!program.Front) return program.ExitCode();
  return app.exec();
}
