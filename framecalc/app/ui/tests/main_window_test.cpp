/*
 * Drives the main window the way a user or another window would, and checks what each step leaves
 * behind in the global model and session state, on disk, in captions and in child windows. Steps
 * go in through Command(), window messages or close(), and Deliver() or processEvents() lets
 * queued events arrive before the checks. The fixture plays the user: ChosenPath is the file
 * dialog's answer, or a cancel when reset, Templates logs which dialogs were asked for, and boxes_
 * records message boxes and supplies their answer. Because Model(), TaskState(), AppState() and
 * Parametry2D() are shared, tests set a flag just before the step that should change it.
 */
#include "framecalc/app/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/model_change.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/app/core/window_placement.h"
#include "framecalc/app/ui/testing/main_window_fixture.h"
#include "framecalc/design/design_server.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "platform/core/settings_store.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/bytes.h"
#include "platform/testing/test_paths.h"

namespace framecalc::app {
namespace {

namespace fs = std::filesystem;
using testing::RecordingChild;

class MainWindowTest : public testing::MainWindowFixture {
 protected:
  // The MDI area takes ownership through the sub-window it wraps around the child, so the returned
  // pointer is only for looking and must not be deleted or used once the window is gone.
  RecordingChild* AddChild(TOkno2D& window, const QString& title) {
    auto* child = new RecordingChild;
    child->setWindowTitle(title);
    child->resize(300, 200);
    window.MdiArea()->addSubWindow(child)->show();
    return child;
  }
  // Handling one message can queue another, as when the main window passes a model change on to
  // its children. Several passes let such a chain finish before a test counts what arrived.
  static void Deliver() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // A command with no button on the loaded palette reads as disabled too, so a false result does
  // not prove that the button exists.
  static bool ToolEnabled(TOkno2D& window, int command) {
    kernel::TToolButton* b = window.Palette()->FindButton(command);
    return b != nullptr && b->Enabled();
  }
};

TEST_F(MainWindowTest, EmptyMdiFrameCaptionedFramecalcClosesCleanly) {
  // QPointer turns null when its object is destroyed, so it can still be read after the inner
  // block has ended and the window's destructor has run.
  QPointer<QMdiArea> area;
  {
    TOkno2D window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc"));
    area = window.MdiArea();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());

    window.show();
    QApplication::processEvents();

    // Closing the only window ends the program's event loop with 0.
    bool closed = false;
    // The zero timer fires only once exec() is running. Closing the window earlier would end
    // nothing, since a quit request made with no event loop running is lost.
    QTimer::singleShot(0, [&window, &closed] { closed = window.close(); });
    QTimer guard;  // fails the test instead of hanging when the loop goes on
    guard.setSingleShot(true);
    // The exit code 99 becomes the return value of exec(), so a loop that outlives the close fails
    // the comparison with 0 after ten seconds.
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_TRUE(area.isNull());  // the window owned its MDI area
}

// The letter after "&" in a caption, lower case; none for a caption without one.
QChar AcceleratorOf(const QString& text) {
  // Stopping one short of the end lets text[i + 1] be read freely and ignores a trailing "&". A
  // doubled "&&" is a literal ampersand and is skipped as a pair: in "A&&B&C" the walk meets the
  // pair at 1, goes on at 3, finds the single "&" at 4 and returns 'c'.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// Alt plus a letter opens one menu, and a letter inside an open menu picks
// one item: no two entries of one menu bar or popup share their letter.
TEST_F(MainWindowTest, EveryMenuGivesEachEntryItsOwnLetter) {
  TOkno2D window;
  // A std::function rather than a plain lambda, because the check calls itself for submenus and
  // needs a name to capture.
  std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& where,
                                                                          const QList<QAction*>& actions) {
    // The map is made anew for each call, so letters must differ within one menu only: an item may
    // reuse the letter of the top-level entry that opens it.
    std::map<QChar, QString> taken;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QChar letter = AcceleratorOf(a->text());
      if (!letter.isNull()) {
        // emplace leaves an existing entry alone, so on a clash the iterator still gives the
        // earlier caption and the failure text can name both entries.
        const auto [it, fresh] = taken.emplace(letter, a->text());
        EXPECT_TRUE(fresh) << where.toStdString() << ": " << it->second.toStdString() << " and "
                           << a->text().toStdString() << " share " << QString(letter).toStdString();
      }
      if (a->menu() != nullptr) check(a->text(), a->menu()->actions());
    }
  };
  check(QStringLiteral("menu bar"), window.menuBar()->actions());
}

TEST_F(MainWindowTest, MenusPaletteAndStatusBar) {
  TOkno2D window;
  const QList<QAction*> tops = window.menuBar()->actions();
  QStringList titles;
  for (QAction* a : tops) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&Plik", "&Geometria", "P&rzekroje", "&Obciążenia", "&Wyniki", "Para&metry",
                                 "W&ymiarowanie", "Pomo&c"}));
  QMenu* parameters = window.findChild<QMenu*>(QStringLiteral("ParametersMenu"));
  ASSERT_NE(parameters, nullptr);
  // The index follows the title list above: counting from zero, "Para&metry" is entry 5. Moving a
  // top-level menu means changing this index and the ones used for the screenshots below.
  EXPECT_EQ(parameters, tops[5]->menu());
  EXPECT_EQ(parameters, window.ParametersMenu());
  for (int command : {101, 102, 103, 700, 701, 702, 703, 105, 108, 310, 362, 363, 364, 365, 366, 320, 330, 340, 370,
                      380, 200, 210, 220, 410, 415, 420, 430, 440, 705, 510, 520, 530, 540, 546, 550, 560, 570, 580,
                      590, 704, 900, 706, 707})
    EXPECT_NE(window.CommandAction(command), nullptr) << command;
  EXPECT_EQ(window.CommandAction(700)->text(), QStringLiteral("Zapisz &jako..."));
  EXPECT_EQ(window.CommandAction(705)->text(), QStringLiteral("&Zestawienie obciążeń..."));

  ASSERT_NE(window.Palette(), nullptr);
  EXPECT_EQ(window.Palette()->ResName(), platform::ResourceName("TOOLBAR_0"));
  EXPECT_EQ(window.Palette()->GetOrientation(), kernel::kToolboxLeft);
  // Drawing windows find the palette and the status panel height through this shared record, so
  // the main window has to fill it in while it is being built.
  EXPECT_EQ(kernel::DrawingWindows().ToolPalette, window.Palette());
  EXPECT_GT(kernel::DrawingWindows().StatusPanelHeight, 0);
  EXPECT_EQ(window.statusBar()->height(), kernel::DrawingWindows().StatusPanelHeight);
  EXPECT_NE(kernel::SessionState().MainWindowHandle, 0u);
  EXPECT_EQ(kernel::SessionState().MainWindowHandle, window.Handle());
  EXPECT_FALSE(ToolEnabled(window, kCmSave));
  EXPECT_FALSE(ToolEnabled(window, kCmPrint));

  TwoBarFrame();
  // TwoBarFrame() changes the global model directly and sends no message, so the window has to be
  // told to bring its buttons up to date.
  window.RefreshTools();
  // A drawing window of the model as the MDI child.
  window.MdiArea()->addSubWindow(new geometry::TOknoSchPr(nullptr, "Pręty"));
  window.show();
  window.MdiArea()->subWindowList().front()->setGeometry(40, 30, 420, 300);
  QApplication::processEvents();
  // The palette takes its strip at the left, the MDI area the rest.
  EXPECT_GT(window.MdiArea()->x(), 0);
  EXPECT_LE(window.MdiArea()->x(), window.Palette()->width());
  EXPECT_TRUE(platform::testing::SaveScreenshot(&window, QStringLiteral("TOkno2D")));
  // These are positions in tops, while the file names count from one: 0, 4 and 5 give menu1, menu5
  // and menu6. popup() returns at once, unlike exec(), so the open menu can be captured and then
  // hidden.
  for (int i : {0, 4, 5}) {
    QMenu* menu = tops[i]->menu();
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(menu, QStringLiteral("TOkno2D_menu%1").arg(i + 1)));
    menu->hide();
  }
}

