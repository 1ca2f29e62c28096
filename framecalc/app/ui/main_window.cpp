/*
 * Runs the main window: it builds the menu, palette, MDI area and status bar, routes commands and
 * takes a task from new or open to save and close. Menu clicks and command messages meet in
 * Command, which applies two checks and then runs an installed handler or RunBuiltIn; commands
 * that are not the main window's own go on to the active MDI child. Model, options and task path
 * are shared state outside the class, and ModelChanged tells the child windows when the model has
 * changed. CmNewTask, CmOpen, CmGenerator and closing ask CanDropTask first. The last part keeps
 * the frames of the main window and its children.
 */
#include "framecalc/app/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/linked_loads.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/model_change.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/app/core/window_placement.h"
#include "framecalc/design/design_server.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/parametry2d_form.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/ui/copy_dialogs.h"
#include "framecalc/model/ui/generator_dialog.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "platform/core/resources.h"
#include "platform/core/settings_store.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/qt_text.h"

namespace framecalc::app {

namespace fs = std::filesystem;

namespace {

// Holds the chooser the task commands call, at first the real file dialog. The path goes in as the
// mask or preset name and comes back as the choice; false means the user called it off.
TaskFileChooser& ChooserSlot() {
  static TaskFileChooser chooser = [](QWidget* owner, int templateNumber, std::string& path,
                                      kernel::TaskTexts* task) {
    kernel::TFileDialogPrj dialog(owner, templateNumber, path, {}, task);
    return dialog.exec() == kernel::kMrOk;
  };
  return chooser;
}

OptionsEditor& OptionsSlot() {
  static OptionsEditor editor = [](QWidget* owner) {
    kernel::TParametry2D form(owner);
    return form.exec() == QDialog::Accepted;
  };
  return editor;
}

// The part of the main window's client area beside the palette: the palette
// takes its strip (message 1144), the MDI area the rest.
class TOkno2DClient : public QWidget {
 public:
  // The area is held as a reference to the owner's pointer because the MDI area is created after
  // this widget, as its child.
  TOkno2DClient(QWidget* parent, QMdiArea*& area) : QWidget(parent), area_(area) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    platform::Rect free{0, 0, width(), height()};
    // Each child that takes a strip cuts it from `free`, and what remains goes to the MDI area.
    // The message carries the address of a local, so it has to be sent and not posted.
    platform::SendToChildWidgets(this, platform::kMsgLayoutRequest, 1, reinterpret_cast<std::intptr_t>(&free));
    // Null until the constructor of TOkno2D has made the area.
    if (area_ != nullptr)
      area_->setGeometry(free.left, free.top, static_cast<int>(free.Width()), static_cast<int>(free.Height()));
  }

 private:
  QMdiArea*& area_;
};

// A path chosen in a project file dialog without the extension `ext`.
std::string WithoutExtension(std::string path, const char* ext) {
  const std::string e = ext;
  if (path.size() >= e.size()) {
    std::string tail = path.substr(path.size() - e.size());
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII letters can have.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == e) path.resize(path.size() - e.size());
  }
  return path;
}

// Commands of the main window's menu and palette that it answers itself
// (or that do nothing until their windows exist); others go to the active
// MDI child.
bool IsMainWindowCommand(int command) {
  // A number in these ranges that has neither a handler nor a built-in action ends here: 705
  // without a handler does nothing and is not sent to a child window.
  return (command >= 100 && command <= 110) || (command >= 200 && command <= 220) ||
         (command >= 310 && command <= 440) || (command >= 500 && command <= 590) ||
         (command >= 700 && command <= 707) || command == kCmHelp;
}

// Window commands do nothing while the model has no bars.
bool NeedsBars(int command) {
  // The commands from kCmArch1 to kCmOtherTemplate are left out because they create a structure
  // and so have to work on an empty model.
  return (command >= 320 && command <= 380 && (command < kCmArch1 || command > kCmOtherTemplate)) ||
         (command >= 410 && command <= 440) || (command >= 510 && command <= 546);
}

// Commands that replace or rebuild the task: refused while a design
// transaction holds parts of it.
bool ReplacesTask(int command) {
  return command == kCmNewTask || command == kCmOpen || command == kCmDefineStructure ||
         (command >= kCmArch1 && command <= kCmOtherTemplate);
}

}  // namespace

// Returns the chooser that was in use, so that the caller can put it back later.
TaskFileChooser SetTaskFileChooser(TaskFileChooser chooser) {
  TaskFileChooser previous = std::move(ChooserSlot());
  ChooserSlot() = std::move(chooser);
  return previous;
}

OptionsEditor SetOptionsEditor(OptionsEditor editor) {
  OptionsEditor previous = std::move(OptionsSlot());
  OptionsSlot() = std::move(editor);
  return previous;
}

