// timbdesold's commands against the design host, framecalc's stand-in, over
// its timber beam: the bar's data, its end nodes and their bars' sections,
// the design record poked back, the utilisation blocks and the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <filesystem>

#include "framecalc/app/core/task_family.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/testing/temp_dir.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"
#include "timbdesold/ui/dde_window.h"

namespace timbdesold {
namespace {

namespace fk = framecalc::kernel;

using designhost::testing::IndexStarting;
using designhost::testing::LogLines;
using designhost::testing::LogLinesWith;

class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override { ++Ends; }
  bool Execute(const std::string& command) { return ExecuteCommand(command); }
  int Ends = 0;
};

struct TDialogSeen final : TimberDialogRunner {
  void Run(TimberSession& session, designshell::THostWindow&, TDaneDrewna&, std::int32_t side, double x) override {
    ++Shown;
    Side = side;
    X = x;
    Panel = session.State.CurrentPanel;
    BarsAtB = session.Run.EndB.Bars.size();
  }
  int Shown = 0, Side = 0, Panel = 0;
  double X = 0;
  std::size_t BarsAtB = 0;
};

class TimberOverHostTest : public ::testing::Test {
 protected:
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }
  void StartHere(const QStringList& extra = {}) {
    ASSERT_NO_FATAL_FAILURE(designhost::testing::StartDesignHost(
        host_, QStringList{"--fixture", "timber-beam", "--log", QString::fromStdString(log_.string())} + extra, n_));
    // This process as timbdesold, with the host's library of the fixture.
    designhost::BuildFixture(designhost::TFixture::kTimberBeam);
    state_.Link.InstanceNumber = state_.Link.HostWindow = n_;
    state_.OwnVersion = 0x0A09;
    window_ = std::make_unique<TTestWindow>(state_);
    window_->SetDesignDialog(&seen_);
  }
  std::string N() const { return std::to_string(n_); }

  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  TimberProgramState state_;
  TDialogSeen seen_;
  std::unique_ptr<TTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(TimberOverHostTest, DesignOfTheBeamWithItsEndsAndTheRecordBack) {
  StartHere();
  state_.Link.CurrentPanel = 6;
  EXPECT_TRUE(window_->Execute("Wymiaruj 1 -1 -1 2,500 " + N() + " " + N() + " Hala nr 1"));
  if (seen_.Shown != 1) {
    for (const std::string& line : LogLinesWith(log_, "disconnect")) ADD_FAILURE() << line;
  }
  ASSERT_EQ(seen_.Shown, 1) << (boxes_.Boxes().empty() ? "" : boxes_.Boxes()[0].text);
  EXPECT_EQ(seen_.Side, -1);
  EXPECT_DOUBLE_EQ(seen_.X, 2.5);
  EXPECT_EQ(seen_.Panel, 6);  // panel -1 keeps the page
  EXPECT_EQ(state_.Link.TaskName, "Hala nr 1");
  EXPECT_EQ(seen_.BarsAtB, 2u);  // the post meets the beam at node 2
  const std::vector<std::string> lines = LogLinesWith(log_, "poke Drewno 1");
  for (const char* line : {"request Pret32 1", "request Pret32_char 1", "request PrzekrojePreta 1",
                           "request Wezel 1", "request Wezel 2", "request PrzekrojePreta 2"}) {
    EXPECT_NE(IndexStarting(lines, line), lines.size()) << line;
  }
  // The record untouched: the empty block.
  ASSERT_NE(IndexStarting(lines, "poke Drewno 1 "), lines.size());
  EXPECT_TRUE(lines[IndexStarting(lines, "poke Drewno 1 ")].ends_with(" 0000"))
      << lines[IndexStarting(lines, "poke Drewno 1 ")];
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;

  // Panel 0 names no governing check.
  EXPECT_TRUE(window_->Execute("Wymiaruj 1 0 1 2,500 " + N() + " " + N() + " Hala"));
  EXPECT_EQ(state_.Link.GoverningCheck, 0);
  EXPECT_EQ(seen_.Shown, 2);

  // "Zakoncz" with a blank is not recognised; alone it ends the program.
  EXPECT_FALSE(window_->Execute("Zakoncz "));
  EXPECT_EQ(window_->Ends, 0);
  EXPECT_TRUE(window_->Execute("Zakoncz"));
  EXPECT_EQ(window_->Ends, 1);
}

TEST_F(TimberOverHostTest, UtilisationsAreAlwaysAnsweredWithABlock) {
  StartHere();
  EXPECT_TRUE(window_->Execute("Wykorzystanie 1 " + N() + " " + N() + " Hala"));
  std::vector<std::string> lines = LogLinesWith(log_, "poke Wykorzystanie 1");
  ASSERT_NE(IndexStarting(lines, "poke Wykorzystanie 1 "), lines.size());
  // framecalc has no combination results: the defined failure block.
  EXPECT_TRUE(window_->Execute("WykorzKomb 1 " + N() + " " + N() + " Hala"));
  QCoreApplication::processEvents();
  lines = LogLines(log_);
  std::size_t pokes = 0;
  for (const std::string& line : lines)
    if (line.rfind("poke Wykorzystanie 1 ", 0) == 0) ++pokes;
  EXPECT_EQ(pokes, 2u);
  EXPECT_EQ(seen_.Shown, 0);
}

// The fixture as framecalc keeps it, for a user's look at the program
// started from framecalc.
TEST(TimberBeamTask, WritesTheFixtureForFramecalc) {
  const std::string folder = platform::testing::ScreenshotDir();
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(designhost::WriteFixtureTask(designhost::TFixture::kTimberBeam, folder, "timbdesold_beam").empty());
}

}  // namespace
}  // namespace timbdesold