TEST_F(MainWindowTest, ModelChangeGoesToEveryChildButTheSender) {
  TOkno2D window;
  window.show();
  RecordingChild* a = AddChild(window, QStringLiteral("A"));
  RecordingChild* b = AddChild(window, QStringLiteral("B"));
  TwoBarFrame();
  // Valid results and an existing buckling table are set up first, so that finding them gone
  // afterwards can only come from the message.
  model::Model().ResultsValid = 1;
  analysis::EnsureBucklingTable(analysis::DlugosciWyboczeniowe());

  // WParam carries the sender's pointer, which is how the main window knows whom to leave out, and
  // LParam carries the change flags. Both must reach the other children unaltered. The message is
  // posted, so nothing happens until Deliver().
  platform::PostWindowMessage(&window, platform::kMsgModelChanged, reinterpret_cast<std::intptr_t>(a), 64);
  Deliver();
  EXPECT_EQ(a->Count(platform::kMsgModelChanged), 0);
  ASSERT_EQ(b->Count(platform::kMsgModelChanged), 1);
  EXPECT_EQ(b->Messages.back().LParam, 64);
  EXPECT_EQ(b->Messages.back().WParam, reinterpret_cast<std::intptr_t>(a));
  EXPECT_EQ(model::Model().ResultsValid, 0);
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_EQ(analysis::DlugosciWyboczeniowe(), nullptr);
  EXPECT_TRUE(ToolEnabled(window, kCmSave));
  EXPECT_TRUE(ToolEnabled(window, kCmPrint));

  // From no window: everyone.
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeActiveGroups);
  Deliver();
  EXPECT_EQ(a->Count(platform::kMsgModelChanged), 1);
  EXPECT_EQ(b->Count(platform::kMsgModelChanged), 2);

  // Exactly 512 under second order: the state changes, nobody hears of it.
  model::Model().SecondOrder = 1;
  // Set back to saved so that the 0 checked below proves that the silent case still marks the task
  // as changed. The child counts stay at 1 and 2.
  model::TaskState().TaskSaved = 1;
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeImperfections);
  Deliver();
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_EQ(a->Count(platform::kMsgModelChanged), 1);
  EXPECT_EQ(b->Count(platform::kMsgModelChanged), 2);
  // With a second flag added the value is no longer exactly kChangeImperfections, so the children
  // are told again and the count for the first one goes from 1 to 2.
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeImperfections | kChangeLoads);
  Deliver();
  EXPECT_EQ(a->Count(platform::kMsgModelChanged), 2);
}

TEST_F(MainWindowTest, ModelChangeDeletesTheTasksCombinationFile) {
  TOkno2D window;
  TwoBarFrame();
  // TaskPath holds the task's path without an extension; the names of the files that belong to the
  // task are made from it.
  AppState().TaskPath = ProjectFile("rama");
  std::ofstream(ProjectFile("rama.kvk")) << "x";
  // A change of the active groups alone must leave the combination file in place. Checking that it
  // is still there before the next message shows that the geometry change is what deletes it.
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeActiveGroups);
  EXPECT_TRUE(fs::exists(ProjectFile("rama.kvk")));
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeGeometry);
  EXPECT_FALSE(fs::exists(ProjectFile("rama.kvk")));
}

