/*
 * Drives a NodeRun against a fake framecalc link, a recording host window and a message box
 * recorder, so that no real conversation or dialog takes place. The tests either send a command
 * text through Execute or call one request or poke directly. They then compare the link's journal
 * of connect, request, poke and close steps, the bytes poked, the boxes shown and how often the
 * program was ended.
 */
#include "jointdes/link/node_run.h"

#include <gtest/gtest.h>

#include <map>

#include "designkernel/design_warning.h"
#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/process_state.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/testing/process_state.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
using fk::testing::MessageBoxRecorder;

// Ending the program is just counted, so a test goes on after the run has ended and can tell one
// end from two.
struct RecordingHost final : NodeRunHost {
  void EndProgram() override { ++ends; }
  int ends = 0;
};

struct CountingDialog final : MainDialog {
  void Show(NodeRun&) override { ++shown; }
  int shown = 0;
};

class NodeRunTest : public ::testing::Test {
 protected:
  void SetUp() override { run_.SetMainDialog(&dialog_); }

  JointdesState state_;
  designshell::testing::TFakeFramecalcLink framecalc_;
  designshell::testing::TRecordingHostWindow window_;
  RecordingHost host_;
  CountingDialog dialog_;
  // Works on the members above by reference, so it must be declared after them: they are then
  // built before it and destroyed after it.
  NodeRun run_{state_, framecalc_, window_, host_};
  MessageBoxRecorder boxes_;
};

TEST_F(NodeRunTest, MalformedOrForeignCommandsStartNothing) {
  for (const char* text : {"Wymiaruj 12 5 5", "Zakoncz ", "Drukuj 1 2 3", "Wymiaruj x 5 5 zad"}) {
    EXPECT_FALSE(run_.Execute(text)) << text;
  }
  EXPECT_TRUE(framecalc_.Journal().empty());
  EXPECT_EQ(dialog_.shown, 0);
  EXPECT_EQ(host_.ends, 0);
  // The exact text is the control for the refused ones: the same run object now returns true and
  // ends the program once.
  EXPECT_TRUE(run_.Execute("Zakoncz"));
  EXPECT_EQ(host_.ends, 1);
}

TEST_F(NodeRunTest, NodeWithoutDataEndsTheRunWithNoPoke) {
  EXPECT_TRUE(run_.Execute("Wymiaruj 12,0 5 7 Hala nr 1"));
  EXPECT_EQ(state_.InstanceNumber, 5u);
  EXPECT_EQ(state_.HostWindow, 7u);
  EXPECT_EQ(state_.TaskName, "Hala nr 1");
  EXPECT_EQ(framecalc_.ConnectedInstances(), (std::vector<std::uint32_t>{5}));
  EXPECT_EQ(window_.Handle(), 7u);
  // The node number 12,0 becomes the topic 12. The conversation is closed even though the request
  // for the node brings nothing.
  EXPECT_EQ(framecalc_.Journal(), (std::vector<std::string>{"connect 12", "request Wezel 12", "close 12"}));
  EXPECT_TRUE(framecalc_.Pokes().empty());
  EXPECT_EQ(dialog_.shown, 0);
  EXPECT_EQ(host_.ends, 1);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
  EXPECT_EQ(boxes_.Boxes()[0].flags, fk::kMbOk | fk::kMbIconError);
}

