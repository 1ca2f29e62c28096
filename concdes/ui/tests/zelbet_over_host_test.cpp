// concdes's design request against framecalc's own service: the design host
// runs as a program of its own and answers bar 12 with the blocks of a
// concrete beam (this process plays concdes, with its model tables, section
// table and material library), and once the real concdes program is driven
// through the host as framecalc drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTimer>
#include <filesystem>

#include "concdes/ui/dde_window.h"
#include "concdes/ui/testing/design_host_start.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/link/testing/concrete_bar_task.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fk = framecalc::kernel;

using designhost::testing::IndexStarting;
using designhost::testing::LogLines;
using designhost::testing::LogLinesWith;

// The request and poke lines of the journal, without sizes and data.
std::vector<std::string> Transactions(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.rfind("request ", 0) != 0 && line.rfind("poke ", 0) != 0) continue;
    const std::size_t topicEnd = line.find(' ', line.find(' ', line.find(' ') + 1) + 1);
    out.push_back(line.substr(0, topicEnd));
  }
  return out;
}

class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

struct TDialogSeen final : rc::DesignDialog {
  void Show(rc::ZelbetRun& run, const rc::DesignDialogArgs& args) override {
    ++Shown;
    Args = args;
    Panel = run.State().CurrentPanel;
    BarLength = run.BarData(1).Bar(1).Length;
  }
  int Shown = 0;
  rc::DesignDialogArgs Args;
  int Panel = 0;
  double BarLength = 0;
};

const std::vector<std::string> kRequestOrder{
    "request Pret32 12",         "request Pret32_char 12", "request Pret32_dlug 12",
    "request PrzekrojePreta 12", "request Zelbet 12",      "request PNDlugoscWyb 12",
    "poke Zelbet 12"};

class ZelbetOverHostTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(task_.Ok); }
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }
  QStringList HostArguments(const QStringList& withheld = {}) {
    return testing::BarTaskHostArguments(task_, dir_.Path(), log_, withheld);
  }
  void StartHost(const QStringList& args) { designhost::testing::StartDesignHost(host_, args, n_); }
  // This process as concdes on the host's number.
  void StartHere(const QStringList& withheld = {}) {
    StartHost(HostArguments(withheld));
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.OwnVersion = 0x0A09;
    state_.Context.Materials = rc::RcMaterialsOfLibrary();
    window_ = std::make_unique<TTestWindow>(state_);
    window_->SetDesignDialog(&seen_);
  }
  std::string N() const { return std::to_string(n_); }

  rcdesign::testing::ConcreteBarTask task_;
  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  rc::ZelbetState state_;
  TDialogSeen seen_;
  std::unique_ptr<TTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(ZelbetOverHostTest, DesignOfBar12InTheHostsOrder) {
  StartHere();
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 " + N() + " " + N() + " Hala"));
  ASSERT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen_.Args.Bar, 12);
  EXPECT_DOUBLE_EQ(seen_.Args.X, 2.25);
  EXPECT_EQ(seen_.Panel, 0);
  EXPECT_DOUBLE_EQ(seen_.BarLength, 6);
  EXPECT_EQ(state_.TaskName, "Hala");
  LogLinesWith(log_, "message 2147418113");
  const std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  EXPECT_EQ(Transactions(lines), kRequestOrder);
  // framecalc raised (a posted message), the conversation ended after the poke.
  EXPECT_LT(IndexStarting(lines, "poke Zelbet 12 "), IndexStarting(lines, "disconnect 12"));
  EXPECT_NE(IndexStarting(lines, "message 2147418113"), lines.size());
  // The zero block (no bar group); the fixture has no bar 12 to keep it for.
  ASSERT_NE(IndexStarting(lines, "poke Zelbet 12 "), lines.size());
  EXPECT_TRUE(lines[IndexStarting(lines, "poke Zelbet 12 ")].ends_with(" 0000"));
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

  // Panel 3 with a decimal point.
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 3 1 2.250 " + N() + " " + N() + " Hala"));
  EXPECT_EQ(seen_.Shown, 2);
  EXPECT_EQ(seen_.Panel, 3);
  EXPECT_DOUBLE_EQ(seen_.Args.X, 2.25);

  // "Zakoncz" with a blank does nothing; the command itself ends the program.
  EXPECT_FALSE(window_->Run().ZelbetDdeServerCallback("Zakoncz "));
  EXPECT_EQ(window_->Ends, 0);
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback("Zakoncz"));
  EXPECT_EQ(window_->Ends, 1);
}

