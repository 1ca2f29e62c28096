/*
 * Runs the design windows against real child processes: one fake executable, linked under the name
 * of each design program, is started by the window, connects back to framecalc's design service
 * and writes its transactions to a log file. A test then reads a command's effects from that log,
 * from the design blocks in the model and from the recorded message boxes. Notices to the main
 * window are posted, so a test pumps events before it counts them. The fixture sets up folders,
 * environment, main window and service before a window opens, and takes them back after the
 * windows are closed.
 */
#include "framecalc/design/ui/design_windows.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFocusEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/design/testing/design_frame.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::design {

using namespace designprotocol;
namespace {

// The main window as the design windows see it.
class DesignMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  DesignMainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
    for (const char* title : {"&Zadanie", "&Edycja", "&Widok", "&Schemat", "&Obliczenia"}) menuBar()->addMenu(title);
    QMenu* parameters = menuBar()->addMenu("Para&metry");
    parameters->setObjectName("ParametersMenu");
    menuBar()->addMenu("W&ymiarowanie");
    statusBar()->setMinimumHeight(48);
    resize(900, 700);
  }
  // Keeps the flags of every model change in the order of arrival, so a test can count the changes
  // of one kind afterwards.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) Flags.push_back(lParam);
    if (message == platform::kMsgScheduleSaved) ++SchedulesSaved;
    return 0;
  }
  QMdiArea* area;
  std::vector<std::intptr_t> Flags;
  int SchedulesSaved = 0;
};

// 1127 as framecalc's host posts it to the main window.
struct DesignPostingHost : analysis::TAnalysisHost {
  QObject* main = nullptr;
  // Posted, not sent: the flags reach the main window only when events are processed, after the
  // call that changed the model has gone on.
  void PostModelChanged(std::uint32_t w, std::uint32_t l) override { platform::PostWindowMessage(main, 1127, w, l); }
};

// Runs at least one pass, even with 0 ms, which is enough for what is already queued. With a
// longer time it goes on in passes of at most 20 ms until the time is up.
void PumpDesignEvents(int ms = 0) {
  QDeadlineTimer until(ms);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  } while (!until.hasExpired());
}

class DesignWindowsTest : public ::testing::Test {
 protected:
  // The order matters: the child processes inherit the environment as it is when they start, and
  // the service needs the handle the main window gets here. Handles are reset before the window is
  // registered, so that none from an earlier test is left.
  void SetUp() override {
    ::chmod(runtime_.Path().c_str(), 0700);
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    qputenv("FC_FAKE_LOG", QByteArray::fromStdString((work_ / "fake.log").string()));
    qunsetenv("FC_FAKE_FILL");
    const std::string fake = platform::testing::TestPath("FAKE_DESIGN");
    ASSERT_TRUE(std::filesystem::exists(fake)) << fake;
    // The link's name is what tells the fake which program to play; it reads it from its own
    // argv[0].
    for (const TDesignProgram& p : DesignPrograms())
      std::filesystem::create_symlink(fake, programs_ / std::string(p.Name));
    kernel::Program().ProgramFolder = programs_.Path().string() + "/";
    oldFolder_ = kernel::SetWorkingFolderProvider([this] { return work_.Path().string() + "/"; });

    kernel::SetApplicationMainForm(&main_);
    kernel::ResetWindowHandles();
    kernel::SessionState().MainWindowHandle = kernel::RegisterWindow(&main_);
    kernel::SessionState().CurrentTaskName = "Hala 1";
    host_.main = &main_;
    // The earlier host is kept, because this one is a member of the fixture and must not stay
    // installed after it.
    oldHost_ = analysis::SetAnalysisHost(&host_);
    main_.show();

    ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 100), 1);
    testing::AddColumnAndCantilever();
    model::TModelTables& m = model::Model();
    m.GroupCount = 1;
    m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
    model::ComputeGroupFactors();
    ASSERT_TRUE(StartDesignService(kernel::SessionState().MainWindowHandle));
  }

  // Windows close first, while the service still runs and can take part in ending their programs.
  // The globals that point into the fixture (host, main form, folder provider) are taken back
  // before its members are destroyed.
  void TearDown() override {
    main_.area->closeAllSubWindows();
    PumpDesignEvents();
    StopDesignService();
    analysis::SetAnalysisHost(oldHost_);
    kernel::SetApplicationMainForm(nullptr);
    // The provider set up for the test captures `this`, so it must not outlive the fixture.
    kernel::SetWorkingFolderProvider(oldFolder_);
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
  }

  // Reads the file afresh at each call, since the programs go on appending to it. A file that is
  // not there yet gives an empty list, not a failure.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    QFile f(QString::fromStdString((work_ / "fake.log").string()));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    while (!f.atEnd()) lines.push_back(f.readLine().trimmed().toStdString());
    return lines;
  }
  // Compares whole lines. Where the end of a line is not known beforehand, the tests compare its
  // beginning with rfind(text, 0) instead.
  bool Logged(const std::string& line) const {
    for (const std::string& l : Log())
      if (l == line) return true;
    return false;
  }
  // Counts from the start of the test, as Flags is not cleared in between: a count that stays at 1
  // after a second design means that design posted no change.
  int DesignFlags() const {
    int n = 0;
    for (std::intptr_t f : main_.Flags) n += (f & kernel::kChangeDesignData) != 0 ? 1 : 0;
    return n;
  }

  // Declared first, so destroyed last: the folders are still there while the main window and its
  // children go.
  platform::testing::TempDir runtime_, programs_, work_;
  QByteArray savedRuntime_;
  kernel::WorkingFolderProvider oldFolder_;
  kernel::testing::MessageBoxRecorder boxes_;
  DesignMainWindow main_;
  DesignPostingHost host_;
  analysis::TAnalysisHost* oldHost_ = nullptr;
};

