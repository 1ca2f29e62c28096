#include "jointdes/link/node_run.h"

#include <gtest/gtest.h>

#include <map>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/testing/process_state.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
using fk::testing::MessageBoxRecorder;

// framecalc's service as a table of items per topic; every transaction is
// logged as "<what> <topic> <item>".
class FakeFramecalc final : public FramecalcConversation {
 public:
  bool Connect(const std::string& service, const std::string& topic) override {
    log.push_back("connect " + service + " " + topic);
    if (!reachable) return false;
    topic_ = topic;
    return true;
  }
  std::optional<platform::Bytes> Request(std::string_view item) override {
    log.push_back("request " + topic_ + " " + std::string(item));
    const auto found = items.find(topic_ + " " + std::string(item));
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override {
    log.push_back("poke " + topic_ + " " + std::string(item));
    pokes[topic_ + " " + std::string(item)] = platform::Bytes(data.begin(), data.end());
    return true;
  }
  void Disconnect() override {
    log.push_back("disconnect " + topic_);
    topic_.clear();
  }

  bool reachable = true;
  std::map<std::string, platform::Bytes> items;
  std::map<std::string, platform::Bytes> pokes;
  std::vector<std::string> log;

 private:
  std::string topic_;
};

struct RecordingHost final : NodeRunHost {
  void PostQuit() override { ++quits; }
  void RaiseHostWindow(std::uint32_t window) override { raised.push_back(window); }
  int quits = 0;
  std::vector<std::uint32_t> raised;
};

struct CountingDialog final : MainDialog {
  void Show(NodeRun&) override { ++shown; }
  int shown = 0;
};

class NodeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConnectionNode();
    run_.SetMainDialog(&dialog_);
  }
  void TearDown() override { ResetConnectionNode(); }

  JointdesState state_;
  FakeFramecalc framecalc_;
  RecordingHost host_;
  CountingDialog dialog_;
  NodeRun run_{state_, framecalc_, host_};
  MessageBoxRecorder boxes_;
};

TEST_F(NodeRunTest, MalformedOrForeignCommandsStartNothing) {
  for (const char* text : {"Wymiaruj 12 5 5", "Zakoncz ", "Drukuj 1 2 3", "Wymiaruj x 5 5 zad"}) {
    EXPECT_FALSE(run_.Execute(text)) << text;
  }
  EXPECT_TRUE(framecalc_.log.empty());
  EXPECT_EQ(dialog_.shown, 0);
  EXPECT_EQ(host_.quits, 0);
  EXPECT_TRUE(run_.Execute("Zakoncz"));
  EXPECT_EQ(host_.quits, 1);
}

TEST_F(NodeRunTest, NodeWithoutDataEndsTheRunWithNoPoke) {
  EXPECT_TRUE(run_.Execute("Wymiaruj 12,0 5 7 Hala nr 1"));
  EXPECT_EQ(state_.InstanceNumber, 5u);
  EXPECT_EQ(state_.HostWindow, 7u);
  EXPECT_EQ(state_.TaskName, "Hala nr 1");
  EXPECT_EQ(framecalc_.log, (std::vector<std::string>{"connect Framecalc_5 12", "request 12 Wezel", "disconnect 12"}));
  EXPECT_TRUE(framecalc_.pokes.empty());
  EXPECT_EQ(dialog_.shown, 0);
  EXPECT_EQ(host_.quits, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
}

TEST_F(NodeRunTest, UnreachableFramecalcIsReportedAndEndsTheRun) {
  framecalc_.reachable = false;
  EXPECT_TRUE(run_.Execute("Wymiaruj 3 1 1 zad"));
  EXPECT_EQ(framecalc_.log, (std::vector<std::string>{"connect Framecalc_1 3"}));
  EXPECT_EQ(host_.quits, 1);
  EXPECT_EQ(dialog_.shown, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
  EXPECT_EQ(boxes_.Boxes()[0].flags, fk::kMbOk | fk::kMbIconError);
}

TEST_F(NodeRunTest, NodeOfKindZeroConnectionsPokesTheTwoByteZero) {
  ConnectionNode& node = CurrentConnectionNode();
  node.Bars.resize(2);
  node.Header.Connections.push_back(CreateConnection(0, 1));
  node.Header.Connections.push_back(CreateConnection(0, 2));
  node.Header.Connections.push_back(CreateConnection(3, 0));  // bar index 0: dropped
  state_.InstanceNumber = 9;
  run_.PokeNodeConnections(4);
  EXPECT_EQ(framecalc_.pokes.at("4 PolaczeniaStal"), (platform::Bytes{0, 0}));
  EXPECT_EQ(node.Header.Connections.size(), 2u);
}

TEST_F(NodeRunTest, ActiveGroupsArePokedAsTwoSets) {
  state_.InstanceNumber = 2;
  EXPECT_TRUE(run_.PokeActiveGroups(6, 0x06, 0x04));
  EXPECT_EQ(framecalc_.pokes.at("6 AktywneObc"), (platform::Bytes{6, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(framecalc_.log.front(), "connect Framecalc_2 6");
  EXPECT_EQ(framecalc_.log.back(), "disconnect 6");
}

TEST_F(NodeRunTest, BucklingRecordsAreRequestedOnTheBar) {
  framecalc_.items["8 DlugoscWyb"] = platform::Bytes(113, 1);
  EXPECT_EQ(run_.RequestBuckling(8, false).value_or(platform::Bytes{}).size(), 113u);
  EXPECT_FALSE(run_.RequestBuckling(8, true).has_value());
  EXPECT_EQ(framecalc_.log[1], "request 8 DlugoscWyb");
  EXPECT_EQ(framecalc_.log[4], "request 8 PNDlugoscWyb");
}

}  // namespace
}  // namespace jointdes
