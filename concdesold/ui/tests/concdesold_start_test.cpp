// concdesold's command line and version words.
#include <gtest/gtest.h>

#include "concdesold/ui/concdesold_start.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/testing/temp_dir.h"

namespace concdesold {
namespace {

TEST(ConcdesoldStart, ArgumentsAndItsOwnVersionWord) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  const platform::testing::TempDir folder;
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"5"}}) {
    boxes.Boxes().clear();
    const designshell::TShellStart shell = CheckConcdesoldArguments(folder.Path().string() + "/", arguments);
    EXPECT_FALSE(shell.Run);
    EXPECT_EQ(shell.ExitCode, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
  }
  boxes.Boxes().clear();
  // 64-bit numbers keep their low 32 bits.
  const designshell::TShellStart shell =
      CheckConcdesoldArguments(folder.Path().string() + "/", {"4294967301", "4294967303"});
  ASSERT_TRUE(shell.Run);
  EXPECT_EQ(shell.Arguments.InstanceNumber, 5u);
  EXPECT_EQ(shell.Arguments.HostWindow, 7u);
  EXPECT_EQ(shell.Versions.Own, 0x0404);  // 4.4, whatever the suite's version
  EXPECT_EQ(framecalc::kernel::Program().ProgramVersion, 0x0404);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace concdesold