TEST_F(DesignWindowsTest, DesignRoundTripWithTheProgram) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr) << (boxes_.Boxes().empty() ? "" : boxes_.Boxes()[0].text);
  EXPECT_TRUE(window->GreyUnselected);
  QProcess* program = window->Link().Process();
  ASSERT_NE(program, nullptr);

  // The call returns after the whole exchange: the program gets the command, opens its own
  // conversation with framecalc, requests its data and pokes the block, and only then answers the
  // command.
  EXPECT_TRUE(window->DesignBar(2));
  EXPECT_TRUE(main_.isEnabled());
  // The fake logs a command before it reads it, so this is the full text as sent, with the task
  // name and its blank at the end.
  EXPECT_TRUE(Logged("execute Wymiaruj 2 -1 1 2.000 " + std::to_string(kernel::SessionState().MainWindowHandle) + " " +
                     std::to_string(kernel::SessionState().MainWindowHandle) + " Hala 1"));
  // Served while framecalc's execute waited.
  for (const char* line : {"request Wezel 65535", "request Pret32 65535", "request DlugoscWyb 113", "poke Stal ok"})
    EXPECT_TRUE(Logged(line)) << line;
  // The size of these two answers depends on the model, so the test only asks that there was one;
  // the fake logs "none" for a request without data.
  bool sections = false, model = false;
  for (const std::string& l : Log()) {
    sections |= l.rfind("request PrzekrojePreta ", 0) == 0 && l != "request PrzekrojePreta none";
    model |= l.rfind("request Dane32 ", 0) == 0 && l != "request Dane32 none";
  }
  EXPECT_TRUE(sections);
  EXPECT_TRUE(model);
  // The block is kept as poked: 16 bytes with the kind of the program in byte 2.
  const model::TDesignBlob& block = model::Model().BarDesignBlob(2);
  ASSERT_EQ(block.size(), 16u);
  EXPECT_EQ(block[2], kKindSteel);
  PumpDesignEvents();
  EXPECT_EQ(DesignFlags(), 1);

  // The same block again changes nothing; another one does.
  EXPECT_TRUE(window->DesignBar(2));
  PumpDesignEvents();
  // The fake fills its block with the same byte each time, so the second poke brings identical
  // contents and the count stays at 1.
  EXPECT_EQ(DesignFlags(), 1);
  platform::testing::SaveScreenshot(&main_, "design_window_steel");

  // Closing ends the program with "Zakoncz" and deletes the side file.
  main_.area->closeAllSubWindows();
  PumpDesignEvents();
  EXPECT_TRUE(Logged("execute Zakoncz"));
  EXPECT_FALSE(std::filesystem::exists(work_ / ("Temp" + std::to_string(kernel::SessionState().MainWindowHandle) + ".kvk")));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A side file that cannot be written is reported once and no command goes
