// The main window's files: the task family, this instance's emergency copy
// and the files it leaves in the working folder; window numbers.
#include "framecalc/app/core/task_family.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::app {
namespace {

namespace fs = std::filesystem;

class TaskFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::Parametry2D().FolderRoboczy = work_.Path().string();
    kernel::SessionState().MainWindowHandle = kernel::WindowHandle(77, 1);
    previousBox_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override { kernel::SetMessageBoxPresenter(previousBox_); }

  static void TwoBarFrame() { model::testing::TwoBarFrame(); }
  void Touch(const std::string& name) { std::ofstream(work_ / name) << "x"; }
  bool Exists(const std::string& name) const { return fs::exists(work_ / name); }

  platform::testing::TempDir work_;
  std::vector<std::string> boxes_;
  kernel::MessageBoxPresenter previousBox_;
};

TEST_F(TaskFamilyTest, EmergencyCopyOncePerChangeAndNeverWithoutBars) {
  EXPECT_EQ(EmergencyName(), (work_ / ("awaryjny" + std::to_string(kernel::WindowHandle(77, 1)))).string());
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::NotDue);  // no bars
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));

  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  EXPECT_TRUE(fs::exists(EmergencyName() + ".kvt"));
  EXPECT_EQ(model::TaskState().TaskSaved, 0);  // a copy is no save
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::NotDue);  // nothing changed since
  model::TaskState().EmergencyCopyCurrent = 0;  // what a change does
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::Written);
}

// A tick whose copy cannot be written journals it, shows no box (it runs
// from a timer) and leaves the copy due: the next tick writes it.
TEST_F(TaskFamilyTest, AFailedEmergencyTickIsJournalledAndTriedAgain) {
  TwoBarFrame();
  model::TaskState().EmergencyCopyCurrent = 0;
  // A folder where the copy's task file is first written stops the write.
  const fs::path blocker = work_ / (std::string(model::kEmergencyTemporaryPrefix) +
                                    fs::path(EmergencyName()).filename().string() + ".kvt");
  fs::create_directories(blocker);
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::Failed);
  EXPECT_EQ(model::TaskState().EmergencyCopyCurrent, 0);
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));
  EXPECT_TRUE(boxes_.empty());
  std::ifstream journal(work_ / kernel::kMessageJournalName, std::ios::binary);
  const std::string logged((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find(std::string(model::kEmergencyCopyFailedText) + EmergencyName()), std::string::npos);

  fs::remove(blocker);
  EXPECT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  EXPECT_EQ(model::TaskState().EmergencyCopyCurrent, 1);
  EXPECT_TRUE(fs::exists(EmergencyName() + ".kvt"));
}

TEST_F(TaskFamilyTest, SaveReadsBackAndRemovesTheEmergencyCopy) {
  TwoBarFrame();
  model::TaskState().EmergencyCopyCurrent = 0;
  ASSERT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  const std::string name = (work_ / "rama").string();
  ASSERT_TRUE(WriteTaskFamily(name));
  EXPECT_TRUE(fs::exists(name + ".kvt"));
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));
  EXPECT_EQ(model::TaskState().TaskSaved, 1);

  model::ResetModel();
  AppState().GeometryChanged = true;
  ASSERT_TRUE(ReadTaskFamily(name));
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_EQ(model::Model().NodeCount, 3);
  EXPECT_FALSE(AppState().GeometryChanged);
}

