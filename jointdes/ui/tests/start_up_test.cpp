// jointdes's start: the command line, the version words, its service and
// the start-up data, as main() takes them in this process.
#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "designshell/ui/shell_start.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/link/node_run.h"
#include "jointdes/ui/jointdes_start.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

// Looks for this process among those serving the name, so a jointdes run by someone else under the
// same number doesn't count.
bool Serves(const std::string& service) {
  for (const std::uint32_t pid : platform::dde::ServiceProcesses(service))
    if (pid == platform::dde::CurrentProcessId()) return true;
  return false;
}

// Matches by prefix, so a service registered under any instance number is found, not just the
// expected one.
bool ServesAnyJointdes() {
  for (const auto& [name, pid] : platform::dde::ServedNames())
    if (pid == platform::dde::CurrentProcessId() && name.rfind(std::string(kJointdesServicePrefix), 0) == 0) return true;
  return false;
}

// Each test gets empty runtime, program and working folders of its own. Services register under
// the private runtime folder, and the recorder keeps message boxes as data for the tests to check.
class JointdesStartTest : public ::testing::Test {
 protected:
  // The runtime folder must be in the environment before a test starts a service or connects to
  // one. Mode 0700 is what XDG_RUNTIME_DIR requires of its folder.
  void SetUp() override {
    ::chmod(runtime_.Path().c_str(), 0700);
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    fk::Program().ProgramFolder = folder_.Path().string() + "/";
    // The start reads its materials from the working folder, so the library has to be there under
    // this name before StartJointdes runs.
    std::filesystem::copy_file(platform::testing::TestPath("MATERIALS"), work_ / "Mater32.lib");
    fk::Parametry2D().FolderRoboczy = work_.Path().string() + "/";
  }
  // A test's window is a local of its body, so it is already gone when the old runtime folder is
  // put back.
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
  }
  // `arguments` leaves out the program's name: {"0", "0"} is a full command line.
  designshell::TShellStart Shell(const std::vector<std::string>& arguments) {
    return designshell::CheckShellStart(fk::Program().ProgramFolder, arguments, kJointdesStandaloneExit);
  }

  platform::testing::TempDir runtime_, folder_, work_;
  QByteArray savedRuntime_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(JointdesStartTest, FewerThanTwoArgumentsShowText121OnceAndEndWithCode0) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"5"}}) {
    // The recorder outlives a round of the loop; without this the second round would count the
    // first one's box too.
    boxes_.Boxes().clear();
    const designshell::TShellStart shell = Shell(arguments);
    EXPECT_FALSE(shell.Run);
    EXPECT_EQ(shell.ExitCode, 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << arguments.size();
    EXPECT_EQ(boxes_.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
    EXPECT_EQ(boxes_.Boxes()[0].flags, fk::kMbOk | fk::kMbIconError);
    // StartJointdes is not called here, so this shows that the shell check alone registers
    // nothing.
    EXPECT_FALSE(ServesAnyJointdes());
  }
}

// Zero is a valid number for both arguments, unlike a missing one. The program folder is empty
// here, so both sibling versions fall back to their defaults.
TEST_F(JointdesStartTest, ZeroZeroServesJointdes0WithTheDefaultVersionsOfMissingSiblings) {
  const designshell::TShellStart shell = Shell({"0", "0"});
  ASSERT_TRUE(shell.Run);
  // Declared before `start`: locals are destroyed in reverse order, so the window goes before the
  // state it was started with.
  JointdesState state;
  const TJointdesStart start = StartJointdes(shell, state);
  ASSERT_NE(start.Window, nullptr);
  EXPECT_TRUE(Serves("jointdes_0"));
  EXPECT_FALSE(start.Window->isVisible());
  EXPECT_EQ(start.Window->windowTitle(), "DDE");
  EXPECT_EQ(state.FramecalcVersion, 0x0A00);
  EXPECT_EQ(state.SteeldesVersion, 0x0400);
  EXPECT_EQ(state.OwnVersion, fk::kProgramVersionWord);
  EXPECT_EQ(state.InstanceNumber, 0u);
  EXPECT_EQ(state.HostWindow, 0u);
  EXPECT_EQ(state.HelpFile, fk::Program().ProgramFolder + "framecalc.chm");
  EXPECT_EQ(start.Window->Link().Service(), "Framecalc_0");
  // The start-up data: the working folder's materials, no sections, no
  // bar records, bar 1 the current one.
  EXPECT_FALSE(framecalc::sections::MaterialList().Empty());
  EXPECT_EQ(framecalc::sections::SectionTable().SectionCount(), 0);
  EXPECT_EQ(start.Window->Run().BarData(1).BarRecordCount, 0);
  EXPECT_EQ(start.Window->Run().BarData(1).UsedGroups, 0u);
  EXPECT_EQ(start.Window->Run().Node().CurrentBar, 1);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

TEST_F(JointdesStartTest, SiblingsBesideItGiveTheSuitesVersion) {
  // One byte of content is enough: the version comes from the sibling's presence, not from
  // anything inside it.
  for (const char* sibling : {"framecalc", "steeldes"}) std::ofstream(folder_ / sibling) << "x";
  const designshell::TShellStart shell = Shell({"17", "23"});
  ASSERT_TRUE(shell.Run);
  JointdesState state;
  const TJointdesStart start = StartJointdes(shell, state);
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(state.FramecalcVersion, fk::kProgramVersionWord);
  EXPECT_EQ(state.SteeldesVersion, fk::kProgramVersionWord);
  EXPECT_TRUE(Serves("jointdes_17"));
  // The two numbers differ to show their roles: 17 names the service, 23 becomes the host's window
  // handle.
  EXPECT_EQ(start.Window->Host().Handle(), 23u);
}

TEST_F(JointdesStartTest, FramecalcIsRefusedUntilTheStartHasEnded) {
  const designshell::TShellStart shell = Shell({"31", "31"});
  ASSERT_TRUE(shell.Run);
  JointdesState state;
  const TJointdesStart start = StartJointdes(shell, state);
  ASSERT_NE(start.Window, nullptr);
  // The name is already registered at this point, so the refusal below comes from the window and
  // not from a missing service.
  EXPECT_TRUE(Serves("jointdes_31"));
  // The client's wait runs an event loop, as a box of the start would: a
  // conversation opened there would let "Wymiaruj" in before main() has
  // set up the rest.
  platform::dde::TClient client;
  EXPECT_FALSE(client.Connect("jointdes_31", "31", platform::dde::CurrentProcessId()));
  // Nothing else changes between the two Connect calls, so this call alone accounts for the
  // different answer.
  start.Window->ServeConversations();
  EXPECT_TRUE(client.Connect("jointdes_31", "31", platform::dde::CurrentProcessId()));
  client.Disconnect();
}

}  // namespace
}  // namespace jointdes