// to the program, which would read combinations that are not the task's.
TEST_F(DesignWindowsTest, ASideFileThatCannotBeWrittenStopsTheDesign) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  const std::string folder = kernel::Parametry2D().FolderRoboczy;
  kernel::Parametry2D().FolderRoboczy = work_.Path().string();
  // Taken after the working folder was changed, since the path follows it; the next check makes
  // sure that the obstacle lands in the test's own folder.
  const std::filesystem::path side = DesignSideFile(kernel::SessionState().MainWindowHandle) + ".kvk";
  ASSERT_EQ(side.parent_path(), work_.Path());
  std::filesystem::create_directories(side / "x");  // can be neither written nor deleted
  const std::string reported = "Błąd w zbiorze: " + side.string();

  EXPECT_FALSE(window->DesignBar(2));
  EXPECT_TRUE(main_.isEnabled());
  for (const std::string& l : Log()) EXPECT_NE(l.rfind("execute Wymiaruj", 0), 0u) << l;
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, reported);

  // The run stops at the first bar that fails: bar 1 is in the list because it was begun, bar 2 is
  // not, and the box appears once, not once per bar.
  const TUtilisationRun run = window->RunUtilisation(kCmUtilisationSearch, false);
  EXPECT_FALSE(run.Completed);
  EXPECT_EQ(run.Bars, std::vector<int>{1});
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, reported);

  // With the obstacle gone the same window designs again; the refused commands left the link
  // usable.
  std::filesystem::remove_all(side);
  EXPECT_TRUE(window->DesignBar(2));
  EXPECT_TRUE(Logged("poke Stal ok"));
  EXPECT_EQ(boxes_.Boxes().size(), 2u);
  // Set back by hand, as the fixture does not keep this setting.
  kernel::Parametry2D().FolderRoboczy = folder;
}

TEST_F(DesignWindowsTest, UserDoubleClicksABar) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  PumpDesignEvents();
  QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, window->rect().center());
  PumpDesignEvents();
  EXPECT_TRUE(Logged("poke Stal ok"));
  // Which bar lies nearest to the centre is left open, so the block is looked up under the bar the
  // click made current.
  EXPECT_FALSE(model::Model().BarDesignBlob(window->CurrentBar).empty());
  EXPECT_TRUE(main_.isEnabled());
}

// A double click designs the bar under the pointer: with another bar
// current, and with the press before it swallowed (the focus came back when
// a design program's form or the chart closed).
TEST_F(DesignWindowsTest, DoubleClickDesignsTheBarUnderThePointer) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  PumpDesignEvents();
  // From model coordinates to pixels: x counts from the left edge, while y grows upwards in the
  // model and downwards on the screen, so it is taken from the top. With WorldTop 4 and ScaleY 50,
  // y = 3 gives pixel 50.
  const auto client = [window](double x, double y) {
    return QPoint(static_cast<int>(std::lround((x - window->WorldLeft) * window->ScaleX)),
                  static_cast<int>(std::lround((window->WorldTop - y) * window->ScaleY)));
  };
  struct Case {
    const char* what;
    int current;
    bool swallowNext;
    QPoint at;
    int designed;
  };
  const Case cases[] = {{"the beam, the column current", 1, false, client(2, 3), 2},
                        {"the column after a swallowed press", 2, true, client(0, 1.5), 1},
                        {"the beam after a swallowed press", 1, true, client(3, 3), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the other bar current, so a double click that merely kept the current
    // bar would fail.
    window->CurrentBar = c.current;
    window->IgnoreNextClick = c.swallowNext;
    // The first and third case both design bar 2; without a fresh log the line of the first would
    // satisfy the third.
    std::filesystem::remove(work_ / "fake.log");
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, c.at);
    PumpDesignEvents();
    EXPECT_EQ(window->CurrentBar, c.designed);
    bool designed = false;
    for (const std::string& line : Log())
      designed |= line.rfind("execute Wymiaruj " + std::to_string(c.designed) + " ", 0) == 0;
    EXPECT_TRUE(designed) << ::testing::PrintToString(Log());
  }
  // The focus back from another window brings no click to swallow.
  window->IgnoreNextClick = false;
  // The two events differ only in their reason: focus given by a mouse click arms the flag, focus
  // given by the window becoming active does not. sendEvent delivers at once, so the flag can be
  // read without pumping.
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(window, &back);
  EXPECT_FALSE(window->IgnoreNextClick);
  QFocusEvent clicked(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(window, &clicked);
  EXPECT_TRUE(window->IgnoreNextClick);
}

TEST_F(DesignWindowsTest, VanishedProgramAndMissingProgramAreReported) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  window->Link().Process()->kill();
  // The end of the process is noticed through the event loop, so events are pumped until the box
  // appears, for 5 s at most.
  for (QDeadlineTimer until(5000); boxes_.Boxes().empty() && !until.hasExpired();) PumpDesignEvents(20);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Połączenie DDE zostało zerwane.");

  // Removes only the link; the fake and the other programs stay available. Without its program the
  // window is not opened and the command returns null.
  std::filesystem::remove(programs_ / "cellbeam");
  EXPECT_EQ(CmDesignCellularBeam(main_.area), nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, "Modułu \"cellbeam\" jest niedostępny.");
}

