// jointdes's node run against framecalc's own service: the design host
// runs as a program of its own over a fixture task (this process plays
// jointdes, with its model tables and section table).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <filesystem>
#include <fstream>

#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/ui/dde_window.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

using designhost::testing::LogLines;

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// A "Stal" block of steeldes's layout: version, the record (without the
// bytes its version lacks) from offset 11 below version 400, no openings.
platform::Bytes StalBlock(std::uint16_t version) {
  platform::BufferWriter out;
  out.U16(0);
  out.U8(1);
  out.U16(version);
  if (version < kSteelShortPreambleVersion) out.Zeros(6);
  for (std::size_t i = 0; i < kSteelDataSize - MissingSteelBytes(version); ++i) out.U8(static_cast<std::uint8_t>(i % 7));
  out.U16(0);
  platform::Bytes bytes = out.Take();
  bytes[0] = static_cast<std::uint8_t>(bytes.size());
  bytes[1] = static_cast<std::uint8_t>(bytes.size() >> 8);
  return bytes;
}

// The program's window with its end recorded instead of carried out.
class TTestWindow final : public TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

// What the main dialog saw of the node.
struct TNodeSeen final : MainDialog {
  void Show(NodeRun& run) override {
    ++Shown;
    Bars = static_cast<int>(run.State().NodeBars.size());
    for (const auto& c : run.Node().Header.Connections) Kinds.push_back(c->Kind);
    Sections = fs::SectionTable().SectionCount();
    // The connections fetch their forces through the run.
    if (TPolacz0* column = FindConnectionOfBar(run.Node(), 1)) {
      column->FetchForces();
      ColumnForces = {column->M1, column->V1, column->N1};
    }
  }
  int Shown = 0;
  int Bars = 0;
  std::vector<int> Kinds;
  int Sections = 0;
  BarForces ColumnForces;
};

class NodeRunOverHostTest : public ::testing::Test {
 protected:
  void TearDown() override {
    window_.reset();
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }

  // Starts the host over the fixture and jointdes's window on the host's
  // number. This process keeps only what jointdes reads: the fixture's
  // materials.
  void Start(const char* fixture, QStringList faults = {}) {
    designhost::BuildFixture(std::string(fixture) == "nine-bar-node" ? designhost::TFixture::kNineBarNode
                                                                      : designhost::TFixture::kThreeBarNode);
    fm::ResetModel();
    fs::SectionTable().Clear();
    fk::Parametry2D().FolderProfili = platform::testing::TestPath("CATALOGUES");
    QStringList args{"--fixture", fixture, "--log", QString::fromStdString(log_.string())};
    args << faults;
    ASSERT_NO_FATAL_FAILURE(designhost::testing::StartDesignHost(host_, args, n_));
    state_.InstanceNumber = state_.HostWindow = n_;
    window_ = std::make_unique<TTestWindow>(state_);
    window_->SetMainDialog(&seen_);
  }
  std::string N() const { return std::to_string(n_); }
  // A block file for the host's --raw.
  QString RawFile(const std::string& name, const platform::Bytes& bytes) {
    const std::filesystem::path path = dir_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return QString::fromStdString(path.string());
  }

  platform::testing::TempDir dir_;
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
  std::uint32_t n_ = 0;
  JointdesState state_;
  TNodeSeen seen_;
  std::unique_ptr<TTestWindow> window_;
  fk::testing::MessageBoxRecorder boxes_;
};