TEST_F(NodeRunTest, UnreachableFramecalcIsReportedAndEndsTheRun) {
  framecalc_.RefuseConnections(true);
  EXPECT_TRUE(run_.Execute("Wymiaruj 3 1 1 zad"));
  // No close follows, because a refused connection leaves no conversation to close.
  EXPECT_EQ(framecalc_.Journal(), (std::vector<std::string>{"connect 3"}));
  EXPECT_EQ(host_.ends, 1);
  EXPECT_EQ(dialog_.shown, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
}

TEST_F(NodeRunTest, BrokenConversationEndsTheRunWithoutFurtherBoxes) {
  framecalc_.BreakOn("Wezel");
  int broken = 0;
  // The handler plays the part of the window that passes a broken link on to the run. The break
  // and the failed request together must still end the program once, not twice.
  framecalc_.SetBrokenHandler([&] {
    ++broken;
    run_.LinkBroken();
  });
  EXPECT_TRUE(run_.Execute("Wymiaruj 3 1 1 zad"));
  EXPECT_EQ(broken, 1);
  EXPECT_TRUE(boxes_.Boxes().empty());  // text 397 is the window's
  EXPECT_EQ(host_.ends, 1);
  EXPECT_TRUE(framecalc_.Pokes().empty());
}

TEST_F(NodeRunTest, NodeOfKindZeroConnectionsPokesTheTwoByteZero) {
  ConnectionNode& node = run_.Node();
  // Two bars make the indexes 1 and 2 valid, as bar indexes are 1-based. The two connections left
  // are of kind 0 and add no records, so the block is just its two zero bytes; the dropped one
  // also leaves the node's own list, which shrinks from 3 to 2.
  node.Bars.resize(2);
  node.Header.Connections.push_back(CreateConnection(run_.Node(), 0, 1));
  node.Header.Connections.push_back(CreateConnection(run_.Node(), 0, 2));
  node.Header.Connections.push_back(CreateConnection(run_.Node(), 3, 0));  // bar index 0: dropped
  run_.PokeNodeConnections(4);
  ASSERT_EQ(framecalc_.Pokes().size(), 1u);
  EXPECT_EQ(framecalc_.Pokes()[0].Topic, 4);
  EXPECT_EQ(framecalc_.Pokes()[0].Item, "PolaczeniaStal");
  EXPECT_EQ(framecalc_.Pokes()[0].Data, (platform::Bytes{0, 0}));
  EXPECT_EQ(node.Header.Connections.size(), 2u);
}

TEST_F(NodeRunTest, ConnectionsThatCannotBePackedPokeNothing) {
  ConnectionNode& node = run_.Node();
  node.Bars = {NodeBar{.Number = 1}};
  node.Header.Connections.push_back(CreateConnection(run_.Node(), 1, 1));
  // Six-byte reals end near 1.7e38, so writing the offset fails. The single box expected below
  // tells the user about it.
  node.Header.Connections.back()->Offset = 1e40;  // no six-byte real holds it
  run_.PokeNodeConnections(4);
  // framecalc keeps what it had rather than a zero block.
  EXPECT_TRUE(framecalc_.Pokes().empty());
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(NodeRunTest, ActiveGroupsArePokedAsTwoSets) {
  EXPECT_TRUE(run_.PokeActiveGroups(6, 0x06, 0x04));
  ASSERT_EQ(framecalc_.Pokes().size(), 1u);
  EXPECT_EQ(framecalc_.Pokes()[0].Item, "AktywneObc");
  // Each mask takes four bytes with the low byte first: 0x06 gives 6, 0, 0, 0 and 0x04 gives 4, 0,
  // 0, 0.
  EXPECT_EQ(framecalc_.Pokes()[0].Data, (platform::Bytes{6, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(framecalc_.Journal(), (std::vector<std::string>{"connect 6", "poke AktywneObc 6", "close 6"}));
}

TEST_F(NodeRunTest, BucklingRecordsAreRequestedOnTheBar) {
  framecalc::analysis::TBucklingRec record;
  record.mu = 0.7;
  record.valid = 1;
  const auto bytes = framecalc::analysis::PackBucklingRec(record);
  framecalc_.Serve(8, "DlugoscWyb", platform::Bytes(bytes.begin(), bytes.end()));
  // Bar 9 gets the same record one byte short, which must be refused rather than read in part.
  framecalc_.Serve(9, "DlugoscWyb", platform::Bytes(bytes.begin(), bytes.end() - 1));
  EXPECT_EQ(run_.RequestBuckling(8, false), record);
  EXPECT_FALSE(run_.RequestBuckling(8, true).has_value());
  EXPECT_FALSE(run_.RequestBuckling(9, false).has_value());
  // A conversation leaves three journal entries, so the first two requests stand at 1 and 4.
  EXPECT_EQ(framecalc_.Journal()[1], "request DlugoscWyb 8");
  EXPECT_EQ(framecalc_.Journal()[4], "request PNDlugoscWyb 8");
}

TEST_F(NodeRunTest, UnreachableBucklingDataIsToldAndTheProgramGoesOn) {
  framecalc_.RefuseConnections(true);
  EXPECT_FALSE(run_.RequestBuckling(8, false).has_value());
  // Unlike a node that cannot be fetched through Execute, missing buckling data does not end the
  // program.
  EXPECT_EQ(host_.ends, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nie można ustanowić połączenia DDE.");
}

TEST_F(NodeRunTest, FetchingABarTellsItsSlendernessWarningOnceAgain) {
  designkernel::WarnMemberSlenderness(run_.Warnings());  // told for the bar before
  framecalc_.RefuseConnections(true);
  // The link is refused, so the result is of no interest here; what counts is that the warnings
  // now belong to bar 7 and may be told again.
  static_cast<void>(run_.FetchBarData(7));
  EXPECT_EQ(run_.Warnings().DesignedElement(), 7);
  // Drops the boxes shown so far, so the count below covers just the two calls that follow: the
  // first shows the warning, the second is silent.
  boxes_.Boxes().clear();
  designkernel::WarnMemberSlenderness(run_.Warnings());
  designkernel::WarnMemberSlenderness(run_.Warnings());
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, designkernel::kMemberSlendernessText);
}

}  // namespace
}  // namespace jointdes
