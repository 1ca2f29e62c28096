// framecalc with the real loadcat library: a schedule saved while framecalc
// runs reaches the loads linked to it through message 1324, whether the
// library saved it in framecalc's own process or in another one.
#include <sys/stat.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "framecalc/analysis/linked_loads.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/testing/main_window_fixture.h"
#include "framecalc/app/ui/window_commands.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "loadcat/schedule/schedule.h"
#include "platform/qt/qt_text.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::app {
namespace {

// Set for the program that saves the schedule as another process: the
// schedule's text, then the load's new Qk.
constexpr const char* kChildScheduleVariable = "FC_TEST_SAVE_SCHEDULE";
constexpr const char* kChildQkVariable = "FC_TEST_SAVE_QK";

std::int64_t NewSchedule(const std::string& text, double qk) {
  auto s = loadcat::Schedule::OpenForEdit(text);
  const std::int64_t group = s->AddGroup("Stałe", loadcat::kKindGiven, 1);
  const std::int64_t id = s->AddGivenLoad(group);
  loadcat::Obciazenie o = *s->Load(id);
  o.Opis = "Wełna mineralna";
  o.Qk = qk;
  o.Jednostka_ID = 6;
  s->UpdateLoad(o);
  EXPECT_TRUE(s->Save());
  return id;
}

// Changes the load's Qk in the schedule's file; nobody is told.
void ChangeQk(const std::string& text, double qk) {
  auto s = loadcat::Schedule::OpenForEdit(text);
  std::vector<loadcat::Obciazenie> loads = s->Loads(s->Groups().front().ID);
  loads.front().Qk = qk;
  s->UpdateLoad(loads.front());
  ASSERT_TRUE(s->Save());
}

// What the user does in loadcat's schedule editor: "Zapisz", then close it.
void SaveInTheLibrarysEditor(const std::string& text) {
  ASSERT_TRUE(BibliotekaObc().Edycja(0, text));
  QWidget* editor = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QStringLiteral("frmMain") && w->isVisible()) editor = w;
  ASSERT_NE(editor, nullptr);
  QPushButton* save = nullptr;
  for (QPushButton* b : editor->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Zapisz")) save = b;
  ASSERT_NE(save, nullptr);
  save->click();
  editor->close();
  QApplication::processEvents();
}

std::string ProgramFolder() { return platform::testing::TestPath("PROGRAM_FOLDER") + "/"; }

class ScheduleSavedTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The services of this test alone: no other framecalc of the user hears it.
    runtimeBefore_ = qgetenv("XDG_RUNTIME_DIR");
    ::chmod(runtime_.Path().c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime_.Path().string())));
  }
  void TearDown() override {
    design::StopDesignService();
    FreeLoadcat();
    qputenv("XDG_RUNTIME_DIR", runtimeBefore_);
    MainWindowFixture::TearDown();
  }

  platform::testing::TempDir runtime_;
  QByteArray runtimeBefore_;
};

TEST_F(ScheduleSavedTest, LinkedLoadsFollowAScheduleSavedHereAndInAnotherProcess) {
  const std::string text = ScheduleText(CurrentProjectFolder());
  NewSchedule(text, 0.395);
  ASSERT_TRUE(LoadLoadcat(ProgramFolder()));

  TOkno2D window;
  InstallWindowCommands(window);
  ASSERT_TRUE(design::StartDesignService(kernel::SessionState().MainWindowHandle));
  TwoBarFrame();
  model::TObcPretaRec& load = model::testing::FrameLoad(2, model::kLoadForce, 2, 0, 0, 0, 0, 'A');
  analysis::TZestawArray records;
  ASSERT_EQ(BibliotekaObc().PobierzWszystkie(text, records), 1);
  ASSERT_EQ(records.size(), 1u);
  load.ScheduleEntry = records.front();
  analysis::RecalcLinkedLoad(load);
  ASSERT_DOUBLE_EQ(load.P1, 0.395);
  auto& m = model::Model();
  auto solved = [&m] {
    m.ResultsValid = 1;
    m.CombinationResultsValid = 1;
    model::TaskState().TaskSaved = 1;
  };
  solved();

  // In framecalc's process, through the library's own copy of the link.
  ChangeQk(text, 0.47);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(load.P1, 0.395) << "nothing told yet";
  SaveInTheLibrarysEditor(text);
  EXPECT_TRUE(QTest::qWaitFor([&load] { return load.P1 != 0.395; }, 5000));
  EXPECT_DOUBLE_EQ(load.P1, 0.47);
  QApplication::processEvents();
  EXPECT_EQ(m.ResultsValid, 0) << "results of the old loads";
  EXPECT_EQ(m.CombinationResultsValid, 0);
  EXPECT_EQ(model::TaskState().TaskSaved, 0);

  // Another process saves the schedule through the library.
  solved();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildScheduleVariable), platform::ToQString(text));
  env.insert(QString::fromLatin1(kChildQkVariable), QStringLiteral("0.52"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ScheduleSavedChild.SavesTheScheduleThroughTheLibrary")});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&load] { return load.P1 != 0.47; }, 5000));
  EXPECT_DOUBLE_EQ(load.P1, 0.52);
  QApplication::processEvents();
  EXPECT_EQ(m.ResultsValid, 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The other process of the test above; does nothing on its own.
TEST(ScheduleSavedChild, SavesTheScheduleThroughTheLibrary) {
  const char* text = std::getenv(kChildScheduleVariable);
  const char* qk = std::getenv(kChildQkVariable);
  if (text == nullptr || qk == nullptr) GTEST_SKIP() << "run by ScheduleSavedTest";
  ChangeQk(text, std::strtod(qk, nullptr));
  ASSERT_TRUE(LoadLoadcat(ProgramFolder()));
  SaveInTheLibrarysEditor(text);
  FreeLoadcat();
}

}  // namespace
}  // namespace framecalc::app
