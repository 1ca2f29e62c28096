/*
 * Drives the installed analysis host through its progress dialog, stop question, window disabling
 * and wait cursor, partly by direct calls and partly through whole static analysis runs. The
 * fixture installs the host with an emergency save that only counts its calls, and makes a
 * message-recording window the application's main form. A request to stop lives in the shared flag
 * PrzerwanieObliczen: the dialog sets it, ContinueCalculation turns it into a question, and the
 * answer clears or keeps it. The host and the main form outlast a single test, so TearDown
 * detaches both from the fixture.
 */
#include "framecalc/app/ui/analysis_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/left_alt.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "platform/core/key_state.h"
#include "platform/qt/key_state_filter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::app {
namespace {

// A main window that keeps the window messages it receives.
class RecordingMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    messages.push_back({message, wParam, lParam});
    return 0;
  }
  // Each entry is {message, wParam, lParam}: index 0 tells which message came, and index 2 holds
  // the change flag that the failed-run test reads.
  std::vector<std::array<std::intptr_t, 3>> messages;
};

class AnalysisHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::SetApplicationMainForm(&main_);
    main_.resize(400, 300);
    main_.show();
    // DisableActiveWindow works on the active window, and activation may only take effect once
    // events are processed, so both come before any test body.
    main_.activateWindow();
    QApplication::processEvents();
    InstallAnalysisHost([this] {
      ++emergencySaves_;
      return model::TEmergencySave::Written;
    });
  }
  void TearDown() override {
    platform::EscapePressed();  // an Esc a test typed is not the next test's
    analysis::SetAnalysisHost(nullptr);
    // The installed callback holds this fixture's address, so it is emptied before the fixture is
    // destroyed.
    QtAnalysisHost().SetEmergencySave({});
    // Covers a test that left early with the wait cursor still set; with none set the call changes
    // nothing.
    QtAnalysisHost().RestoreCursor();
    kernel::SetApplicationMainForm(nullptr);
  }

  // Gives nullptr for an empty pointer or another dialog type, so callers assert before they use
  // it. Ownership stays with the unique_ptr: the result is valid only as long as that lives.
  static TStanOblicz* AsDialog(const std::unique_ptr<analysis::TStanOblicz>& progress) {
    return dynamic_cast<TStanOblicz*>(progress.get());
  }

  RecordingMainWindow main_;
  // Raised by the callback given to the host; one whole second-order run must bring it to exactly
  // 1.
  int emergencySaves_ = 0;
};

// Every label and the largest counters a run writes can be read, at 96 and
// at 120 dpi.
TEST_F(AnalysisHostTest, ProgressTextsFit) {
  const std::map<int, std::string> largest{{111, "100"}, {112, "0,000001"}, {113, "16000000"}, {114, "/ (16000000)"}};
  for (const char* name : {"Calc_II", "Calc_SK", "Komb_I", "Komb_II"}) {
    std::unique_ptr<analysis::TStanOblicz> progress = analysis::AnalysisHost().CreateProgress(name);
    TStanOblicz* dialog = AsDialog(progress);
    ASSERT_NE(dialog, nullptr) << name;
    // A template need not have all four items (Calc_II is listed below with 111 and 112 only), so
    // an item that Item() does not find is skipped.
    for (const auto& [id, text] : largest)
      if (dialog->Item(id)) progress->SetItemText(id, text);
    QApplication::processEvents();
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // texts that do not fit.
    EXPECT_EQ(kernel::testing::UnfittedTexts(*dialog), std::vector<std::string>{}) << name;
  }
}

