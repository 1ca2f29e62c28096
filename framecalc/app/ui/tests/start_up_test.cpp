// framecalc's start in a temporary working folder: the material library,
// the recovery of an emergency copy, another instance, the command line.
#include "framecalc/app/ui/start_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "framecalc/app/core/app_state.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/testing/main_window_fixture.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/material_list.h"

namespace framecalc::app {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    TInstanceLock::Name() = "fc-test-instances-" + std::to_string(::getpid());
  }
  void TearDown() override {
    kernel::SetApplicationMainForm(nullptr);
    MainWindowFixture::TearDown();
  }
  void WriteMaterialLibrary(bool withMaterial) {
    if (withMaterial) sections::testing::SteelS235();
    ASSERT_TRUE(sections::MaterialList().SaveToFile(work_ / "Mater32.lib"));
    sections::MaterialList().Clear();
  }
  // A task with two bars written under `name`; the model is empty again.
  static void WriteTask(const std::string& name) {
    TwoBarFrame();
    ASSERT_TRUE(model::WriteTaskFile(name));
    model::ResetModel();
  }
};

TEST_F(StartUpTest, WithoutMaterialLibraryTheProgramEnds) {
  TStartUp start = StartFramecalc({});
  EXPECT_EQ(start.Window, nullptr);
  EXPECT_EQ(start.ExitCode, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.find("Mater32.lib"), std::string::npos);

  WriteMaterialLibrary(false);  // a library without materials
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

  boxes_.SetAnswer(kernel::kIdYes);
  TStartUp start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_FALSE(start.Lock->OtherInstance());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Poprzednia sesja zakończyła się nieprawidłowo.\nCzy chcesz odzyskać niezapisane zadanie?");
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_TRUE(AppState().TaskPath.empty());
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_EQ(start.Window->windowTitle(), QStringLiteral("Framecalc"));
  EXPECT_FALSE(fs::exists(copy + ".kvt"));
  start = {};

  model::ResetModel();
  WriteTask(copy);
  boxes_.SetAnswer(kernel::kIdNo);
  start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(model::Model().BarCount, 0);
  EXPECT_FALSE(fs::exists(copy + ".kvt"));
}

TEST_F(StartUpTest, NoRecoveryWhileAnotherInstanceRuns) {
  WriteMaterialLibrary(true);
  const std::string copy = (work_ / "awaryjny4242").string();
  WriteTask(copy);
  TInstanceLock first;
  ASSERT_FALSE(first.OtherInstance());
  TStartUp start = StartFramecalc({});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_TRUE(start.Lock->OtherInstance());
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_TRUE(fs::exists(copy + ".kvt"));
}

TEST_F(StartUpTest, TaskOnTheCommandLineOpens) {
  WriteMaterialLibrary(true);
  WriteTask(ProjectFile("rama"));
  TStartUp start = StartFramecalc({ProjectFile("rama.kvt")});
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_EQ(AppState().CurrentTaskName, "rama");
  EXPECT_EQ(start.Window->windowTitle(), QStringLiteral("Framecalc - rama"));
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "P");
  EXPECT_EQ(kernel::ApplicationMainForm(), start.Window.get());
}

}  // namespace
}  // namespace framecalc::app
