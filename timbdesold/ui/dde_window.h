#pragma once
// timbdesold's hidden main form: the shell's DDE window with the program's
// service ("timbdes_<n>") and its commands, run inside framecalc's execute.
// The form ends the program when framecalc ends its conversation, on
// "Zakoncz", or when a conversation of the link breaks (text 397). Losing
// the activation leaves the clipboard alone: what a user copied there is
// theirs.
#include <cstdint>
#include <string>
#include <string_view>

#include "designshell/ui/dde_window.h"
#include "designshell/ui/printview_binding.h"
#include "timbdesold/link/bar_session.h"
#include "timbdesold/link/timber_service.h"

namespace timbdesold {

inline constexpr std::string_view kTimberServicePrefix = "timbdes_";

// What the program keeps for its whole run.
struct TimberProgramState {
  TimberLinkState Link;
  std::uint16_t OwnVersion = 0;        // major × 256 + minor
  std::uint16_t FramecalcVersion = 0;  // stream version of the sections sent back
  std::string HelpFile;
  // printview, bound at start; the design dialog's preview goes through it.
  designshell::TPrintviewBinding Printview;
};

// The design dialog as a design command opens it: modal, on the record,
// which it edits in place.
class TimberDialogRunner {
 public:
  virtual ~TimberDialogRunner() = default;
  // `host`: framecalc's window, told of every change.
  virtual void Run(TimberSession& session, designshell::THostWindow& host, TDaneDrewna& record, std::int32_t side,
                   double x) = 0;
};

class TDDEWindow : public designshell::TDDEWindowBase, private TimberServiceHost {
 public:
  explicit TDDEWindow(TimberProgramState& state);
  ~TDDEWindow() override;

  TimberSession& Session() { return session_; }
  // The dialog of the design commands (not owned); none: the record goes
  // back as it came.
  void SetDesignDialog(TimberDialogRunner* dialog) { dialog_ = dialog; }

  void EndProgram() override;

 protected:
  bool ExecuteCommand(const std::string& command) override;

 private:
  void RunDesignDialog(TDaneDrewna& record, std::int32_t side, double x) override;

  TimberProgramState& state_;
  TimberSession session_;
  TimberDialogRunner* dialog_ = nullptr;
};

}  // namespace timbdesold
