/*
 * Ties the program's own DDE service, its link to framecalc and framecalc's window handle to one
 * hidden form. Commands arrive through the service and reach ExecuteCommand; a lost conversation
 * on either side leads to EndProgram, which schedules a single exit. Nothing is served until Open
 * is called after construction.
 */
#include "designshell/ui/dde_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/window_world.h"

namespace designshell {

namespace {

void ShellErrorBox(std::uint16_t text) {
  framecalc::kernel::AppMessageBox(framecalc::kernel::ResText(text),
                                   framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

}  // namespace

TDDEWindowBase::TDDEWindowBase(std::string_view servicePrefix, std::uint32_t instance, std::uint32_t hostWindow)
    : servicePrefix_(servicePrefix),
      link_(instance),
      host_(hostWindow),
      service_([this](const std::string& command) { return ExecuteCommand(command); },
               [this] { FramecalcDisconnected(); }),
      waitCursor_(Qt::WaitCursor),
      arrowCursor_(Qt::ArrowCursor) {
  setWindowTitle(QStringLiteral("DDE"));
  setAttribute(Qt::WA_DontShowOnScreen);
  framecalc::kernel::LoadDrawingCursors();
  link_.SetBrokenHandler([this] { LinkBroken(); });
}

// The service is stopped while the form's members still exist, because its handlers reach back
// into them.
TDDEWindowBase::~TDDEWindowBase() { service_.Stop(); }

bool TDDEWindowBase::Open() {
  if (service_.Start(servicePrefix_, link_.Instance())) return true;
  ShellErrorBox(kTextServerRegistration);
  // The exit is only scheduled, so the caller still gets false and the quit takes effect when the
  // event loop runs.
  EndProgram();
  return false;
}

void TDDEWindowBase::SetInstance(std::uint32_t instance, std::uint32_t hostWindow) {
  link_.SetInstance(instance);
  host_.SetHandle(hostWindow);
}

void TDDEWindowBase::BeginWaitCursor() const { QApplication::setOverrideCursor(waitCursor_); }

void TDDEWindowBase::EndWaitCursor() const { QApplication::restoreOverrideCursor(); }

void TDDEWindowBase::EndProgram() {
  // Several ends can come together, such as a broken link and a closed conversation; only the
  // first schedules the exit.
  if (ending_) return;
  ending_ = true;
  // Once control is back in the event loop, as a posted quit would be.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

bool TDDEWindowBase::ExecuteCommand(const std::string&) { return false; }

void TDDEWindowBase::FramecalcDisconnected() { EndProgram(); }

void TDDEWindowBase::LinkBroken() {
  ShellErrorBox(kTextDdeBroken);
  EndProgram();
}

// Qt keeps override cursors on a stack, so this may nest with BeginWaitCursor as long as the last
// one set is restored first.
TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace designshell
