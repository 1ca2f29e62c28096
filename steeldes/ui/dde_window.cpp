/*
 * Passes DDE commands and link breaks on to the steel run, which has this window as its host and
 * calls back for the wait cursor. A window message starts a print, which goes through three
 * stages: ask for the page position, ready the printer, print. The first two are replaceable
 * functions, preset to the dialogs below, and either can call the print off.
 */
#include "steeldes/ui/dde_window.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "framecalc/kernel/window_handles.h"

namespace steeldes {

namespace fk = framecalc::kernel;

namespace {

std::optional<PagePosition> AskPagePosition(QWidget* owner, const WindowRatios& ratios, const PagePosition& last) {
  TWndPos form(owner, ratios, last);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Position();
}

bool SetUpPrinter(QPrinter& printer, QWidget* owner) {
  // With a printer installed no dialog appears and `printer` stays as constructed.
  if (!QPrinterInfo::availablePrinters().isEmpty()) return true;
  printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

QWidget* WidgetOf(std::intptr_t handle) {
  // The cast cannot check the type, so the handle must have been registered for a QWidget.
  return static_cast<QWidget*>(const_cast<void*>(fk::FindWindow(static_cast<std::uint32_t>(handle))));
}

}  // namespace

// The run takes references to the window and to notifier_, which is declared before run_ and so
// already exists.
TDDEWindow::TDDEWindow(SteelState& state)
    : designshell::TDDEWindowBase(kSteeldesServicePrefix, state.InstanceNo, state.HostWindow),
      run_(state, Link(), Host(), *this, notifier_),
      ask_(&AskPagePosition),
      setup_(&SetUpPrinter) {}

TDDEWindow::~TDDEWindow() = default;

void TDDEWindow::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow::ExecuteCommand(const std::string& command) { return run_.SteelDdeServerCallback(command); }

void TDDEWindow::LinkBroken() {
  run_.LinkBroken();
  designshell::TDDEWindowBase::LinkBroken();
}

std::optional<std::intptr_t> TDDEWindow::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message != kMsgPrintWindow) return designshell::TDDEWindowBase::HandleWindowMessage(message, wParam, lParam);
  QWidget* window = WidgetOf(wParam);
  // The result is dropped: the sender gets 0 whether the window was printed, cancelled or not
  // found.
  if (window != nullptr) static_cast<void>(PrintWindow(window, WidgetOf(lParam)));
  return 0;
}

bool TDDEWindow::PrintWindow(QWidget* window, QWidget* owner) {
  const std::optional<PagePosition> position = ask_(owner, RatiosOf(*window), pagePosition_);
  if (!position) return false;
  // Kept before the printer is readied, so cancelling there still leaves this position for the
  // next form.
  pagePosition_ = *position;
  // The window repaints where the form covered it.
  QApplication::processEvents();
  QPrinter printer(QPrinter::HighResolution);
  if (!setup_(printer, owner)) return false;
  designshell::TWaitCursor wait;
  return PrintWindowContent(*window, *position, printer);
}

void TDDEWindow::WaitCursor() { BeginWaitCursor(); }

void TDDEWindow::RestoreCursor() { EndWaitCursor(); }

}  // namespace steeldes