// The combination file's writer leaves the report to the save: a file that
// can be neither written nor deleted gets its box and fails the save.
TEST_F(TaskFamilyTest, ACombinationFileThatCannotBeWrittenFailsTheSave) {
  TwoBarFrame();
  const std::string name = (work_ / "rama").string();
  fs::create_directories(work_ / "rama.kvk" / "x");
  EXPECT_FALSE(WriteTaskFamily(name));
  EXPECT_TRUE(fs::exists(name + ".kvt"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Błąd w zbiorze: " + (work_ / "rama.kvk").string());
}

TEST_F(TaskFamilyTest, RecoveryOfferedWhenAloneAndBothAnswersDeleteTheCopy) {
  TwoBarFrame();
  const std::string copy = (work_ / "awaryjny123").string();
  ASSERT_TRUE(model::WriteTaskFile(copy));
  model::ResetModel();

  EXPECT_FALSE(EmergencyCopyToOffer(work_.Path().string(), true).has_value());
  const auto offered = EmergencyCopyToOffer(work_.Path().string(), false);
  ASSERT_TRUE(offered.has_value());
  EXPECT_EQ(*offered, copy);

  AppState().TaskPath = "/elsewhere/zadanie";
  EXPECT_TRUE(AnswerRecovery(*offered, true));
  EXPECT_EQ(model::Model().BarCount, 2);
  EXPECT_TRUE(AppState().TaskPath.empty());  // unnamed
  EXPECT_TRUE(kernel::SessionState().CurrentTaskName.empty());
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_FALSE(fs::exists(copy + ".kvt"));

  ASSERT_TRUE(model::WriteTaskFile(copy));
  model::ResetModel();
  EXPECT_FALSE(AnswerRecovery(copy, false));
  EXPECT_EQ(model::Model().BarCount, 0);
  EXPECT_FALSE(fs::exists(copy + ".kvt"));
  EXPECT_FALSE(EmergencyCopyToOffer(work_.Path().string(), false).has_value());
}

TEST_F(TaskFamilyTest, WorkingFolderCleanUpsTouchOnlyThisInstancesFiles) {
  for (const char* f : {"awaryjny5.kvt", "awaryjny5.kvs", "Temp5.kvk", "awaryjny6.kvt", "Temp6.kvk",
                        "ZakresStali.dat", "DaneDoWydr.dat", "Temp55.kvk"})
    Touch(f);
  CleanOldWorkingFolder(work_.Path().string(), 5);
  EXPECT_FALSE(Exists("awaryjny5.kvt"));
  EXPECT_FALSE(Exists("awaryjny5.kvs"));
  EXPECT_FALSE(Exists("Temp5.kvk"));
  EXPECT_TRUE(Exists("awaryjny6.kvt"));
  EXPECT_TRUE(Exists("ZakresStali.dat"));

  Touch("awaryjny5.kvt");
  ExitCleanup(work_.Path().string(), 6);
  EXPECT_FALSE(Exists("Temp6.kvk"));
  EXPECT_FALSE(Exists("ZakresStali.dat"));
  EXPECT_FALSE(Exists("DaneDoWydr.dat"));
  EXPECT_TRUE(Exists("Temp55.kvk"));      // another instance's
  EXPECT_FALSE(Exists("awaryjny6.kvt"));  // a normal exit takes its emergency copy along
  EXPECT_TRUE(Exists("awaryjny5.kvt"));
}

// The emergency copy of a task the user threw away is no crash to recover
// from: "No" to the save question and a normal exit delete it, so the next
// start offers nothing; "Cancel" keeps the task and its copy.
TEST_F(TaskFamilyTest, ADiscardedTaskIsNotOfferedForRecovery) {
  const std::string folder = work_.Path().string();
  TwoBarFrame();
  model::TaskState().TaskSaved = 0;
  model::TaskState().EmergencyCopyCurrent = 0;
  ASSERT_EQ(EmergencyTick(), model::TEmergencySave::Written);

  EXPECT_EQ(AnswerSaveQuestion(kernel::kIdCancel), TSaveAnswer::Keep);
  EXPECT_TRUE(EmergencyCopyToOffer(folder, false).has_value());
  EXPECT_EQ(AnswerSaveQuestion(kernel::kIdYes), TSaveAnswer::Save);
  EXPECT_TRUE(EmergencyCopyToOffer(folder, false).has_value()) << "the save deletes it, not the answer";

  // "No", then another task opens and the program ends normally.
  EXPECT_EQ(AnswerSaveQuestion(kernel::kIdNo), TSaveAnswer::Discard);
  EXPECT_FALSE(fs::exists(EmergencyName() + ".kvt"));
  EXPECT_EQ(model::TaskState().EmergencyCopyCurrent, 0) << "a change to the task kept open is copied again";
  ExitCleanup(folder, kernel::SessionState().MainWindowHandle);
  EXPECT_FALSE(EmergencyCopyToOffer(folder, false).has_value());

  // A copy written and the program closed with the task saved or thrown away.
  ASSERT_EQ(EmergencyTick(), model::TEmergencySave::Written);
  ExitCleanup(folder, kernel::SessionState().MainWindowHandle);
  EXPECT_FALSE(EmergencyCopyToOffer(folder, false).has_value());
  for (const char* ext : model::kTaskFamilyExtensions) EXPECT_FALSE(fs::exists(EmergencyName() + ext)) << ext;
}

TEST_F(TaskFamilyTest, ClearAndResetGiveAnEmptyFreshTask) {
  TwoBarFrame();
  kernel::Parametry2D().SkalaSchematu = 2.5;
  AppState().OstatniPret = 2;
  AppState().GrupaPretowWynikow = "1-2";
  model::Model().ResultsValid = 1;
  model::TaskState().TaskSaved = 0;
  ClearModel();
  ResetTask();
  EXPECT_EQ(model::Model().BarCount, 0);
  EXPECT_EQ(model::Model().NodeCount, 0);
  EXPECT_EQ(kernel::Parametry2D().SkalaSchematu, 1.0);
  EXPECT_EQ(AppState().OstatniPret, 1);
  EXPECT_EQ(AppState().GrupaPretowWynikow, "1-N");
  EXPECT_EQ(model::Model().SelfWeight, 1);
  EXPECT_EQ(model::Model().Settlements, 0);
  EXPECT_EQ(model::Model().ResultsValid, 0);
  EXPECT_EQ(model::TaskState().TaskSaved, 1);
}

TEST_F(TaskFamilyTest, OpenedTaskNamesTheProject) {
  SetTaskPath("/data/Projekty/Hala/rama");
  EXPECT_EQ(kernel::SessionState().CurrentTaskName, "rama");
  EXPECT_EQ(kernel::Parametry2D().BiezacyProjekt, "Hala");
  EXPECT_EQ(kernel::Parametry2D().FolderProjektow, "/data/Projekty/");
  EXPECT_EQ(kernel::Parametry2D().OstatnioOtwierane, "/data/Projekty/Hala/rama");
}

TEST(WindowHandlesTest, NumbersNameTheProcessAndReuseFreedIndexes) {
  kernel::ResetWindowHandles(4000);
  int a = 0, b = 0, c = 0;
  const std::uint32_t ha = kernel::RegisterWindow(&a);
  const std::uint32_t hb = kernel::RegisterWindow(&b);
  EXPECT_EQ(ha, 4000u * 1024 + 1);
  EXPECT_EQ(hb, 4000u * 1024 + 2);
  EXPECT_EQ(kernel::RegisterWindow(&a), ha);
  EXPECT_EQ(kernel::HandleProcess(hb), 4000u);
  EXPECT_EQ(kernel::FindWindow(hb), &b);
  EXPECT_EQ(kernel::FindWindow(kernel::WindowHandle(4001, 2)), nullptr);  // another process's
  kernel::UnregisterWindow(&a);
  EXPECT_EQ(kernel::HandleOf(&a), 0u);
  EXPECT_EQ(kernel::RegisterWindow(&c), ha);
  // The largest process id of the system still fits 32 bits.
  EXPECT_EQ(kernel::HandleProcess(kernel::WindowHandle(4194303, 1023)), 4194303u);
  kernel::ResetWindowHandles();
}

}  // namespace
}  // namespace framecalc::app