TOkno2D::TOkno2D(QWidget* parent)
    : platform::WithWindowMessages<QMainWindow>(parent), mdiArea_(nullptr), emergencyTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("TOkno2D"));
  // The handle is registered first because the session state, the options and the exit cleanup all
  // use it.
  handle_ = kernel::RegisterWindow(this);
  kernel::SessionState().MainWindowHandle = handle_;

  client_ = new TOkno2DClient(this, mdiArea_);
  mdiArea_ = new QMdiArea(client_);
  setCentralWidget(client_);

  auto& globals = kernel::DrawingWindows();
  kernel::LoadDrawingCursors();
  // The height grows with the font: a font height of 16 gives 50, and 20 gives 1000 / 16 = 62.
  // Multiplying before dividing keeps the integer division from losing more than the last
  // fraction.
  globals.StatusPanelHeight = 50 * QFontMetrics(QApplication::font()).height() / 16;
  status_ = new QStatusBar(this);
  status_->setSizeGripEnabled(false);
  status_->setFixedHeight(globals.StatusPanelHeight);
  setStatusBar(status_);
  ShowDefaultPanel(true);

  palette_ = new kernel::TToolbox(this, platform::ResourceName("TOOLBAR_0"), kernel::kToolboxLeft);
  // The palette has to be a child of client_, since the layout request in resizeEvent goes to that
  // widget's children. Qt hides a widget when its parent changes, hence the show() that follows.
  palette_->setParent(client_);
  palette_->show();
  globals.ToolPalette = palette_;

  // BuildMenu fills actions_, so it has to run before CheckToggles, which sets the ticks through
  // them.
  BuildMenu();
  connect(emergencyTimer_, &QTimer::timeout, this, [this] { EmergencyTimerTick(); });
  RestartEmergencyTimer();
  UpdateCaption();
  RefreshTools();
  CheckToggles();
  // QMdiArea keeps its subwindows as children of the viewport, so new children are noticed there
  // and not on the area itself.
  mdiArea_->viewport()->installEventFilter(this);
  RestorePlacement();
}

TOkno2D::~TOkno2D() {
  auto& globals = kernel::DrawingWindows();
  // Cleared only while it still points to this window's palette, so that a palette set by another
  // window stays in place.
  if (globals.ToolPalette == palette_) globals.ToolPalette = nullptr;
  kernel::UnregisterWindow(this);
}

void TOkno2D::BuildMenu() {
  const platform::MenuTemplate* menu = platform::ResourceSet::Program().Menu(platform::ResourceName("MENU_OKNO2D"));
  if (menu == nullptr) return;
  // The function calls itself for nested popups, so it needs a named std::function. Its captures
  // by reference hold because it is not used after BuildMenu returns.
  std::function<void(QMenu*, const std::vector<platform::MenuItem>&)> fill =
      [&](QMenu* target, const std::vector<platform::MenuItem>& items) {
        for (const platform::MenuItem& item : items) {
          if (item.Separator) {
            target->addSeparator();
          } else if (item.Popup) {
            fill(target->addMenu(platform::ToQString(item.Text)), item.Items);
          } else {
            const int command = static_cast<int>(item.Id);
            QAction* action = target->addAction(platform::ToQString(item.Text));
            action->setData(command);
            // If two items carry the same command, both still run it, but the later one replaces
            // the earlier here, so CommandAction finds the later one.
            actions_[command] = action;
            connect(action, &QAction::triggered, this, [this, command] { Command(command); });
          }
        }
      };
  int index = 0;
  for (const platform::MenuItem& top : menu->Items) {
    QMenu* popup = menuBar()->addMenu(platform::ToQString(top.Text));
    fill(popup, top.Items);
    // The parameters menu is found by its position as the sixth popup, so a change in the order of
    // the menu resource has to be matched here.
    if (++index == 6) {
      parametersMenu_ = popup;
      popup->setObjectName(QStringLiteral("ParametersMenu"));
      // The active drawing window checks its display items in it.
      connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        // activeSubWindow is null while the MDI area is not active; currentSubWindow then still
        // names the child the user last worked in.
        QMdiSubWindow* sub = mdiArea_->activeSubWindow() ? mdiArea_->activeSubWindow() : mdiArea_->currentSubWindow();
        if (sub != nullptr && sub->widget() != nullptr)
          platform::SendWindowMessage(sub->widget(), platform::kMsgCheckDisplayItems,
                                      reinterpret_cast<std::intptr_t>(popup));
      });
    }
  }
  for (int toggle : {kCmSecondOrder, kCmImperfections, kCmCombinatorics, kCmDesignLoads, kCmLongTermPart})
    if (QAction* a = CommandAction(toggle)) a->setCheckable(true);
}

