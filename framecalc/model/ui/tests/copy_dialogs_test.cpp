/*
 * Tests copying a task and copying a whole project through the file dialog, on real files below
 * the system's temporary folder. The folder browser and the message box are replaced by functions
 * that record what they are given and answer at once. Each test queues its press of OK before it
 * starts the copy, because that call blocks in a modal dialog whose event loop runs the queued
 * step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/ui/copy_dialogs.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::model {
namespace {

namespace fs = std::filesystem;

class CopyDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::ResetParametry2D();
    // The process id keeps test programs running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("copy_dialogs_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Projekty" / "Rama");
    fs::create_directories(root_ / "Cel");
    // Three files bear the task's name and projekt.ini does not, which tells a task copy from a
    // project copy.
    for (const char* f : {"hala.kvt", "hala.kvs", "hala.kvw", "projekt.ini"})
      std::ofstream(root_ / "Projekty" / "Rama" / f) << f;
    kernel::Parametry2D().FolderProjektow = (root_ / "Projekty").string() + "/";
    previousBrowser_ = SetDestinationBrowser([this](QWidget*, const std::string& start) -> std::optional<std::string> {
      browserStart_ = start;
      // An unset answer_ plays the user who cancels the browser.
      if (!answer_) return std::nullopt;
      return *answer_;
    });
    previousBox_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages_.push_back(text);
      return kernel::kMrOk;
    });
  }
  // The replacements capture this fixture and must be gone before it is destroyed.
  void TearDown() override {
    SetDestinationBrowser(previousBrowser_);
    kernel::SetMessageBoxPresenter(previousBox_);
    fs::remove_all(root_);
  }
  // Presses OK in the file dialog once it is shown, after `prepare`.
  void PressOkWhenShown(const QString& screenshot, std::function<void(kernel::TFileDialogPrj&)> prepare) {
    // The arguments are captured by copy, since this function has returned by the time the dialog
    // is up.
    QTimer::singleShot(0, [=, this] {
      auto* d = dynamic_cast<kernel::TFileDialogPrj*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      caption_ = d->windowTitle().toStdString();
      prepare(*d);
      platform::testing::SaveScreenshot(d, screenshot);
      d->ItemCommand(1, kernel::kBnClicked);
      // A dialog that OK did not close would keep the modal loop, and with it the test, running
      // for good.
      if (d->isVisible()) d->reject();
    });
  }

  fs::path root_;
  std::optional<std::string> answer_;
  std::string browserStart_, caption_;
  std::vector<std::string> messages_;
  DestinationBrowser previousBrowser_;
  kernel::MessageBoxPresenter previousBox_;
};

TEST_F(CopyDialogsTest, TaskGoesToTheChosenFolder) {
  answer_ = (root_ / "Cel").string();
  PressOkWhenShown("copy_task", [](kernel::TFileDialogPrj& d) { d.SetItemText(100, "hala"); });
  RunCopyTask(nullptr, (root_ / "Projekty" / "Rama").string() + "/");
  EXPECT_EQ(caption_, "Kopiowanie zadania");
  // The browser starts in the folder without the trailing slash that was passed in.
  EXPECT_EQ(browserStart_, (root_ / "Projekty" / "Rama").string());
  EXPECT_TRUE(fs::exists(root_ / "Cel" / "hala.kvt"));
  EXPECT_TRUE(fs::exists(root_ / "Cel" / "hala.kvs"));
  EXPECT_TRUE(fs::exists(root_ / "Cel" / "hala.kvw"));
  // The project's own file does not travel with a single task.
  EXPECT_FALSE(fs::exists(root_ / "Cel" / "projekt.ini"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CopyDialogsTest, CancelledBrowserCopiesNothing) {
  PressOkWhenShown("copy_task_cancelled", [](kernel::TFileDialogPrj& d) { d.SetItemText(100, "hala"); });
  RunCopyTask(nullptr, (root_ / "Projekty" / "Rama").string() + "/");
  EXPECT_TRUE(fs::is_empty(root_ / "Cel"));
}

TEST_F(CopyDialogsTest, ProjectIntoAnEmptyFolderOnly) {
  answer_ = (root_ / "Cel").string();
  PressOkWhenShown("copy_project", [](kernel::TFileDialogPrj& d) { EXPECT_FALSE(d.Item(111)->isVisible()); });
  RunCopyProject(nullptr, (root_ / "Projekty" / "Rama").string() + "/");
  EXPECT_EQ(caption_, "Kopiowanie projektu");
  EXPECT_EQ(browserStart_, (root_ / "Projekty" / "Rama").string());
  EXPECT_TRUE(fs::exists(root_ / "Cel" / "hala.kvt"));
  EXPECT_TRUE(fs::exists(root_ / "Cel" / "projekt.ini"));

  // Again into the same folder, which now holds files: refused.
  fs::remove(root_ / "Projekty" / "Rama" / "hala.kvw");
  PressOkWhenShown("copy_project_refused", [](kernel::TFileDialogPrj&) {});
  RunCopyProject(nullptr, (root_ / "Projekty" / "Rama").string() + "/");
  // The list is not cleared between the two copies, so one message also shows that the first copy
  // gave none.
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Folder nie jest pusty!");
}

}  // namespace
}  // namespace framecalc::model
