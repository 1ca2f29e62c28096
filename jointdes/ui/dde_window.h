#pragma once
// jointdes's hidden main form: the shell's DDE window with jointdes's
// service ("jointdes_<n>") and its node run. framecalc's commands run the
// node run inside the execute; the form ends the program when framecalc
// ends its conversation, on "Zakoncz", or when a conversation of the link
// breaks (text 397).
#include <string>
#include <string_view>

#include "designshell/ui/dde_window.h"
#include "designshell/ui/printview_binding.h"
#include "jointdes/link/node_run.h"

namespace jointdes {

inline constexpr std::string_view kJointdesServicePrefix = "jointdes_";

class TDDEWindow : public designshell::TDDEWindowBase, private NodeRunHost {
 public:
  explicit TDDEWindow(JointdesState& state);
  ~TDDEWindow() override;

  NodeRun& Run() { return run_; }
  // printview, bound at start; the main dialog's report preview goes through it.
  designshell::TPrintviewBinding& Printview() { return printview_; }
  // The main connection dialog of the node runs (not owned).
  void SetMainDialog(MainDialog* dialog) { run_.SetMainDialog(dialog); }

  void EndProgram() override;

  // framecalc's conversations are refused from the start until this is
  // called, just before the event loop: a box of the start (a material
  // library that cannot be read) runs an event loop of its own, in which a
  // node run would meet a program without its kinds, materials and dialog.
  void ServeConversations() { Service().SetHeld(false); }

 protected:
  bool ExecuteCommand(const std::string& command) override;
  void LinkBroken() override;

 private:
  void WaitCursor() override;
  void RestoreCursor() override;

  NodeRun run_;
  designshell::TPrintviewBinding printview_;
};

}  // namespace jointdes
