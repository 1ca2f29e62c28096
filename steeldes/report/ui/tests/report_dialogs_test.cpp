/*
 * Drives the report dialogs as a user would, through item notices, a key click and typed text, and
 * checks the controls and the values they hand back. The dialogs are shown first, so that their
 * controls exist and are filled. Item 1 is the OK button, and the other numbers belong to the
 * templates. The cursor helper is tested by itself on the application's cursor stack.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "framecalc/kernel/ui/kit_edit.h"
#include "platform/testing/test_paths.h"
#include "steeldes/report/print_driver.h"
#include "steeldes/report/ui/report_dialogs.h"

namespace steeldes::report {
namespace {

namespace fk = framecalc::kernel;

TEST(ReportDialogs, PrintRangeDefaultsToTheSummaryAndOkWritesTheFifteenFlags) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("ZakresStali.dat").toStdString();
  TWyborWydr d(nullptr, path);
  d.show();
  QApplication::processEvents();
  // The new folder holds no range file, so these are the defaults.
  EXPECT_EQ(d.IsItemChecked(200), 1);
  EXPECT_EQ(d.IsItemChecked(214), 0);
  const QString shots = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(shots);
  d.grab().save(shots + "/7750.png");
  d.ItemCommand(501, fk::kBnClicked);  // "&Zaznacz"
  EXPECT_EQ(d.IsItemChecked(214), 1);
  // Flags are indexed by item number minus 200, so box 203 clears flag 3.
  d.CheckItem(203, 0);
  d.ItemCommand(1, fk::kBnClicked);
  PrintRangeFlags want{};
  want.fill(1);
  want[3] = 0;
  EXPECT_EQ(ReadPrintRange(path), want);
}

TEST(ReportDialogs, ProgressStopAsksAndNoGoesOn) {
  int asked = 0;
  bool answer = false;
  // Both variables are captured by reference, so the answer can turn from No to Yes for the same
  // dialog.
  TStanWydr d(nullptr, [&] { ++asked; return answer; });
  d.show();
  EXPECT_TRUE(d.PollPrintCancel());
  d.ItemCommand(160, fk::kBnClicked);  // "Przerwij"
  EXPECT_TRUE(d.PollPrintCancel());   // No: the run goes on with the same bar
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(d.Cancelled());
  answer = true;
  QTest::keyClick(&d, Qt::Key_Return);
  EXPECT_FALSE(d.PollPrintCancel());
  d.SetItemText(114, "/ (       3)");
  EXPECT_EQ(d.ItemText(114), "/ (       3)");
}

TEST(ReportDialogs, TheRunsQuestionsAreAnsweredUnderTheArrow) {
  // "Przerwać wydruk?" and the slenderness messages come while the run's
  // hourglass is up: the arrow while they wait, the hourglass again after.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool arrow = false;
  EXPECT_TRUE(WithArrow([&] {
    arrow = QApplication::overrideCursor() == nullptr;
    return true;
  }));
  EXPECT_TRUE(arrow);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ReportDialogs, PagePositionHeightFollowsTheWidth) {
  PagePositionModel m;
  // The first ratio applies without the header and the second with it: width 10 gives 5,00 and
  // then 7,50.
  m.Ratios = {0.5, 0.75};
  TWndPos d(nullptr, m, 21, 29.7);
  d.show();
  QApplication::processEvents();
  // The change handler ignores an edit without the focus, so 103 must have it before the notice is
  // sent.
  d.FocusItem(103);
  d.activateWindow();
  QApplication::processEvents();
  d.SetItemText(103, "10");
  d.ItemCommand(103, fk::kEnChange);
  EXPECT_EQ(d.ItemText(104), "5,00");
  d.CheckItem(105, 1);
  d.ItemCommand(105, fk::kBnClicked);
  EXPECT_EQ(d.ItemText(104), "7,50");
  d.ItemCommand(1, fk::kBnClicked);
  EXPECT_DOUBLE_EQ(d.Position().Width, 10);
  EXPECT_TRUE(d.Position().Header);
}

}  // namespace
}  // namespace steeldes::report