TEST_F(DesignWindowsTest, UtilisationRunGivesEveryBarsRecord) {
  std::vector<TUtilisationRun> charted;
  SetUtilisationChartHook([&](QWidget*, const TUtilisationRun& run) { charted.push_back(run); });
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  model::TModelTables& m = model::Model();
  m.Group(1).Letter = 'A';
  m.Group(1).GammaMax = 1.2;
  m.Group(1).GammaMin = 0.9;
  m.DesignLoads = 1;
  // Kept for comparison, because the fake pokes another set of active groups during a run with
  // combinations.
  const std::uint32_t userActive = m.ActiveGroups;
  const TUtilisationRun single = window->RunUtilisation(kCmUtilisationSearch, false);
  // No combination results yet: they are solved before the programs are
  // asked, and the candidate the program made active goes again.
  ASSERT_EQ(m.CombinationResultsValid, 0);
  const TUtilisationRun combined = window->RunUtilisation(kCmUtilisationDiagram, true);
  EXPECT_EQ(m.CombinationResultsValid, 1);
  EXPECT_TRUE(Logged("poke AktywneObc ok"));
  EXPECT_EQ(m.ActiveGroups, userActive);
  // The fake asks for group A with its lower factor; 0 shows that the run took this back as well
  // as the active groups.
  EXPECT_EQ(m.MinFactorGroups, 0u);
  // Combinations that cannot be solved: no chart on results that are not there.
  m.CombinationResultsValid = 0;
  m.CombinationCriteria[0].Always = "A,";
  const TUtilisationRun refused = window->RunUtilisation(kCmUtilisationDiagram, true);
  // Refused before any bar was begun, so the list is empty, unlike a run that fails at a bar and
  // keeps that bar in it.
  EXPECT_TRUE(refused.Bars.empty());
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
  boxes_.Boxes().clear();
  m.CombinationCriteria[0].Always.clear();
  // The hook holds a reference to the local `charted` and must go before the test returns.
  SetUtilisationChartHook(nullptr);
  // One chart for each of the two completed runs, none for the refused one.
  ASSERT_EQ(charted.size(), 2u);
  EXPECT_TRUE(single.Completed);
  EXPECT_EQ(single.Bars, (std::vector<int>{1, 2}));
  ASSERT_EQ(single.Utilisation.size(), 2u);
  // The fake answers a tenth of the bar number, plus 0.5 for combinations: bar 1 gives 0.1, bar 2
  // gives 0.2, and bar 2 with combinations 0.7.
  EXPECT_DOUBLE_EQ(single.Utilisation[0], 0.1);
  EXPECT_DOUBLE_EQ(single.Utilisation[1], 0.2);
  EXPECT_DOUBLE_EQ(combined.Utilisation[1], 0.7);
  EXPECT_EQ(combined.Records[0].size(), kUtilisationRecordSize);
  EXPECT_TRUE(Logged("execute WykorzKomb 1 " + std::to_string(kernel::SessionState().MainWindowHandle) + " " +
                     std::to_string(kernel::SessionState().MainWindowHandle) + " Hala 1"));

  // The stop button during the first bar, confirmed: the run ends there.
  boxes_.SetAnswer(kernel::kIdYes);
  // Fires when the run first processes events, that is while it waits for the program, not before
  // the run has begun.
  QTimer::singleShot(0, [] { analysis::SolverState().PrzerwanieObliczen = true; });
  const TUtilisationRun stopped = window->RunUtilisation(kCmUtilisationSearch, false);
  EXPECT_FALSE(stopped.Completed);
  EXPECT_EQ(stopped.Bars, std::vector<int>{1});
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Przerwać obliczenia ?");
}

