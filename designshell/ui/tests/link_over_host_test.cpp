// The link, the host window and the program's own service over the DDE
// stand-in, against the design host in this process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <sys/stat.h>

#include "designprotocol/design_items.h"
#include "designshell/packed_block_reader.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "designshell/ui/dde_window.h"
#include "designshell/ui/design_service.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "tests/designhost/design_host.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace designshell {
namespace {

namespace items = designprotocol;
using designhost::TItemFault;
using platform::Bytes;

// Runs the event loop until done() holds or five seconds pass. The host lives in this process, so
// its side of the exchange moves on only while events are processed. done() is called repeatedly
// and once more at the end, so it must have no side effects.
template <class F>
bool WaitFor(F done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Host and link share this process, so a test can set faults on the host and read its journal,
// pokes and messages directly, with no log file between them.
class LinkOverHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    ASSERT_TRUE(host_.Start());
    // The handle is taken after Start, so the link is made without a number and receives it here.
    link_.SetInstance(host_.Handle());
    link_.SetBrokenHandler([this] { ++broken_; });
  }

  // Declared before link_, so that the link is destroyed first, while its host still exists.
  designhost::TDesignHost host_;
  TDdeFramecalcLink link_;
  int broken_ = 0;
};

TEST_F(LinkOverHostTest, ItemsOfTheTaskOneConversationPerOperation) {
  const std::optional<Bytes> node = RequestOnce(link_, 2, items::kItemNode);
  ASSERT_TRUE(node);
  const std::optional<TNodeBlock> parsed = ParseNodeBlock(*node);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Bars.size(), 3u);

  {
    // The conversation lives to the end of this block. Its three requests therefore stand between
    // a single connect and disconnect in the journal, while RequestOnce and PokeOnce have a pair
    // of their own for one operation.
    const std::unique_ptr<TLinkConversation> bar = link_.Connect(2);
    ASSERT_TRUE(bar);
    const std::optional<Bytes> data = bar->Request(items::kItemBarData);
    ASSERT_TRUE(data);
    const std::optional<TBarResultsBlock> block = ParseBarResultsBlock(*data);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Bars[0].Link, kLinkBarWithSubBars);
    EXPECT_TRUE(bar->Request(items::kItemBarSections));
    EXPECT_FALSE(bar->Request(items::kItemSteel));  // no design block stored
  }
  // The journal writes poked bytes in hex, so these two zero bytes appear as 0000.
  const Bytes zero{0, 0};
  EXPECT_TRUE(PokeOnce(link_, 2, items::kItemNodeConnections, zero));
  EXPECT_EQ(broken_, 0);

  const std::vector<std::string> expected = {
      "connect 2", "request Wezel 2 65535", "disconnect 2",
      "connect 2", "request Pret32 2 65535", "request PrzekrojePreta 2 (its size)", "request Stal 2 none",
      "disconnect 2",
      "connect 2", "poke PolaczeniaStal 2 ok 0000", "disconnect 2"};
  // The last disconnect may reach the host after the poke has returned, so the test waits for the
  // line count. With >= a surplus line does not time out here but shows up in the comparison
  // below.
  ASSERT_TRUE(WaitFor([&] { return host_.Journal().size() >= expected.size(); }));
  std::vector<std::string> journal = host_.Journal();
  // The size of the sections block is not fixed by this test. The start of the line is checked,
  // then the line is replaced by its placeholder so that the whole journal can be compared in one
  // step.
  ASSERT_EQ(journal[5].rfind("request PrzekrojePreta 2 ", 0), 0u);
  journal[5] = expected[5];
  EXPECT_EQ(journal, expected);
  ASSERT_EQ(host_.Pokes().size(), 1u);
  EXPECT_TRUE(host_.Pokes()[0].Accepted);
}

TEST_F(LinkOverHostTest, WithheldEmptyAndRawItems) {
  host_.SetFault(std::string(items::kItemNode), TItemFault::kWithhold);
  host_.SetFault("stal", TItemFault::kEmpty, 3);  // names without case, one topic
  // Raw bytes replace the block of bar 1 alone and reach the caller unparsed; bar 2 keeps the
  // block made from the task.
  host_.ServeRaw(std::string(items::kItemBarData), {1, 2, 3}, 1);
  host_.SetFault(std::string(items::kItemNodeConnections), TItemFault::kWithhold);

  EXPECT_FALSE(RequestOnce(link_, 2, items::kItemNode));
  EXPECT_EQ(RequestOnce(link_, 3, items::kItemSteel), Bytes{});
  EXPECT_FALSE(RequestOnce(link_, 2, items::kItemSteel));  // other topics as the task has them
  EXPECT_EQ(RequestOnce(link_, 1, items::kItemBarData), (Bytes{1, 2, 3}));
  EXPECT_TRUE(RequestOnce(link_, 2, items::kItemBarData));
  const Bytes zero{0, 0};
  // Withholding an item refuses pokes to it as well. The host still records the refused poke, with
  // Accepted false, and a refusal does not count as a broken link.
  EXPECT_FALSE(PokeOnce(link_, 2, items::kItemNodeConnections, zero));
  EXPECT_EQ(broken_, 0);
  ASSERT_EQ(host_.Pokes().size(), 1u);
  EXPECT_FALSE(host_.Pokes()[0].Accepted);

  host_.ClearFaults();
  EXPECT_TRUE(RequestOnce(link_, 2, items::kItemNode));
}

