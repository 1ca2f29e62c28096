/*
 * Drives the print dialog and the progress dialog as real widgets and checks them through their
 * item numbers. Each test starts from a fixture that builds the report's model, points the
 * program's folders at test data and replaces the message boxes with a recorder. A test then
 * clicks items or sets their texts, and compares the controls with the process-wide state they
 * write to, such as the print choices, the program parameters and the task state. That state
 * outlives a dialog, so values a test relies on are set before the dialog is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/project_ini.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/results/ui/print_dialog.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/qt/testing/screenshot.h"
#include "printview/ui/preview_window.h"

namespace framecalc::results {
namespace {

// Message boxes never wait for a user here: the presenter appends the text to boxes and returns
// answer. It reads answer when a box comes up, so a test can change the reply between two
// questions.
struct PrintDialogTest : ::testing::Test {
  std::vector<std::string> boxes;
  int answer = kernel::kIdYes;
  kernel::MessageBoxPresenter previous;
  QTemporaryDir projects;

  void SetUp() override {
    // The model has to be built first, because the release of bar 2 is changed in it right after.
    testing::BuildReportFixture();
    // Without the end hinge the fixture is stable, so the analysis the
    // result items ask for runs.
    model::Model().Bar(2).Release = model::kReleaseRigidRigid;
    kernel::ResetSessionState();
    kernel::Parametry2D().FolderArkuszy = testing::ReportSheetsFolder();
    // Paths are joined by plain concatenation, so the folder must end with a slash.
    kernel::Parametry2D().FolderProjektow = projects.path().toStdString() + "/";
    kernel::Program().ProgramFolder = platform::testing::TestPath("PROGRAM_FOLDER") + "/";
    // The current project needs a real folder under the temporary one; the steel chapter test
    // reads the project record back from it.
    QDir(projects.path()).mkpath(QString::fromStdString(kernel::Parametry2D().BiezacyProjekt));
    previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes.push_back(text);
      return answer;
    });
  }
  // The installed presenter holds a pointer to this fixture, so it must be taken out before the
  // fixture is destroyed.
  void TearDown() override { kernel::SetMessageBoxPresenter(previous); }
};

// Clicks near the top left corner, since the centre, which QTest takes by default, can lie beyond
// the label of a wide check box, where a click does nothing.
void Click(kernel::TResDialog& d, int id) { QTest::mouseClick(d.Item(id), Qt::LeftButton, {}, QPoint(5, 5)); }

TEST_F(PrintDialogTest, OpensWithTheChoicesAndTheirDependentControls) {
  // A program folder without the steel program.
  kernel::Program().ProgramFolder = projects.path().toStdString() + "/";
  kernel::SessionState().KombinatorykaWlaczona = true;
  // Chosen beforehand so that the test shows the dialog dropping the stored choice too, and not
  // just leaving box 213 unchecked.
  PrintChoices().Chapters[kChapterBucklingLengths] = true;
  TWyborWydr d(nullptr);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle().toStdString(), "Wydruk");
  EXPECT_EQ(d.IsItemChecked(213), 0);
  EXPECT_FALSE(d.Item(213)->isEnabled());
  EXPECT_FALSE(PrintChoices().Chapters[kChapterBucklingLengths]);
  EXPECT_EQ(d.IsItemChecked(201), 1);
  EXPECT_EQ(d.IsItemChecked(200), 0);
  EXPECT_FALSE(d.Item(301)->isEnabled());
  EXPECT_EQ(d.ItemText(401), "100");
  EXPECT_EQ(d.ItemText(405), "1,000");
  EXPECT_EQ(d.ItemText(301), "Wszystkich");
  EXPECT_EQ(d.ItemText(601), " Język: polski");
  // This tells something only because the dialog is shown: isVisible() is false for every child of
  // a hidden window.
  EXPECT_FALSE(d.Item(216)->isVisible());

  // "Z&aznacz" without the steel program: 215 off, 321 disabled, 213 still off.
  Click(d, 501);
  EXPECT_EQ(d.IsItemChecked(200), 1);
  EXPECT_EQ(d.IsItemChecked(213), 0);
  EXPECT_EQ(d.IsItemChecked(215), 0);
  EXPECT_FALSE(d.Item(321)->isEnabled());
  EXPECT_TRUE(d.Item(301)->isEnabled());
  Click(d, 502);
  EXPECT_EQ(d.IsItemChecked(201), 0);
  EXPECT_FALSE(d.Item(302)->isEnabled());
  // With 215 off nothing holds 310, so it stays available even after the chapters are cleared.
  EXPECT_TRUE(d.Item(310)->isEnabled());

  // "Grafika" off disables the picture settings.
  Click(d, 306);
  EXPECT_FALSE(d.Item(405)->isEnabled());
  EXPECT_FALSE(d.Item(401)->isEnabled());
  platform::testing::SaveScreenshot(&d, "1050");
}

// Editing the page header or the picture scales marks the task as changed,
// and the main palette's save tool is enabled at once.
TEST_F(PrintDialogTest, EditsThatChangeTheTaskEnableTheSaveTool) {
  QWidget owner;
  kernel::TToolbox palette(&owner, "TOOLBAR_0", kernel::kToolboxLeft);
  kernel::DrawingWindows().ToolPalette = &palette;
  struct Case {
    int item;
    const char* text;
  };
  for (const Case c : {Case{112, "Poz. 3"}, Case{401, "250"}, Case{405, "2,5"}}) {
    TWyborWydr d(nullptr);
    d.show();
    QApplication::processEvents();
    // Flag and tool are reset after the dialog has opened, so whatever opening does cannot pass
    // for the effect of the edit. The checks follow the new text directly, without closing the
    // dialog.
    model::TaskState().TaskSaved = 1;
    palette.EnableTool(103, false);
    d.FocusItem(c.item);
    QApplication::processEvents();
    d.SetItemText(c.item, c.text);
    EXPECT_EQ(model::TaskState().TaskSaved, 0) << c.item;
    ASSERT_NE(palette.FindButton(103), nullptr);
    EXPECT_TRUE(palette.FindButton(103)->Enabled()) << c.item;
  }
  // The palette is local to this test, so the shared pointer must not outlive it.
  kernel::DrawingWindows().ToolPalette = nullptr;
}

// The result items stand in a group of their own that says they only have
// the results computed (they write no chapter); the chapters stay under
// "Zawartość". Every text of the dialog can be read.
TEST_F(PrintDialogTest, TextsFitAndResultItemsStandApartFromTheChapters) {
  TWyborWydr d(nullptr);
  d.show();
  QApplication::processEvents();
  // Finds a group box by its title. If none matches, the test fails and the empty rectangle
  // returned contains no item.
  auto group = [&](const char* caption) -> QRect {
    for (const QGroupBox* g : d.findChildren<QGroupBox*>()) {
      if (g->title() == QString::fromUtf8(caption)) return g->geometry();
    }
    ADD_FAILURE() << caption;
    return {};
  };
  const QRect chapters = group("Zawartość");
  const QRect results = group("Wyniki: tylko przeliczenie");
  for (int id = 200; id <= 207; ++id) {
    // geometry() is relative to the parent, so the comparison holds only while the items and the
    // group boxes share one parent.
    EXPECT_TRUE(chapters.contains(d.Item(id)->geometry())) << id;
    EXPECT_FALSE(results.intersects(d.Item(id)->geometry())) << id;
  }
  for (int id = 208; id <= 214; ++id) {
    EXPECT_TRUE(results.contains(d.Item(id)->geometry())) << id;
    EXPECT_FALSE(chapters.intersects(d.Item(id)->geometry())) << id;
  }
  kernel::testing::ExpectTextsFit(d, "1050");
  Click(d, 306);
  kernel::testing::ExpectTextsFit(d, "1050_bez_grafiki");
}

TEST_F(PrintDialogTest, SteelChapterHoldsTheDesignLoadsAndEditsHaveRanges) {
  TWyborWydr d(nullptr);
  d.show();
  QApplication::processEvents();
  d.EnableItem(215, true);  // as if the steel program were there
  d.CheckItem(215, 1);
  // The click notification is passed by hand after the box is set. Checking 215 forces 310 on and
  // locks it; unchecking unlocks 310 but leaves it checked.
  d.ItemCommand(215, kernel::kBnClicked);
  EXPECT_EQ(d.IsItemChecked(310), 1);
  EXPECT_FALSE(d.Item(310)->isEnabled());
  d.CheckItem(215, 0);
  d.ItemCommand(215, kernel::kBnClicked);
  EXPECT_EQ(d.IsItemChecked(310), 1);
  EXPECT_TRUE(d.Item(310)->isEnabled());

  // Asks the item's validator directly, so the text in the dialog stays as it is. For 401 both
  // limits belong to the range: 5 and 1000 pass, 4 and 1001 do not.
  auto valid = [&](int id, const std::string& text) {
    return d.ItemAs<kernel::TEditV>(id)->Validator()->ValidText(text);
  };
  EXPECT_TRUE(valid(401, "5"));
  EXPECT_TRUE(valid(401, "1000"));
  EXPECT_FALSE(valid(401, "4"));
  EXPECT_FALSE(valid(401, "1001"));
  EXPECT_TRUE(valid(405, "0,001"));
  EXPECT_TRUE(valid(406, "100"));
  EXPECT_FALSE(valid(406, "101"));

  d.SetItemText(401, "250");
  EXPECT_EQ(PrintChoices().ScaleN, 250);
  // The decimal comma is understood and the value stored at once: "1,5" becomes 1.5 before any
  // button is clicked.
  d.SetItemText(406, "1,5");
  EXPECT_DOUBLE_EQ(kernel::Parametry2D().WspCzcinonkiWydruku, 1.5);
  d.SetItemText(111, "Hala magazynowa");
  d.SetItemText(112, "Poz. 3");
  Click(d, 2);
  EXPECT_EQ(model::TaskState().Metryka.Position, "Poz. 3");
  EXPECT_EQ(kernel::ReadProjectRecord(projects.path().toStdString() + "/" + kernel::Parametry2D().BiezacyProjekt + "/").Projekt,
            "Hala magazynowa");
}

TEST_F(PrintDialogTest, PreviewShowsTheReportAndKeepsTheLanguageChosenThere) {
  TWyborWydr d(nullptr);
  d.show();
  QApplication::processEvents();
  std::string shown;
  // Acts once the preview stands open with its text.
  QTimer poll;
  // The click on 505 runs the preview's own event loop, so the timer has to be started before it
  // and does its work from inside that loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    printview::TPodglad* preview = printview::CurrentPreview();
    if (preview == nullptr || !preview->isVisible() || preview->View()->toPlainText().isEmpty()) return;
    poll.stop();
    // Copied while the preview is still open; the test looks at the text after it has closed.
    shown = preview->View()->toPlainText().toStdString();
    preview->LanguageBox()->setCurrentIndex(1);
    platform::testing::SaveScreenshot(preview, "printview_report");
    preview->accept();
  });
  poll.start(10);
  Click(d, 505);
  EXPECT_NE(shown.find("WSPÓŁRZĘDNE WĘZŁÓW"), std::string::npos);
  EXPECT_EQ(kernel::Parametry2D().JezykWydrukow, 1);
  EXPECT_EQ(d.ItemText(601), " Język: angielski");
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string{} : boxes[0]);

  // The clipboard gets the report as RTF.
  Click(d, 506);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));

  // Without the library: "Brak zbioru: " and its path, no preview.
  kernel::Program().ProgramFolder = projects.path().toStdString() + "/";
  Click(d, 505);
  // Also proves that copying to the clipboard raised no box, and guards the access to the first
  // element.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Brak zbioru: " + kernel::Program().ProgramFolder + "libprintview.so");
}

TEST_F(PrintDialogTest, ProgressDialogAndTheAbortQuestion) {
  {
    TStanWydr progress(nullptr);
    EXPECT_EQ(progress.windowTitle().toStdString(), "Framecalc");
    EXPECT_FALSE(Report().Abort);
    progress.ShowChapter("Podpory");
    EXPECT_EQ(progress.ItemText(200), "Podpory");
    // The button only raises the flag; the question comes with the next CheckPrintAbort.
    Click(progress, 160);
    EXPECT_TRUE(Report().Abort);
    answer = kernel::kIdYes;
    // False means stop. After "yes" the flag stays set, so the following call asks again; "no"
    // clears it and returns true, which gives two boxes for the two calls.
    EXPECT_FALSE(CheckPrintAbort());
    EXPECT_TRUE(Report().Abort);
    answer = kernel::kIdNo;
    EXPECT_FALSE(!CheckPrintAbort());
    EXPECT_FALSE(Report().Abort);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Przerwać wydruk?");
    EXPECT_TRUE(CheckPrintAbort());
  }
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

}  // namespace
}  // namespace framecalc::results
