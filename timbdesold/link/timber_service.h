#pragma once
// What timbdesold's service does with an execute command: the command is
// read, its fields taken into the program state, and the design or
// utilisation run on the link; "Zakoncz" ends the program. The answer says
// whether the command was recognised (the service then acknowledges it).
#include <cstdint>
#include <string_view>

#include "timbdesold/link/bar_session.h"

namespace timbdesold {

class TimberServiceHost {
 public:
  virtual ~TimberServiceHost() = default;
  // The program ends once control is back in its message loop.
  virtual void EndProgram() = 0;
  // The design dialog, modal, on the record (edited in place).
  virtual void RunDesignDialog(TDaneDrewna& record, std::int32_t side, double x) = 0;
};

bool ExecuteTimberCommand(std::string_view text, TimberSession& session, TimberServiceHost& host);

}  // namespace timbdesold
