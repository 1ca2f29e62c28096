#pragma once
// The windows of an analysis run: the progress dialog TStanOblicz on one of
// the progress templates, the window that was active at the start disabled
// while the run works, the wait cursor, message 1127 to the main window and
// the emergency copy before a run. InstallAnalysisHost puts it in place at
// start-up; until then the solver runs without windows.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/model/task_copy.h"

class QKeyEvent;
class QCloseEvent;

namespace framecalc::app {

// The progress dialog of a run, built from "Calc_II", "Calc_SK", "Komb_I" or
// "Komb_II". Its button 160 "Przerwij", Enter and Esc request a stop; the
// dialog stays open until the run ends.
class TStanOblicz : public kernel::TResDialog, public analysis::TStanOblicz {
  Q_OBJECT

 public:
  // Clears the stop request and any Esc pressed before the run. No owner: the window that started the run is
  // disabled while the dialog shows.
  explicit TStanOblicz(const std::string& templateName);

  void SetItemText(int id, const std::string& text) override;

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

class TQtAnalysisHost final : public analysis::TAnalysisHost {
 public:
  ~TQtAnalysisHost() override;

  std::unique_ptr<analysis::TStanOblicz> CreateProgress(const std::string& templateName) override;
  void DisableActiveWindow() override;
  void EnableActiveWindow() override;
  void ShowWaitCursor() override;
  void RestoreCursor() override;
  void ProcessEvents() override;
  void PostModelChanged(std::uint32_t wParam, std::uint32_t lParam) override;
  model::TEmergencySave EmergencySave() override;

  // The main window's emergency copy (EmergencySave of the task).
  void SetEmergencySave(std::function<model::TEmergencySave()> save) { emergencySave_ = std::move(save); }
  // The window disabled by the run, while it is.
  QWidget* DisabledWindow() const { return disabled_; }

 private:
  // The window active before a progress dialog showed, else the main window.
  QWidget* RunWindow() const;

  QPointer<QWidget> remembered_;
  QPointer<QWidget> disabled_;
  bool waitCursor_ = false;
  std::function<model::TEmergencySave()> emergencySave_;
};

// The process-wide host.
TQtAnalysisHost& QtAnalysisHost();
// Start-up: makes the host the solver's; `emergencySave` is the main
// window's emergency copy of the task.
void InstallAnalysisHost(std::function<model::TEmergencySave()> emergencySave = {});

}  // namespace framecalc::app