// Null when the menu has no such item, which also covers a missing menu resource; callers check
// for it.
QAction* TOkno2D::CommandAction(int command) const {
  const auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

platform::TCBViewer* TOkno2D::ClipboardViewer(const std::string& format) {
  // One viewer is kept per format. The reference is to the map's own slot, so the viewer made
  // below is stored there and found by the next call. The window owns it as its parent.
  platform::TCBViewer*& viewer = viewers_[format];
  if (viewer == nullptr) {
    viewer = new platform::TCBViewer(this);
    viewer->SetFormatStr(format);
  }
  return viewer;
}

// An empty function removes the handler, after which the command falls back to RunBuiltIn.
void TOkno2D::SetCommandHandler(int command, std::function<void()> handler) {
  if (handler)
    handlers_[command] = std::move(handler);
  else
    handlers_.erase(command);
}

// Both checks come before the search for a handler, so they hold for installed handlers and
// built-in actions alike. A refused command ends without a message.
void TOkno2D::Command(int command) {
  if (NeedsBars(command) && model::Model().BarCount == 0) return;
  if (ReplacesTask(command) && design::DesignTransactionRunning()) return;
  const auto it = handlers_.find(command);
  if (it == handlers_.end()) {
    RunBuiltIn(command);
    return;
  }
  // Running the map's own entry would destroy the function during its call if the handler set or
  // removed itself.
  const std::function<void()> handler = it->second;  // the handler may replace itself
  switch (command) {
    case kCmPrint:
      // A copy that fails is journalled and tried again at the next tick.
      static_cast<void>(EmergencyTick());
      handler();
      break;
    case kCmMaterialList:
      // The handler returns after the list has been edited, so the save below writes the new
      // state.
      handler();
      // A failed write has shown its message; the edited list stays in use.
      static_cast<void>(sections::MaterialList().SaveToFile(sections::MaterialLibraryPath()));
      break;
    case kCmArch1:
    case kCmArch2:
    case kCmFrame:
    case kCmTruss:
      // CmGenerator first clears the old task and then runs the handler itself, so the copy above
      // is not called here.
      CmGenerator(command);
      break;
    default:
      handler();
  }
}

void TOkno2D::RunBuiltIn(int command) {
  switch (command) {
    case kCmNewTask: CmNewTask(); break;
    case kCmOpen: CmOpen(); break;
    case kCmSave: CmSave(); break;
    case kCmSaveAs: CmSaveAs(); break;
    case kCmPrint: static_cast<void>(EmergencyTick()); break;  // as above: journalled on failure
    case kCmExit: close(); break;
    case kCmChooseProject: CmChooseProject(); break;
    case kCmCopyTask: model::RunCopyTask(this, CurrentProjectFolder()); break;
    case kCmCopyProject: model::RunCopyProject(this, CurrentProjectFolder()); break;
    case kCmCatalogues: {
      sections::TKatalogiPrf dialog(this);
      dialog.exec();
      break;
    }
    case kCmDefineStructure: CmDefineStructure(); break;
    case kCmOtherTemplate:
      model::ClearGeneratorText();
      CmNewTask();
      break;
    case kCmBucklingLengths:
      // A failed or stopped run leaves the records not valid, which the window shows.
      static_cast<void>(analysis::CalcBucklingLengths(model::Model(), 1, model::Model().BarCount));
      break;
    case kCmSecondOrder:
    case kCmImperfections:
    case kCmCombinatorics:
    case kCmDesignLoads:
    case kCmLongTermPart: CmToggle(command); break;
    case kCmOptions: CmOptions(); break;
    case kCmHelp: CmHelp(); break;
    default:
      if (!IsMainWindowCommand(command)) {
        // Same fallback as for the parameters menu: the current child takes the command when none
        // is active.
        QMdiSubWindow* sub = mdiArea_->activeSubWindow() ? mdiArea_->activeSubWindow() : mdiArea_->currentSubWindow();
        if (sub != nullptr && sub->widget() != nullptr)
          platform::SendWindowMessage(sub->widget(), platform::CommandMessage(command), command, 0);
      }
  }
}

std::string TOkno2D::CurrentProjectFolder() const { return app::CurrentProjectFolder(); }

// True means the task may be discarded, at once when it has no bars or is saved. After a Save
// answer the loop tests TaskSaved again, so a save that fails or is called off brings the question
// back instead of losing the task.
bool TOkno2D::CanDropTask() {
  while (model::Model().BarCount > 0 && model::TaskState().TaskSaved == 0) {
    const int answer =
        kernel::AppMessageBox(kernel::LoadResText(kTextSaveQuestion), kernel::kMbYesNoCancel | kernel::kMbIconQuestion);
    switch (AnswerSaveQuestion(answer)) {
      case TSaveAnswer::Discard: return true;
      case TSaveAnswer::Keep: return false;
      case TSaveAnswer::Save: CmSave(); break;
    }
  }
  return true;
}

void TOkno2D::CmNewTask() {
  if (!CanDropTask()) return;
  // This needs the old task's path, so it has to come before SetTaskPath clears it.
  if (!AppState().TaskPath.empty()) model::DeleteCombinationFile(AppState().TaskPath);
  ClearModel();
  ResetTask();
  SetTaskPath({});
  model::ClearGeneratorText();
  // With an error code fs::exists reports trouble as false instead of throwing, so an unreadable
  // folder counts as a missing file.
  std::error_code ec;
  if (fs::exists(sections::SectionsFilePath(sections::DefaultSectionsName()), ec))
    static_cast<void>(sections::LoadSectionsFile(sections::DefaultSectionsName()));  // it reports a failure itself
  UpdateCaption();
  std::string base;
  const std::string mask = kernel::Parametry2D().FolderSzablonow + "/*.rsz";
  // Asks again until an existing template is chosen or the dialog is cancelled. The chooser writes
  // over the path, so each round starts from the mask. Cancelling leaves base empty, and the new
  // task stays without a structure.
  for (;;) {
    std::string path = mask;
    if (!ChooserSlot()(this, kernel::kDlgTemplate, path, nullptr)) break;
    path = WithoutExtension(path, ".rsz");
    if (fs::exists(path + ".rsz", ec)) {
      base = path;
      break;
    }
  }
  if (!base.empty() && model::NewTaskFromTemplate(this, base)) {
    ModelChanged(0, kChangeGeometry);
    // Posted, not called, so the load definition opens after this method has finished setting up
    // the task.
    platform::PostWindowMessage(this, platform::CommandMessage(kCmLoadDefinition), kCmLoadDefinition, 0);
  }
  ModelChanged(0, kChangeNewTask);
  model::TaskState().TaskSaved = 0;
  RefreshTools();
}

void TOkno2D::CmOpen() {
  if (!CanDropTask()) return;
  // The open task's name makes the dialog pick it out in the list.
  const std::string& open = AppState().TaskPath;
  std::string path = open.empty() ? CurrentProjectFolder() + "*" + model::kTaskFileExtension
                                  : open + model::kTaskFileExtension;
  if (!ChooserSlot()(this, kernel::kDlgOpenTask, path, nullptr)) return;
  // A task that could not be read has been reported by its reader.
  static_cast<void>(OpenTask(WithoutExtension(path, model::kTaskFileExtension)));
}

// Takes the name without its extension. On a failed read it returns before the task path, diagram
// scales and caption are touched.
bool TOkno2D::OpenTask(const std::string& name) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool read = ReadTaskFamily(name);
  // Restored before the result is tested, since Qt keeps override cursors on a stack and the early
  // return would leave the wait cursor showing.
  QApplication::restoreOverrideCursor();
  if (!read) return false;
  // The view's part of the task reset; the reader has replaced the model.
  auto& app = AppState();
  app.DiagramScales = {1.0, 1.0, 1.0, 1.0};
  app.GrupaPretowWynikow = "1-N";
  app.OstatniPret = 1;
  // The path is set before ModelChanged, which hands it on to HandleModelChange.
  SetTaskPath(name);
  // The report preview's save dialogs start in the task's folder.
  kernel::Parametry2D().SaveToRegistry();
  ModelChanged(0, kChangeNewTask);
  // Loads linked to the schedule take its values as it stands now.
  if (analysis::RefreshLinkedLoads(ScheduleLibraryOrNull(), std::filesystem::path(name).parent_path().string() + "/")) {
    // A load value that changed makes the task differ from its file and its combination results
    // out of date, so the user is asked to save it before it is dropped.
    model::TaskState().TaskSaved = 0;
    model::Model().CombinationResultsValid = 0;
  }
  UpdateCaption();
  RefreshTools();
  CheckToggles();
  return true;
}

