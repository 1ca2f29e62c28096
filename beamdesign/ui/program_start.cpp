/*
 * Brings a design program up in two stages. StartDesignProgram sets the process-wide names and
 * message boxes, loads the resources, reads the two numbers and creates the DDE manager;
 * MakeProgramForms then runs the caller's callbacks around the printview binding and loads the
 * material list. Failures caught in either stage go through Fail, which shows the text, sets
 * ExitCode to 1 and returns the false that the caller passes on. ServeFront dereferences the
 * manager, so it may run only after the first stage has succeeded.
 */
#include "beamdesign/ui/program_start.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <charconv>
#include <exception>

#include "beamdesign/dialog/ui/beam_form.h"
#include "beamdesign/ui/design_front.h"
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

namespace beamdesign {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

// Defined here, where TDdeMgr is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TStartedProgram::TStartedProgram() = default;
TStartedProgram::~TStartedProgram() = default;

namespace {

// Takes the whole text as a number from 0 to 4294967295 and leaves `value` alone otherwise. The
// wider type lets "-1" and "4294967296" be refused instead of wrapping; "12x" fails because
// reading stops before the end.
bool ReadNumber(const std::string& text, std::uint32_t& value) {
  long long wide = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
  if (ec != std::errc{} || ptr != text.data() + text.size() || wide < 0 || wide > 0xFFFFFFFFLL) return false;
  value = static_cast<std::uint32_t>(wide);
  return true;
}

bool Fail(TStartedProgram& program, const std::string& text) {
  fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError);
  program.ExitCode = 1;
  return false;
}

}  // namespace

int ExecMessageBoxOnTop(const std::string& caption, const std::string& text, unsigned flags) {
  return designmodule::ExecMessageBoxOnTop(caption, text, flags);
}

bool StartDesignProgram(TStartedProgram& program, const char* name, const std::string& programPath,
                        const std::vector<std::string>& arguments) {
  fk::ProgramState& state = fk::Program();
  state.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  state.ApplicationTitle = name;
  QCoreApplication::setApplicationName(name);
  // Nobody answers a scripted run's boxes: their texts go to standard error.
  if (!designshell::ScriptedRun()) fk::SetMessageBoxPresenter(ExecMessageBoxOnTop);
  // The message box presenter is chosen before this step, so a resource failure is already shown
  // the program's way.
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    return Fail(program, e.what());
  }
  // The count is tested first, which keeps both index accesses in range; further arguments are
  // ignored.
  if (arguments.size() < 2 || !ReadNumber(arguments[0], program.Instance) ||
      !ReadNumber(arguments[1], program.HostWindow))
    return Fail(program, kTextStandalone);
  QDir::setCurrent(platform::ToQString(state.ProgramFolder));
  try {
    program.Manager = std::make_unique<designmodule::TDdeMgr>(programPath);
  } catch (const std::exception& e) {
    return Fail(program, e.what());
  }
  return true;
}

void ServeFront(TStartedProgram& program, TDesignFront& front) { program.Manager->AddServer(*front.Server); }

bool MakeProgramForms(TStartedProgram& program, const std::function<void()>& makeFront,
                      const std::function<void()>& makeForm) {
  try {
    // The front must exist before makeForm, which in StartBeamProgram hands the form to it.
    makeFront();
    fk::Parametry2D();
    // Bound before the design form, whose "&Dokument" follows it.
    program.Printview.Bind(fk::Program().ProgramFolder);
    makeForm();
    // A throw here comes when front and form already exist; StartBeamProgram then drops the front
    // on the false result.
    fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
  } catch (const std::exception& e) {
    return Fail(program, e.what());
  }
  return true;
}

}  // namespace beamdesign