TEST_F(NodeRunOverHostTest, NodeOfThreeBarsGetsKindZeroConnectionsAndPokesTheZeroBlock) {
  Start("three-bar-node");
  EXPECT_TRUE(window_->Run().Execute("Wymiaruj 2 " + N() + " " + N() + " Hala nr 1"));
  EXPECT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen_.Bars, 3);
  EXPECT_EQ(seen_.Kinds, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(seen_.Sections, 2);  // both sections of the bars, read from framecalc
  // The column carries the beams' loads down: compression and a moment at its top.
  EXPECT_NE(seen_.ColumnForces.M, 0);
  EXPECT_NE(seen_.ColumnForces.N, 0);
  EXPECT_EQ(state_.TaskName, "Hala nr 1");
  std::vector<std::int32_t> numbers;
  for (const NodeBar& bar : window_->Run().Node().Bars) numbers.push_back(bar.Number);
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));
  const std::vector<std::string> lines = LogLines(log_);
  EXPECT_TRUE(HasLineStarting(lines, "request Wezel 2 65535"));
  EXPECT_TRUE(HasLineStarting(lines, "request PolaczeniaStal 2 none"));
  EXPECT_TRUE(HasLineStarting(lines, "request PrzekrojePreta 3 "));
  EXPECT_TRUE(HasLineStarting(lines, "request Pret32_char 1 "));
  EXPECT_TRUE(HasLineStarting(lines, "poke PolaczeniaStal 2 ok 0000"));
  EXPECT_TRUE(HasLineStarting(lines, "message 2147418113"));  // framecalc raised
  EXPECT_EQ(window_->Ends, 0);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