TEST_F(MainWindowTest, MainWindowOpensWhereItWasFittedToTheScreen) {
  auto store = [](const TWindowPlacement& p) {
    platform::SettingsStore::User().Update(
        [&p](platform::SettingsEditor& e) { WriteWindowPlacement(e, kMainWindowPlacementKey, p); });
  };
  // The placement lives in the user's settings, which outlast a single window. Deleting the key
  // here gives a true first run, and deleting it again at the end keeps the oversized placement
  // from reaching later tests.
  platform::SettingsStore::User().Update([](platform::SettingsEditor& e) { e.DeleteKey(kMainWindowPlacementKey); });
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    // The first run: the screen's work area, whatever its size, with room
    // for the title bar above.
    TOkno2D window;
    EXPECT_TRUE(area.contains(window.geometry())) << window.width() << "x" << window.height();
    EXPECT_EQ(window.width(), area.width());
    // geometry() leaves out the window frame. The bottom edge therefore meets the work area
    // exactly, while the height falls short by the title bar, hence the looser test for more than
    // nine tenths.
    EXPECT_EQ(window.geometry().bottom(), area.bottom());
    EXPECT_GT(window.height(), area.height() * 9 / 10);
    // A position and size unlike the first-run default, so that the next window can only have them
    // from the stored placement.
    window.setGeometry(area.x() + 20, area.y() + 40, 500, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.close());
  }
  {
    TOkno2D window;
    EXPECT_EQ(window.geometry(), QRect(area.x() + 20, area.y() + 40, 500, 400));
    window.show();
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(window.close());
  }
  std::optional<TWindowPlacement> kept = ReadWindowPlacement(platform::SettingsStore::User(), kMainWindowPlacementKey);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->Maximized);
  // Normal has to keep the 500 by 400 box from before maximising. If the maximised size were
  // stored instead, restoring the window in a later session would have nothing to go back to.
  EXPECT_EQ(kept->Normal, (TWindowBox{area.x() + 20, area.y() + 40, 500, 400})) << "the size to restore to";
  {
    TOkno2D window;
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
  }
  // Kept on a larger screen than this one.
  store({{-50, 3000, 4000, 3000}, false});
  {
    TOkno2D window;
    EXPECT_TRUE(area.contains(window.geometry()));
  }
  platform::SettingsStore::User().Update([](platform::SettingsEditor& e) { e.DeleteKey(kMainWindowPlacementKey); });
}

TEST_F(MainWindowTest, AChildRestoredFromMaximisedGetsAUsefulSize) {
  TOkno2D window;
  window.resize(900, 650);
  window.show();
  QMdiArea* area = window.MdiArea();
  // The sub-window's geometry is relative to the viewport of the MDI area, so containment there
  // means that the whole child, frame included, can be seen without scrolling.
  auto useful = [area](QMdiSubWindow* sub) {
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_GE(sub->width(), kMinRestoredChildWidth);
    EXPECT_GE(sub->height(), kMinRestoredChildHeight);
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()));
  };
  // The bars window opens maximised, as the window commands open theirs,
  // so it has no size of its own.
  TwoBarFrame();
  kernel::AddMdiChild(area, new geometry::TOknoSchPr(nullptr, "Geometria - własności prętów"));
  Deliver();
  QMdiSubWindow* first = area->activeSubWindow();
  ASSERT_TRUE(first->isMaximized());
  first->showNormal();
  Deliver();
  useful(first);

  // A window added while another is maximised opens maximised too.
  first->setGeometry(10, 10, 400, 300);
  first->showMaximized();
  Deliver();
  QMdiSubWindow* second = area->addSubWindow(new QWidget);
  second->show();
  Deliver();
  ASSERT_TRUE(second->isMaximized());
  second->showNormal();
  Deliver();
  useful(second);

  // A window that had its own size gets it back.
  area->setActiveSubWindow(first);
  first->showMaximized();
  Deliver();
  first->showNormal();
  Deliver();
  EXPECT_EQ(first->size(), QSize(400, 300));
  EXPECT_TRUE(platform::testing::SaveScreenshot(&window, QStringLiteral("TOkno2D_restored_children")));
}

TEST_F(MainWindowTest, SaveAsSaveAndOpenRoundTripTheTask) {
  TOkno2D window;
  TwoBarFrame();
  // Marks the task as changed, so that the emergency tick has something to write. The later check
  // that Save removes the copy needs that copy to exist first.
  model::TaskState().TaskSaved = 0;
  ASSERT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  ASSERT_TRUE(fs::exists(EmergencyName() + ".kvt"));

  // Save of an unnamed task asks for a name.
  ChosenPath = ProjectFile("rama.kvt");
  window.Command(kCmSave);
  EXPECT_EQ(Templates, std::vector<int>{kernel::kDlgSaveTaskAs});
  EXPECT_TRUE(fs::exists(ProjectFile("rama.kvt")));
  EXPECT_TRUE(fs::exists(ProjectFile("rama.kvs")));
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));  // Save removes the emergency copy
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc - rama"));
  EXPECT_EQ(AppState().TaskPath, ProjectFile("rama"));
  EXPECT_FALSE(ToolEnabled(window, kCmSave));

  // Save again into the same file, no dialog.
  model::Model().Node(3).X = 6;
  model::TaskState().TaskSaved = 0;
  window.Command(kCmSave);
  EXPECT_EQ(Templates.size(), 1u);

  // Save as another task, then open the first one again.
  ChosenPath = ProjectFile("rama2");
  window.Command(kCmSaveAs);
  EXPECT_TRUE(fs::exists(ProjectFile("rama2.kvt")));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc - rama2"));

  // Empties the model in memory, so the bar count and the node position checked after opening must
  // have come from the file.
  model::ResetModel();
  ChosenPath = ProjectFile("rama.kvt");
  window.Command(kCmOpen);
  EXPECT_EQ(Templates.back(), kernel::kDlgOpenTask);
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_EQ(model::Model().Node(3).X, 6);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc - rama"));
  EXPECT_EQ(model::TaskState().TaskSaved, 1);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Save as through the real dialog, whose comment edit hands line breaks back
