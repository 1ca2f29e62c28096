#pragma once
// The start of timbdes: the application, the program folder, the DDE
// manager, the front form, the options and the design form in that order,
// the material list and printview. A failure here ends the program; later
// a failure a form catches is shown and the program waits for framecalc's
// next command, one that reaches the event loop is shown and ends it.
#include <memory>
#include <string>
#include <vector>

#include "designshell/ui/printview_binding.h"

namespace designmodule {
class TDdeMgr;
}  // namespace designmodule

namespace timbdes {

using designmodule::TDdeMgr;

class TDDEMain;
class TDialogGL;

struct TTimbdesProgram {
  int ExitCode = 0;  // when Front is null: end at once with it
  // printview, bound at start; the design form's preview goes through it.
  // It outlives the form and the front, which use it.
  designshell::TPrintviewBinding Printview;
  std::unique_ptr<TDdeMgr> Manager;
  std::unique_ptr<TDialogGL> Form;
  std::unique_ptr<TDDEMain> Front;
  TTimbdesProgram();
  ~TTimbdesProgram();
};

// `programPath` argv[0]; `arguments` the rest.
void StartTimbdes(TTimbdesProgram& program, const std::string& programPath, const std::vector<std::string>& arguments);

}  // namespace timbdes
