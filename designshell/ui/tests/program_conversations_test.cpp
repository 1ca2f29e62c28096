// A first-generation design program (jointdes, which shares its shell with
// steeldes, concdes, concdesold and timbdesold) started and driven by the
// design host in this process as framecalc drives it, with other peers on
// its service and a framecalc that stops answering.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "designprotocol/design_items.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/design_host.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designshell {
namespace {

namespace items = designprotocol;

std::size_t LineIndex(const std::vector<std::string>& lines, const std::string& start) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  return lines.size();
}

bool HasLine(const std::vector<std::string>& lines, const std::string& start) { return LineIndex(lines, start) < lines.size(); }

class ProgramConversations : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("FC_SETTINGS_FILE");
    qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
    // Nobody sits at the program's dialog: it hands the node back as it came.
    qputenv("FC_DESIGN_SCRIPTED", "1");
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    ASSERT_TRUE(host_.Start());
    h_ = std::to_string(host_.Handle());
  }
  void TearDown() override {
    qputenv("FC_SETTINGS_FILE", saved_);
    qunsetenv("FC_DESIGN_SCRIPTED");
    qunsetenv("FC_DESIGN_ANSWER_MS");
  }
  void StartJointdes() {
    ASSERT_TRUE(host_.StartProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/jointdes"));
  }

  platform::testing::TempDir dir_;
  QByteArray saved_;
  designhost::TDesignHost host_;
  std::string h_;
};

TEST_F(ProgramConversations, ACommandFromAnotherPeerDuringARunIsRefusedAndChangesNothing) {
  StartJointdes();
  // While the run of node 2 waits for its node block, another peer asks for node 3.
  bool second = true;
  host_.OnRequest(std::string(items::kItemNode), 2, [&] { second = host_.PeerExecute("Wymiaruj 3 {n} {n} Druga"); });
  EXPECT_TRUE(host_.Execute("Wymiaruj 2 {n} {n} Hala nr 1"));
  EXPECT_FALSE(second);
  const std::vector<std::string>& lines = host_.Journal();
  EXPECT_TRUE(HasLine(lines, "peer execute 0 Wymiaruj 3 " + h_ + " " + h_ + " Druga"));
  // Node 3 was never asked for; node 2's run went on and poked its block.
  EXPECT_FALSE(HasLine(lines, "request Wezel 3"));
  EXPECT_LT(LineIndex(lines, "peer left"), LineIndex(lines, "poke PolaczeniaStal 2 ok "));
  EXPECT_LT(LineIndex(lines, "poke PolaczeniaStal 2 ok "), LineIndex(lines, "execute 1 Wymiaruj 2 "));
  // Once the run has ended the next command runs.
  EXPECT_TRUE(host_.Execute("Wymiaruj 2 {n} {n} Hala nr 1"));
  EXPECT_TRUE(host_.Execute("Zakoncz"));
  EXPECT_EQ(host_.WaitForProgram(20000), 0);
}

TEST_F(ProgramConversations, OnlyTheEndOfFramecalcsConversationEndsTheProgram) {
  StartJointdes();
  // A stray peer connects and leaves; another sends a command and leaves.
  EXPECT_TRUE(host_.PeerExecute(""));
  EXPECT_TRUE(host_.PeerExecute("Wymiaruj 2 {n} {n} Obcy"));
  EXPECT_TRUE(host_.Execute("Wymiaruj 2 {n} {n} Hala nr 1"));
  EXPECT_EQ(host_.Program()->state(), QProcess::Running);
  // framecalc ending its own conversation ends the program.
  host_.EndConversation();
  EXPECT_EQ(host_.WaitForProgram(20000), 0);
}

TEST_F(ProgramConversations, AFramecalcThatNeverAnswersEndsTheWaitWithTheBrokenLinkText) {
  qputenv("FC_DESIGN_ANSWER_MS", "300");
  host_.SetFault(std::string(items::kItemNode), designhost::TItemFault::kSilent, 2);
  host_.KeepProgramOutput();
  StartJointdes();
  // The wait ends with the broken link's text, and the program with it.
  host_.Execute("Wymiaruj 2 {n} {n} Hala nr 1");
  EXPECT_EQ(host_.WaitForProgram(20000), 0);
  EXPECT_TRUE(HasLine(host_.Journal(), "silent Wezel 2"));
  EXPECT_NE(host_.ProgramOutput().find("Połączenie DDE zostało zerwane."), std::string::npos) << host_.ProgramOutput();
  EXPECT_FALSE(HasLine(host_.Journal(), "poke "));
}

}  // namespace
}  // namespace designshell
