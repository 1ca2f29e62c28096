// concdesold's command line and version words.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <sys/stat.h>

#include <utility>
#include <vector>

#include "concdesold/ui/concdesold_start.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/hint_pause.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/testing/temp_dir.h"

namespace concdesold {
namespace {

namespace fs = framecalc::sections;

// With fewer than two numbers the program refuses to run, shows one message and still ends with
// exit code 0.
TEST(ConcdesoldStart, ArgumentsAndItsOwnVersionWord) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  const platform::testing::TempDir folder;
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"5"}}) {
    // Emptied on each pass, so that the count of one below covers this call alone.
    boxes.Boxes().clear();
    const designshell::TShellStart shell = CheckConcdesoldArguments(folder.Path().string() + "/", arguments);
    EXPECT_FALSE(shell.Run);
    EXPECT_EQ(shell.ExitCode, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
  }
  boxes.Boxes().clear();
  // 64-bit numbers keep their low 32 bits.
  const designshell::TShellStart shell =
      CheckConcdesoldArguments(folder.Path().string() + "/", {"4294967301", "4294967303"});
  ASSERT_TRUE(shell.Run);
  // 4294967301 is 2^32 + 5 and 4294967303 is 2^32 + 7, so 5 and 7 remain.
  EXPECT_EQ(shell.Arguments.InstanceNumber, 5u);
  EXPECT_EQ(shell.Arguments.HostWindow, 7u);
  // The major number is in the high byte and the minor one in the low byte.
  EXPECT_EQ(shell.Versions.Own, 0x0404);  // 4.4, whatever the suite's version
  EXPECT_EQ(framecalc::kernel::Program().ProgramVersion, 0x0404);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Started with a usable DDE folder: the service runs, and hints stay up for
// ten minutes while the pointer rests on them.
TEST(ConcdesoldStart, ServesWithTheLongHintPause) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  const platform::testing::TempDir runtime, folder, work;
  ::chmod(runtime.Path().c_str(), 0700);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  // Must be set before StartConcdesold, which gives up when it finds no service folder. The
  // directory has access 0700, as the XDG rules ask of a runtime directory.
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  // A small library with one 1984 concrete and one 1984 reinforcing steel, saved to the working
  // folder so that the start has materials to load.
  fs::TMaterialList library;
  std::uint16_t number = 0;
  for (const auto& [kind, name] : std::vector<std::pair<std::uint8_t, const char*>>{
           {fs::kRodzajBeton84, "B20"}, {fs::kRodzajStalZbr84, "A-II"}}) {
    auto m = fs::CreateMaterial(kind);
    // Both numbers of a material get the same value, 1 for the concrete and 2 for the steel.
    m->FNumer = m->FIDMater16 = ++number;
    m->FNazwa = name;
    library.Add(std::move(m));
  }
  ASSERT_TRUE(library.SaveToFile(work / "Mater32.lib"));
  framecalc::kernel::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  const designshell::TShellStart shell = CheckConcdesoldArguments(folder.Path().string() + "/", {"5", "7"});
  ASSERT_TRUE(shell.Run);
  // Declared outside the inner block because the window refers to it: window and binding are gone
  // before the state, the material list and the environment change.
  link::Zelbet84State state;
  {
    designshell::TPrintviewBinding printview;
    const TConcdesoldStart start = StartConcdesold(shell, state, printview);
    ASSERT_NE(start.Window, nullptr);
    EXPECT_FALSE(start.Window->isVisible());
    // In milliseconds: 10 × 60 × 1000.
    EXPECT_EQ(framecalc::kernel::HintHidePause(*qApp), 600000);
    // The text after the check is evaluated only when it fails, and then there is a first box to
    // read.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
  }
  // The list is shared by the whole process, so it is emptied for the tests that follow.
  fs::MaterialList().Clear();
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

}  // namespace
}  // namespace concdesold
