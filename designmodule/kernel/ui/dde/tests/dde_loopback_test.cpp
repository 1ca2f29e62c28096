// The DDE layer between two processes: this test and the partner program
// (partner/kernel_dde_partner.cpp), which stands for a design program and
// serves blocks beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "designmodule/kernel/dde_rules.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/dde/dde_manager.h"
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "designmodule/kernel/ui/dde/tests/dde_test_support.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace designmodule {
namespace {

using platform::Bytes;

using testing::WaitFor;

// The partner serves its own file name, so this must match the name of its executable, though case
// does not matter.
const std::string kPartnerService = "kernel_dde_partner";

// Starts a fresh partner process for each test and gathers its output lines, which are the test's
// only view of what happened on the server side.
class DdeLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test runs side by side apart and the counter keeps the tests of one
    // run apart. Process 123456 on its first test gives "23456" and "1", so "234561".
    instance_ = std::to_string(::getpid() % 100000) + std::to_string(++started_);
    // Connected before the start so that no output is missed. Only whole lines are taken; a
    // partial one stays in the process buffer until its end arrives.
    QObject::connect(&partner_, &QProcess::readyReadStandardOutput, [this] {
      while (partner_.canReadLine()) lines_.push_back(partner_.readLine().trimmed().toStdString());
    });
    partner_.start(QString::fromStdString(platform::testing::TestPath("DDE_PARTNER")),
                   {QString::fromStdString(instance_)});
    ASSERT_TRUE(partner_.waitForStarted(10000));
    // The partner prints "ready" after both its services are up, so a test may connect at once.
    ASSERT_TRUE(WaitFor([&] { return Saw("ready"); }));
  }
  void TearDown() override {
    // In some tests the partner ends by itself; in the others its conversation may still be open,
    // so it is killed here.
    if (partner_.state() != QProcess::NotRunning) {
      partner_.kill();
      partner_.waitForFinished(5000);
    }
  }

  // Looks only at lines already received and runs no events, so a line still on its way needs
  // WaitFor around this call.
  bool Saw(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
  std::string ServerTopic() const { return "TIMBDESServer" + instance_; }
  std::string DataService() const { return "kernel_dde_data_" + instance_; }
  // Several partners may serve the program's name at once (tests run side
  // by side): a plain client names its process.
  std::uint32_t PartnerPid() const { return static_cast<std::uint32_t>(partner_.processId()); }
  // The partner's lines from the first one starting with `first`.
  std::vector<std::string> LinesFrom(const std::string& first) const {
    // Matches by prefix, so "execute" finds "execute 2". The result runs to the last line
    // received, and is empty when nothing matches.
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
      if (it->rfind(first, 0) == 0) return {it, lines_.end()};
    return {};
  }

  // Static because the fixture object is made anew for each test while the count must go on.
  static inline int started_ = 0;
  std::string instance_;
  QProcess partner_;
  std::vector<std::string> lines_;
};

TEST_F(DdeLoopbackTest, TopicInAnotherCaseConnectsUnderTheProgramsFileName) {
  TDdeClientConvPrv client;
  int opened = 0;
  client.OnOpen = [&](QObject* sender) {
    EXPECT_EQ(sender, &client);
    ++opened;
  };
  std::string topic = ServerTopic();
  std::transform(topic.begin(), topic.end(), topic.begin(), [](unsigned char c) { return std::tolower(c); });
  // Both names are given in the wrong case: the service in capitals, the topic in small letters.
  ASSERT_TRUE(client.SetLink("KERNEL_DDE_PARTNER", topic));
  // OnOpen has run by the time SetLink returns, as no events are run in between. The partner's own
  // "open" line comes through a pipe and has to be waited for.
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(client.Connected());
  EXPECT_TRUE(WaitFor([&] { return Saw("open"); }));

  // Another topic is refused, and the names go with the failure.
  TDdeClientConvPrv other;
  // The whole component name must match: without its instance number the topic names nothing in
  // the partner.
  EXPECT_FALSE(other.SetLink(kPartnerService, "TIMBDESServer"));
  EXPECT_EQ(other.DdeService(), "");
  EXPECT_EQ(other.DdeTopic(), "");
}

