/*
 * Joins the hidden window to the design run: commands and broken conversations go to run_, and the
 * run's cursor calls come back to the shell window. When the application becomes active,
 * ApplicationEventsActivate posts a raise to framecalc's window and starts a single-shot timer
 * that lifts the open modal dialog afterwards.
 */
#include "concdes/ui/dde_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include "platform/qt/dde_link.h"

namespace concdes {

using rcdesign::ZelbetState;

TDDEWindow::TDDEWindow(ZelbetState& state)
    : designshell::TDDEWindowBase(kZelbetServicePrefix, state.InstanceNumber, state.HostWindow),
      run_(state, Link(), Host(), *this) {
  raiseOwn_ = new QTimer(this);
  // The raise is only posted to another program, so the dialog waits 50 ms before it goes on top.
  raiseOwn_->setInterval(50);
  raiseOwn_->setSingleShot(true);
  connect(raiseOwn_, &QTimer::timeout, this, [] {
    // Over framecalc's window, which the activation brought up.
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->raise();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) ApplicationEventsActivate();
  });
}

void TDDEWindow::ApplicationEventsActivate() {
  if (Host().Handle() == 0) return;
  // framecalc's window comes up just behind the design dialog, without the focus.
  platform::dde::PostRemoteWindowMessage(Host().Handle(), platform::dde::kMsgRaiseWindow, platform::dde::kRaiseOnly);
  // Starting a running timer begins its 50 ms again, so quick repeated activations end in one
  // raise.
  raiseOwn_->start();
}

TDDEWindow::~TDDEWindow() = default;

void TDDEWindow::EndProgram() { designshell::TDDEWindowBase::EndProgram(); }

bool TDDEWindow::ExecuteCommand(const std::string& command) { return run_.ZelbetDdeServerCallback(command); }

void TDDEWindow::LinkBroken() {
  run_.LinkBroken();
  designshell::TDDEWindowBase::LinkBroken();
}

void TDDEWindow::WaitCursor() { BeginWaitCursor(); }

void TDDEWindow::RestoreCursor() { EndWaitCursor(); }

}  // namespace concdes