void TOkno2D::CmSave() {
  if (AppState().TaskPath.empty()) {
    CmSaveAs();
    return;
  }
  // A file that could not be written has shown its box; the task stays open.
  static_cast<void>(WriteTaskFamily(AppState().TaskPath));
  RefreshTools();
}

// The new path is taken over only after the write succeeded; after a failure a later CmSave still
// goes to the old file. CmSaveAs uses the result to undo its own changes.
bool TOkno2D::SaveTaskAs(const std::string& name) {
  const bool ok = WriteTaskFamily(name);
  if (ok) {
    SetTaskPath(name);
    kernel::Parametry2D().SaveToRegistry();
  }
  UpdateCaption();
  RefreshTools();
  return ok;
}

void TOkno2D::CmSaveAs() {
  auto& task = model::TaskState();
  // The dialog edits these copies, so cancelling it leaves the task's header as it was.
  kernel::TaskTexts texts{kernel::SessionState().CurrentTaskName, task.Metryka.Position, task.Metryka.Comment};
  std::string path = CurrentProjectFolder() + (texts.TaskName.empty() ? std::string("*") : texts.TaskName) +
                     model::kTaskFileExtension;
  if (!ChooserSlot()(this, kernel::kDlgSaveTaskAs, path, &texts)) return;
  const std::string name = WithoutExtension(path, model::kTaskFileExtension);
  const std::string& old = AppState().TaskPath;
  // The links to the old project's schedule as they were, to be given back
  // when the copy in the other project cannot be written.
  std::vector<std::pair<model::TObcPretaRec*, model::TZestaw>> links;
  // The question comes up only when the folder changes: from P/A/t1 to P/B/t1 it is asked if
  // linked loads exist, from P/A/t1 to P/A/t2 it is not.
  if (!old.empty() && fs::path(old).parent_path() != fs::path(name).parent_path() &&
      analysis::HasLinkedCatalogLoads()) {
    if (kernel::AppMessageBox(kernel::LoadResText(kTextLeaveProject), kernel::kMbYesNo | kernel::kMbIconQuestion) !=
        kernel::kIdYes)
      return;
    auto& m = model::Model();
    // The pointers lead into the bars' load lists, so no load may be added or removed until the
    // write below has ended.
    for (int n = 1; n <= m.BarCount; ++n)
      for (model::TObcPretaRec& load : m.Bar(n).Loads) links.emplace_back(&load, load.ScheduleEntry);
    analysis::UnlinkCatalogLoads();
  }
  // Kept before the edits below, so that a failed write can give back position and comment.
  const model::TMetryka header = task.Metryka;
  task.Metryka.Position = texts.Position;
  task.Metryka.Comment = model::CommentAfterEdit(task.Metryka.Comment, texts.Comment);
  // A file that could not be written has shown its box; the task stays as
  // it was, in its own project, with its links.
  if (!SaveTaskAs(name)) {
    // Without a change of project the list is empty and only the header is restored.
    for (auto& [load, entry] : links) load->ScheduleEntry = entry;
    task.Metryka = header;
  }
}

