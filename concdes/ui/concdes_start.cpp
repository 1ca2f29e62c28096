#include "concdes/ui/concdes_start.h"

#include <QApplication>
#include <QCoreApplication>

#include "concdes/shell/zelbet_command.h"
#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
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

namespace concdes {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

void ErrorBox(const std::string& text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }

}  // namespace

designshell::TShellStart StartConcdesShell(const std::vector<std::string>& arguments) {
  return StartZelbetShell(arguments, kConcdesTitle, kConcdesName);
}

designshell::TShellStart CheckConcdesArguments(const std::string& programFolder,
                                               const std::vector<std::string>& arguments) {
  return CheckZelbetArguments(programFolder, arguments);
}

designshell::TShellStart StartZelbetShell(const std::vector<std::string>& arguments, const char* title,
                                          const char* applicationName, std::optional<std::uint16_t> ownVersion) {
  fk::ProgramState& program = fk::Program();
  program.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  program.ApplicationTitle = title;
  QCoreApplication::setApplicationName(QString::fromLatin1(applicationName));
  fk::InstallMessageBoxPresenter();
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    ErrorBox(e.what());
    designshell::TShellStart start;
    start.ExitCode = 1;
    return start;
  }
  return CheckZelbetArguments(program.ProgramFolder, arguments, ownVersion);
}

designshell::TShellStart CheckZelbetArguments(const std::string& programFolder,
                                              const std::vector<std::string>& arguments,
                                              std::optional<std::uint16_t> ownVersion) {
  designshell::TShellStart start;
  start.Versions = designshell::ReadVersionWords(programFolder);
  if (ownVersion) start.Versions.Own = *ownVersion;
  fk::Program().ProgramVersion = start.Versions.Own;
  if (arguments.size() < 2) {
    ErrorBox(fk::ResText(designshell::kTextStandalone));
    start.ExitCode = designshell::kExitStandalone;
    return start;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string& text = arguments[static_cast<std::size_t>(i)];
    const std::optional<std::uint32_t> value = ParseLow32(text);
    if (!value) {
      ErrorBox("'" + text + "' nie jest liczbą całkowitą.");
      start.ExitCode = 1;
      return start;
    }
    (i == 0 ? start.Arguments.InstanceNumber : start.Arguments.HostWindow) = *value;
  }
  start.Arguments.Result = designshell::TArgumentsResult::kOk;
  start.Run = true;
  return start;
}

void ResetModelAndMaterials() {
  fm::ResetModel();
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 0;
  m.UsedGroups = m.ActiveGroups = m.MinFactorGroups = 0;
  fm::EmptyCombinationArrays();
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
}

void StartUp(ZelbetState& state) {
  ResetModelAndMaterials();
  state.TaskName.clear();
  state.Options = LoadZelbetOptions(platform::SettingsStore::User());
  ApplyZelbetOptions(state.Options, state.Context.Options);
  state.Context.Materials = RcMaterialsOfLibrary();
  fs::SectionTable().Clear();
}

TConcdesStart StartConcdes(const designshell::TShellStart& shell, ZelbetState& state) {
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
  auto window = std::make_unique<TDDEWindow>(state);
  if (!window->Open()) {
    start.ExitCode = 1;
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  StartUp(state);
  // Checked here; without it the preview says which file is missing.
  static_cast<void>(designshell::Printview().Bind(fk::Program().ProgramFolder));
  state.Init = LoadZelbetInitValues(platform::SettingsStore::User(),
                                    static_cast<int>(state.Context.Materials.Steels.size()));
  start.Window = std::move(window);
  return start;
}

void FinishConcdes(const ZelbetState& state) {
  try {
    SaveZelbetOptions(platform::SettingsStore::User(), state.Options);
    SaveZelbetInitValues(platform::SettingsStore::User(), state.Init);
  } catch (const platform::SettingsError& e) {
    ErrorBox(e.what());
  }
}

}  // namespace concdes
