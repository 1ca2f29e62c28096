// concdes's start and end: the command line, the version words, its
// service, the library's two lists, the options read at start and written
// at exit, and a DDE stand-in that cannot be used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "concdes/ui/concdes_start.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/hint_pause.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/temp_dir.h"

namespace concdes {

using rcdesign::kZelbetInitKey;
using rcdesign::kZelbetOptionsKey;
using rcdesign::ZelbetState;

namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

// The process id must match as well as the prefix, so a concdes running beside the test does not
// count. rfind from position 0 matches only at the start of the name.
bool ServesAnyZelbet() {
  for (const auto& [name, pid] : platform::dde::ServedNames())
    if (pid == platform::dde::CurrentProcessId() && name.rfind(std::string(kZelbetServicePrefix), 0) == 0) return true;
  return false;
}

// Gives each test its own runtime, program and working folders and records the message boxes. A
// test passes its arguments through Shell and hands the result to StartConcdes, which does the
// real start.
class ConcdesStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(runtime_.Path().c_str(), 0700);
    // Kept so that TearDown can put the variable back for the tests that follow in this process.
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    fk::Program().ProgramFolder = folder_.Path().string() + "/";
    // A library of kinds 1, 2, 3 and 7 in mixed order.
    fs::TMaterialList library;
    // Numbers count from 1 in the order of the list, so A-0 gets 1 and A-II gets 7, the same in
    // both number fields.
    int number = 0;
    // The mixed order shows that the start sorts by kind yet keeps the file's order within a kind;
    // St3SY and K27 must end up in neither list.
    for (const auto& [kind, name] : std::vector<std::pair<std::uint8_t, const char*>>{
             {fs::kRodzajStalZbr, "A-0"}, {fs::kRodzajBeton, "B20"}, {fs::kRodzajStal, "St3SY"},
             {fs::kRodzajStalZbr, "A-I"}, {fs::kRodzajDrewno81, "K27"}, {fs::kRodzajBeton, "B25"},
             {fs::kRodzajStalZbr, "A-II"}}) {
      auto m = fs::CreateMaterial(kind);
      m->FNumer = m->FIDMater16 = static_cast<std::uint16_t>(++number);
      m->FNazwa = name;
      library.Add(std::move(m));
    }
    // This library is a local object, so the materials a test finds after the start have to come
    // from the file. Its folder is the one stored in the settings just below.
    ASSERT_TRUE(library.SaveToFile(work_ / "Mater32.lib"));
    fk::Parametry2D().FolderRoboczy = work_.Path().string() + "/";
    fk::Parametry2D().SaveToRegistry();
    // Options left by an earlier run would hide the default of 20 design sections.
    platform::SettingsStore::User().DeleteKey(kZelbetOptionsKey);
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    // The list is shared by the whole process and outlives the fixture, so it is emptied here.
    fs::MaterialList().Clear();
  }
  designshell::TShellStart Shell(const std::vector<std::string>& arguments) {
    return CheckConcdesArguments(fk::Program().ProgramFolder, arguments);
  }

  platform::testing::TempDir runtime_, folder_, work_;
  QByteArray savedRuntime_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(ConcdesStartTest, WithoutTwoNumbersOnlyText121AndExitCode0) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"5"}}) {
    // The recorder keeps boxes across the loop, and the count of one below holds for a single
    // start.
    boxes_.Boxes().clear();
    const designshell::TShellStart shell = Shell(arguments);
    EXPECT_FALSE(shell.Run);
    EXPECT_EQ(shell.ExitCode, 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
    EXPECT_FALSE(ServesAnyZelbet());
  }
  boxes_.Boxes().clear();
  // The count of arguments is right here but the second is no number, which gives exit code 1
  // instead of 0, again with one box.
  const designshell::TShellStart bad = Shell({"5", "x"});
  EXPECT_FALSE(bad.Run);
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(ConcdesStartTest, StartsServingWithTheLibrarysListsAndTheDefaults) {
  // 64-bit numbers keep their low 32 bits.
  const designshell::TShellStart shell = Shell({"4294967301", "4294967303"});
  ASSERT_TRUE(shell.Run);
  ZelbetState state;
  // A different pause is set first, so the 600000 read below can only come from StartConcdes.
  fk::SetHintHidePause(*qApp, 5000);
  designshell::TPrintviewBinding printview;
  const TConcdesStart start = StartConcdes(shell, state, printview);
  // Must be an ASSERT, since the checks below dereference the window.
  ASSERT_NE(start.Window, nullptr);
  // Hints stay up while the pointer rests on them.
  EXPECT_EQ(fk::HintHidePause(*qApp), 600000);
  // 4294967301 is 2^32 + 5 and 4294967303 is 2^32 + 7, which leaves 5 and 7. The first number then
  // names both the service and the link.
  EXPECT_EQ(state.InstanceNumber, 5u);
  EXPECT_EQ(state.HostWindow, 7u);
  EXPECT_EQ(start.Window->Service().Service(), "KV_Zelbet_5");
  EXPECT_EQ(start.Window->Link().Service(), "Framecalc_5");
  EXPECT_EQ(start.Window->windowTitle(), "DDE");
  EXPECT_FALSE(start.Window->isVisible());
  // The form stays hidden, so under Qt's default closing a dialog as the last visible window would
  // end the program.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  EXPECT_EQ(state.OwnVersion, fk::kProgramVersionWord);
  EXPECT_EQ(state.FramecalcVersion, 0x0A00);  // no framecalc beside it
  EXPECT_EQ(state.HelpFile, fk::Program().ProgramFolder + "framecalc.chm");
  std::vector<std::string> concretes, steels;
  for (const auto* c : state.Context.Materials.Concretes) concretes.push_back(c->FNazwa);
  for (const auto* s : state.Context.Materials.Steels) steels.push_back(s->FNazwa);
  EXPECT_EQ(concretes, (std::vector<std::string>{"B20", "B25"}));
  EXPECT_EQ(steels, (std::vector<std::string>{"A-0", "A-I", "A-II"}));
  // No keys: the defaults, steel 3 limited to the last of three steels.
  EXPECT_EQ(state.Options.DesignSectionCount, 20);
  EXPECT_EQ(state.Context.Options.MaxIterations, 999);
  EXPECT_EQ(state.Init.SteelIndex, 2);
  EXPECT_EQ(state.Init.StirrupDiameterIndex, 3);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

  // At the end both keys are written.
  state.Options.DesignSectionCount = 33;
  state.Init.Kappa = 2.4;
  FinishConcdes(state);
  EXPECT_EQ(platform::SettingsStore::User().ReadInt(kZelbetOptionsKey, "Liczba przekrojów wymiarowania"), 33);
  // Compared without a tolerance: the stored text has to give back exactly the same double.
  EXPECT_EQ(platform::SettingsStore::User().ReadFloat(kZelbetInitKey, "kappa"), 2.4);
}

TEST_F(ConcdesStartTest, UnusableDdeFolderShowsText395AndEndsWithCode1) {
  // The sockets' folder is taken by a file.
  platform::testing::TempDir runtime;
  // Replaces the folder set in SetUp; TearDown still restores the value saved before both.
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
  // The temporary stream closes at the end of the statement, so the file is there before the
  // start.
  std::ofstream(runtime / "framecalc") << "x";
  const designshell::TShellStart shell = Shell({"8", "8"});
  // The arguments are valid, so the failure below belongs to StartConcdes and not to the check of
  // the command line.
  ASSERT_TRUE(shell.Run);
  ZelbetState state;
  designshell::TPrintviewBinding printview;
  const TConcdesStart start = StartConcdes(shell, state, printview);
  EXPECT_EQ(start.Window, nullptr);
  EXPECT_EQ(start.ExitCode, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można zainicjować biblioteki DDEML.");
  EXPECT_FALSE(ServesAnyZelbet());
}

}  // namespace
}  // namespace concdes
