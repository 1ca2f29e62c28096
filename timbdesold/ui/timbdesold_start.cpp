#include "timbdesold/ui/timbdesold_start.h"

#include <QApplication>

#include "designkernel/model_globals.h"
#include "designshell/command_line.h"
#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/dde_link.h"

namespace timbdesold {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

std::vector<std::string> ShellArguments(const std::vector<std::string>& arguments) {
  if (designshell::ParseStartArguments(arguments).Result == designshell::TArgumentsResult::kBadNumber) return {};
  return arguments;
}

void StartModule(TimberProgramState& state) {
  designkernel::ResetModelGlobals(state.Link.TaskName);
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
  fs::SectionTable().Clear();
}

TTimbdesoldStart StartTimbdesold(const designshell::TShellStart& shell, TimberProgramState& state) {
  TTimbdesoldStart start;
  state.OwnVersion = shell.Versions.Own;
  state.FramecalcVersion = shell.Versions.Framecalc;
  state.Link.InstanceNumber = shell.Arguments.InstanceNumber;
  state.Link.HostWindow = shell.Arguments.HostWindow;
  state.HelpFile = fk::Program().ProgramFolder + kTimbdesoldHelpFile;
  // Without the stand-in's folder neither the service nor the link exists:
  // say so and end rather than linger where framecalc cannot reach.
  if (platform::dde::ServiceFolder().isEmpty()) {
    fk::AppMessageBox(fk::ResText(designshell::kTextDdeInit), fk::kMbOk | fk::kMbIconError);
    start.ExitCode = 1;
    return start;
  }
  // The program's visible windows are its dialogs and boxes; closing the
  // last of them must not end it: framecalc would lose its conversation.
  QApplication::setQuitOnLastWindowClosed(false);
  auto window = std::make_unique<TDDEWindow>(state);
  if (!window->Open()) {
    start.ExitCode = 1;
    return start;
  }
  static_cast<void>(fk::Parametry2D());
  StartModule(state);
  // Checked here; without it the preview says which file is missing.
  static_cast<void>(state.Printview.Bind(fk::Program().ProgramFolder));
  start.Window = std::move(window);
  return start;
}

}  // namespace timbdesold