// as LF: an untouched task is written with the bytes it was read from.
TEST_F(MainWindowTest, SaveAsOfAnUntouchedTaskWritesTheBytesItRead) {
  std::vector<fs::path> tasks;
  for (const auto& entry : fs::directory_iterator(fs::path(platform::testing::SourceDir()) / "examples/Przykłady"))
    if (entry.path().extension() == ".kvt") tasks.push_back(entry.path());
  tasks.push_back(fs::path(platform::testing::SourceDir()) / "framecalc/model/tests/data/golden.kvt");
  // Guards against a missing or emptied example folder, with which the loop would pass after
  // comparing next to nothing.
  ASSERT_GE(tasks.size(), 5u);
  std::string copyName;
  // Takes the place of the fixture's canned answer and runs the real dialog without blocking: it
  // is shown, item 100 gets the new name and item 1 is clicked. click() works synchronously, so
  // result() can be read on the next line. copyName is captured by reference because each task
  // sets it just before the command.
  SetTaskFileChooser([&copyName](QWidget* owner, int templateNumber, std::string& path, kernel::TaskTexts* task) {
    kernel::TFileDialogPrj dialog(owner, templateNumber, path, {}, task);
    dialog.show();
    dialog.SetItemText(100, copyName);
    static_cast<QAbstractButton*>(dialog.Item(1))->click();
    return dialog.result() == kernel::kMrOk;
  });
  TOkno2D window;
  for (const fs::path& task : tasks) {
    SCOPED_TRACE(task.string());
    const std::string stem = task.stem().string();
    // The task is opened from a copy in the project folder, so the source examples are not written
    // to. The .kvs file beside it is optional and is copied only where there is one.
    fs::copy_file(task, ProjectFile(stem + ".kvt"), fs::copy_options::overwrite_existing);
    fs::path sections = task;
    sections.replace_extension(".kvs");
    if (fs::exists(sections)) fs::copy_file(sections, ProjectFile(stem + ".kvs"), fs::copy_options::overwrite_existing);
    ASSERT_TRUE(window.OpenTask(ProjectFile(stem)));
    // Line breaks pass through the dialog's comment edit, so a task with an empty comment would
    // show nothing about them.
    ASSERT_FALSE(model::TaskState().Metryka.Comment.empty());
    copyName = "kopia_" + stem;
    window.Command(kCmSaveAs);
    ASSERT_EQ(AppState().TaskPath, ProjectFile(copyName));
    // Compared with the source file byte by byte, so even a changed line ending or a reordered
    // field fails.
    EXPECT_EQ(platform::testing::FileContents(ProjectFile(copyName + ".kvt")), platform::testing::FileContents(task));
  }
}

// The Open dialog picks out the open task in its list; with no task open it
// picks none.
TEST_F(MainWindowTest, OpenPicksOutTheOpenTask) {
  TOkno2D window;
  TwoBarFrame();
  ChosenPath = ProjectFile("rama.kvt");
  window.Command(kCmSaveAs);
  ChosenPath = ProjectFile("rama2.kvt");
  window.Command(kCmSaveAs);
  // The second Save as left rama2 as the open task, so rama has to be opened again before the
  // dialog is asked what it picks out.
  ASSERT_TRUE(window.OpenTask(ProjectFile("rama")));
  std::vector<std::string> selected;
  SetTaskFileChooser([&selected](QWidget* owner, int templateNumber, std::string& path, kernel::TaskTexts* task) {
    kernel::TFileDialogPrj dialog(owner, templateNumber, path, {}, task);
    dialog.show();
    constexpr int kIdFiles = 102;
    const int index = dialog.ItemSelection(kIdFiles);
    // No selection is recorded as an empty string, which fails the prefix checks below instead of
    // indexing the list with a negative number.
    selected.push_back(index < 0 ? std::string() : dialog.ItemStrings(kIdFiles).at(static_cast<std::size_t>(index)));
    // Returning false cancels the dialog, so the command opens nothing and the current task stays
    // as it was.
    return false;
  });
  window.Command(kCmOpen);
  ASSERT_TRUE(window.OpenTask(ProjectFile("rama2")));
  window.Command(kCmOpen);
  ASSERT_EQ(selected.size(), 2u);
  // rfind with position 0 is a prefix test, as a list entry may hold more than the bare name.
  // "rama" is also a prefix of "rama2", so the next line has to rule out the longer name.
  EXPECT_EQ(selected[0].rfind("rama", 0), 0u);
  EXPECT_EQ(selected[0].find("rama2"), std::string::npos);
  EXPECT_EQ(selected[1].rfind("rama2", 0), 0u);
}