TEST_F(LinkOverHostTest, DroppedConversationBreaksTheLinkAndTheServiceGoes) {
  host_.SetFault(std::string(items::kItemNode), TItemFault::kDrop);
  {
    const std::unique_ptr<TLinkConversation> conversation = link_.Connect(2);
    ASSERT_TRUE(conversation);
    EXPECT_FALSE(conversation->Request(items::kItemNode));
    // The break is reported through the event loop, so it may come later than the failed request.
    // A further request on the dead conversation must then fail without a second report.
    ASSERT_TRUE(WaitFor([&] { return broken_ > 0; }));
    EXPECT_FALSE(conversation->Request(items::kItemNodeConnections));
  }
  EXPECT_EQ(broken_, 1);  // once, and closing the broken conversation is no second break
  EXPECT_FALSE(host_.Serving());
  EXPECT_FALSE(link_.Connect(2));
  EXPECT_NE(std::find(host_.Journal().begin(), host_.Journal().end(), "dropped Wezel 2"), host_.Journal().end());
}

// After the first conversation the link goes straight to the process that
// served it, with no look at the other services (a file left by an ended
// process stays); once that service is gone it looks again and finds none,
// and a service started again under the name is reached.
TEST(DdeFramecalcLink, LaterConversationsGoToTheProcessThatServedTheFirst) {
  platform::testing::TempDir runtime;
  ::chmod(runtime.Path().c_str(), 0700);
  // The service folder is found through XDG_RUNTIME_DIR, so this has to be set before
  // ServiceFolder() is asked and before the host starts. The earlier value is put back at the end.
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QString::fromStdString(runtime.Path().string())));
  QProcess ended;
  ended.start("/bin/true", QStringList{});
  ASSERT_TRUE(ended.waitForStarted(5000));
  // The id is read before waitForFinished, because QProcess gives 0 once the process has ended.
  // The file name then carries the number of a process that is gone.
  const QString stale = platform::dde::ServiceFolder() + "/stary." + QString::number(ended.processId());
  ASSERT_TRUE(ended.waitForFinished(5000));
  {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    designhost::TDesignHost host;
    ASSERT_TRUE(host.Start());
    TDdeFramecalcLink link(host.Handle());
    int broken = 0;
    link.SetBrokenHandler([&broken] { ++broken; });
    ASSERT_TRUE(RequestOnce(link, 2, items::kItemNode));
    // Made after the first conversation, because a look through the services removes files of
    // ended processes. That it survives the next request and poke shows that no such look took
    // place.
    ASSERT_TRUE(QFile(stale).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::exists(stale));
    EXPECT_TRUE(RequestOnce(link, 2, items::kItemNode));
    EXPECT_TRUE(PokeOnce(link, 2, items::kItemNodeConnections, Bytes{0, 0}));
    EXPECT_TRUE(QFile::exists(stale));

    // With the remembered process no longer serving, Connect looks through the folder again. It
    // finds no service, and the stale file disappears as a trace of that look.
    host.Stop();
    EXPECT_FALSE(link.Connect(2));
    EXPECT_FALSE(QFile::exists(stale));
    ASSERT_TRUE(host.Start());
    EXPECT_TRUE(RequestOnce(link, 2, items::kItemNode));
    // No conversation was open when the host stopped, so the stop is not reported as a break.
    EXPECT_EQ(broken, 0);
    const std::vector<std::string>& journal = host.Journal();
    // Three conversations before the stop and one after the restart; the Connect that failed in
    // between left no line. The journal outlives Stop and Start.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "connect 2"), 4);
  }
  qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST_F(LinkOverHostTest, MessagesToFramecalcsWindow) {
  TRemoteHostWindow window(host_.Handle());
  EXPECT_TRUE(window.Enable(false));
  EXPECT_TRUE(window.PostModelChanged(framecalc::kernel::kChangeDesignData, 77));
  EXPECT_TRUE(window.PostModelChanged(framecalc::kernel::kChangeActiveGroups));
  EXPECT_TRUE(window.Enable(true));
  EXPECT_TRUE(window.Raise());
  // The messages are posted, so they arrive while events are processed, in the order they were
  // sent.
  ASSERT_TRUE(WaitFor([&] { return host_.Messages().size() == 5; }));
  const auto& m = host_.Messages();
  EXPECT_EQ(m[0].Message, platform::dde::kMsgEnableWindow);
  EXPECT_EQ(m[0].WParam, 0);
  EXPECT_EQ(m[1].Message, platform::kMsgModelChanged);
  EXPECT_EQ(m[1].WParam, 77);
  // LParam carries the change flag and WParam the number given with it. Active groups give 2048,
  // and WParam is 0 when no number is passed.
  EXPECT_EQ(m[1].LParam, 0x8000);
  EXPECT_EQ(m[2].LParam, 2048);
  EXPECT_EQ(m[2].WParam, 0);
  EXPECT_EQ(m[4].Message, platform::dde::kMsgRaiseWindow);
  // The second Enable came last, so the window ends up enabled.
  EXPECT_TRUE(host_.WindowEnabled());

  // Started with the numbers 0 0 the program has no window of framecalc's.
  TRemoteHostWindow none(0);
  EXPECT_FALSE(none.PostModelChanged(framecalc::kernel::kChangeDesignData));
  EXPECT_FALSE(none.Raise());
}

