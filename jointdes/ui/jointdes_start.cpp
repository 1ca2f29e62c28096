/*
 * Brings the program up to the point where its window can be served. The shell's versions and
 * arguments go into the shared state first, because the window's constructor reads the instance
 * number and the host window from it. Then the window is opened, the start-up data are loaded and
 * the connection kinds registered. Conversations are still held on return, and the caller has to
 * release them with ServeConversations.
 */
#include "jointdes/ui/jointdes_start.h"

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/link/start_up_data.h"

namespace jointdes {

namespace fk = framecalc::kernel;

TJointdesStart StartJointdes(const designshell::TShellStart& shell, JointdesState& state) {
  TJointdesStart start;
  state.OwnVersion = shell.Versions.Own;
  state.FramecalcVersion = shell.Versions.Framecalc;
  state.SteeldesVersion = shell.Versions.Steeldes;
  state.InstanceNumber = shell.Arguments.InstanceNumber;
  state.HostWindow = shell.Arguments.HostWindow;
  state.HelpFile = fk::Program().ProgramFolder + kJointdesHelpFile;
  auto window = std::make_unique<TDDEWindow>(state);
  // Set before Open, so no conversation can slip in while the data and kinds are still missing.
  window->Service().SetHeld(true);
  if (!window->Open()) {
    // The caller gets the exit code and no window; the local one is destroyed on return.
    start.ExitCode = 1;
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  LoadStartUpData(state, window->Run());
  // Stored connections of these kinds read back only once their classes are known.
  checks::RegisterEndConnectionKinds(state.Kinds);
  checks::RegisterWebConnectionKinds(state.Kinds);
  checks::RegisterGussetKind(state.Kinds);
  checks::RegisterColumnBaseKind(state.Kinds);
  checks::RegisterColumnBase1985Kind(state.Kinds);
  // Checked here; without it the preview says which file is missing.
  static_cast<void>(window->Printview().Bind(fk::Program().ProgramFolder));
  start.Window = std::move(window);
  return start;
}

}  // namespace jointdes