void TOkno2D::CmChooseProject() {
  std::string path = CurrentProjectFolder() + "*" + model::kTaskFileExtension;
  if (!ChooserSlot()(this, kernel::kDlgChooseProject, path, nullptr)) return;
  // The result is the projects folder + the project + "/".
  const kernel::DialogPath parts = kernel::SplitDialogPath(path);
  auto& o = kernel::Parametry2D();
  // CurrentProjectFolder joins the two texts without a separator and adds the last '/', so the
  // folder part has to end in '/' itself: "P/" and "X" give "P/X/". The open task keeps its own
  // path.
  o.FolderProjektow = parts.Folder;
  o.BiezacyProjekt = parts.Project;
}

// The first character of the generator text tells how the structure was made: 'W' goes to the
// template editor, the four characters below to a generator. An empty text or another character
// does nothing.
void TOkno2D::CmDefineStructure() {
  const std::string& text = model::GeneratorText();
  if (text.empty()) return;
  if (text[0] == 'W') {
    bool nothingToDo = false;
    const bool accepted = model::EditStructureWithTemplate(this, AppState().TaskPath, nothingToDo);
    if (nothingToDo) return;
    // Announced also when the edit was not accepted, as long as there was something to do; the
    // load definition opens only after an accepted one.
    ModelChanged(0, kChangeGeometry);
    if (accepted)
      platform::PostWindowMessage(this, platform::CommandMessage(kCmLoadDefinition), kCmLoadDefinition, 0);
    return;
  }
  // The generators open on the structure they made; they tell the windows
  // and open the loads themselves.
  int generator = 0;
  switch (text[0]) {
    case '1': generator = kCmArch1; break;
    case '2': generator = kCmArch2; break;
    case 'R': generator = kCmFrame; break;
    case 'K': generator = kCmTruss; break;
    default: return;
  }
  const auto it = handlers_.find(generator);
  if (it == handlers_.end()) return;
  // Run directly and not through Command or CmGenerator, which would ask about saving and clear
  // the very structure the generator is to open on. The copy keeps the function alive if it
  // replaces its own entry.
  const std::function<void()> run = it->second;
  run();
  RefreshTools();
}