TEST_F(MainWindowTest, SavingIntoAnotherProjectAsksBeforeUnlinkingScheduleLoads) {
  TOkno2D window;
  TwoBarFrame();
  // Gives the load a schedule entry with id 7, which makes it linked. The same id is looked for
  // after the failed save, to show that the link survived with its contents.
  model::testing::FrameLoad(1, 0, 0, 0, 1, 1, 0, 'A').ScheduleEntry.SetId(0, 7);
  ChosenPath = ProjectFile("rama.kvt");
  window.Command(kCmSaveAs);
  ASSERT_TRUE(fs::exists(ProjectFile("rama.kvt")));
  EXPECT_TRUE(boxes_.Boxes().empty());  // a first save stays in its project

  fs::create_directories(work_ / "Projekty/Q");
  const std::string other = (work_ / "Projekty/Q/rama.kvt").string();
  ChosenPath = other;
  window.Command(kCmSaveAs);  // answered No
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text.rfind("Przeniesienie zadania do innego projektu", 0), 0u);
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(model::Model().Bar(1).Loads[0].ScheduleEntry.IsLinked());

  // Answered Yes, but the copy cannot be written (its place is taken): the
  // task stays in its project with its links, and a later save keeps them.
  boxes_.SetAnswer(kernel::kIdYes);
  // A directory under the temporary name makes writing the copy fail. It is removed right after
  // the attempt so that the last save can succeed.
  fs::create_directories(other + ".tmp");
  window.Command(kCmSaveAs);
  fs::remove(other + ".tmp");
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(model::Model().Bar(1).Loads[0].ScheduleEntry.IsLinked());
  EXPECT_EQ(model::Model().Bar(1).Loads[0].ScheduleEntry.Id(0), 7);
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "P");
  EXPECT_EQ(AppState().TaskPath, ProjectFile("rama"));

  // Empties only the record of boxes; the answer remains Yes. The same command now goes through,
  // and only with the copy written may the link be dropped and the current project move to Q.
  boxes_.Boxes().clear();
  window.Command(kCmSaveAs);
  EXPECT_TRUE(fs::exists(other));
  EXPECT_FALSE(model::Model().Bar(1).Loads[0].ScheduleEntry.IsLinked());
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "Q");
}

TEST_F(MainWindowTest, ChoosingTheProjectByCommandAndByMessage) {
  TOkno2D window;
  fs::create_directories(work_ / "Projekty/Q");
  // The chosen folder ends in a slash and is split in two: ".../Projekty/Q/" gives the project "Q"
  // and the projects folder ".../Projekty/", which keeps its slash.
  ChosenPath = (work_ / "Projekty/Q").string() + "/";
  window.Command(kCmChooseProject);
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "Q");
  EXPECT_EQ(kernel::Parametry2D().FolderProjektow, (work_ / "Projekty").string() + "/");
  ChosenPath = (work_ / "Projekty/P").string() + "/";
  platform::SendWindowMessage(&window, kMsgChooseProject);
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "P");
  EXPECT_EQ(Templates, (std::vector<int>{kernel::kDlgChooseProject, kernel::kDlgChooseProject}));
}

TEST_F(MainWindowTest, UnsavedTaskAsksBeforeOpenAndCancelKeepsIt) {
  TOkno2D window;
  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  boxes_.SetAnswer(kernel::kIdCancel);
  ChosenPath = ProjectFile("nic.kvt");
  window.Command(kCmOpen);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "DANE NIE ZAPISANE. Zapisać?");
  // The question about saving comes before the file dialog. After Cancel no dialog may appear at
  // all, and the chosen path is never used.
  EXPECT_TRUE(Templates.empty());
  EXPECT_EQ(model::Model().BarCount, 2);
}

TEST_F(MainWindowTest, TimerWritesOncePerChangeAndNeverWithoutBars) {
  TOkno2D window;
  // The timer counts milliseconds, so five minutes are 300000.
  EXPECT_EQ(window.EmergencyTimer()->interval(), 5 * 60000);
  window.EmergencyTimerTick();
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));  // no bars

  TwoBarFrame();
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeGeometry);
  window.EmergencyTimerTick();
  ASSERT_TRUE(fs::exists(EmergencyName() + ".kvt"));
  const auto written = fs::last_write_time(EmergencyName() + ".kvt");
  // With the file removed, a tick that skips writing leaves nothing behind. That is surer than
  // comparing times, which may be equal for two quick writes; for the same reason the later
  // comparison allows equality.
  fs::remove(EmergencyName() + ".kvt");
  window.EmergencyTimerTick();  // nothing changed since
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));
  platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeLoads);
  window.EmergencyTimerTick();
  EXPECT_TRUE(fs::exists(EmergencyName() + ".kvt"));
  EXPECT_GE(fs::last_write_time(EmergencyName() + ".kvt"), written);

  // The interval follows the option after each tick.
  kernel::Parametry2D().CzestotliwoscZapisuAwaryjnego = 2;
  // Changing the option does not touch the timer by itself. The tick reads it and sets the next
  // interval, here 2 * 60000 = 120000 ms.
  window.EmergencyTimerTick();
  EXPECT_EQ(window.EmergencyTimer()->interval(), 2 * 60000);
}

