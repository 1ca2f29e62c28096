#pragma once
// concdes's hidden main form: the shell's DDE window with concdes's service
// ("KV_Zelbet_<n>") and its design run. framecalc's commands run the design
// inside the execute; the form ends the program when framecalc ends its
// conversation, on "Zakoncz", or when a conversation of the link breaks
// (text 397). Losing the activation leaves the clipboard alone: the sheet
// the dialog copied there is meant for another program.
#include <string>
#include <string_view>

class QTimer;

#include "designshell/ui/dde_window.h"
#include "rcdesign/link/zelbet_run.h"

namespace concdes {

inline constexpr std::string_view kZelbetServicePrefix = "KV_Zelbet_";

class TDDEWindow : public designshell::TDDEWindowBase, private rcdesign::ZelbetRunHost {
 public:
  explicit TDDEWindow(rcdesign::ZelbetState& state);
  ~TDDEWindow() override;

  rcdesign::ZelbetRun& Run() { return run_; }
  // The design dialog of the design requests (not owned); null closes at once.
  void SetDesignDialog(rcdesign::DesignDialog* dialog) { run_.SetDesignDialog(dialog); }

  void EndProgram() override;
  // The program became active: framecalc's window is asked up without the
  // focus, and the design dialog is raised over it.
  void ApplicationEventsActivate();
  QTimer* RaiseTimer() const { return raiseOwn_; }

 protected:
  bool ExecuteCommand(const std::string& command) override;
  void LinkBroken() override;

 private:
  void WaitCursor() override;
  void RestoreCursor() override;

  rcdesign::ZelbetRun run_;
  QTimer* raiseOwn_ = nullptr;
};

}  // namespace concdes
