// The design host as a program: its command line, its journal, and a
// design program driven through it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>

#include "designprotocol/design_items.h"
#include "designshell/packed_block_reader.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/model_change_flags.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/host_journal.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace designshell {
namespace {

namespace items = designprotocol;

using designhost::testing::LogLines;

// Compares whole lines, so a line whose end the test can't know, such as a poke with its bytes,
// has to be looked for by its start instead.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs the host as a separate process, so what it did is read back from its exit code and its log
// file, not from its objects. SetUp writes the three-bar task into the temp folder before a test
// chooses how to start the host.
class DesignHostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    task_ = designhost::WriteFixtureTask(designhost::TFixture::kThreeBarNode, dir_.Path().string(), "hala");
    ASSERT_FALSE(task_.empty());
  }
  // A test that stops at an ASSERT, or that never tells the host to end, leaves it running. It is
  // ended here, while the folder holding its task and log still exists.
  void TearDown() override {
    if (host_.state() != QProcess::NotRunning) {
      host_.kill();
      host_.waitForFinished(5000);
    }
  }

  // Starts the host and gives its number once it serves.
  std::uint32_t StartHost(QStringList args) {
    // task_ has no extension, so it is added here. Arguments that name a fixture go through
    // unchanged; others get the task in front, so {"--execute", "Zakoncz"} becomes {"--task",
    // "<task_>.kvt", "--execute", "Zakoncz"}.
    if (!args.contains("--fixture")) args = QStringList{"--task", QString::fromStdString(task_ + ".kvt")} + args;
    args << "--log" << QString::fromStdString(log_.string());
    // Stays 0 unless the start fills it in, which is why the tests assert that the number is not 0
    // before they use it.
    std::uint32_t n = 0;
    designhost::testing::StartDesignHost(host_, args, n);
    return n;
  }

  platform::testing::TempDir dir_;
  std::string task_;
  // Built from dir_, so it must be declared after it.
  std::filesystem::path log_ = dir_ / "host.log";
  QProcess host_;
};

TEST_F(DesignHostProgramTest, ServesTheTaskWithFaultsAndJournalsMessages) {
  // A fault with @2 holds for topic 2 alone, so node 1 is still served below; a name without a
  // topic is not tied to one node.
  const std::uint32_t n = StartHost({"--withhold", "Wezel@2", "--empty", "PolaczeniaStal", "--drop", "Stal"});
  ASSERT_NE(n, 0u);
  TDdeFramecalcLink link(n);
  int broken = 0;
  link.SetBrokenHandler([&broken] { ++broken; });
  EXPECT_FALSE(RequestOnce(link, 2, items::kItemNode));
  const std::optional<platform::Bytes> foot = RequestOnce(link, 1, items::kItemNode);
  ASSERT_TRUE(foot);
  EXPECT_EQ(foot->size(), 65535u);
  // An empty item is an answer of no bytes, while a withheld one is no answer (nullopt). The
  // journal tells them apart too, as 0 and none.
  EXPECT_EQ(RequestOnce(link, 2, items::kItemNodeConnections), platform::Bytes{});
  TRemoteHostWindow window(n);
  EXPECT_TRUE(window.PostModelChanged(framecalc::kernel::kChangeDesignData, 5));
  // The drop has to come last, because it takes the whole service down and nothing can be
  // requested after it.
  EXPECT_FALSE(RequestOnce(link, 1, items::kItemSteel));
  EXPECT_EQ(broken, 1);
  EXPECT_FALSE(link.Connect(1));  // the service is gone
  const std::vector<std::string> lines = LogLines(log_);
  EXPECT_TRUE(Has(lines, "request Wezel 2 none"));
  EXPECT_TRUE(Has(lines, "request Wezel 1 65535"));
  EXPECT_TRUE(Has(lines, "request PolaczeniaStal 2 0"));
  // The message number, then the 5 passed above, then the change flag: 32768 is 0x8000,
  // kChangeDesignData.
  EXPECT_TRUE(Has(lines, "message 1127 5 32768"));
  EXPECT_TRUE(Has(lines, "dropped Stal 1"));
}

TEST_F(DesignHostProgramTest, DrivesADesignProgramAsFramecalcDoes) {
  // The stand-in design program answers as the program its file is named for.
  const std::filesystem::path program = dir_ / "jointdes";
  std::filesystem::copy_file(platform::testing::TestPath("FAKE_DESIGN"), program);
  // The host puts its own number in place of {n}: with 42 the program receives "Wymiaruj 2 42 42
  // Hala nr 1".
  const std::uint32_t n = StartHost({"--program", QString::fromStdString(program.string()), "--execute",
                                     "Wymiaruj 2 {n} {n} Hala nr 1", "--execute", "Zakoncz"});
  ASSERT_NE(n, 0u);
  // Nobody stops the host here: it ends by itself after the last command, once the program has
  // exited.
  ASSERT_TRUE(host_.waitForFinished(60000));
  EXPECT_EQ(host_.exitCode(), 0);
  const std::vector<std::string> lines = LogLines(log_);
  const std::string h = std::to_string(n);
  EXPECT_TRUE(Has(lines, "request Wezel 2 65535"));
  EXPECT_TRUE(Has(lines, "request PolaczeniaStal 2 none"));
  EXPECT_TRUE(Has(lines, "execute 1 Wymiaruj 2 " + h + " " + h + " Hala nr 1"));
  EXPECT_TRUE(Has(lines, "execute 1 Zakoncz"));
  EXPECT_TRUE(Has(lines, "exited 0"));
  const auto poke = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.rfind("poke PolaczeniaStal 2 ok ", 0) == 0; });
  EXPECT_NE(poke, lines.end());
}

TEST_F(DesignHostProgramTest, FixtureWithABarBlockPast32767) {
  // Gives bar 3 three hundred loads, enough to push its block past the 65535 bytes that bar 2
  // still has.
  const std::uint32_t n = StartHost({"--fixture", "three-bar-node", "--many-loads", "Pret32@3=300"});
  ASSERT_NE(n, 0u);
  TDdeFramecalcLink link(n);
  const std::optional<platform::Bytes> node = RequestOnce(link, 2, items::kItemNode);
  ASSERT_TRUE(node);
  const std::optional<TNodeBlock> bars = ParseNodeBlock(*node);
  ASSERT_TRUE(bars);
  EXPECT_EQ(bars->Bars.size(), 3u);
  const std::optional<platform::Bytes> data = RequestOnce(link, 3, items::kItemBarData);
  ASSERT_TRUE(data);
  EXPECT_GT(data->size(), 65535u);
  const std::optional<TBarResultsBlock> bar = ParseBarResultsBlock(*data);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Bars[0].Loads.size(), 300u);
  // Other bars as the packer makes them.
  EXPECT_EQ(RequestOnce(link, 2, items::kItemBarData)->size(), 65535u);
}

TEST_F(DesignHostProgramTest, RefusesAMissingTask) {
  // Started directly, since StartHost would put the fixture's valid task in front of the missing
  // one.
  QProcess host;
  host.start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")),
             {"--task", QString::fromStdString((dir_ / "none.kvt").string())});
  ASSERT_TRUE(host.waitForFinished(20000));
  EXPECT_EQ(host.exitCode(), 2);
}

}  // namespace
}  // namespace designshell
