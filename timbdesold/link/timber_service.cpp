/*
 * Carries one execute command through parsing, the session state and the matching session
 * function; the state is set first, so that function runs with this command's instance and window.
 */
#include "timbdesold/link/timber_service.h"

namespace timbdesold {

bool ExecuteTimberCommand(std::string_view text, TimberSession& session, TimberServiceHost& host) {
  const TimberCommand command = ParseTimberCommand(text);
  ApplyTimberCommand(command, session.State);
  switch (command.Kind) {
    case TimberCommandKind::Unknown: return false;
    case TimberCommandKind::End: host.EndProgram(); return true;
    case TimberCommandKind::Design:
      DoWymiaruj(session, command.Bar, command.Side, command.X,
                 [&](TDaneDrewna& record, std::int32_t side, double x) { host.RunDesignDialog(record, side, x); });
      return true;
    // The result is dropped: a utilisation that fails was still recognised, so the answer stays
    // true.
    case TimberCommandKind::Utilisation: static_cast<void>(DoWykorzystanie(session, command.Bar)); return true;
    case TimberCommandKind::CombinationUtilisation:
      static_cast<void>(DoWykorzKomb(session, command.Bar));
      return true;
  }
  return false;
}

}  // namespace timbdesold