// A program that hangs but stays alive: the stop, confirmed, ends the wait
// and the program; the task stays, and the next design starts it again.
TEST_F(DesignWindowsTest, UserEndsTheWaitForAProgramThatDoesNotAnswer) {
  // Set only while the program starts, since a process keeps the environment it was started with.
  // The program started for the second design below therefore answers.
  qputenv("FC_FAKE_HANG", "1");
  TOknoWymStali* window = CmDesignSteel(main_.area);
  qunsetenv("FC_FAKE_HANG");
  ASSERT_NE(window, nullptr);
  const std::size_t loads = model::Model().Bar(2).Loads.size();
  boxes_.SetAnswer(kernel::kIdYes);
  QTimer::singleShot(300, [] { analysis::SolverState().PrzerwanieObliczen = true; });
  // Should the stop not end the wait, the hung program is killed, so that
  // the test fails instead of hanging.
  QTimer::singleShot(20000, [program = QPointer<QProcess>(window->Link().Process())] {
    if (program) program->kill();
  });
  EXPECT_FALSE(window->DesignBar(2));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Przerwać obliczenia ?");
  EXPECT_TRUE(main_.isEnabled());
  // The stop leaves neither connection nor process nor open transaction, and the model as it was:
  // two bars, the same loads, no design block.
  EXPECT_FALSE(window->Link().Connected());
  EXPECT_EQ(window->Link().Process(), nullptr);
  EXPECT_FALSE(DesignTransactionRunning());
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_EQ(model::Model().Bar(2).Loads.size(), loads);
  EXPECT_TRUE(model::Model().BarDesignBlob(2).empty());

  // DesignBar starts a new program when the link has none, so the user need not reopen the window.
  EXPECT_TRUE(window->DesignBar(2));
  EXPECT_TRUE(Logged("poke Stal ok"));
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(DesignWindowsTest, EveryDesignCommandOpensItsWindowOnce) {
  struct Case {
    int command;
    const char* className;
  };
  // Commands 801 and 802 share a class, as do 803 and 804; the window class alone does not tell
  // which program is behind it.
  const Case cases[] = {{kCmDesignSteel, "TOknoWymStali"},       {kCmDesignConcrete, "TOknoWymZelbetu"},
                        {kCmDesignConcreteOld, "TOknoWymZelbetu"}, {kCmDesignTimberOld, "TOknoWymDrewna"},
                        {kCmDesignTimber, "TOknoWymDrewna"},      {kCmDesignCellularBeam, "TOknoWymAzur"},
                        {kCmDesignCorrugatedBeam, "TOknoWymSin"}, {kCmDesignConnections, "TOknoWymPolaczen"}};
  for (const Case& c : cases) {
    QWidget* window = CmDesignWindow(main_.area, c.command);
    ASSERT_NE(window, nullptr) << c.command;
    EXPECT_EQ(window->objectName().toStdString(), c.className);
    // A second call must find the open window and return the same pointer instead of starting
    // another program.
    EXPECT_EQ(CmDesignWindow(main_.area, c.command), window) << c.command;
    PumpDesignEvents();
    platform::testing::SaveScreenshot(&main_, QStringLiteral("design_window_%1").arg(c.command));
  }
  auto* joints = qobject_cast<TOknoWymPolaczen*>(CmDesignWindow(main_.area, kCmDesignConnections));
  ASSERT_NE(joints, nullptr);
  EXPECT_TRUE(joints->DesignNode(2));
  // Node blocks are kept apart from bar blocks, under the node's number.
  EXPECT_EQ(model::Model().NodeDesignBlob(2).size(), 16u);
  EXPECT_TRUE(Logged("request Wezel 65535"));
  EXPECT_TRUE(boxes_.Boxes().empty());

  model::ResetModel();
  main_.area->closeAllSubWindows();
  // With the model reset there are no bars, and with all windows closed there is none left to
  // bring up, so the command returns null.
  EXPECT_EQ(CmDesignWindow(main_.area, kCmDesignSteel), nullptr);
}

TEST_F(DesignWindowsTest, PrintRangeRunsASteelProgramOfItsOwn) {
  TOknoWymStali* window = CmDesignSteel(main_.area);
  ASSERT_NE(window, nullptr);
  QWidget dialog;
  EXPECT_TRUE(RunSteelPrintRange(&dialog));
  const std::string h = std::to_string(kernel::SessionState().MainWindowHandle);
  bool asked = false;
  // Only the beginning up to the main window's handle is compared; what follows it is left open.
  for (const std::string& l : Log()) asked |= l.rfind("execute Zakres wydruku " + h + " ", 0) == 0;
  EXPECT_TRUE(asked);
  // The design window's own program still answers.
  EXPECT_TRUE(window->DesignBar(1));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DesignWindowsTest, LoadScheduleMessageReachesEveryMainWindow) {
  // The result counts the services reached; only this process runs one in the test's runtime
  // folder, hence 1.
  EXPECT_EQ(platform::dde::BroadcastWindowMessage(std::string(kFramecalcServicePrefix), platform::kMsgScheduleSaved),
            1);
  PumpDesignEvents();
  EXPECT_EQ(main_.SchedulesSaved, 1);
}

}  // namespace
}  // namespace framecalc::design
