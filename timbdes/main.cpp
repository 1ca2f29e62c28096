// timbdes: the timber member design program that framecalc starts for a
// bar, with framecalc's instance number and main window on its command line.
#include "designmodule/ui/module_application.h"
#include "designshell/ui/shell_start.h"
#include "timbdes/ui/timbdes_start.h"

int main(int argc, char** argv) {
  designmodule::TTimbdesApplication app(argc, argv);
  timbdes::TTimbdesProgram program;
  timbdes::StartTimbdes(program, argc > 0 ? argv[0] : "", designshell::ProgramArguments(argc, argv));
  if (!program.Front) return program.ExitCode;
  return app.exec();
}
