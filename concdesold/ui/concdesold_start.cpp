/*
 * Brings the program from its command line to a running hidden window and saves its settings at
 * the end. The shell start made from the arguments supplies the versions, instance number and host
 * window, which StartConcdesold copies into the shared state before it builds the window on that
 * state. Materials, settings and remembered inputs are loaded once the window is open.
 * FinishConcdesold writes the settings and inputs back from the same state, which must therefore
 * outlive the window.
 */
#include "concdesold/ui/concdesold_start.h"

#include <QApplication>

#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/hint_pause.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/settings_store.h"
#include "platform/qt/dde_link.h"
#include "rcdesign/ui/zelbet_start.h"

namespace concdesold {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

void ErrorBox(const std::string& text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }

}  // namespace

designshell::TShellStart StartConcdesoldShell(const std::vector<std::string>& arguments) {
  // concdesold's records and caption carry its own version, 4.4: the record
  // readers tell the two programs' blocks apart by it.
  return rcdesign::StartZelbetShell(arguments, link::kZelbet84Title, link::kZelbet84Name, link::kOwnVersion);
}

designshell::TShellStart CheckConcdesoldArguments(const std::string& programFolder,
                                                  const std::vector<std::string>& arguments) {
  return rcdesign::CheckZelbetArguments(programFolder, arguments, link::kOwnVersion);
}

// The order matters: the 1984 lists are taken from the material library, so it is loaded first,
// and the options are set from settings that have just been read.
void StartUp84(link::Zelbet84State& state) {
  rcdesign::LoadRcMaterials();
  state.TaskName.clear();
  state.Settings = link::LoadZelbetSettings(platform::SettingsStore::User());
  link::ApplyZelbetSettings(state.Settings, state.Context.Options);
  state.Context.Materials = link::Materials84OfLibrary();
  fs::SectionTable().Clear();
}

TConcdesoldStart StartConcdesold(const designshell::TShellStart& shell, link::Zelbet84State& state,
                                 designshell::TPrintviewBinding& printview) {
  TConcdesoldStart start;
  state.OwnVersion = shell.Versions.Own;
  state.FramecalcVersion = shell.Versions.Framecalc;
  state.InstanceNumber = shell.Arguments.InstanceNumber;
  state.HostWindow = shell.Arguments.HostWindow;
  // Without a service folder no window is built: the caller gets exit code 1 and a null Window.
  if (platform::dde::ServiceFolder().isEmpty()) {
    ErrorBox(fk::ResText(designshell::kTextDdeInit));
    start.ExitCode = 1;
    return start;
  }
  // The main window stays hidden, so closing the last visible dialog would otherwise end the event
  // loop.
  QApplication::setQuitOnLastWindowClosed(false);
  auto window = std::make_unique<TDDEWindow84>(state);
  if (!window->Open()) {
    start.ExitCode = 1;  // text 393 shown: framecalc could never reach this process
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  // Hints stay up while the pointer rests on them.
  if (QCoreApplication* app = QCoreApplication::instance()) fk::SetHintHidePause(*app, fk::kLongHintHidePauseMs);
  StartUp84(state);
  // The result is dropped on purpose, so the start goes on whether or not printview could be
  // bound.
  static_cast<void>(printview.Bind(fk::Program().ProgramFolder));
  state.Init = link::LoadZelbetInitValues(platform::SettingsStore::User());
  start.Window = std::move(window);
  return start;
}

void FinishConcdesold(const link::Zelbet84State& state) {
  try {
    // Both writes share one try block: if the settings fail, the inputs are not written either,
    // and the error is shown instead of leaving the function.
    link::SaveZelbetSettings(platform::SettingsStore::User(), state.Settings);
    link::SaveZelbetInitValues(platform::SettingsStore::User(), state.Init);
  } catch (const platform::SettingsError& e) {
    ErrorBox(e.what());
  }
}

}  // namespace concdesold
