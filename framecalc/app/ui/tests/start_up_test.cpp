// framecalc's start in a temporary working folder: the material library,
// the recovery of an emergency copy, another instance, the command line.
#include "framecalc/app/ui/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include "framecalc/app/core/app_state.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/testing/main_window_fixture.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/qt_text.h"

namespace framecalc::app {
namespace {

namespace fs = std::filesystem;

// Gives each test an instance lock named after this process, so test programs running side by side
// do not take each other for a second framecalc.
class StartUpTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    TInstanceLock::Name() = "fc-test-instances-" + std::to_string(::getpid());
  }
  void TearDown() override {
    // The start makes its window the application's main form, but the window goes with the
    // TStartUp in the test body. The pointer is cleared so the base teardown does not meet a
    // destroyed window.
    kernel::SetApplicationMainForm(nullptr);
    MainWindowFixture::TearDown();
  }
  void WriteMaterialLibrary(bool withMaterial) {
    if (withMaterial) sections::testing::SteelS235();
    ASSERT_TRUE(sections::MaterialList().SaveToFile(work_ / "Mater32.lib"));
    // Emptied after saving, so the start has to get its materials from the file and not from what
    // the test left in memory.
    sections::MaterialList().Clear();
  }
  // A task with two bars written under `name`; the model is empty again.
  static void WriteTask(const std::string& name) {
    TwoBarFrame();
    // The name comes without an extension: "awaryjny4242" ends up on disk as "awaryjny4242.kvt".
    ASSERT_TRUE(model::WriteTaskFile(name));
    model::ResetModel();
  }
};

