/*
 * Runs the launcher once on an empty folder and once on the program's folder, checking the return
 * code and which modal window came up. RunLoadshell does not return while that window is open, so
 * each test calls CloseNextModal first, and its timer closes the window from within the modal
 * event loop.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "loadshell/ui/launcher.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace loadshell {
namespace {

// Closes the next modal window once it is up, noting its text.
void CloseNextModal(QString* seen) {
  // Tries again every 50 ms until a modal window exists. `seen` is written later, so it must
  // outlive the timer.
  QTimer::singleShot(50, [seen] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return CloseNextModal(seen);
    // A message box is known by its text, other windows by their object name.
    if (auto* box = qobject_cast<QMessageBox*>(w)) *seen = box->text();
    else *seen = w->objectName();
    w->close();
  });
}

TEST(Loadshell, WithoutTheLibraryItSaysSoAndFails) {
  platform::testing::TempDir empty;
  const QString path = LoadcatPath(QString::fromStdString(empty.Path().string()));
  QString seen;
  CloseNextModal(&seen);
  EXPECT_EQ(RunLoadshell(path), 1);
  EXPECT_EQ(seen, QStringLiteral("Brak zbioru: ") + path);
}

TEST(Loadshell, WithTheLibraryTheEditorOpensAndTheRunSucceeds) {
  const QString path = LoadcatPath(QString::fromStdString(platform::testing::TestPath("PROGRAM_FOLDER")));
  QString seen;
  CloseNextModal(&seen);
  EXPECT_EQ(RunLoadshell(path), 0);
  EXPECT_EQ(seen, QStringLiteral("frmMain"));
}

}  // namespace
}  // namespace loadshell