TEST_F(DdeLoopbackTest, ExecuteReachesTheServerAsLinesAndIsAcknowledged) {
  platform::dde::TClient host;  // as framecalc sends its commands
  ASSERT_TRUE(host.Connect(kPartnerService, ServerTopic(), PartnerPid()));
  // The pair "\r\n" counts as one line break, so the partner reports two lines and no empty one
  // between them.
  EXPECT_TRUE(host.Execute("Wymiaruj 3 -1 1 2,500\r\nDruga linia"));
  // Waiting for the last line ensures that the earlier ones are in the list as well.
  ASSERT_TRUE(WaitFor([&] { return Saw("line Druga linia"); }));
  EXPECT_EQ(LinesFrom("execute"),
            (std::vector<std::string>{"execute 2", "line Wymiaruj 3 -1 1 2,500", "line Druga linia"}));
}

// A refused request or poke is an answer, not a failure of the link, so the client stays
// connected.
TEST_F(DdeLoopbackTest, TheDesignProgramsServerServesNoRequestsNorPokes) {
  TDdeClientConvPrv client;
  ASSERT_TRUE(client.SetLink(kPartnerService, ServerTopic()));
  EXPECT_FALSE(client.RequestBinary("Dane32"));
  const Bytes block{1, 2};
  EXPECT_FALSE(client.PokeBinary("Drewno", block));
  EXPECT_TRUE(client.Connected());
}

TEST_F(DdeLoopbackTest, BlocksMoveExactlyAndANoDataRequestKeepsTheSize) {
  TDdeClientConvPrv client;
  ASSERT_TRUE(client.SetLink(DataService(), "7"));
  EXPECT_EQ(client.RequestBinary("Blok"), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(client.DataSize(), 5u);
  // The partner has no data for this item: the result is empty and DataSize keeps the 5 of the
  // request before.
  EXPECT_FALSE(client.RequestBinary("Brak"));
  EXPECT_EQ(client.DataSize(), 5u);
  // An answer of no bytes is still an answer: the result holds an empty block, and DataSize drops
  // to 0.
  EXPECT_EQ(client.RequestBinary("Zero"), Bytes{});
  EXPECT_EQ(client.DataSize(), 0u);

  const Bytes zero{0, 0};
  EXPECT_TRUE(client.PokeBinary("Drewno", zero));
  EXPECT_FALSE(client.PokeBinary("Odmowa", zero));
  // The partner prints a poke before it decides on it, so the refused one shows up too. Both zero
  // bytes appear as "0000".
  ASSERT_TRUE(WaitFor([&] { return Saw("poke Odmowa 0000"); }));
  EXPECT_TRUE(Saw("poke Drewno 0000"));

  // The names cannot be assigned; CloseLink forgets them.
  client.SetDdeService("inna");
  client.SetDdeTopic("9");
  EXPECT_EQ(client.DdeService(), DataService());
  EXPECT_EQ(client.DdeTopic(), "7");
  client.CloseLink();
  EXPECT_EQ(client.DdeService(), "");
  EXPECT_FALSE(client.RequestBinary("Blok"));
}

TEST_F(DdeLoopbackTest, PartnerEndingLeavesNamesAndClosesOnce) {
  TDdeClientConvPrv client;
  int closed = 0;
  client.OnClose = [&](QObject*) { ++closed; };
  // This link goes to the data service, which takes no part in ending the partner but disappears
  // with its process.
  ASSERT_TRUE(client.SetLink(DataService(), "7"));

  // The partner ends itself when its own server's conversation ends.
  {
    // Leaving this block destroys the client and with it the conversation. This process started
    // the partner, so the partner runs OnClose and quits.
    platform::dde::TClient host;
    ASSERT_TRUE(host.Connect(kPartnerService, ServerTopic(), PartnerPid()));
    ASSERT_TRUE(WaitFor([&] { return Saw("open"); }));
  }
  ASSERT_TRUE(partner_.waitForFinished(10000));
  EXPECT_TRUE(Saw("close"));
  EXPECT_EQ(partner_.exitCode(), 0);

  // The loss of the partner reaches the client through events, so OnClose may come some time after
  // the process has gone.
  ASSERT_TRUE(WaitFor([&] { return closed > 0; }));
  const Bytes zero{0, 0};
  EXPECT_FALSE(client.PokeBinary("Drewno", zero));
  EXPECT_FALSE(client.RequestBinary("Blok"));
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.DdeService(), DataService());
  EXPECT_EQ(client.DdeTopic(), "7");
  EXPECT_FALSE(client.OpenLink());  // no partner, no program to start
  // Closing a link that the partner has already ended forgets the names but must not call OnClose
  // again.
  client.CloseLink();
  EXPECT_EQ(closed, 1);
}