TEST_F(AnalysisHostTest, ProgressTemplatesShowModelessWithTheirCaptionsAndFields) {
  struct Case {
    const char* name;
    const char* caption;
    std::vector<int> fields;
  };
  const Case cases[] = {
      {"Calc_II", "OBLICZENIA - Teoria II-go rzędu", {111, 112}},
      {"Calc_SK", "Długości wyboczeniowe", {113, 114}},
      {"Komb_I", "KOMBINATORYKA - Teoria I-go rzędu", {113, 114}},
      {"Komb_II", "KOMBINATORYKA - Teoria II-go rzędu", {111, 112, 113, 114}},
  };
  for (const Case& c : cases) {
    // Set on purpose before the dialog is made: without it the check below would pass even if the
    // creation left the flag alone.
    analysis::SolverState().PrzerwanieObliczen = true;
    std::unique_ptr<analysis::TStanOblicz> progress = analysis::AnalysisHost().CreateProgress(c.name);
    TStanOblicz* dialog = AsDialog(progress);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_FALSE(analysis::SolverState().PrzerwanieObliczen) << "a new dialog clears the stop request";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(platform::ToUtf8(dialog->windowTitle()), c.caption);
    auto* stop = qobject_cast<QPushButton*>(dialog->Item(analysis::kProgressStopButton));
    ASSERT_NE(stop, nullptr) << c.name;
    EXPECT_EQ(stop->text(), QStringLiteral("Przerwij"));
    // Each field gets its own number as text, 113 for example "/ (113)", so a text that lands in
    // another field is noticed.
    for (int id : c.fields) {
      progress->SetItemText(id, "/ (" + std::to_string(id) + ")");
      EXPECT_EQ(dialog->ItemText(id), "/ (" + std::to_string(id) + ")") << c.name << " " << id;
    }
    // The picture shows what a run writes.
    const std::map<int, std::string> shown{{111, "4"}, {112, "0,0031"}, {113, "12"}, {114, "/ (156)"}};
    // at() throws for a number that is not in the table, so a field added to a case needs an entry
    // in `shown` too.
    for (int id : c.fields) progress->SetItemText(id, shown.at(id));
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(dialog, QString::fromLatin1(c.name)));
  }
}

TEST_F(AnalysisHostTest, StopButtonEnterAndEscMakeTheNextCheckAskItsQuestion) {
  // No is the answer until SetAnswer changes it. The recorder keeps the boxes of the whole test,
  // so the sizes below add up: 0 before any request, 1 after the stop button, 2 after Enter.
  kernel::testing::MessageBoxRecorder boxes(kernel::kIdNo);
  std::unique_ptr<analysis::TStanOblicz> progress = analysis::AnalysisHost().CreateProgress("Calc_II");
  TStanOblicz* dialog = AsDialog(progress);
  ASSERT_NE(dialog, nullptr);

  // Nothing requested: no question.
  EXPECT_TRUE(analysis::ContinueCalculation(analysis::kTextStopCalculation, 256));
  EXPECT_TRUE(boxes.Boxes().empty());

  // The stop button, answered No: the run goes on and the request is gone.
  QTest::mouseClick(dialog->Item(analysis::kProgressStopButton), Qt::LeftButton);
  // The click only sets the flag; the question waits for the next ContinueCalculation.
  EXPECT_TRUE(analysis::SolverState().PrzerwanieObliczen);
  EXPECT_TRUE(analysis::ContinueCalculation(analysis::kTextStopCalculation, 256));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "OBLICZENIA");
  EXPECT_EQ(boxes.Boxes()[0].text, "Przerwać obliczenia ?");
  EXPECT_EQ(boxes.Boxes()[0].flags, kernel::kMbYesNo | kernel::kMbIconQuestion);
  // A No has to clear the flag, or the next check between passes would ask the same question
  // again.
  EXPECT_FALSE(analysis::SolverState().PrzerwanieObliczen);

  // Enter pressed on any window while the run lets input arrive, answered Yes: stop.
  boxes.SetAnswer(kernel::kIdYes);
  // Posted, not sent: the key stays in the queue until ContinueCalculation lets events through, as
  // a key typed in the middle of a run would. Qt deletes a posted event itself, so it must come
  // from new.
  QCoreApplication::postEvent(&main_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  EXPECT_FALSE(analysis::ContinueCalculation(analysis::kTextStopIterations, 256));
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes().back().text, "Przerwać iteracje ?");
  // After a Yes the flag stays set, unlike after a No, so code that looks at it later still sees
  // the stop.
  EXPECT_TRUE(analysis::SolverState().PrzerwanieObliczen);

  // Esc and the close box ask to stop too, and leave the dialog open.
  analysis::SolverState().PrzerwanieObliczen = false;
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(analysis::SolverState().PrzerwanieObliczen);
  // Cleared again so that the close box is seen to set the flag by itself, not through the Esc
  // before it.
  analysis::SolverState().PrzerwanieObliczen = false;
  dialog->close();
  EXPECT_TRUE(analysis::SolverState().PrzerwanieObliczen);
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(AnalysisHostTest, OnlyAnEscDuringTheRunAsksToStopIt) {
  kernel::InstallLeftAltTracker();  // the program's key watcher
  ASSERT_NE(platform::KeyStateFilter::Current(), nullptr);
  geometry::testing::BuildFixtureFrame();
  model::Model().SecondOrder = 1;
  kernel::testing::MessageBoxRecorder boxes(kernel::kIdNo);

  // An Esc that closed a menu before the run: the run completes unasked.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    // sendEvent delivers at once, so press and release are both over before the run starts. The
    // run must not take this remembered Esc for a request to stop.
    QKeyEvent esc(type, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&main_, &esc);
  }
  ASSERT_TRUE(analysis::RunStaticAnalysis(model::Model()));
  EXPECT_TRUE(boxes.Boxes().empty());

  // An Esc that arrives while the run lets input through asks; No goes on.
  QCoreApplication::postEvent(&main_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // The posted Esc is still queued when the run begins and arrives when the run first processes
  // events, so it counts as pressed during the run.
  ASSERT_TRUE(analysis::RunStaticAnalysis(model::Model()));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Przerwać obliczenia ?");
}