void TOkno2D::CmGenerator(int command) {
  if (!CanDropTask()) return;
  model::DeleteEmergencyFiles(EmergencyName());
  ClearModel();
  // The model, the task data and the path are emptied before the handler runs, so the generator
  // starts from nothing and the old file can no longer be the target of CmSave.
  ResetTask();
  SetTaskPath({});
  UpdateCaption();
  std::error_code ec;
  if (fs::exists(sections::SectionsFilePath(sections::DefaultSectionsName()), ec))
    static_cast<void>(sections::LoadSectionsFile(sections::DefaultSectionsName()));  // it reports a failure itself
  model::ClearGeneratorText();
  // Command comes here only after it has found a handler for the number, so the entry exists.
  handlers_.at(command)();
  RefreshTools();
}

void TOkno2D::CmOptions() {
  // The editor works on the shared options, so the old values have to be copied first;
  // OptionsAccepted compares against them.
  const kernel::Parametry2DModel before = kernel::Parametry2D();
  if (OptionsSlot()(this)) OptionsAccepted(before);
}

void TOkno2D::OptionsAccepted(const kernel::Parametry2DModel& before) {
  const kernel::Parametry2DModel& now = kernel::Parametry2D();
  now.SaveToRegistry();
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (sub->widget() != nullptr) sub->widget()->update();
  // These two options change what the analysis computes, so existing combination results no longer
  // apply. Other options only need the repaint above.
  if (before.PominSkroceniaPretow != now.PominSkroceniaPretow || before.ZginanieCiegien != now.ZginanieCiegien) {
    model::Model().CombinationResultsValid = 0;
    ModelChanged(0, kChangeResults32);
  }
  // Takes up a changed interval; the count also starts anew when the interval stayed the same.
  RestartEmergencyTimer();
  if (before.FolderRoboczy != now.FolderRoboczy) CleanOldWorkingFolder(before.FolderRoboczy, handle_);
}

void TOkno2D::RestartEmergencyTimer() {
  const double minutes = kernel::Parametry2D().CzestotliwoscZapisuAwaryjnego;
  if (minutes <= 0) {
    emergencyTimer_->stop();
    return;
  }
  // The option is in minutes and the timer in milliseconds: 10 becomes 600000, and 0.5 becomes
  // 30000. Zero or less has switched the copies off above.
  emergencyTimer_->start(static_cast<int>(minutes * 60000.0));
}

void TOkno2D::EmergencyTimerTick() {
  // A failed copy is journalled (no box from a timer) and stays due: the
  // restarted timer's next tick tries again.
  static_cast<void>(EmergencyTick());
  RestartEmergencyTimer();
}

void TOkno2D::CmToggle(int command) {
  auto& m = model::Model();
  // Treats a stored byte other than 0 as on, so the result is 0 or 1 whatever the task file held.
  auto flip = [](std::uint8_t& b) { b = b != 0 ? 0 : 1; };
  switch (command) {
    case kCmSecondOrder: flip(m.SecondOrder); break;
    case kCmImperfections: flip(m.Imperfections); break;
    case kCmCombinatorics: kernel::SessionState().KombinatorykaWlaczona = !kernel::SessionState().KombinatorykaWlaczona; break;
    case kCmDesignLoads: flip(m.DesignLoads); break;
    case kCmLongTermPart: flip(m.LongTermPart); break;
    default: break;
  }
  CheckToggles();
  // Combinatorics is a setting of the session and not of the model, so results are kept and the
  // windows are not told.
  if (command == kCmCombinatorics) return;
  // Every other switch changes what the analysis computes: neither result
  // set fits it any more.
  m.CombinationResultsValid = 0;
  ModelChanged(0, kChangeDesignLoads);
}

// Sets the ticks from the stored state, since Qt has already flipped a clicked item by itself.
// setChecked does not emit triggered, so this does not run the command again.
void TOkno2D::CheckToggles() {
  const auto& m = model::Model();
  const std::pair<int, bool> states[] = {{kCmSecondOrder, m.SecondOrder != 0},
                                         {kCmImperfections, m.Imperfections != 0},
                                         {kCmCombinatorics, kernel::SessionState().KombinatorykaWlaczona},
                                         {kCmDesignLoads, m.DesignLoads != 0},
                                         {kCmLongTermPart, m.LongTermPart != 0}};
  for (const auto& [command, on] : states)
    if (QAction* a = CommandAction(command)) a->setChecked(on);
}

void TOkno2D::CmHelp() {
  int context = 0;
  // The child keeps its help number in its "what's this" text. A text that is not a number gives
  // 0, the same as having no active child.
  if (QMdiSubWindow* sub = mdiArea_->activeSubWindow(); sub != nullptr && sub->widget() != nullptr)
    context = sub->widget()->whatsThis().toInt();
  kernel::AppMessageBox("Temat pomocy nr " + std::to_string(context) + ".",
                        kernel::kMbOk | kernel::kMbIconInformation);
}