// Another process, not the one that started the partner, opens the first
// conversation on the partner's server and leaves: the partner serves on,
// and only its starter's conversation ends it.
TEST_F(DdeLoopbackTest, AStrayPeerThatCameFirstDoesNotEndTheProgram) {
  // The stray is a second copy of the partner program, used as a peer that did not start the
  // first.
  QProcess stray;
  std::vector<std::string> strayLines;
  QObject::connect(&stray, &QProcess::readyReadStandardOutput, [&] {
    while (stray.canReadLine()) strayLines.push_back(stray.readLine().trimmed().toStdString());
  });
  // The added "9" gives the stray a topic and a data service of its own. Both copies serve the
  // same program name, so the clients below also name the process.
  const std::string strayInstance = instance_ + "9";
  stray.start(QString::fromStdString(platform::testing::TestPath("DDE_PARTNER")), {QString::fromStdString(strayInstance)});
  ASSERT_TRUE(stray.waitForStarted(10000));
  const auto straySaw = [&](const std::string& line) {
    return std::find(strayLines.begin(), strayLines.end(), line) != strayLines.end();
  };
  ASSERT_TRUE(WaitFor([&] { return straySaw("ready"); }));
  {
    platform::dde::TClient toStray;
    ASSERT_TRUE(toStray.Connect(kPartnerService, "TIMBDESServer" + strayInstance,
                                static_cast<std::uint32_t>(stray.processId())));
    // Makes the stray link to the partner under test and ask for a block. The partner's server
    // serves no requests, hence "got none", and the stray then closes its link.
    EXPECT_TRUE(toStray.Execute("Zapytaj " + kPartnerService + " " + ServerTopic() + " Blok"));
    EXPECT_TRUE(straySaw("got none"));
    // Only the stray has connected to the partner so far, so this line shows that OnOpen runs for
    // a peer that is not the starter.
    ASSERT_TRUE(WaitFor([&] { return Saw("open"); }));
    // The condition never holds, so this just runs events for half a second, time enough for an
    // unwanted "close" to show.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(partner_.state(), QProcess::Running);
    EXPECT_FALSE(Saw("close"));
  }
  // The stray was started by this process too, so the end of the conversation with it, closed by
  // the block above, ends it.
  EXPECT_TRUE(stray.waitForFinished(10000));

  {
    // The starter comes second here, yet its conversation is the one whose end must close the
    // partner.
    platform::dde::TClient host;
    ASSERT_TRUE(host.Connect(kPartnerService, ServerTopic(), PartnerPid()));
  }
  ASSERT_TRUE(partner_.waitForFinished(10000));
  EXPECT_TRUE(Saw("close"));
  EXPECT_EQ(partner_.exitCode(), 0);
}

