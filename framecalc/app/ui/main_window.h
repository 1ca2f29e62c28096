#pragma once
// framecalc's own windows (framecalc/app/ui); main.cpp beside it starts the
// program, framecalc/app/core holds the main window's rules without Qt.
//
// The main window TOkno2D: an MDI frame with the menu MENU_OKNO2D, the tool
// palette "TOOLBAR_0" at its left, the status bar at its foot, the file
// commands, the model-change dispatch (message 1127), the emergency timer
// and the analysis switches.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/std_dialogs_logic.h"
#include "platform/qt/window_messages.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;

namespace platform {
class TCBViewer;
}

namespace framecalc::kernel {
class TToolbox;
}

namespace framecalc::app {

// Commands of the main window.
inline constexpr int kCmNewTask = 101;
inline constexpr int kCmOpen = 102;
inline constexpr int kCmSave = 103;
inline constexpr int kCmPrint = 105;
inline constexpr int kCmExit = 108;
inline constexpr int kCmSectionList = 200;
inline constexpr int kCmMaterialList = 210;
inline constexpr int kCmCatalogues = 220;
inline constexpr int kCmDefineStructure = 310;
inline constexpr int kCmArch1 = 362;
inline constexpr int kCmArch2 = 363;
inline constexpr int kCmFrame = 364;
inline constexpr int kCmTruss = 365;
inline constexpr int kCmOtherTemplate = 366;
inline constexpr int kCmLoadDefinition = 410;
inline constexpr int kCmBucklingLengths = 546;
inline constexpr int kCmSecondOrder = 550;
inline constexpr int kCmImperfections = 560;
inline constexpr int kCmCombinatorics = 570;
inline constexpr int kCmDesignLoads = 580;
inline constexpr int kCmLongTermPart = 590;
inline constexpr int kCmSaveAs = 700;
inline constexpr int kCmChooseProject = 701;
inline constexpr int kCmCopyTask = 702;
inline constexpr int kCmCopyProject = 703;
inline constexpr int kCmOptions = 704;
inline constexpr int kCmLoadSchedule = 705;
inline constexpr int kCmAbout = 706;
inline constexpr int kCmProjectData = 707;
inline constexpr int kCmHelp = 900;

// Message 1130: choose the project folder.
inline constexpr int kMsgChooseProject = 1130;

// The project file dialog of a command (template, in/out path as
// TFileDialogPrj takes it, the task's texts for "Zapisz jako"); true on OK.
// Tests install their own.
using TaskFileChooser = std::function<bool(QWidget* owner, int templateNumber, std::string& path,
                                           kernel::TaskTexts* task)>;
TaskFileChooser SetTaskFileChooser(TaskFileChooser chooser);
// Shows the options form modally; true when it closed with OK (the form has
// then put its values into Parametry2D() and saved them).
using OptionsEditor = std::function<bool(QWidget* owner)>;
OptionsEditor SetOptionsEditor(OptionsEditor editor);

class TOkno2D : public platform::WithWindowMessages<QMainWindow> {
  Q_OBJECT

 public:
  explicit TOkno2D(QWidget* parent = nullptr);
  ~TOkno2D() override;

  QMdiArea* MdiArea() const { return mdiArea_; }
  kernel::TToolbox* Palette() const { return palette_; }
  // The sixth top-level menu "Para&metry" (objectName "ParametersMenu").
  QMenu* ParametersMenu() const { return parametersMenu_; }
  // The menu item of a command, or null.
  QAction* CommandAction(int command) const;
  // The main window's clipboard viewer of a private format ("KV-Przekroj",
  // "KV-Profil"), made at the first call; windows watch and use it.
  platform::TCBViewer* ClipboardViewer(const std::string& format);
  // This window's number (MainWindowHandle).
  std::uint32_t Handle() const { return handle_; }

  // The registration point of commands whose windows other parts of the
  // program build: `handler` runs for `command` in place of the built-in
  // behaviour (210 saves the material library after it; 546 computes the
  // buckling lengths before it; 105 makes the emergency copy before it).
  void SetCommandHandler(int command, std::function<void()> handler);
  bool HasCommandHandler(int command) const { return handlers_.count(command) != 0; }
  // Runs a command as its menu item does. A command the main window does
  // not know goes to the active MDI child as command + 3024.
  void Command(int command);

  // Opens the task `name` (path without extension): reset, read the family
  // with the wait cursor, and announce a new task. False when it could not
  // be read.
  [[nodiscard]] bool OpenTask(const std::string& name);
  // Saves into `name` (path without extension); false when a file failed.
  [[nodiscard]] bool SaveTaskAs(const std::string& name);
  // The save question (text 50) while the task has bars and unsaved
  // changes: Yes saves (asked again while still unsaved), No goes on,
  // Cancel stops. True: go on.
  bool CanDropTask();
  // After the options form's OK (`before`: the options it was shown with):
  // saved, children updated, results invalid when the bars' shortening or
  // the cable bending changed, the emergency timer restarted, and the old
  // working folder cleaned when it changed.
  void OptionsAccepted(const kernel::Parametry2DModel& before);
  // The emergency timer's tick: writes the copy when due, then sets the
  // interval again from the options.
  void EmergencyTimerTick();
  QTimer* EmergencyTimer() const { return emergencyTimer_; }
  // The caption: the program's title and the task's name.
  void UpdateCaption();
  // Tools 103 and 105 by the task's state.
  void RefreshTools();

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void ModelChanged(std::intptr_t sender, std::uint32_t flags);
  void PickingWindowActivation(std::intptr_t deactivated);
  void ShowDefaultPanel(bool show);
  void RunBuiltIn(int command);
  void CmNewTask();
  void CmOpen();
  void CmSave();
  void CmSaveAs();
  void CmChooseProject();
  void CmDefineStructure();
  void CmGenerator(int command);
  void CmOptions();
  void CmToggle(int command);
  void CmHelp();
  void CheckToggles();
  void RestartEmergencyTimer();
  std::string CurrentProjectFolder() const;
  // The placement of the last run, fitted to its screen (1024 × 720 the
  // first time); the close stores it again.
  void RestorePlacement();
  void StorePlacement() const;
  // A child restored from maximised gets a useful size (its own, else a
  // share of the client area) instead of a bare title bar.
  void WatchChild(QMdiSubWindow* sub);
  void ChildRestored(QMdiSubWindow* sub);

  QMdiArea* mdiArea_;
  QWidget* client_;
  kernel::TToolbox* palette_ = nullptr;
  QMenu* parametersMenu_ = nullptr;
  QStatusBar* status_ = nullptr;
  QPointer<QLabel> defaultPanel_;
  QTimer* emergencyTimer_;
  std::uint32_t handle_ = 0;
  std::map<int, QAction*> actions_;
  std::map<int, std::function<void()>> handlers_;
  std::map<std::string, platform::TCBViewer*> viewers_;
};

}  // namespace framecalc::app
