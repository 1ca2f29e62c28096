#pragma once
// concdesold's hidden main form: the shell's DDE window with its service
// ("KV_Zelbet_<n>", the name concdes's has: framecalc starts one program or
// the other) and its design run. Losing the activation leaves the clipboard
// alone: the drawing "Do Schowka" put there is meant for another program.
#include <string>
#include <string_view>

#include "concdesold/link/zelbet84_run.h"
#include "designshell/ui/dde_window.h"

namespace concdesold {

inline constexpr std::string_view kZelbet84ServicePrefix = "KV_Zelbet_";

class TDDEWindow84 : public designshell::TDDEWindowBase, private link::Zelbet84RunHost {
 public:
  explicit TDDEWindow84(link::Zelbet84State& state);
  ~TDDEWindow84() override;

  link::Zelbet84Run& Run() { return run_; }
  void SetDesignDialog(link::DesignDialog84* dialog) { run_.SetDesignDialog(dialog); }
  void EndProgram() override;

 protected:
  bool ExecuteCommand(const std::string& command) override;
  void LinkBroken() override;

 private:
  void WaitCursor() override;
  void RestoreCursor() override;

  link::Zelbet84Run run_;
};

}  // namespace concdesold
