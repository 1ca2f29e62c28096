/*
 * Brings the program up around one shared ZelbetState and saves its settings at the end. The
 * shell's versions and arguments are copied into the state first, then the DDE window is opened,
 * and after that the materials, options and remembered inputs are loaded. The caller receives the
 * window only when all steps are done; a start that fails on the DDE side returns exit code 1 and
 * a null window. FinishConcdes later writes back the options and inputs held in the same state.
 */
#include "concdes/ui/concdes_start.h"

#include <QApplication>
#include <QCoreApplication>

#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/hint_pause.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/resources.h"
#include "platform/core/settings_store.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"
#include "rcdesign/link/zelbet_command.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

void ErrorBox(const std::string& text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }

}  // namespace

designshell::TShellStart StartConcdesShell(const std::vector<std::string>& arguments) {
  return rc::StartZelbetShell(arguments, kConcdesTitle, kConcdesName);
}

designshell::TShellStart CheckConcdesArguments(const std::string& programFolder,
                                               const std::vector<std::string>& arguments) {
  return rc::CheckZelbetArguments(programFolder, arguments);
}

// The library is loaded before its lists are copied into the context. The options are kept twice:
// state.Options is what FinishConcdes saves, and the context holds the applied form.
void StartUp(rc::ZelbetState& state) {
  rc::LoadRcMaterials();
  state.TaskName.clear();
  state.Options = rc::LoadZelbetOptions(platform::SettingsStore::User());
  rc::ApplyZelbetOptions(state.Options, state.Context.Options);
  state.Context.Materials = rc::RcMaterialsOfLibrary();
  fs::SectionTable().Clear();
}

TConcdesStart StartConcdes(const designshell::TShellStart& shell, rc::ZelbetState& state,
                           designshell::TPrintviewBinding& printview) {
  TConcdesStart start;
  state.OwnVersion = shell.Versions.Own;
  state.FramecalcVersion = shell.Versions.Framecalc;
  state.InstanceNumber = shell.Arguments.InstanceNumber;
  state.HostWindow = shell.Arguments.HostWindow;
  state.HelpFile = fk::Program().ProgramFolder + kConcdesHelpFile;
  // Without the folder of the DDE stand-in neither the service nor the
  // link can be set up.
  if (platform::dde::ServiceFolder().isEmpty()) {
    ErrorBox(fk::ResText(designshell::kTextDdeInit));
    start.ExitCode = 1;
    return start;
  }
  // The program's only visible windows are its dialogs and boxes; closing
  // the last of them must not end it: framecalc would lose its conversation.
  QApplication::setQuitOnLastWindowClosed(false);
  // The window stays in a local pointer until the end, so an early return destroys it.
  auto window = std::make_unique<TDDEWindow>(state);
  if (!window->Open()) {
    start.ExitCode = 1;
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  // Hints stay up while the pointer rests on them.
  if (QCoreApplication* app = QCoreApplication::instance()) fk::SetHintHidePause(*app, fk::kLongHintHidePauseMs);
  // Must precede the loading of the remembered inputs, which needs the number of steels that this
  // call puts into the context.
  StartUp(state);
  // Checked here; without it the preview says which file is missing.
  static_cast<void>(printview.Bind(fk::Program().ProgramFolder));
  // The steel count is passed along with the stored values; before StartUp it would not reflect
  // the library.
  state.Init = rc::LoadZelbetInitValues(platform::SettingsStore::User(),
                                    static_cast<int>(state.Context.Materials.Steels.size()));
  start.Window = std::move(window);
  return start;
}

void FinishConcdes(const rc::ZelbetState& state) {
  // Both saves share one try: if storing the options throws a SettingsError, the remembered inputs
  // are not stored either. The box reports it and the function returns normally.
  try {
    rc::SaveZelbetOptions(platform::SettingsStore::User(), state.Options);
    rc::SaveZelbetInitValues(platform::SettingsStore::User(), state.Init);
  } catch (const platform::SettingsError& e) {
    ErrorBox(e.what());
  }
}

}  // namespace concdes