// Stored connections jointdes cannot read are told, and closing the node
// without designing anything leaves them with framecalc.
TEST_F(NodeRunOverHostTest, UnreadableStoredConnectionsAreNotPokedAway) {
  const platform::Bytes damaged{9, 0, 1, 0x0A, 0x09, 0xFF, 0xFF, 0xFF, 0xFF};
  Start("three-bar-node", {"--raw", "PolaczeniaStal@2=" + RawFile("damaged", damaged)});
  EXPECT_TRUE(window_->Run().Execute("Wymiaruj 2 " + N() + " " + N() + " zad"));
  EXPECT_EQ(seen_.Shown, 1);
  EXPECT_EQ(seen_.Kinds, (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(boxes_.Boxes().empty());
  const std::vector<std::string> lines = LogLines(log_);
  EXPECT_TRUE(HasLineStarting(lines, "request PolaczeniaStal 2 "));
  EXPECT_FALSE(HasLineStarting(lines, "poke PolaczeniaStal"));
  EXPECT_EQ(window_->Ends, 0);
}

TEST_F(NodeRunOverHostTest, NodeOfNineBarsKeepsEight) {
  Start("nine-bar-node");
  EXPECT_TRUE(window_->Run().Execute("Wymiaruj 1 " + N() + " " + N() + " x"));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Za dużo prętów.");
  EXPECT_EQ(seen_.Bars, 8);
  EXPECT_EQ(seen_.Kinds.size(), 8u);
  EXPECT_TRUE(HasLineStarting(LogLines(log_), "poke PolaczeniaStal 1 ok 0000"));
}

TEST_F(NodeRunOverHostTest, SteelDataByVersion) {
  const platform::Bytes old = StalBlock(200);
  const platform::Bytes newer = StalBlock(1100);
  Start("three-bar-node",
        {"--raw", "Stal@1=" + RawFile("v200", old), "--raw", "Stal@3=" + RawFile("v1100", newer)});
  state_.SteeldesVersion = 0x0400;  // no steeldes beside jointdes
  std::unique_ptr<SteelData> data = window_->Run().FetchBarData(1);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(boxes_.Boxes().empty());
  // Read from offset 11 with d = 20; the fields that version lacks preset.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(data->Byte(i), old[11 + i]) << i;
  EXPECT_EQ(data->Byte(200), old[211]);
  EXPECT_EQ(data->Byte(326), 0);
  EXPECT_EQ(data->Byte(327), 1);

  data = window_->Run().FetchBarData(3);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_TRUE(boxes_.Boxes()[0].text.starts_with("Dane wymiarowania pochodzące ze nowszej wersji steeldes"));
  EXPECT_TRUE(boxes_.Boxes()[0].text.ends_with(" 3"));
  // The defaults, fitted to bar 3 (4 m).
  EXPECT_EQ(data->Word(0), 344);
  EXPECT_EQ(data->Byte(241), 'L');
  EXPECT_DOUBLE_EQ(data->Real(3), 4000);
  EXPECT_DOUBLE_EQ(data->Real(208), 4000);
  EXPECT_DOUBLE_EQ(data->Real(150), 4);
  EXPECT_NEAR(data->Real(144), 1.0, 1e-9);
}

TEST_F(NodeRunOverHostTest, TaperedBarCarriesItsSubBarsAndLengthsAreFitted) {
  Start("three-bar-node");
  // framecalc's scratch slot, marked (reading the bar's sections copies the
  // table, the slot with it).
  fs::SectionTable().SetScratch(std::make_unique<fs::TPrzekroj>());
  fs::SectionTable().Scratch()->Name = "framecalc's";
  const std::unique_ptr<SteelData> data = window_->Run().FetchBarData(2);
  ASSERT_NE(data, nullptr) << (boxes_.Boxes().empty() ? "" : boxes_.Boxes()[0].text);
  for (const int set : {1, 2}) {
    const fm::TModelTables& table = window_->Run().BarData(set);
    ASSERT_GT(table.BarRecordCount, 1) << set;
    EXPECT_EQ(table.Bar(1).Link, 2) << set;
    for (int k = 2; k <= table.BarRecordCount; ++k) EXPECT_EQ(table.Bar(k).Link, 1) << set << " " << k;
    EXPECT_EQ(table.Bar(1).NodeA, 1);
    EXPECT_EQ(table.Bar(1).NodeB, 2);
  }
  // Both sets are the run's own: framecalc's process model stays as the
  // start left it.
  EXPECT_EQ(fm::Model().BarRecordCount, 0);
  EXPECT_DOUBLE_EQ(data->Real(3), 5000);
  EXPECT_DOUBLE_EQ(data->Real(15), 5000);
  EXPECT_DOUBLE_EQ(data->Real(208), 5000);
  EXPECT_DOUBLE_EQ(data->Real(168), 5);
  // Both sections of the bar are in the table, and the working copy is the
  // run's own: framecalc's scratch slot is left as it was.
  EXPECT_EQ(fs::SectionTable().SectionCount(), 2);
  ASSERT_NE(window_->Run().WorkingSection(), nullptr);
  EXPECT_FALSE(window_->Run().WorkingSection()->Profiles.empty());
  ASSERT_NE(fs::SectionTable().Scratch(), nullptr);
  EXPECT_EQ(fs::SectionTable().Scratch()->Name, "framecalc's");
  EXPECT_TRUE(fs::SectionTable().Scratch()->Profiles.empty());
  // Forces come from the bar data: the beam carries its load.
  const BarForces start = window_->Run().ForcesAt(1, 0, -1);
  EXPECT_NE(start.M, 0);
}

TEST_F(NodeRunOverHostTest, BarBlockPast32767BytesReads) {
  Start("three-bar-node", {"--many-loads", "Pret32@1=300", "--many-loads", "Pret32_char@1=300"});
  const std::unique_ptr<SteelData> data = window_->Run().FetchBarData(1);
  ASSERT_NE(data, nullptr) << (boxes_.Boxes().empty() ? "" : boxes_.Boxes()[0].text);
  EXPECT_EQ(window_->Run().BarData(1).Bar(1).Loads.size(), 300u);
  EXPECT_EQ(window_->Run().BarData(2).Bar(1).Loads.size(), 300u);
  EXPECT_EQ(window_->Ends, 0);
  EXPECT_TRUE(HasLineStarting(LogLines(log_), "request Pret32 1 "));
}

TEST_F(NodeRunOverHostTest, WithheldNodeEndsTheRunWithNoPoke) {
  Start("three-bar-node", {"--withhold", "Wezel@2"});
  EXPECT_TRUE(window_->Run().Execute("Wymiaruj 2 " + N() + " " + N() + " x"));
  EXPECT_EQ(seen_.Shown, 0);
  EXPECT_EQ(window_->Ends, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
  const std::vector<std::string> lines = LogLines(log_);
  EXPECT_TRUE(HasLineStarting(lines, "request Wezel 2 none"));
  EXPECT_FALSE(HasLineStarting(lines, "poke"));
}

TEST_F(NodeRunOverHostTest, DroppedConversationShowsText397AndEnds) {
  Start("three-bar-node", {"--drop", "PolaczeniaStal@2"});
  EXPECT_TRUE(window_->Run().Execute("Wymiaruj 2 " + N() + " " + N() + " x"));
  QElapsedTimer clock;
  clock.start();
  while (boxes_.Boxes().empty() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Połączenie DDE zostało zerwane.");
  EXPECT_GE(window_->Ends, 1);
  EXPECT_EQ(seen_.Shown, 0);
  EXPECT_FALSE(HasLineStarting(LogLines(log_), "poke"));
}

}  // namespace
}  // namespace jointdes

namespace jointdes {
namespace {

// The program itself, started and driven by the host as framecalc does.
TEST(JointdesProgram, RunsANodeForTheHostAndEndsOnZakoncz) {
  platform::testing::TempDir dir;
  const std::filesystem::path log = dir / "host.log";
  // The program reads the options as a user without settings has them.
  const QByteArray savedSettings = qgetenv("FC_SETTINGS_FILE");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir / "registry.ini").string()));
  // Nobody sits at the started jointdes's dialog: it hands the node back as it came.
  qputenv("FC_DESIGN_SCRIPTED", "1");
  QProcess host;
  host.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")),
             {"--fixture", "three-bar-node", "--log", QString::fromStdString(log.string()), "--program",
              QString::fromStdString(platform::testing::TestPath("PROGRAM_FOLDER") + "/jointdes"), "--execute",
              "Wymiaruj 2 {n} {n}", "--execute", "Zakoncz ", "--execute", "Wymiaruj 2 {n} {n} Hala nr 1",
              "--execute", "Zakoncz", "--timeout", "60000"});
  const bool finished = host.waitForFinished(90000);
  qputenv("FC_SETTINGS_FILE", savedSettings);
  ASSERT_TRUE(finished);
  EXPECT_EQ(host.exitCode(), 0);
  const std::vector<std::string> lines = LogLines(log);
  EXPECT_TRUE(HasLineStarting(lines, "request Wezel 2 65535"));
  EXPECT_TRUE(HasLineStarting(lines, "poke PolaczeniaStal 2 ok 0000"));
  // A command lacking its task field and one with a blank after "Zakoncz"
  // are not processed, and start nothing.
  EXPECT_TRUE(HasLineStarting(lines, "execute 0 Wymiaruj 2 "));
  EXPECT_TRUE(HasLineStarting(lines, "execute 0 Zakoncz "));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("connect ", 0) == 0; }),
            5);  // the node, its three bars' sections, the poke
  EXPECT_TRUE(HasLineStarting(lines, "execute 1 Wymiaruj 2 "));
  EXPECT_TRUE(HasLineStarting(lines, "execute 1 Zakoncz"));
  EXPECT_TRUE(HasLineStarting(lines, "exited 0"));
}

}  // namespace
}  // namespace jointdes

namespace jointdes {
namespace {

// Started by hand, without framecalc's two numbers: the box, then the
// program ends with code 0.
TEST(JointdesProgram, AStartWithoutTheTwoNumbersEndsWithCode0) {
  const QByteArray savedScripted = qgetenv("FC_DESIGN_SCRIPTED");
  qputenv("FC_DESIGN_SCRIPTED", "1");  // the box goes to standard error
  QProcess program;
  program.start(QString::fromStdString(platform::testing::TestPath("PROGRAM_FOLDER") + "/jointdes"), {"7"});
  const bool finished = program.waitForFinished(60000);
  qputenv("FC_DESIGN_SCRIPTED", savedScripted);
  ASSERT_TRUE(finished);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(program.readAllStandardError().contains("samdzielnie"));
}

}  // namespace
}  // namespace jointdes