void TOkno2D::UpdateCaption() {
  std::string caption = kernel::Program().ApplicationTitle;
  if (!kernel::SessionState().CurrentTaskName.empty()) caption += " - " + kernel::SessionState().CurrentTaskName;
  setWindowTitle(platform::ToQString(caption));
}

void TOkno2D::RefreshTools() {
  if (palette_ == nullptr) return;
  palette_->EnableTool(kCmSave, SaveToolEnabled());
  palette_->EnableTool(kCmPrint, PrintToolEnabled());
}

// HandleModelChange updates the shared state first and decides whether the child windows are told
// at all. They get the change as a posted message with the original flags, while the tools are
// refreshed in either case.
void TOkno2D::ModelChanged(std::intptr_t sender, std::uint32_t flags) {
  const TModelChangeOutcome out = HandleModelChange(flags, AppState().TaskPath);
  if (out.Forward) {
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
      QWidget* child = sub->widget();
      if (child == nullptr) continue;
      const auto id = reinterpret_cast<std::intptr_t>(child);
      const auto frame = reinterpret_cast<std::intptr_t>(sub);
      const std::uint32_t number = kernel::HandleOf(child);
      // The sender already knows of its change and is skipped. It may name itself by widget
      // address, frame address or registered number; 0 means no sender, so no child is left out.
      // The test for number != 0 concerns a child that has no registered handle.
      if (sender != 0 && (sender == id || sender == frame || (number != 0 && sender == number))) continue;
      platform::PostWindowMessage(child, platform::kMsgModelChanged, sender, static_cast<std::intptr_t>(flags));
    }
  }
  RefreshTools();
}

// The panel is laid over the status bar without addWidget, so Qt does not size it; that is done by
// hand here and again in resizeEvent.
void TOkno2D::ShowDefaultPanel(bool show) {
  if (!show) {
    delete defaultPanel_;
    return;
  }
  if (defaultPanel_ != nullptr) return;
  defaultPanel_ = new QLabel(status_);
  defaultPanel_->setObjectName(QStringLiteral("DefaultStatusPanel"));
  defaultPanel_->setFrameShape(QFrame::Panel);
  defaultPanel_->setFrameShadow(QFrame::Sunken);
  defaultPanel_->resize(status_->size());
  defaultPanel_->show();
}

// A zero argument clears the status bar for the activated window's own panel. Otherwise the
// default panel returns, and the main toolbar is loaded only if no child is active, so that a
// change from one child to another keeps the palette.
void TOkno2D::PickingWindowActivation(std::intptr_t deactivated) {
  if (deactivated == 0) {
    ShowDefaultPanel(false);
    return;
  }
  ShowDefaultPanel(true);
  if (mdiArea_->activeSubWindow() == nullptr && palette_ != nullptr) {
    palette_->LoadToolbar(platform::ResourceName("TOOLBAR_0"));
    // The freshly loaded toolbar does not know the state of the save and print tools, so it is set
    // again.
    RefreshTools();
  }
}

std::optional<std::intptr_t> TOkno2D::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  // A block of 0x10000 message numbers carries commands, with the command as the offset from the
  // base. Posted commands such as kCmLoadDefinition therefore pass the same checks as a menu
  // click.
  if (message >= platform::CommandMessage(0) && message < platform::CommandMessage(0x10000)) {
    Command(message - platform::kCommandMessageBase);
    return 0;
  }
  switch (message) {
    case platform::kMsgModelChanged:
      ModelChanged(wParam, static_cast<std::uint32_t>(lParam));
      return 0;
    case platform::kMsgPickingWindowActivation:
      PickingWindowActivation(wParam);
      return 0;
    case kMsgChooseProject:
      CmChooseProject();
      return 0;
    case platform::kMsgSystemMenuPrint:
      return 0;  // nothing to do
    default:
      return WindowMessageReceiver::HandleWindowMessage(message, wParam, lParam);
  }
}

void TOkno2D::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (defaultPanel_ != nullptr) defaultPanel_->resize(status_->size());
  // The panels in the status bar have to follow its new size.
  platform::SendToChildWidgets(status_, platform::kMsgRefreshStatusPanel);
}

void TOkno2D::closeEvent(QCloseEvent* event) {
  // The question comes before anything is stored or removed, so a window that stays open keeps its
  // timer and its working files.
  if (!CanDropTask()) {
    event->ignore();
    return;
  }
  StorePlacement();
  // Stopped before the cleanup, or a tick could write a new emergency copy into the folder just
  // cleaned.
  emergencyTimer_->stop();
  ExitCleanup(kernel::Parametry2D().FolderRoboczy, handle_);
  QMainWindow::closeEvent(event);
}

