// concdesold's design request against framecalc's own service: the design
// host runs as a program of its own and answers bar 12 with the blocks of a
// concrete beam; this process plays concdesold, and once the real program
// is driven through the host as framecalc drives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "concdesold/link/testing/bar_task84.h"
#include "concdesold/ui/dde_window84.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

using designhost::testing::IndexStarting;
using designhost::testing::LogLines;
using designhost::testing::LogLinesWith;

// EndProgram is overridden to count its calls, so that a "Zakoncz" command leaves the test process
// running and the test can check how often the end was asked for.
class TestWindow final : public TDDEWindow84 {
 public:
  using TDDEWindow84::TDDEWindow84;
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

// Takes the place of the design dialog: Show records what it was called with and returns at once.
// Work edits the record through args.Record, in place, so the code that called Show sees the edit
// when it returns.
struct DialogSeen final : link::DesignDialog84 {
  void Show(link::Zelbet84Run& run, const link::DesignDialog84Args& args) override {
    ++Shown;
    Args = args;
    // The panel is read from the run's state, not from the arguments, so a test sees which panel
    // the command left current.
    Panel = run.State().CurrentPanel;
    // Work is optional. Calling an empty std::function throws, hence the test before the call.
    if (Work) Work(*args.Record);
  }
  int Shown = 0;
  link::DesignDialog84Args Args;
  int Panel = 0;
  std::function<void(rcdesign::ZelbetRecord&)> Work;
};

// Members are built in the order of declaration: log_ is a path inside dir_ and has to follow it,
// and window_ comes after the seen_ it points to.
class Zelbet84OverHostTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(task_.Ok); }
  // The window goes first, while the host may still be running. A host that has already finished,
  // as after a full program run, is left alone; otherwise it is killed and given up to 5 s to go.
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }
  // The host serves its task with the concrete beam as bar 12, so that
  // it takes what is poked on the bar as framecalc would.
  QStringList HostArguments(const QStringList& withheld = {}) {
    QStringList args{"--fixture", "concrete-beam-12", "--log", QString::fromStdString(log_.string())};
    // Each withheld item is tied to the bar: "Pret32_char" becomes "--withhold Pret32_char@12".
    for (const QString& item : withheld) args << "--withhold" << item + "@12";
    return args;
  }
  // The order matters: the host is started first, its number n_ then serves as both the instance
  // and the window in state_, and only the filled state_ goes into the window's constructor.
  void StartHere(const QStringList& withheld = {}) {
    designhost::testing::StartDesignHost(host_, HostArguments(withheld), n_);
    state_.InstanceNumber = state_.HostWindow = n_;
    state_.Context.Materials = link::Materials84OfLibrary();
    window_ = std::make_unique<TestWindow>(state_);
    window_->SetDesignDialog(&seen_);
  }
  // Call after StartHere, since n_ is 0 until then. The position is written with a decimal comma:
  // "2,250" reaches the dialog as X = 2.25.
  std::string Command(int panel) const {
    return "Wymiaruj 12 " + std::to_string(panel) + " 1 2,250 " + std::to_string(n_) + " " + std::to_string(n_) +
           " Hala";
  }

  link::testing::BarTask84 task_;
  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  link::Zelbet84State state_;
  DialogSeen seen_;
  std::unique_ptr<TestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(Zelbet84OverHostTest, PanelsAndTheRecordPokedWhole) {
  StartHere();
  seen_.Work = [](rcdesign::ZelbetRecord& r) {
    // Zones but no groups: the record goes back whole.
    r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
    r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 1, 0.2));
  };
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback(Command(5)));
  ASSERT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen_.Panel, 5);
  EXPECT_DOUBLE_EQ(seen_.Args.X, 2.25);
  std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  const std::size_t poke = IndexStarting(lines, "poke Zelbet 12 ok ");
  // IndexStarting gives lines.size() when no line matches, so this must stop the test before
  // lines[poke] is read.
  ASSERT_NE(poke, lines.size());
  EXPECT_FALSE(lines[poke].ends_with(" 0000")) << lines[poke];
  EXPECT_LT(IndexStarting(lines, "request Pret32 12"), IndexStarting(lines, "request Zelbet 12"));
  EXPECT_TRUE(boxes_.Boxes().empty());

  // The next design of the bar starts from the record framecalc kept.
  std::size_t zones = 0;
  // The second run replaces Work with one that only counts the zones it finds. Finding 1 shows
  // that the zone added in the first run went to the host and came back.
  seen_.Work = [&zones](rcdesign::ZelbetRecord& r) { zones = r.StirrupZones ? r.StirrupZones->size() : 0; };
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback(Command(0)));
  EXPECT_EQ(zones, 1u);
  EXPECT_EQ(seen_.Panel, 5);  // panel 0 keeps the last one
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback("Zakoncz"));
  EXPECT_EQ(window_->Ends, 1);
}

