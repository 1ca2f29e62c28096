// timbdesold's start: the command line, its service and link, the module's
// start-up state, a DDE stand-in that cannot be used or a service name
// that is taken, and the clipboard left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "designshell/ui/shell_start.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/temp_dir.h"
#include "timbdesold/ui/timbdesold_start.h"

namespace timbdesold {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

class TimbdesoldStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(runtime_.Path().c_str(), 0700);
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    fk::Program().ProgramFolder = folder_.Path().string() + "/";
    fs::TMaterialList library;
    auto pine = fs::CreateMaterial(fs::kRodzajDrewno81);
    pine->FNumer = pine->FIDMater16 = 100;
    pine->FNazwa = "Drewno sosna K27";
    library.Add(std::move(pine));
    ASSERT_TRUE(library.SaveToFile(work_ / "Mater32.lib"));
    fk::Parametry2D().FolderRoboczy = work_.Path().string() + "/";
    fk::Parametry2D().SaveToRegistry();
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    fs::MaterialList().Clear();
    fm::ResetModel();
  }
  designshell::TShellStart Shell(const std::vector<std::string>& arguments) {
    return designshell::CheckShellStart(fk::Program().ProgramFolder, ShellArguments(arguments));
  }

  platform::testing::TempDir runtime_, folder_, work_;
  QByteArray savedRuntime_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(TimbdesoldStartTest, WithoutTwoNumbersText121AndNothingServed) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"5"}, std::vector<std::string>{"5", "okno"}}) {
    boxes_.Boxes().clear();
    const designshell::TShellStart shell = Shell(arguments);
    EXPECT_FALSE(shell.Run);
    EXPECT_EQ(shell.ExitCode, 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
  }
}

TEST_F(TimbdesoldStartTest, ServesWithTheModuleStartedAndTheClipboardLeftAlone) {
  // What an earlier run left in the model goes at start-up.
  fm::testing::FrameNode(0, 0);
  fm::testing::FrameNode(5, 0);
  fm::Model().CombinationResultsValid = 1;
  const designshell::TShellStart shell = Shell({"6", "77"});
  ASSERT_TRUE(shell.Run);
  TimberProgramState state;
  state.Link.TaskName = "Hala";
  const TTimbdesoldStart start = StartTimbdesold(shell, state);
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(state.Link.InstanceNumber, 6u);
  EXPECT_EQ(state.Link.HostWindow, 77u);
  EXPECT_EQ(start.Window->Service().Service(), "timbdes_6");
  EXPECT_FALSE(start.Window->isVisible());
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  EXPECT_EQ(state.OwnVersion, fk::kProgramVersionWord);
  EXPECT_EQ(state.HelpFile, fk::Program().ProgramFolder + "framecalc.chm");
  EXPECT_EQ(fm::Model().NodeCount, 0);
  EXPECT_EQ(fm::Model().CombinationResultsValid, 0);
  EXPECT_TRUE(state.Link.TaskName.empty());
  ASSERT_EQ(fs::MaterialList().Items().size(), 1u);
  EXPECT_EQ(fs::MaterialList().Items().front()->FNazwa, "Drewno sosna K27");
  EXPECT_TRUE(boxes_.Boxes().empty());

  // Losing the activation leaves what the user copied.
  QApplication::clipboard()->setText(QStringLiteral("belka B-1"));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  QApplication::sendEvent(start.Window.get(), &deactivate);
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QApplication::sendEvent(qApp, &inactive);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("belka B-1"));
}

TEST_F(TimbdesoldStartTest, AServiceThatCannotBeRegisteredShowsText393AndEndsWithCode1) {
  // The stand-in's folder is there, but too deep for a service's socket.
  const std::filesystem::path deep = runtime_.Path() / std::string(120, 'k');
  std::filesystem::create_directories(deep);
  ::chmod(deep.c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(deep.string()));
  const designshell::TShellStart shell = Shell({"9", "9"});
  ASSERT_TRUE(shell.Run);
  TimberProgramState state;
  const TTimbdesoldStart start = StartTimbdesold(shell, state);
  EXPECT_EQ(start.Window, nullptr);
  EXPECT_EQ(start.ExitCode, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd rejestracji serwera DDE.");
  // The failed start has posted the program's end. Run outside a loop it
  // would leave the application ending, and every later wait in this test
  // process (a DDE conversation) would return at once; the application's
  // own loop takes it and clears that state when it returns.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

TEST_F(TimbdesoldStartTest, UnusableDdeFolderShowsText395AndEndsWithCode1) {
  platform::testing::TempDir runtime;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  std::ofstream(runtime / "framecalc") << "x";
  const designshell::TShellStart shell = Shell({"8", "8"});
  ASSERT_TRUE(shell.Run);
  TimberProgramState state;
  const TTimbdesoldStart start = StartTimbdesold(shell, state);
  EXPECT_EQ(start.Window, nullptr);
  EXPECT_EQ(start.ExitCode, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można zainicjować biblioteki DDEML.");
}

}  // namespace
}  // namespace timbdesold