namespace {

TWindowBox BoxOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect RectOf(const TWindowBox& b) { return {b.Left, b.Top, b.Width, b.Height}; }

// Where a child's last frame in the normal state is kept, and the mark of a
// child whose restores the main window watches.
constexpr const char* kNormalBoxProperty = "fcNormalBox";
constexpr const char* kRestoreWatchedProperty = "fcRestoreWatched";

}  // namespace

void TOkno2D::RestorePlacement() {
  const std::optional<TWindowPlacement> stored =
      ReadWindowPlacement(platform::SettingsStore::User(), kMainWindowPlacementKey);
  TWindowBox box = stored ? stored->Normal : kMainWindowFirstBox;
  // The screen is found by the centre of the stored box. If that screen is no longer connected,
  // the result is null and the primary one is used.
  QScreen* screen = stored ? QGuiApplication::screenAt(RectOf(box).center()) : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // The box is the client part; the title bar takes its height above it.
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect area = screen->availableGeometry();
    // A work area of 1920 by 1040 at 0, 0 with a title bar of 30 gives a client box at 0, 30 of
    // 1920 by 1010.
    const TWindowBox client{area.x(), area.y() + title, area.width(), area.height() - title};
    // The first run takes the screen's whole work area: a drawing program
    // in a corner of a large screen is only a smaller drawing.
    box = stored ? FitToArea(box, client) : client;
  }
  // The normal frame is set before the maximised state, so that a later restore has this box to
  // return to.
  setGeometry(RectOf(box));
  if (stored && stored->Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TOkno2D::StorePlacement() const {
  // A maximised or minimised window reports the frame of that state, so the normal one is taken
  // instead. An invalid frame leaves the stored placement as it was.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  if (!normal.isValid()) return;
  const TWindowPlacement placement{BoxOf(normal), isMaximized()};
  try {
    platform::SettingsStore::User().Update(
        [&placement](platform::SettingsEditor& store) { WriteWindowPlacement(store, kMainWindowPlacementKey, placement); });
  } catch (const platform::SettingsError&) {
    // A placement that cannot be kept costs the user a resize, nothing more.
  }
}

void TOkno2D::WatchChild(QMdiSubWindow* sub) {
  // The viewport can report the same child twice, as added and as polished. The mark keeps the
  // signal from being connected a second time.
  if (sub->property(kRestoreWatchedProperty).toBool()) return;
  sub->setProperty(kRestoreWatchedProperty, true);
  sub->installEventFilter(this);
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this, sub](Qt::WindowStates before, Qt::WindowStates now) {
            // Acts only on a step from maximised to normal; a change to minimised is passed over.
            if (!(before & Qt::WindowMaximized) || (now & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
            // The restore sets the frame after it has told of the new state.
            QPointer<QMdiSubWindow> restored(sub);
            // The zero timer runs after the current event has been handled. The child may be
            // closed by then, which the QPointer shows as null.
            QTimer::singleShot(0, this, [this, restored] {
              if (restored != nullptr) ChildRestored(restored);
            });
          });
}

void TOkno2D::ChildRestored(QMdiSubWindow* sub) {
  // The state is tested again because the child may have been maximised or minimised once more
  // before the delayed call ran.
  if (sub->isMaximized() || sub->isMinimized()) return;
  std::optional<TWindowBox> remembered;
  // Stays empty for a child that has had no normal frame of useful size yet, for instance one
  // opened maximised; RestoredChildBox then works from the present frame and the size of the
  // client area.
  if (const QVariant v = sub->property(kNormalBoxProperty); v.isValid()) remembered = BoxOf(v.toRect());
  const QWidget* client = mdiArea_->viewport();
  const TWindowBox box = RestoredChildBox(BoxOf(sub->geometry()), remembered, client->width(), client->height());
  if (RectOf(box) != sub->geometry()) sub->setGeometry(RectOf(box));
}

// Watches two kinds of object: the viewport, to find new children, and the children, to remember
// their normal frames. It passes each event on to the base and does not consume it itself.
bool TOkno2D::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mdiArea_->viewport()) {
    // A child still under construction when it is added does not yet cast to QMdiSubWindow; the
    // later polished event catches it.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) WatchChild(sub);
    }
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
    // Its frame while it is neither maximised nor minimised, of a useful size.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && !sub->isMaximized() &&
        !sub->isMinimized() && sub->width() >= kMinRestoredChildWidth && sub->height() >= kMinRestoredChildHeight)
      sub->setProperty(kNormalBoxProperty, sub->geometry());
  }
  return platform::WithWindowMessages<QMainWindow>::eventFilter(watched, event);
}

}  // namespace framecalc::app