TEST_F(MainWindowTest, OptionsWithANewWorkingFolderCleanTheOldOne) {
  TOkno2D window;
  // The window handle is part of the temporary and emergency file names. It tells the files of one
  // running instance from those of another in the same working folder.
  const std::string n = std::to_string(window.Handle());
  for (const std::string& f : {"awaryjny" + n + ".kvt", "Temp" + n + ".kvk", std::string("awaryjny1.kvt")})
    std::ofstream(work_ / f) << "x";
  platform::testing::TempDir other;
  TwoBarFrame();
  model::Model().ResultsValid = 1;
  model::Model().CombinationResultsValid = 1;
  // The editor swaps in three changes at once: a new working folder, the opposite of the current
  // ZginanieCiegien setting, so that it differs whatever the default is, and a new save interval.
  // SetOptionsEditor() hands back the editor it replaces, which is put back after the command
  // because this one refers to locals of the test.
  const auto previous = SetOptionsEditor([&](QWidget*) {
    auto values = kernel::Parametry2D();
    values.FolderRoboczy = other.Path().string();
    values.ZginanieCiegien.SetChecked(!values.ZginanieCiegien.Checked());
    values.CzestotliwoscZapisuAwaryjnego = 3;
    kernel::SetParametry2D(values);
    return true;
  });
  window.Command(kCmOptions);
  SetOptionsEditor(previous);
  EXPECT_FALSE(WorkFileExists("awaryjny" + n + ".kvt"));
  EXPECT_FALSE(WorkFileExists("Temp" + n + ".kvk"));
  EXPECT_TRUE(WorkFileExists("awaryjny1.kvt"));  // another instance's
  EXPECT_EQ(model::Model().ResultsValid, 0);
  EXPECT_EQ(model::Model().CombinationResultsValid, 0);
  // Accepting the options sets the timer straight away, with no tick in between: 3 * 60000 =
  // 180000 ms.
  EXPECT_EQ(window.EmergencyTimer()->interval(), 3 * 60000);

  // Cancel changes nothing.
  std::ofstream(other / ("Temp" + n + ".kvk")) << "x";
  const auto cancel = SetOptionsEditor([](QWidget*) { return false; });
  window.Command(kCmOptions);
  SetOptionsEditor(cancel);
  EXPECT_TRUE(fs::exists(other / ("Temp" + n + ".kvk")));
}