TEST_F(ZelbetOverHostTest, WithheldServiceDataKeepsTheProgramWithAMessage) {
  StartHere({"Pret32_char"});
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 " + N() + " " + N() + " Hala"));
  EXPECT_EQ(seen_.Shown, 0);
  EXPECT_EQ(window_->Ends, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Błąd DDE: framecalc nie przekazał danych pręta nr:   12");
  const std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  EXPECT_NE(IndexStarting(lines, "request Pret32_char 12 none"), lines.size());
  EXPECT_EQ(IndexStarting(lines, "poke"), lines.size());
  EXPECT_NE(IndexStarting(lines, "disconnect 12"), lines.size());
}

// Activation puts framecalc's window just behind the design dialog: it is
// asked up without the focus, and the dialog is raised over it after.
TEST_F(ZelbetOverHostTest, ActivationAsksFramecalcsWindowUpWithoutTheFocus) {
  StartHere();
  window_->ApplicationEventsActivate();
  EXPECT_TRUE(window_->RaiseTimer()->isActive());
  const std::vector<std::string> lines = LogLinesWith(log_, "message 2147418113");
  EXPECT_NE(IndexStarting(lines, "message 2147418113 1 "), lines.size());
}

TEST_F(ZelbetOverHostTest, ClipboardSurvivesTheLossOfActivation) {
  StartHere();
  QApplication::clipboard()->setText(QStringLiteral("arkusz zbrojenia"));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  QApplication::sendEvent(window_.get(), &deactivate);
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QApplication::sendEvent(qApp, &inactive);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("arkusz zbrojenia"));
}

TEST_F(ZelbetOverHostTest, TheProgramAnswersOnlyAfterItsDialogClosed) {
  // The real program finds the library in its working folder.
  const platform::testing::TempDir work;
  ASSERT_TRUE(framecalc::sections::MaterialList().SaveToFile(work / "Mater32.lib"));
  // A settings file of this test's own, for this process and the programs it
  // starts: the target's other tests, run at the same time, write theirs.
  const std::filesystem::path sharedSettings = platform::SettingsStore::User().File();
  const QByteArray sharedSettingsEnv = qgetenv("FC_SETTINGS_FILE");
  const std::filesystem::path ownSettings = work / "registry.ini";
  platform::SettingsStore::SetUserFile(ownSettings);
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString(ownSettings.string()));
  fk::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  fk::Parametry2D().SaveToRegistry();
  // The real program leaves its design dialog out of a scripted run.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  QStringList args = HostArguments();
  args << "--program" << QString::fromStdString(platform::testing::TestPath("PROGRAM_FOLDER") + "/concdes")
       << "--execute" << "Wymiaruj 12 -1 1 2,250 {n} {n} Hala"
       << "--execute" << "Zakoncz" << "--timeout" << "60000";
  host_.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")), args);
  const bool finished = host_.waitForFinished(90000);
  platform::SettingsStore::SetUserFile(sharedSettings);
  qputenv("FC_SETTINGS_FILE", sharedSettingsEnv);
  ASSERT_TRUE(finished);
  EXPECT_EQ(host_.exitCode(), 0);
  const std::vector<std::string> lines = LogLines(log_);
  EXPECT_EQ(Transactions(lines), kRequestOrder);
  const std::size_t answer = IndexStarting(lines, "execute 1 Wymiaruj 12 -1 1 2,250 ");
  ASSERT_NE(answer, lines.size());
  EXPECT_LT(IndexStarting(lines, "poke Zelbet 12 "), answer);
  EXPECT_LT(answer, IndexStarting(lines, "execute 1 Zakoncz"));
  EXPECT_EQ(IndexStarting(lines, "box"), lines.size());
  EXPECT_NE(IndexStarting(lines, "exited 0"), lines.size());
}

}  // namespace
}  // namespace concdes
