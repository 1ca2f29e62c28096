#pragma once
// The application of the second-generation design programs (timbdes,
// cellbeam, wavebeam): designshell's, so that an exception that reaches the
// event loop is shown and ends the program as in every design program.
#include "designshell/ui/shell_start.h"

namespace designmodule {

class TTimbdesApplication : public designshell::TShellApplication {
 public:
  using TShellApplication::TShellApplication;
};

}  // namespace designmodule
