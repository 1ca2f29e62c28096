/*
 * Builds the application's long-lived objects and releases them in a fixed order. StartTimbdes
 * checks the command line, then fills the caller's TTimbdesProgram step by step. A failure it
 * handles is shown in a message box and leaves ExitCode 1 without a front, which tells the caller
 * that there is nothing to run.
 */
#include "timbdes/ui/timbdes_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <charconv>
#include <exception>

#include "designmodule/kernel/ui/dde/dde_manager.h"
#include "designmodule/ui/design_form_parts.h"
#include "designshell/ui/printview_binding.h"
#include "designshell/ui/shell_start.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"
#include "timbdes/dialog/ui/dialog_gl.h"
#include "timbdes/ui/dde_main.h"

namespace timbdes {

using designmodule::TDdeMgr;

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

TTimbdesProgram::TTimbdesProgram() = default;

TTimbdesProgram::~TTimbdesProgram() {
  // The placement is saved while the form still exists. The front goes before the form because it
  // was handed a raw pointer to it.
  if (Form) Form->SavePlacement();
  Front.reset();
  Form.reset();
  Manager.reset();
}

namespace {

// Accepts a plain decimal number that fills the whole text and fits 32 bits. from_chars skips no
// blanks and takes no plus sign, so an empty text, " 7", "12a", "-1" and "4294967296" fail and
// leave value as it was.
bool ReadNumber(const std::string& text, std::uint32_t& value) {
  long long wide = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
  if (ec != std::errc{} || ptr != text.data() + text.size() || wide < 0 || wide > 0xFFFFFFFFLL) return false;
  value = static_cast<std::uint32_t>(wide);
  return true;
}

}  // namespace

void StartTimbdes(TTimbdesProgram& program, const std::string& programPath, const std::vector<std::string>& arguments) {
  fk::ProgramState& state = fk::Program();
  state.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  state.ApplicationTitle = "timbdes";
  QCoreApplication::setApplicationName("timbdes");
  // Nobody answers a scripted run's boxes: their texts go to standard error.
  if (!designshell::ScriptedRun()) fk::SetMessageBoxPresenter(designmodule::ExecMessageBoxOnTop);
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    program.ExitCode = 1;
    return;
  }
  if (arguments.size() < 2) {
    fk::AppMessageBox(kTextStandalone, fk::kMbOk | fk::kMbIconError);
    program.ExitCode = 1;
    return;
  }
  // Relative paths resolve against the program folder from here on, wherever the host started the
  // process.
  QDir::setCurrent(platform::ToQString(state.ProgramFolder));
  std::uint32_t instance = 0, hostWindow = 0;
  if (!ReadNumber(arguments[0], instance) || !ReadNumber(arguments[1], hostWindow)) {
    fk::AppMessageBox(kTextStandalone, fk::kMbOk | fk::kMbIconError);
    program.ExitCode = 1;
    return;
  }
  try {
    program.Manager = std::make_unique<TDdeMgr>(programPath);
    fk::Parametry2D();
    fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
    program.Front = std::make_unique<TDDEMain>(instance, hostWindow);
    program.Manager->AddServer(*program.Front->TIMBDESServer);
    program.Form = std::make_unique<TDialogGL>();
    program.Front->SetDesignForm(program.Form.get(), program.Printview);
    program.Printview.Bind(state.ProgramFolder);
    program.Form->Podglad->setEnabled(program.Printview.Bound());
    if (designshell::ScriptedRun()) {
      // Nobody at the form: it is filled and recomputed, then closed.
      program.Front->ShowDesignForm = [](TDialogGL& form) { form.FormShow(); };
    }
  } catch (const std::exception& e) {
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    // The front may already be built when a later step throws, for instance the form's
    // construction, so it is dropped to keep the rule that a failed start has no front.
    program.Front.reset();
    program.ExitCode = 1;
  }
}

}  // namespace timbdes