TEST_F(Zelbet84OverHostTest, WithheldBarDataPokesNothing) {
  StartHere({"Pret32_char"});
  EXPECT_TRUE(window_->Run().ZelbetDdeServerCallback(Command(0)));
  EXPECT_EQ(seen_.Shown, 0);
  EXPECT_EQ(window_->Ends, 0);
  // Fatal on purpose: the next line reads element 0.
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
  const std::vector<std::string> lines = LogLinesWith(log_, "disconnect 12");
  EXPECT_EQ(IndexStarting(lines, "poke"), lines.size());
}

TEST_F(Zelbet84OverHostTest, ClipboardSurvivesTheLossOfActivation) {
  StartHere();
  QApplication::clipboard()->setText(QStringLiteral("rysunek zbrojenia"));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  // The event goes to the application object and to the window, so a handler on either one would
  // be caught. Events still queued are then processed before the clipboard is read.
  QApplication::sendEvent(window_.get(), &deactivate);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("rysunek zbrojenia"));
}

// Here the host starts the real program and sends it the commands, so this process only prepares
// the files and settings beforehand and reads the log and the settings afterwards.
TEST_F(Zelbet84OverHostTest, TheProgramServesFramecalcAndWritesBothKeys) {
  const platform::testing::TempDir work;
  ASSERT_TRUE(framecalc::sections::MaterialList().SaveToFile(work / "Mater32.lib"));
  const std::filesystem::path sharedSettings = platform::SettingsStore::User().File();
  const QByteArray sharedSettingsEnv = qgetenv("FC_SETTINGS_FILE");
  const std::filesystem::path ownSettings = work / "registry.ini";
  // Two redirections are needed: SetUserFile works on this process, while the environment variable
  // is inherited by the host when it starts. Both must precede SaveToRegistry and the start, or
  // the shared settings would be written or read instead.
  platform::SettingsStore::SetUserFile(ownSettings);
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString(ownSettings.string()));
  fk::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  fk::Parametry2D().SaveToRegistry();
  qputenv("FC_DESIGN_SCRIPTED", "1");
  QStringList args = HostArguments();
  args << "--program" << QString::fromStdString(platform::testing::TestPath("PROGRAM_FOLDER") + "/concdesold")
       << "--execute" << "Wymiaruj 12 -1 1 2,250 {n} {n} Hala"
       << "--execute" << "Zakoncz" << "--timeout" << "60000";
  host_.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")), args);
  // The result is kept and asserted only after the shared settings are back, because a failing
  // ASSERT leaves the test at once and would skip restoring them.
  const bool finished = host_.waitForFinished(90000);
  platform::SettingsStore::SetUserFile(sharedSettings);
  qputenv("FC_SETTINGS_FILE", sharedSettingsEnv);
  ASSERT_TRUE(finished);
  EXPECT_EQ(host_.exitCode(), 0);
  const std::vector<std::string> lines = LogLines(log_);
  // The text stops before the two numbers, which the host fills in for {n} and the test does not
  // know.
  const std::size_t answer = IndexStarting(lines, "execute 1 Wymiaruj 12 -1 1 2,250 ");
  ASSERT_NE(answer, lines.size());
  // framecalc takes the record of its bar 12 (the 2-byte zero of an untouched new design).
  EXPECT_LT(IndexStarting(lines, "poke Zelbet 12 ok 0000"), answer);
  EXPECT_EQ(IndexStarting(lines, "box"), lines.size());
  EXPECT_NE(IndexStarting(lines, "exited 0"), lines.size());
  // A store opened afresh on the file shows what was written to disk by the other process.
  platform::SettingsStore written(ownSettings);
  EXPECT_EQ(written.ValueNames("\\software\\Orvane\\Framecalc\\Zelbet").size(), 15u);
  EXPECT_EQ(written.ValueNames("\\software\\Orvane\\Framecalc\\Zelbet\\Init").size(), 19u);
}

}  // namespace
}  // namespace concdesold
