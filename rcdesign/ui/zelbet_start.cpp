/*
 * Takes a design program from process start to the decision whether its shell may run. Folder,
 * message boxes and resources are set up first, because the argument check reads the versions from
 * that folder and shows its errors as boxes with resource texts. Each failure ends in a box and an
 * exit code; Run is set only once both arguments have been read.
 */
#include "rcdesign/ui/zelbet_start.h"

#include <QCoreApplication>

#include "designshell/shell_texts.h"
#include "designshell/version_words.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"
#include "rcdesign/link/zelbet_command.h"

namespace rcdesign {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

void ErrorBox(const std::string& text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }

}  // namespace

designshell::TShellStart StartZelbetShell(const std::vector<std::string>& arguments, const char* title,
                                          const char* applicationName, std::optional<std::uint16_t> ownVersion) {
  fk::ProgramState& program = fk::Program();
  // Needs an existing QCoreApplication. Qt gives the folder without a closing slash, so one is
  // added for the paths built from it.
  program.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  program.ApplicationTitle = title;
  QCoreApplication::setApplicationName(QString::fromLatin1(applicationName));
  fk::InstallMessageBoxPresenter();
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    // The text comes from the exception, since the resource texts may not be available after a
    // failed load.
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
  // Has to come before the next line, which passes the version on to the shared program state.
  if (ownVersion) start.Versions.Own = *ownVersion;
  fk::Program().ProgramVersion = start.Versions.Own;
  if (arguments.size() < 2) {
    ErrorBox(fk::ResText(designshell::kTextStandalone));
    start.ExitCode = designshell::kExitStandalone;
    return start;
  }
  // The list must not include the program's own name: the first entry is the instance number, the
  // second the host window. Further entries are ignored.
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

void LoadRcMaterials() { fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath()); }

}  // namespace rcdesign
