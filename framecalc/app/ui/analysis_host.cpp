/*
 * Gives an analysis run its progress dialog, wait cursor and a way to take in events while it
 * works. A stop is only a flag in the shared solver state: the button, the keys and the close box
 * set it, and the dialog stays open. CreateProgress notes the window in use before its dialog
 * shows, DisableActiveWindow disables that window, and EnableActiveWindow gives it back and
 * forgets it.
 */
#include "framecalc/app/ui/analysis_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "framecalc/kernel/ui/form_kv.h"
#include "platform/qt/key_state_filter.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {

namespace {

bool IsAnalysisStopKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

void RequestAnalysisStop() { analysis::SolverState().PrzerwanieObliczen = true; }

// While the host lets input arrive, a key-down of Enter or Esc anywhere
// requests a stop, as the stop button does.
class StopKeyFilter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The key is only observed: the base class returns false, so the event still goes on to its
    // target.
    if (event->type() == QEvent::KeyPress && IsAnalysisStopKey(static_cast<QKeyEvent*>(event)->key())) RequestAnalysisStop();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// ---------------------------------------------------------------- TStanOblicz

TStanOblicz::TStanOblicz(const std::string& templateName) : TResDialog(nullptr, templateName, false) {
  analysis::SolverState().PrzerwanieObliczen = false;
  // An Esc that closed a menu or a dialog before the run is no request to stop it.
  if (platform::KeyStateFilter* keys = platform::KeyStateFilter::Current()) keys->ForgetEscape();
  setObjectName(QStringLiteral("TStanOblicz"));
  OnItem(analysis::kProgressStopButton, [](int) { RequestAnalysisStop(); });
}

void TStanOblicz::SetItemText(int id, const std::string& text) { TResDialog::SetItemText(id, text); }

// Esc and the window's close box ask to stop; the run closes the dialog.
void TStanOblicz::reject() { RequestAnalysisStop(); }

void TStanOblicz::keyPressEvent(QKeyEvent* event) {
  // These keys end here; QDialog's own handling could click a default button on Enter.
  if (IsAnalysisStopKey(event->key())) {
    RequestAnalysisStop();
    event->accept();
    return;
  }
  TResDialog::keyPressEvent(event);
}

void TStanOblicz::closeEvent(QCloseEvent* event) {
  RequestAnalysisStop();
  // An accepted close event would hide the dialog while the run is still going.
  event->ignore();
}

// ---------------------------------------------------------------- the host

TQtAnalysisHost::~TQtAnalysisHost() {
  // The host is a static object and can outlive the QApplication, without which there is no cursor
  // to restore.
  if (QCoreApplication::instance() != nullptr) RestoreCursor();
}

QWidget* TQtAnalysisHost::RunWindow() const {
  QWidget* active = QApplication::activeWindow();
  // A progress dialog never counts as the window of the run; the main form stands in for it.
  if (active != nullptr && dynamic_cast<TStanOblicz*>(active) == nullptr) return active;
  return kernel::ApplicationMainForm();
}

std::unique_ptr<analysis::TStanOblicz> TQtAnalysisHost::CreateProgress(const std::string& templateName) {
  // Must come before show(), after which the new dialog may itself be the active window.
  remembered_ = RunWindow();
  auto dialog = std::make_unique<TStanOblicz>(templateName);
  dialog->show();
  // Over the window it stands for, since it has no owner to be placed by.
  if (remembered_) dialog->move(remembered_->frameGeometry().center() - dialog->rect().center());
  dialog->raise();
  return dialog;
}

void TQtAnalysisHost::DisableActiveWindow() {
  QWidget* window = remembered_ ? remembered_.data() : RunWindow();
  // A window that is already disabled is not noted in disabled_, so EnableActiveWindow will not
  // enable what something else had disabled.
  if (window == nullptr || !window->isEnabled()) return;
  window->setEnabled(false);
  disabled_ = window;
}

void TQtAnalysisHost::EnableActiveWindow() {
  // The QPointer is null if the window was deleted during the run. Both pointers are cleared
  // before the early return, so the next run starts without a leftover window.
  QWidget* window = disabled_.data();
  disabled_ = nullptr;
  remembered_ = nullptr;
  if (window == nullptr) return;
  window->setEnabled(true);
  window->activateWindow();
  window->raise();
}

void TQtAnalysisHost::ShowWaitCursor() {
  // Qt stacks override cursors. Repeated calls change the top one instead of pushing another, so a
  // single RestoreCursor undoes them all.
  if (waitCursor_) {
    QApplication::changeOverrideCursor(Qt::WaitCursor);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  waitCursor_ = true;
}

void TQtAnalysisHost::RestoreCursor() {
  if (!waitCursor_) return;
  QApplication::restoreOverrideCursor();
  waitCursor_ = false;
}

void TQtAnalysisHost::ProcessEvents() {
  // Installed on the application object, the filter sees events for all widgets, but only during
  // this call.
  StopKeyFilter filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(&filter);
}

void TQtAnalysisHost::PostModelChanged(std::uint32_t wParam, std::uint32_t lParam) {
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              static_cast<std::intptr_t>(wParam), static_cast<std::intptr_t>(lParam));
}

model::TEmergencySave TQtAnalysisHost::EmergencySave() {
  // With no function set, the answer is the same as when no copy is due.
  return emergencySave_ ? emergencySave_() : model::TEmergencySave::NotDue;
}

TQtAnalysisHost& QtAnalysisHost() {
  static TQtAnalysisHost host;
  return host;
}

void InstallAnalysisHost(std::function<model::TEmergencySave()> emergencySave) {
  TQtAnalysisHost& host = QtAnalysisHost();
  host.SetEmergencySave(std::move(emergencySave));
  analysis::SetAnalysisHost(&host);
}

}  // namespace framecalc::app
