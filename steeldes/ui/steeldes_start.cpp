/*
 * Brings the program up around its hidden window: fills the shared state, opens the service, then
 * loads the start-up data and binds printview. A service that fails to open ends the sequence
 * before any of that data is touched.
 */
#include "steeldes/ui/steeldes_start.h"

#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"

namespace steeldes {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void SteelStartUp() {
  fm::ResetModel();
  fm::EmptyCombinationArrays();
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
  fs::SectionTable().Clear();
}

TSteeldesStart StartSteeldes(const designshell::TShellStart& shell, SteelState& state,
                             designshell::TPrintviewBinding& printview) {
  TSteeldesStart start;
  state.OwnVersion = shell.Versions.Own;
  state.FramecalcVersion = shell.Versions.Framecalc;
  state.InstanceNo = shell.Arguments.InstanceNumber;
  state.HostWindow = shell.Arguments.HostWindow;
  // Joined without a separator, so ProgramFolder must end with a slash.
  state.HelpFile = fk::Program().ProgramFolder + kSteeldesHelpFile;
  // Built after the state is filled, because its constructor reads InstanceNo and HostWindow.
  auto window = std::make_unique<TDDEWindow>(state);
  if (!window->Open()) {
    start.ExitCode = 1;
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  SteelStartUp();
  // Checked here; without it the preview says which file is missing.
  static_cast<void>(printview.Bind(fk::Program().ProgramFolder));
  // Ownership passes to the caller only here; on the early return above the window is destroyed
  // with the function.
  start.Window = std::move(window);
  return start;
}

}  // namespace steeldes