// A program's DDE window: commands, framecalc's disconnect and a broken link.
class TTestDdeWindow final : public TDDEWindowBase {
 public:
  using TDDEWindowBase::TDDEWindowBase;
  std::vector<std::string> Commands;
  int Ends = 0;
  // What ExecuteCommand returns, and so what the peer gets back from Execute.
  bool Answer = true;
  // Counts instead of quitting, so one test can go through several ends.
  void EndProgram() override { ++Ends; }

 protected:
  bool ExecuteCommand(const std::string& command) override {
    Commands.push_back(command);
    // A command's work talks to framecalc while framecalc waits for it.
    EXPECT_TRUE(RequestOnce(Link(), 2, items::kItemNode));
    return Answer;
  }
};

TEST_F(LinkOverHostTest, ProgramServiceTakesCommandsOnAnyTopicWhileItsLinkIsServed) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  TTestDdeWindow window("designshelltest_", host_.Handle(), host_.Handle());
  EXPECT_EQ(window.windowTitle(), "DDE");
  EXPECT_FALSE(window.isVisible());
  ASSERT_TRUE(window.Open());
  // The service name is the prefix followed by the instance number, so 42 would give
  // designshelltest_42.
  EXPECT_EQ(window.Service().Service(), "designshelltest_" + std::to_string(host_.Handle()));
  {
    // Plays framecalc's side; leaving this block closes its conversation, which is the event the
    // wait below looks for.
    platform::dde::TClient framecalc;
    ASSERT_TRUE(framecalc.Connect(window.Service().Service(), "any topic at all"));
    EXPECT_TRUE(framecalc.Execute("Wymiaruj 2 5 5 Hala nr 1"));
    window.Answer = false;
    // A refused command leaves the conversation open and does not end the program. The trailing
    // space reaches the window unchanged.
    EXPECT_FALSE(framecalc.Execute("Zakoncz "));
    EXPECT_EQ(window.Commands, (std::vector<std::string>{"Wymiaruj 2 5 5 Hala nr 1", "Zakoncz "}));
    EXPECT_EQ(window.Ends, 0);
  }
  // framecalc ending its conversation ends the program.
  ASSERT_TRUE(WaitFor([&] { return window.Ends == 1; }));
  // An ordinary disconnect ends the program silently; the box belongs to a broken link.
  EXPECT_TRUE(boxes.Boxes().empty());

  // A conversation of the link that framecalc drops: text 397, and the end.
  host_.SetFault(std::string(items::kItemNode), TItemFault::kDrop);
  EXPECT_FALSE(RequestOnce(window.Link(), 2, items::kItemNode));
  ASSERT_TRUE(WaitFor([&] { return window.Ends == 2; }));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Połączenie DDE zostało zerwane.");
  EXPECT_EQ(boxes.Boxes()[0].flags & framecalc::kernel::kMbIconMask, framecalc::kernel::kMbIconError);

  // A new command's numbers: the next conversations go to them.
  window.SetInstance(4321, 8765);
  // The two numbers go separate ways: the first names the service the link connects to, the second
  // is the handle of the host window.
  EXPECT_EQ(window.Link().Service(), "Framecalc_4321");
  EXPECT_EQ(window.Host().Handle(), 8765u);
}

TEST(DdeWindowBase, TheRunsWaitCursorNestsAndGivesBackTheCursorBefore) {
  TTestDdeWindow window("designshelltest_", 0, 0);
  // There must be no override cursor at the start, or the null check at the end would prove
  // nothing.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  window.BeginWaitCursor();
  window.BeginWaitCursor();
  // Two begins and one end leave one level open, so the wait cursor must still be showing.
  window.EndWaitCursor();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window.EndWaitCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace designshell