TEST(DdeStarter, TheParentOrTheProcessOfTheWindowInTheServersName) {
  // A window number is the process number times kWindowsPerProcess plus an index, so dividing this
  // one gives back process 4321.
  const std::uint32_t window = 4321u * platform::dde::kWindowsPerProcess + 7u;
  const std::string named = "TIMBDESServer" + std::to_string(window);
  // Two rows are easy to misread. With peer 0 and parent 0 the numbers are equal, yet an unknown
  // peer is no starter. In the last row the number does not fit in 32 bits, so it names no window.
  struct Case {
    std::uint32_t peer, parent;
    std::string server;
    bool starter;
  } cases[] = {
      {77, 77, "TIMBDESServer1", true},   // the parent
      {4321, 77, named, true},            // framecalc of the window named
      {4322, 77, named, false},           // another process
      {0, 0, named, false},               // unknown peer
      {4321, 77, "TIMBDESServer", false},  // no number
      {4321, 77, "TIMBDESServer99999999999999", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PeerIsStarter(c.peer, c.parent, c.server), c.starter) << c.peer << " " << c.server;
}

// framecalc's part: it waits in its execute while the design program, in a
// modal dialog inside that execute, requests and pokes framecalc's service.
class THostService final : public platform::dde::TServiceHandler {
 public:
  // Answers any item with the same three bytes. The log entry ends in "executing" when the request
  // is served while the test is inside its own execute.
  std::optional<Bytes> Request(const platform::dde::TConversation& c, const std::string& item) override {
    Log.push_back("request " + item + " " + c.Topic + (Executing ? " executing" : ""));
    return Bytes{9, 8, 7};
  }
  bool Poke(const platform::dde::TConversation&, const std::string& item,
            std::span<const std::uint8_t> data) override {
    Log.push_back("poke " + item + " " + std::to_string(data.size()) + (Executing ? " executing" : ""));
    return true;
  }
  // Set by the test just around its Execute call; the handlers only read it.
  bool Executing = false;
  std::vector<std::string> Log;
};

// A partner that takes its time: the answers to "Wolno" and to a poke of
// "Przekroje32" come after a pause.
class TSlowService final : public platform::dde::TServiceHandler {
 public:
  // Waits in a nested event loop rather than sleeping: service and client share this process, and
  // the client's time limit must be able to run out meanwhile.
  static void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::optional<Bytes> Request(const platform::dde::TConversation&, const std::string& item) override {
    if (item == "Wolno") Pause(kPauseMs);
    return Bytes{1, 2};
  }
  bool Poke(const platform::dde::TConversation&, const std::string& item, std::span<const std::uint8_t>) override {
    if (item == "Przekroje32") Pause(kPauseMs);
    return true;
  }
  // Well above the 200 ms limit the test sets, so the two slow items overrun it for certain.
  static constexpr int kPauseMs = 900;
};

// Covers three cases: a slow poke of an exempt item, a slow request that breaks the link, and a
// link closed by the client itself.
TEST(DdeClientAnswerLimit, AnAnswerTooLateBreaksTheLinkButAPokeThatAsksTheUserIsWaitedFor) {
  TSlowService handler;
  platform::dde::TServer service;
  const std::string name = "kernel_dde_slow_" + std::to_string(::getpid());
  ASSERT_TRUE(service.Start(name, &handler));
  TDdeClientConvPrv client;
  EXPECT_EQ(client.AnswerLimit(), 60000);
  client.SetAnswerLimit(200);
  // Written in capitals while the poke uses mixed case: items are matched without regard to case.
  client.SetItemsAskingUser({"PRZEKROJE32"});
  int closed = 0, broken = 0;
  client.OnClose = [&](QObject*) { ++closed; };
  client.OnBroken = [&](QObject*) {
    EXPECT_EQ(closed, 1);  // after the close
    ++broken;
  };
  ASSERT_TRUE(client.SetLink(name, "1"));
  const Bytes block{5};
  // The answer takes 900 ms against a limit of 200 ms and is still accepted, because this item is
  // on the list.
  EXPECT_TRUE(client.PokeBinary("Przekroje32", block));
  EXPECT_TRUE(client.RequestBinary("Szybko"));
  EXPECT_EQ(broken, 0);

  // The same 900 ms on an item not listed: the request fails, and both OnClose and OnBroken have
  // run when it returns.
  EXPECT_FALSE(client.RequestBinary("Wolno"));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(broken, 1);
  EXPECT_FALSE(client.Connected());
  // The exemption only lengthens the wait; without a link the poke fails like any other.
  EXPECT_FALSE(client.PokeBinary("Przekroje32", block));

  // Closing a link oneself is no break.
  ASSERT_TRUE(client.SetLink(name, "2"));
  client.CloseLink();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(broken, 1);
}

TEST_F(DdeLoopbackTest, RequestsServedWhileWaitingInOwnExecute) {
  THostService handler;
  platform::dde::TServer service;
  const std::string name = "kernel_dde_host_" + instance_;
  ASSERT_TRUE(service.Start(name, &handler));
  platform::dde::TClient host;
  ASSERT_TRUE(host.Connect(kPartnerService, ServerTopic(), PartnerPid()));

  // The first command asks back directly in the partner's execute handler, the second from a modal
  // dialog opened there. Both must look the same from this side.
  for (const std::string command : {"Zapytaj", "Modalnie"}) {
    handler.Log.clear();
    handler.Executing = true;
    // Execute must go on serving this process's own service while it waits, or the partner's
    // request would get no answer and neither side could proceed.
    EXPECT_TRUE(host.Execute(command + " " + name + " 12 Dane32"));
    handler.Executing = false;
    // The partner pokes back the three bytes it received under the item name with "_echo" added,
    // and both calls fall inside the execute.
    EXPECT_EQ(handler.Log, (std::vector<std::string>{"request Dane32 12 executing", "poke Dane32_echo 3 executing"}))
        << command;
  }
  ASSERT_TRUE(WaitFor([&] { return Saw("modal closed"); }));
  // Starting at the second command's line leaves out the output of the first. The bytes 9, 8, 7
  // read "090807" in hex.
  EXPECT_EQ(LinesFrom("line Modalnie"),
            (std::vector<std::string>{"line Modalnie " + name + " 12 Dane32", "got 090807", "echo ok", "modal closed"}));
}

// In manual mode SetLink only stores the names and succeeds; switching to automatic opens the
// conversation with them.
TEST_F(DdeLoopbackTest, ConnectModeOpensOrRefusesToSwitch) {
  TDdeClientConvPrv client;
  client.SetConnectMode(TDataMode::ddeManual);
  EXPECT_TRUE(client.SetLink(DataService(), "7"));  // names kept, nothing opened
  EXPECT_FALSE(client.Connected());
  client.SetConnectMode(TDataMode::ddeAutomatic);
  EXPECT_TRUE(client.Connected());

  TDdeClientConvPrv absent;
  absent.SetConnectMode(TDataMode::ddeManual);
  ASSERT_TRUE(absent.SetLink("kernel_dde_nobody", "1"));
  try {
    // Nobody serves this name, so the switch must throw, and the mode must still be manual
    // afterwards.
    absent.SetConnectMode(TDataMode::ddeAutomatic);
    ADD_FAILURE() << "switched without a partner";
  } catch (const EDdeError& e) {
    EXPECT_STREQ(e.what(), "Unable to connect DDE conversation");
  }
  EXPECT_EQ(absent.ConnectMode(), TDataMode::ddeManual);
}

// A failed connection starts nothing made of the names: a program named as
// the service and found on the path is never run, nor a program given by a
// bare name; only an absolute path the program configured.
class DdePartnerStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = dir_ / "kernel_dde_ghost";
    // The script writes its arguments to the file "ran", so the file shows both that it was
    // started and with what.
    std::ofstream(script_) << "#!/bin/sh\necho \"$@\" > '" << (dir_ / "ran").string() << "'\n";
    std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    // The environment belongs to the whole test process, so the old path is kept here and put back
    // in TearDown for the tests that follow.
    oldPath_ = qgetenv("PATH");
    // The directory goes first on the path, so that a search for the bare name would find the
    // script.
    qputenv("PATH", QByteArray::fromStdString(dir_.Path().string()) + ":" + oldPath_);
  }
  void TearDown() override { qputenv("PATH", oldPath_); }

  bool Ran() const { return std::filesystem::exists(dir_ / "ran"); }

  platform::testing::TempDir dir_;
  std::filesystem::path script_;
  QByteArray oldPath_;
};