TEST_F(MainWindowTest, ExitDeletesThisInstancesTempFilesAndEmergencyCopy) {
  auto window = std::make_unique<TOkno2D>();
  const std::string n = std::to_string(window->Handle());
  // The two plain names are wrapped in std::string because every element of a braced list in a
  // range-for must have the same type.
  for (const std::string& f : {"Temp" + n + ".kvk", std::string("ZakresStali.dat"), std::string("DaneDoWydr.dat"), "awaryjny" + n + ".kvt"})
    std::ofstream(work_ / f) << "x";
  window->show();
  // The files are checked while the window object still exists, so the cleaning has to be done by
  // close() and not by the destructor.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(WorkFileExists("Temp" + n + ".kvk"));
  EXPECT_FALSE(WorkFileExists("ZakresStali.dat"));
  EXPECT_FALSE(WorkFileExists("DaneDoWydr.dat"));
  EXPECT_FALSE(WorkFileExists("awaryjny" + n + ".kvt")) << "a normal exit leaves nothing to recover";
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksAndCancelStays) {
  TOkno2D window;
  window.show();
  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  std::ofstream(work_ / ("Temp" + std::to_string(window.Handle()) + ".kvk")) << "x";
  boxes_.SetAnswer(kernel::kIdCancel);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  // A refused close must not have started cleaning up, since the window goes on working with its
  // temporary files.
  EXPECT_TRUE(WorkFileExists("Temp" + std::to_string(window.Handle()) + ".kvk"));
  boxes_.SetAnswer(kernel::kIdNo);
  EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, AnalysisSwitchesCarryCheckMarks) {
  TOkno2D window;
  TwoBarFrame();
  // Pairs a switch command with a reader of the state it flips, because the five settings live in
  // different places and have different types.
  struct Case {
    int Command;
    std::function<bool()> On;
  };
  const Case cases[] = {
      {kCmSecondOrder, [] { return model::Model().SecondOrder != 0; }},
      {kCmImperfections, [] { return model::Model().Imperfections != 0; }},
      {kCmCombinatorics, [] { return kernel::SessionState().KombinatorykaWlaczona; }},
      {kCmDesignLoads, [] { return model::Model().DesignLoads != 0; }},
      {kCmLongTermPart, [] { return model::Model().LongTermPart != 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    // Read from the current state instead of assumed, so each case holds whichever way the switch
    // starts.
    const bool before = c.On();
    EXPECT_EQ(window.CommandAction(c.Command)->isChecked(), before);
    // Set again in each round; otherwise the results dropped by the previous switch would make
    // this one seem to drop them.
    model::Model().ResultsValid = 1;
    model::Model().CombinationResultsValid = 1;
    window.Command(c.Command);
    EXPECT_EQ(c.On(), !before);
    EXPECT_EQ(window.CommandAction(c.Command)->isChecked(), !before);
    // The combinatorics switch only chooses how results are shown.
    const bool stale = c.Command != kCmCombinatorics;
    EXPECT_EQ(model::Model().ResultsValid == 0, stale);
    EXPECT_EQ(model::Model().CombinationResultsValid == 0, stale);
  }
}

TEST_F(MainWindowTest, RegisteredCommandsRunAndOthersReachTheActiveChild) {
  TOkno2D window;
  window.show();
  RecordingChild* child = AddChild(window, QStringLiteral("A"));
  // Unclaimed commands go to the active sub-window, so the child is activated explicitly and not
  // left to the window system.
  window.MdiArea()->setActiveSubWindow(window.MdiArea()->subWindowList().front());
  std::vector<int> ran;
  for (int command : {kCmSectionList, kCmLoadSchedule, kCmAbout, kCmProjectData, 320, 510})
    window.SetCommandHandler(command, [&ran, command] { ran.push_back(command); });

  window.Command(kCmSectionList);
  window.Command(kCmAbout);
  // The handler for 320 is registered, yet it must not run while the model has no bars. The two
  // commands before it do run without any.
  window.Command(320);  // a window command without bars does nothing
  EXPECT_EQ(ran, (std::vector<int>{kCmSectionList, kCmAbout}));
  TwoBarFrame();
  window.Command(510);
  EXPECT_EQ(ran.back(), 510);

  // The palette's buttons reach the main window as command messages.
  platform::SendWindowMessage(&window, platform::CommandMessage(kCmLoadSchedule), kCmLoadSchedule, 0);
  EXPECT_EQ(ran.back(), kCmLoadSchedule);

  // A child's own command goes to the active child.
  window.Command(10003);
  EXPECT_EQ(child->Count(platform::CommandMessage(10003)), 1);
  window.Command(kCmOpen + 1000);
  EXPECT_EQ(child->Count(platform::CommandMessage(kCmOpen + 1000)), 1);
  // Bars are present by now, so a missing model is not what stops it. The number belongs to the
  // main window's own commands, and so it is not passed on even though no handler is registered.
  window.Command(540);  // the main window's own, not registered: nowhere
  EXPECT_EQ(child->Count(platform::CommandMessage(540)), 0);
}

TEST_F(MainWindowTest, MaterialListIsWrittenBackAfterItsWindow) {
  TOkno2D window;
  sections::testing::SteelS235();
  bool shown = false;
  // This handler only sets a flag, so it stands in for the window and writes nothing; the library
  // file is the work of the command around it.
  window.SetCommandHandler(kCmMaterialList, [&shown] { shown = true; });
  window.Command(kCmMaterialList);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(WorkFileExists("Mater32.lib"));
}

TEST_F(MainWindowTest, ParametersMenuAsksTheActiveChildToCheckItsItems) {
  TOkno2D window;
  window.show();
  RecordingChild* child = AddChild(window, QStringLiteral("A"));
  window.MdiArea()->setActiveSubWindow(window.MdiArea()->subWindowList().front());
  // Raises the menu's signal by name through the meta-object, which runs the connected code
  // without opening a popup.
  QMetaObject::invokeMethod(window.ParametersMenu(), "aboutToShow");
  ASSERT_EQ(child->Count(platform::kMsgCheckDisplayItems), 1);
  EXPECT_EQ(child->Messages.back().WParam, reinterpret_cast<std::intptr_t>(window.ParametersMenu()));
}

TEST_F(MainWindowTest, PickingWindowActivationSwapsTheDefaultPanelAndPalette) {
  TOkno2D window;
  window.show();
  // Looks the panel up afresh on each call, because the message removes it and later makes it
  // available again; a stored pointer could outlive its label.
  auto panel = [&] { return window.statusBar()->findChild<QLabel*>(QStringLiteral("DefaultStatusPanel")); };
  ASSERT_NE(panel(), nullptr);
  platform::SendWindowMessage(&window, platform::kMsgPickingWindowActivation, 0, 0);
  QApplication::processEvents();
  EXPECT_EQ(panel(), nullptr);
  // Loads a different toolbar in between, so that finding TOOLBAR_0 afterwards shows that the
  // message with WParam 1 brings the default back.
  window.Palette()->LoadToolbar(platform::ResourceName("TOOLBAR_GB"));
  platform::SendWindowMessage(&window, platform::kMsgPickingWindowActivation, 1, 0);
  EXPECT_NE(panel(), nullptr);
  EXPECT_EQ(window.Palette()->ResName(), platform::ResourceName("TOOLBAR_0"));
}

TEST_F(MainWindowTest, NewTaskFromTheTemplateFolder) {
  TOkno2D window;
  TwoBarFrame();
  AppState().TaskPath = ProjectFile("stare");
  std::ofstream(ProjectFile("stare.kvk")) << "x";
  // A saved task raises no question, so the only dialog in this test is the one for the template.
  // Cancelling it still leaves a new, empty and unnamed task.
  model::TaskState().TaskSaved = 1;
  ChosenPath.reset();  // the template dialog is cancelled
  window.Command(kCmNewTask);
  EXPECT_EQ(Templates, std::vector<int>{kernel::kDlgTemplate});
  EXPECT_EQ(model::Model().BarCount, 0);
  EXPECT_TRUE(AppState().TaskPath.empty());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc"));
  EXPECT_FALSE(fs::exists(ProjectFile("stare.kvk")));
}

TEST_F(MainWindowTest, GeneratorCommandsStartFromAnEmptyModel) {
  TOkno2D window;
  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  ASSERT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  // Minus one means that the handler never ran, which keeps that case apart from a handler that
  // ran and saw an empty model, 0.
  int barsSeen = -1;
  window.SetCommandHandler(kCmFrame, [&barsSeen] { barsSeen = model::Model().BarCount; });
  // Whether a generator exists is settled before anything else, so without one there is no save
  // question and the two bars stay.
  window.Command(kCmTruss);  // no generator registered: nothing happens
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_TRUE(boxes_.Boxes().empty());

  window.Command(kCmFrame);  // the save question is answered No
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "DANE NIE ZAPISANE. Zapisać?");
  // The handler saw 0 bars, so the model is emptied before the generator starts and not after it.
  EXPECT_EQ(barsSeen, 0);
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));

  boxes_.SetAnswer(kernel::kIdCancel);
  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  // Back to the marker, since the previous run left 0 here and a handler that is not called would
  // go unnoticed.
  barsSeen = -1;
  window.Command(kCmFrame);
  EXPECT_EQ(barsSeen, -1);
  EXPECT_EQ(model::Model().BarCount, 2);
}