TEST_F(StartUpTest, WithoutMaterialLibraryTheProgramEnds) {
  // No library file has been written yet, so the start gives no window, exit code 1 and one box
  // naming the file.
  TStartUp start = StartFramecalc({});
  EXPECT_EQ(start.Window, nullptr);
  EXPECT_EQ(start.ExitCode, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find("Mater32.lib"), std::string::npos);

  WriteMaterialLibrary(false);  // a library without materials
  // The recorder keeps boxes across starts; clearing it lets the count below be one again.
  boxes_.Boxes().clear();
  start = StartFramecalc({});
  EXPECT_EQ(start.Window, nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Biblioteka materiałów jest pusta: " + (work_ / "Mater32.lib").string());
}

TEST_F(StartUpTest, LeftoverEmergencyCopyIsOfferedYesRestoresNoDeletes) {
  WriteMaterialLibrary(true);
  const std::string copy = (work_ / "awaryjny4242").string();
  WriteTask(copy);

  // Set before the start, because the question is asked and answered inside StartFramecalc.
  boxes_.SetAnswer(kernel::kIdYes);
  TStartUp start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_FALSE(start.Lock->OtherInstance());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Poprzednia sesja zakończyła się nieprawidłowo.\nCzy chcesz odzyskać niezapisane zadanie?");
  EXPECT_EQ(model::Model().BarCount, 2);
  // The restored task has no path and counts as unsaved, so its recovered content still has to be
  // saved under a name.
  EXPECT_TRUE(AppState().TaskPath.empty());
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_EQ(start.Window->windowTitle(), QStringLiteral("Framecalc"));
  EXPECT_FALSE(fs::exists(copy + ".kvt"));
  // Lets go of the first window and lock before the next start. In a plain reassignment the right
  // side runs first, so the second start would still meet the first lock and offer no recovery.
  start = {};

  // Drops the two restored bars, so WriteTask builds its frame on an empty model.
  model::ResetModel();
  WriteTask(copy);
  boxes_.SetAnswer(kernel::kIdNo);
  start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(model::Model().BarCount, 0);
  EXPECT_FALSE(fs::exists(copy + ".kvt"));
}

// A copy found while another instance runs may belong to that instance, so there is no question
// and the file stays.
TEST_F(StartUpTest, NoRecoveryWhileAnotherInstanceRuns) {
  WriteMaterialLibrary(true);
  const std::string copy = (work_ / "awaryjny4242").string();
  WriteTask(copy);
  // Plays the running instance from within this process; it holds the lock until the test ends.
  TInstanceLock first;
  ASSERT_FALSE(first.OtherInstance());
  TStartUp start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_TRUE(start.Lock->OtherInstance());
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_TRUE(fs::exists(copy + ".kvt"));
}

// The lock lives in the user's private service folder: a socket under the
// lock's name in the shared temporary folder, which any user can place
// there, is no other instance.
TEST_F(StartUpTest, InstanceLockIsPrivateToTheUser) {
  const QString folder = platform::dde::ServiceFolder();
  ASSERT_FALSE(folder.isEmpty());
  QLocalServer shared;
  QLocalServer::removeServer(platform::ToQString(TInstanceLock::Name()));
  ASSERT_TRUE(shared.listen(platform::ToQString(TInstanceLock::Name())));
  // Without this the decoy could sit in the service folder itself, and the checks below would
  // prove nothing.
  ASSERT_FALSE(shared.fullServerName().startsWith(folder));
  {
    TInstanceLock lock;
    EXPECT_FALSE(lock.OtherInstance());
    EXPECT_TRUE(TInstanceLock::Path().startsWith(folder + '/'));
    EXPECT_TRUE(QFileInfo::exists(TInstanceLock::Path()));
    // With the first lock still alive the second must see it, which shows that ignoring the decoy
    // did not switch detection off.
    TInstanceLock second;
    EXPECT_TRUE(second.OtherInstance());
  }
}

// Where the lock has to sit in a shared folder, a server of another user
// under its name does not count. Needs root to listen as another user.
TEST_F(StartUpTest, AnotherUsersSocketIsNoOtherInstance) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
  const std::string path = QDir::tempPath().toStdString() + "/fc-foreign-" + std::to_string(::getpid());
  ::unlink(path.c_str());
  // The child binds its socket to this same path, so the lock meets the foreign server under its
  // own name.
  TInstanceLock::Name() = path;
  // Two pipes keep the processes in step: the child writes one byte to "ready" once it listens,
  // and the parent ends it by closing its side of "done".
  int ready[2];
  int done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only system calls here: listen as "nobody", say so, wait to be told to end.
    ::close(ready[0]);
    ::close(done[1]);
    // The group goes first: after setuid has given up root the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) ::_exit(2);
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
    char wait = 0;
    // Blocks until the parent closes its end, when read returns 0. Only a read interrupted by a
    // signal is repeated.
    while (::read(done[0], &wait, 1) < 0 && errno == EINTR) {
    }
    ::unlink(path.c_str());
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(done[0]);
  char byte = 0;
  // Waits for the child to listen. If it exits early, read returns 0 instead of hanging, because
  // the parent has already closed its own copy of the write end.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's server did not start";
  {
    // The inner block destroys the lock before the check that the foreign socket file is still
    // there.
    TInstanceLock lock;
    EXPECT_FALSE(lock.OtherInstance());
  }
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << "another user's socket is left to its owner";
  ::close(done[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::unlink(path.c_str());
}

// A service folder that cannot be made leaves framecalc without its DDE
// service: the user is told, and the program starts.
TEST_F(StartUpTest, ADdeServiceThatCannotStartIsReported) {
  WriteMaterialLibrary(true);
  // An ordinary file stands where the runtime folder should be, so no service folder can be made
  // below it.
  std::ofstream(work_ / "plik") << "x";
  const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
  // Stopped first, so the start has to set the service up again under the changed variable.
  design::StopDesignService();
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString((work_ / "plik").string())));
  TStartUp start = StartFramecalc({});
  // Restored before the first assertion, since a failing ASSERT leaves the test at once and later
  // tests would inherit the bad path.
  qputenv("XDG_RUNTIME_DIR", before);
  design::StopDesignService();
  ASSERT_NE(start.Window, nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd rejestracji serwera DDE.");
  EXPECT_EQ(boxes_.Boxes()[0].flags, kernel::kMbOk | kernel::kMbIconError);
}

TEST_F(StartUpTest, TaskOnTheCommandLineOpens) {
  WriteMaterialLibrary(true);
  WriteTask(ProjectFile("rama"));
  TStartUp start = StartFramecalc({ProjectFile("rama.kvt")});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_EQ(kernel::SessionState().CurrentTaskName, "rama");
  EXPECT_EQ(start.Window->windowTitle(), QStringLiteral("Framecalc - rama"));
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "P");
  // This is the pointer TearDown clears.
  EXPECT_EQ(kernel::ApplicationMainForm(), start.Window.get());
}

}  // namespace
}  // namespace framecalc::app
