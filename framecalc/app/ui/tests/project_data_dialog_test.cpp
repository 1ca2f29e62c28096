/*
 * Drives the project data dialog the way a user does: a test shows it on a temporary folder, types
 * into its items and clicks item 1 (OK) or item 2 (Cancel), then compares the dialog's result with
 * what lies on disk. The fixture hands out a fresh folder per test, so a record is there only when
 * the test wrote one first. Errors are caught by a message box recorder, which must exist before
 * the click that raises them.
 */
#include "framecalc/app/ui/project_data_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/process_state.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::app {
namespace {

class ProjectDataDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The closing slash is needed because file names are appended to the folder directly, as in
    // folder_ + kProjectIniName.
    folder_ = platform::ToUtf8(dir_.path()) + "/";
  }
  QTemporaryDir dir_;
  std::string folder_;
};

TEST_F(ProjectDataDialogTest, ShowsTheRecordAndOkWritesItCutToFortyCharacters) {
  ASSERT_TRUE(kernel::WriteProjectRecord(folder_, {"Jan Kowalski", "Hala magazynowa"}));
  TMetrykaDlg dialog(nullptr, folder_);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.ItemText(101), folder_);
  EXPECT_EQ(dialog.ItemText(201), "Jan Kowalski");
  EXPECT_EQ(dialog.ItemText(202), "Hala magazynowa");
  EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, QStringLiteral("METRYKA")));

  const std::string longTitle = "Przebudowa hali magazynowej z dobudową zaplecza socjalnego";  // 58 characters
  dialog.SetItemText(201, "Anna Żółkiewska");
  dialog.SetItemText(202, longTitle);
  QTest::mouseClick(dialog.Item(1), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kernel::kMrOk);
  const kernel::ProjectRecord stored = kernel::ReadProjectRecord(folder_);
  EXPECT_EQ(stored.Projektant, "Anna Żółkiewska");
  // Cut as a QString, so 40 counts characters: the kept part contains "ą", two bytes in UTF-8, and
  // a cut at 40 bytes would lose one character more.
  EXPECT_EQ(platform::ToQString(stored.Projekt), platform::ToQString(longTitle).left(40));
  EXPECT_EQ(dialog.Record(), stored);
}

TEST_F(ProjectDataDialogTest, CancelLeavesTheRecordAndAFolderWithoutRecordShowsEmptyTexts) {
  TMetrykaDlg dialog(nullptr, folder_);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.ItemText(201), "");
  EXPECT_EQ(dialog.ItemText(202), "");
  dialog.SetItemText(201, "Ktoś");
  QTest::mouseClick(dialog.Item(2), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), kernel::kMrCancel);
  EXPECT_FALSE(std::filesystem::exists(folder_ + kernel::kProjectIniName));
}

TEST_F(ProjectDataDialogTest, ARecordThatCannotBeWrittenKeepsTheDialogOpenWithAnError) {
  kernel::testing::MessageBoxRecorder boxes;
  // This folder is never created, so the write on OK has to fail.
  const std::string missing = folder_ + "nie-ma/";
  TMetrykaDlg dialog(nullptr, missing);
  dialog.show();
  QApplication::processEvents();
  dialog.SetItemText(201, "Jan");
  QTest::mouseClick(dialog.Item(1), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find(missing + "projekt.ini"), std::string::npos);
  EXPECT_TRUE(boxes.Boxes()[0].flags & kernel::kMbIconError);
  dialog.reject();
}

}  // namespace
}  // namespace framecalc::app