TEST_F(DdePartnerStartTest, OnlyAnAbsoluteConfiguredPathIsStarted) {
  TDdeClientConvPrv client;
  // Even with a startable program configured, empty names must fail before anything is started.
  client.SetServiceApplication(script_.string());
  EXPECT_FALSE(client.SetLink("", ""));  // empty names: no connection, no start
  client.SetServiceApplication("");
  EXPECT_FALSE(client.SetLink("kernel_dde_ghost", "topic"));
  client.SetServiceApplication("kernel_dde_ghost");
  EXPECT_FALSE(client.SetLink("kernel_dde_ghost", "topic"));
  QCoreApplication::processEvents();
  ::usleep(300000);
  // One check covers the three attempts above, after a pause that gives a wrongly started script
  // time to leave its file.
  EXPECT_FALSE(Ran());

  // The same program by its absolute path runs (without arguments), and
  // as it serves nothing the link still fails.
  client.SetServiceApplication(script_.string());
  EXPECT_FALSE(client.SetLink("kernel_dde_ghost", "topic"));
  // The script runs in its own process, so its file may appear after SetLink has failed.
  ASSERT_TRUE(WaitFor([&] { return Ran(); }));
  std::ifstream in(dir_ / "ran");
  std::string arguments;
  std::getline(in, arguments);
  // Without arguments the script writes an empty line, so the service and topic names were not
  // passed on.
  EXPECT_EQ(arguments, "");
}