TEST_F(AnalysisHostTest, TheWindowActiveAtTheStartIsDisabledAndActivatedAgain) {
  analysis::TAnalysisHost& host = analysis::AnalysisHost();
  std::unique_ptr<analysis::TStanOblicz> progress = host.CreateProgress("Komb_I");
  // The progress dialog is already on the screen here, yet main_ must be the window that is
  // disabled, not the dialog.
  host.DisableActiveWindow();
  EXPECT_FALSE(main_.isEnabled());
  EXPECT_EQ(QtAnalysisHost().DisabledWindow(), &main_);
  EXPECT_TRUE(AsDialog(progress)->isEnabled()) << "the dialog has no owner, so it stays usable";
  host.EnableActiveWindow();
  EXPECT_TRUE(main_.isEnabled());
  EXPECT_EQ(QtAnalysisHost().DisabledWindow(), nullptr);
  progress.reset();

  // A window the user disabled himself is left to him.
  main_.setEnabled(false);
  // The host may enable again only what it disabled itself. Here main_ is disabled beforehand, so
  // the pair of calls must leave it as it was.
  host.DisableActiveWindow();
  host.EnableActiveWindow();
  EXPECT_FALSE(main_.isEnabled());
  main_.setEnabled(true);
}

TEST_F(AnalysisHostTest, WaitCursorIsSetOnceAndRestoredOnce) {
  analysis::TAnalysisHost& host = analysis::AnalysisHost();
  host.ShowWaitCursor();
  host.ShowWaitCursor();  // every check between passes shows it again
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack that needs one restore for each set. A single restore
  // after two ShowWaitCursor calls leaves no cursor only if the second call pushed nothing.
  host.RestoreCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  host.RestoreCursor();  // nothing left to restore
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AnalysisHostTest, SecondOrderRunShowsProgressThenPutsEverythingBack) {
  geometry::testing::BuildFixtureFrame();
  model::Model().SecondOrder = 1;
  ASSERT_TRUE(analysis::RunStaticAnalysis(model::Model()));
  EXPECT_EQ(emergencySaves_, 1);
  EXPECT_FALSE(analysis::SolverState().StanObliczen);
  EXPECT_TRUE(main_.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // topLevelWidgets() lists hidden windows as well, so this shows that the dialog was destroyed
  // and not merely hidden.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_EQ(dynamic_cast<TStanOblicz*>(w), nullptr) << "the progress dialog went with the run";
  }

  // A run that fails tells the main window with flag 4096.
  model::Model().SecondOrder = 0;
  // Without bars the analysis returns false, which is the failure wanted here.
  model::Model().BarCount = 0;
  geometry::testing::QuietMessageBoxes quiet;
  // Drops what the successful run and the window's own start brought, so that the last message
  // belongs to the failed run.
  main_.messages.clear();
  EXPECT_FALSE(analysis::RunStaticAnalysis(model::Model()));
  // Gives a posted message the chance to reach main_ before the list is read.
  QApplication::processEvents();
  ASSERT_FALSE(main_.messages.empty());
  EXPECT_EQ(main_.messages.back()[0], platform::kMsgModelChanged);
  EXPECT_EQ(main_.messages.back()[2], kernel::kChangeAnalysisFailed);
}

}  // namespace
}  // namespace framecalc::app