// A design transaction holds parts of the task (a poke waiting for its
// question): window messages that would replace the task meanwhile are
// refused, and obeyed again once it ends.
TEST_F(MainWindowTest, TaskIsNotReplacedWhileADesignTransactionRuns) {
  TOkno2D window;
  TwoBarFrame();
  model::TaskState().TaskSaved = 1;
  int generated = 0;
  window.SetCommandHandler(kCmFrame, [&generated] { ++generated; });
  ChosenPath.reset();
  {
    // The transaction lasts as long as this object, so the closing brace ends it and the message
    // sent after the block is obeyed.
    const design::TDesignTransaction transaction;
    for (int command : {kCmNewTask, kCmOpen, kCmFrame, kCmOtherTemplate, kCmDefineStructure})
      platform::SendWindowMessage(&window, platform::CommandMessage(command), command, 0);
    EXPECT_EQ(model::Model().BarCount, 2);
    EXPECT_TRUE(Templates.empty());
    EXPECT_EQ(generated, 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
  }
  platform::SendWindowMessage(&window, platform::CommandMessage(kCmNewTask), kCmNewTask, 0);
  EXPECT_EQ(model::Model().BarCount, 0);
}

TEST_F(MainWindowTest, OneClipboardViewerPerPrivateFormat) {
  TOkno2D window;
  platform::TCBViewer* profile = window.ClipboardViewer("KV-Profil");
  // The viewer is kept under its format name: asking twice must give the same object and not a
  // second viewer of one format.
  EXPECT_EQ(window.ClipboardViewer("KV-Profil"), profile);
  platform::TCBViewer* section = window.ClipboardViewer("KV-Przekroj");
  EXPECT_NE(section, profile);
  EXPECT_EQ(section->MimeType(), platform::PrivateMimeType("KV-Przekroj"));
  profile->PutClipboardStream(platform::Bytes{1, 2, 3});
  // News of a clipboard change may arrive as an event, so the loop runs once before the viewers
  // are asked. Only the one whose format was put there may report it.
  QApplication::processEvents();
  EXPECT_TRUE(profile->FormatPresent());
  EXPECT_FALSE(section->FormatPresent());
}

TEST_F(MainWindowTest, HelpShowsItsContext) {
  TOkno2D window;
  window.Command(kCmHelp);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Temat pomocy nr 0.");
}

// Every window command that edits the task, or changes what its results
// stand for, raises the task's input revision: what the design service
// solved for the task before is stale. A command that only shows results
// another way, and a change of the active groups alone (the kept solutions
// are keyed on them), leave it.
TEST_F(MainWindowTest, TaskEditingCommandsRaiseTheInputRevision) {
  TOkno2D window;
  TwoBarFrame();
  // Runs the command, delivers what it queued and compares the revision with the one before. It
  // tests for a difference and not for a larger number, so a counter that wraps round still counts
  // as raised. The leading :: is needed because framecalc::app has a testing namespace of its own.
  auto raises = [](const char* what, const std::function<void()>& command) {
    const std::uint32_t before = model::Model().InputRevision;
    command();
    Deliver();
    return ::testing::AssertionResult(model::Model().InputRevision != before) << what;
  };
  for (int toggle : {kCmSecondOrder, kCmImperfections, kCmDesignLoads, kCmLongTermPart})
    EXPECT_TRUE(raises("switch", [&window, toggle] { window.Command(toggle); })) << toggle;
  EXPECT_FALSE(raises("combinatorics", [&window] { window.Command(kCmCombinatorics); }));

  // The options that change how the bars are analysed.
  const auto previous = SetOptionsEditor([](QWidget*) {
    auto values = kernel::Parametry2D();
    // Flips the current setting, so the options differ from before whatever the default is;
    // unchanged values would give no reason to raise the revision.
    values.PominSkroceniaPretow.SetChecked(!values.PominSkroceniaPretow.Checked());
    kernel::SetParametry2D(values);
    return true;
  });
  EXPECT_TRUE(raises("options", [&window] { window.Command(kCmOptions); }));
  SetOptionsEditor(previous);

  // The editing windows tell the main window with message 1127.
  const std::pair<std::uint32_t, bool> messages[] = {
      {kChangeGeometry, true},     {kChangeSection | (3u << 16), true}, {kChangeSectionTable, true},
      {kChangeLoads, true},        {kChangeImperfections, true},        {kChangeSectionsByDde | kChangeSection, true},
      {kChangeResults32, true},    {kChangeActiveGroups, false},        {kChangeDesignData, false},
      {kChangeCriteria, false},    {kChangeCombinationsEnded, false}};
  for (const auto& [flags, raised] : messages) {
    EXPECT_EQ(raises("message", [&window, flags] {
                platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, flags);
              }),
              raised)
        << flags;
  }

  // A task read and a new task.
  ChosenPath = ProjectFile("rewizja.kvt");
  window.Command(kCmSaveAs);
  ASSERT_TRUE(fs::exists(ProjectFile("rewizja.kvt")));
  // ASSERT_TRUE returns from the lambda alone, not from the test, and may be used there because
  // the lambda returns void. this is captured for ProjectFile().
  EXPECT_TRUE(raises("open", [&window, this] { ASSERT_TRUE(window.OpenTask(ProjectFile("rewizja"))); }));
  ChosenPath.reset();  // the template dialog is cancelled
  EXPECT_TRUE(raises("new task", [&window] { window.Command(kCmNewTask); }));
  EXPECT_EQ(model::Model().BarCount, 0);
}

}  // namespace
}  // namespace framecalc::app