TEST(DdePartnerStart, AStartedPartnerIsReachedAndEndsWithTheConversation) {
  TDdeClientConvPrv client;
  client.SetServiceApplication(platform::testing::TestPath("DDE_PARTNER"));
  // A configured program is started without arguments, and the partner then takes instance 0, so
  // this is the topic it answers to.
  ASSERT_TRUE(client.SetLink(kPartnerService, "TIMBDESServer0"));
  EXPECT_TRUE(client.Connected());
  client.CloseLink();
  // The client's process started the partner, so closing the link ends it, and its data service
  // then has no process left.
  EXPECT_TRUE(WaitFor([] { return platform::dde::ServiceProcesses("kernel_dde_data_0").empty(); }));
}

// The manager in this process: a form's title is a topic too, but only a
// server component takes executes; requests are not served.
TEST(DdeManager, FormTitleConnectsButOnlyComponentsTakeExecutes) {
  // The service name is the file name up to the first ".", here "timbdes_kernel_dde_tests".
  TDdeMgr manager("/opt/suite/timbdes_kernel_dde_tests.bin");
  EXPECT_EQ(TDdeMgr::Instance(), &manager);
  EXPECT_THROW(TDdeMgr second("/x/y"), std::logic_error);
  // Named for a window of this process: its conversations are its starter's.
  const std::uint32_t window = platform::dde::CurrentProcessId() * platform::dde::kWindowsPerProcess;
  // Declared after the manager and so destroyed before it, as are the clients further down: the
  // manager must outlive their conversations.
  TDdeServerConvPrv server;
  manager.AddServer(server);
  // Named only after it was added: the topic is compared with the name the component has when a
  // client connects.
  server.setObjectName(QString::fromStdString("TIMBDESServer" + std::to_string(window + 5)));
  std::vector<std::string> got;
  int closed = 0;
  server.OnExecuteMacro = [&](QObject*, const std::vector<std::string>& lines) { got = lines; };
  server.OnClose = [&](QObject*) { ++closed; };
  QWidget form;
  form.setWindowTitle("Wymiarowanie");

  platform::dde::TClient toServer;
  ASSERT_TRUE(toServer.Connect("TIMBDES_KERNEL_DDE_TESTS", "timbdesserver" + std::to_string(window + 5),
                               platform::dde::CurrentProcessId()));
  // A lone "\n" and a lone "\r" each end a line, which gives three lines.
  EXPECT_TRUE(toServer.Execute("a\nb\rc"));
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(toServer.Request("Dane32"));
  const Bytes zero{0, 0};
  EXPECT_FALSE(toServer.Poke("Drewno", zero));

  platform::dde::TClient toForm;
  ASSERT_TRUE(toForm.Connect("timbdes_kernel_dde_tests", "WYMIAROWANIE", platform::dde::CurrentProcessId()));
  // The form's conversation has no component behind it, so there is no OnExecuteMacro to take the
  // command.
  EXPECT_FALSE(toForm.Execute("x"));
  EXPECT_EQ(manager.ConversationCount(), 2u);

  platform::dde::TClient unknown;
  // One number higher names neither the component nor a window title, so the manager refuses it
  // and the count stays at two.
  EXPECT_FALSE(unknown.Connect("timbdes_kernel_dde_tests", "TIMBDESServer" + std::to_string(window + 6),
                               platform::dde::CurrentProcessId()));

  toServer.Disconnect();
  // The end of the conversation reaches the manager through events, so it is waited for. The
  // form's conversation is the one that remains.
  EXPECT_TRUE(WaitFor([&] { return closed == 1; }));
  EXPECT_EQ(manager.ConversationCount(), 1u);
}

}  // namespace
}  // namespace designmodule
