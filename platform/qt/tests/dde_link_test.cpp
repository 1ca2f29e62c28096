#include "platform/qt/dde_link.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"

namespace platform::dde {
namespace {

std::string LinkTestPidText(std::uint32_t pid) { return std::to_string(pid); }

// The peer's side, run in a second copy of this test program: serves
// "Modul" until told "Zakoncz". "Wymiaruj" calls back the parent's service
// "Glowny" while the parent's execute waits, as a design program does.
class ChildModule final : public TServiceHandler {
 public:
  bool Execute(const TConversation&, const std::string& command) override {
    if (command == "Zakoncz") {
      QCoreApplication::exit(0);
      return true;
    }
    if (command == "Zawies") {
      for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (command == "Rozglos") return BroadcastWindowMessage("Framecalc_", 1324, 5, 6) > 0;
    if (command.rfind("Wymiaruj ", 0) == 0) {
      TClient back;
      if (!back.Connect("Glowny", "1", static_cast<std::uint32_t>(std::stoul(command.substr(9))))) return false;
      std::optional<Bytes> data = back.Request("Dane");
      if (!data) return false;
      Bytes reversed(data->rbegin(), data->rend());
      return back.Poke("Wynik", reversed);
    }
    return false;
  }
  std::optional<Bytes> Request(const TConversation&, const std::string& item) override {
    if (item == "Pid") {
      const std::string text = LinkTestPidText(CurrentProcessId());
      return Bytes(text.begin(), text.end());
    }
    if (item == "Duzy") return Bytes(65535, 0x5A);
    return std::nullopt;
  }
};

TEST(DdeChildProcess, Serve) {
  if (!std::getenv("FC_DDE_CHILD")) GTEST_SKIP() << "runs only as the peer of the link tests";
  ChildModule module;
  TServer server;
  ASSERT_TRUE(server.Start("Modul", &module));
  QCoreApplication::exec();
}

// Records the conversations and transactions of the parent's own service.
class LinkRecorder final : public TServiceHandler {
 public:
  bool Connect(const TConversation& c) override {
    topics.push_back(c.Topic);
    return c.Topic != "odmowa";
  }
  bool Execute(const TConversation&, const std::string& command) override {
    commands.push_back(command);
    return command == "Start";
  }
  std::optional<Bytes> Request(const TConversation&, const std::string& item) override {
    if (NameKey(item) == NameKey("Dane")) return Bytes{1, 2, 3, 0};
    if (item == "Wielki") return large;
    return std::nullopt;
  }
  bool Poke(const TConversation&, const std::string& item, std::span<const std::uint8_t> data) override {
    poked.emplace_back(item, Bytes(data.begin(), data.end()));
    return true;
  }
  void Disconnect(const TConversation&) override { ++disconnects; }

  std::vector<std::string> topics;
  std::vector<std::string> commands;
  std::vector<std::pair<std::string, Bytes>> poked;
  int disconnects = 0;
  Bytes large;
};

class DdeLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qEnvironmentVariable("XDG_RUNTIME_DIR");
    ::chmod(runtime_.Path().c_str(), 0700);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
  }
  void TearDown() override {
    testing::PretendPeersAreForeign(false);
    StopWindowEndpoint();
    for (QProcess* p : children_) {
      p->kill();
      p->waitForFinished(5000);
      delete p;
    }
    qputenv("XDG_RUNTIME_DIR", saved_.toLocal8Bit());
  }

  // A second copy of this program serving "Modul"; its process id.
  std::uint32_t StartChild() {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FC_DDE_CHILD", "1");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Path().string()));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DdeChildProcess.Serve"});
    EXPECT_TRUE(p->waitForStarted(5000));
    children_.push_back(p);
    return static_cast<std::uint32_t>(p->processId());
  }

  platform::testing::TempDir runtime_;
  QString saved_;
  std::vector<QProcess*> children_;
};

TEST_F(DdeLinkTest, FolderIsPrivateToTheUser) {
  const QString folder = ServiceFolder();
  ASSERT_FALSE(folder.isEmpty());
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  ASSERT_EQ(ServiceFolder(), folder);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DdeLinkTest, TransactionsWithinOneProcess) {
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  EXPECT_EQ(ServiceProcesses("GLOWNY"), std::vector<std::uint32_t>{CurrentProcessId()});

  TClient client;
  EXPECT_FALSE(client.Connect("glowny", "odmowa"));
  EXPECT_FALSE(client.Connect("Brak", "1"));
  ASSERT_TRUE(client.Connect("glowny", "Węzeł 7"));
  EXPECT_EQ(recorder.topics.back(), "Węzeł 7");
  EXPECT_TRUE(client.Execute("Start"));
  EXPECT_FALSE(client.Execute("Inne polecenie"));
  EXPECT_EQ(recorder.commands, (std::vector<std::string>{"Start", "Inne polecenie"}));
  EXPECT_EQ(client.Request("dANE"), (Bytes{1, 2, 3, 0}));
  EXPECT_FALSE(client.Request("Nic"));
  EXPECT_TRUE(client.Poke("Przekrój", Bytes{0, 0}));
  ASSERT_EQ(recorder.poked.size(), 1u);
  EXPECT_EQ(recorder.poked[0].first, "Przekrój");
  client.Disconnect();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(recorder.disconnects, 1);
}

// Frames larger than the socket takes at once, and blocks ending in long
// runs of zeros, arrive whole and in order both ways.
TEST_F(DdeLinkTest, LargeFramesAndZeroTailsArriveWholeBothWays) {
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  TClient client;
  ASSERT_TRUE(client.Connect("Glowny", "1"));
  Bytes big(3u << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
  big.resize(big.size() + 100000, 0);
  Bytes block(65535, 0);
  for (std::size_t i = 0; i < 1200; ++i) block[i] = static_cast<std::uint8_t>(i + 1);
  for (const Bytes* sent : {&big, &block, &big, &block}) {
    recorder.large = *sent;
    EXPECT_TRUE(client.Poke("Blok", *sent));
    ASSERT_FALSE(recorder.poked.empty());
    EXPECT_TRUE(recorder.poked.back().second == *sent);
    const std::optional<Bytes> back = client.Request("Wielki");
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == *sent);
    EXPECT_EQ(client.Request("Dane"), (Bytes{1, 2, 3, 0}));
  }
  EXPECT_EQ(recorder.poked.size(), 4u);
}

// The number of a process that has ended.
std::uint32_t EndedProcessId() {
  QProcess p;
  p.start("/bin/true", QStringList{});
  EXPECT_TRUE(p.waitForStarted(5000));
  const auto pid = static_cast<std::uint32_t>(p.processId());
  EXPECT_TRUE(p.waitForFinished(5000));
  return pid;
}

// A file left in the folder by a process that has ended: listing the
// served names removes it, so it shows whether the folder was listed.
QString LeaveStaleSocketFile(std::uint32_t endedPid) {
  const QString path = ServiceFolder() + "/stary." + QString::number(endedPid);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  return path;
}

// Where a name was reached before is connected to without listing the
// folder; a process that refuses is asked once; when that process is gone
// and a socket of another process stands where it served, its peer check
// fails and the one process serving the name is found by the listing.
TEST_F(DdeLinkTest, AKnownServiceIsConnectedDirectlyAndAGoneOneIsFoundAgain) {
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  const std::uint32_t ended = EndedProcessId();
  const QString stale = LeaveStaleSocketFile(ended);

  TClient client;
  TKnownService known;
  ASSERT_TRUE(client.ConnectKnown("Glowny", "1", known));
  EXPECT_FALSE(QFile::exists(stale)) << "the first connection lists the folder";
  EXPECT_EQ(known.Process, CurrentProcessId());
  EXPECT_EQ(client.Request("Dane"), (Bytes{1, 2, 3, 0}));

  LeaveStaleSocketFile(ended);
  ASSERT_TRUE(client.ConnectKnown("Glowny", "2", known));
  EXPECT_EQ(client.PeerProcess(), CurrentProcessId());
  EXPECT_TRUE(QFile::exists(stale)) << "the folder was listed";
  EXPECT_FALSE(client.ConnectKnown("Glowny", "odmowa", known));
  EXPECT_EQ(recorder.topics, (std::vector<std::string>{"1", "2", "odmowa"}));

  // Another process's socket where the ended one served: here it is this
  // process's, which the peer check tells apart.
  QLocalServer impostor;
  const QString impostorPath = ServiceFolder() + "/glowny." + QString::number(ended);
  ASSERT_TRUE(impostor.listen(impostorPath));
  TKnownService gone{"Glowny", ended, impostorPath};
  ASSERT_TRUE(client.ConnectKnown("Glowny", "3", gone));
  EXPECT_EQ(client.PeerProcess(), CurrentProcessId());
  EXPECT_EQ(gone.Process, CurrentProcessId());
  EXPECT_EQ(recorder.topics.back(), "3");
  EXPECT_FALSE(QFile::exists(stale)) << "the folder was not listed";
  EXPECT_EQ(client.Request("Dane"), (Bytes{1, 2, 3, 0}));

  // What is known of another name is not taken for this one.
  TKnownService other{"Inny", CurrentProcessId(), known.Path};
  EXPECT_FALSE(client.ConnectKnown("Brak", "4", other));
  EXPECT_EQ(recorder.topics.back(), "3");

  testing::PretendPeersAreForeign(true);
  EXPECT_FALSE(client.ConnectKnown("Glowny", "5", known));
  EXPECT_EQ(recorder.topics.back(), "3");
}

TEST_F(DdeLinkTest, PeersOfAnotherUserAreRefused) {
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  testing::PretendPeersAreForeign(true);
  TClient client;
  EXPECT_FALSE(client.Connect("Glowny", "1"));
  EXPECT_TRUE(recorder.topics.empty());
}

TEST_F(DdeLinkTest, PeerCallsBackWhileTheExecuteWaitsAndProcessesAreToldApart) {
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  const std::uint32_t first = StartChild();
  const std::uint32_t second = StartChild();

  TClient a, b;
  ASSERT_TRUE(a.ConnectWithRetry("Modul", "1", first, 10000));
  ASSERT_TRUE(b.ConnectWithRetry("Modul", "1", second, 10000));
  TClient either;
  EXPECT_FALSE(either.Connect("Modul", "1")) << "two processes serve the name: the caller must choose";
  const std::string firstText = LinkTestPidText(first);
  EXPECT_EQ(a.Request("Pid"), Bytes(firstText.begin(), firstText.end()));
  const std::string secondText = LinkTestPidText(second);
  EXPECT_EQ(b.Request("Pid"), Bytes(secondText.begin(), secondText.end()));
  EXPECT_EQ(a.Request("Duzy"), Bytes(65535, 0x5A));

  EXPECT_TRUE(a.Execute("Wymiaruj " + LinkTestPidText(CurrentProcessId())));
  ASSERT_EQ(recorder.poked.size(), 1u);
  EXPECT_EQ(recorder.poked[0].second, (Bytes{0, 3, 2, 1}));

  EXPECT_TRUE(b.Execute("Zakoncz"));
  ASSERT_TRUE(children_[1]->waitForFinished(5000));
}

TEST_F(DdeLinkTest, VanishedPeerEndsTheConversation) {
  const std::uint32_t pid = StartChild();
  TClient client;
  ASSERT_TRUE(client.ConnectWithRetry("Modul", "1", pid, 10000));
  int lost = 0;
  client.SetDisconnectHandler([&lost] { ++lost; });
  QTimer::singleShot(300, [this] { children_[0]->kill(); });
  EXPECT_FALSE(client.Execute("Zawies"));
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(client.Connected());
  EXPECT_FALSE(client.Request("Pid"));
}

TEST_F(DdeLinkTest, WhenTheKnownProcessHasEndedTheOneServingTheNameNowIsTaken) {
  const std::uint32_t first = StartChild();
  TClient client;
  ASSERT_TRUE(client.ConnectWithRetry("Modul", "1", first, 10000));
  client.Disconnect();
  children_[0]->kill();
  ASSERT_TRUE(children_[0]->waitForFinished(5000));
  const std::uint32_t second = StartChild();
  bool connected = false;
  for (QDeadlineTimer until(10000); !connected && !until.hasExpired();) {
    TKnownService known{"Modul", first, ServiceFolder() + "/modul." + QString::number(first)};
    connected = client.ConnectKnown("Modul", "1", known);
    if (!connected) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_TRUE(connected);
  EXPECT_EQ(client.PeerProcess(), second);
  const std::string secondText = LinkTestPidText(second);
  EXPECT_EQ(client.Request("Pid"), Bytes(secondText.begin(), secondText.end()));
}

// A handler of this process's own service that destroys the client waiting
// for it.
class DestroyingHandler final : public TServiceHandler {
 public:
  bool Connect(const TConversation&) override { return true; }
  bool Execute(const TConversation&, const std::string&) override {
    delete client;
    client = nullptr;
    return true;
  }
  TClient* client = nullptr;
};

TEST_F(DdeLinkTest, AClientDestroyedWhileItWaitsEndsItsWaitAtOnce) {
  DestroyingHandler handler;
  TServer server;
  ASSERT_TRUE(server.Start("Glowny", &handler));
  handler.client = new TClient;
  ASSERT_TRUE(handler.client->Connect("Glowny", "1"));
  QTimer guard;  // ends a wait that would go on
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(5000);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(handler.client->Execute("Koniec"));
  EXPECT_EQ(handler.client, nullptr);
  EXPECT_LT(clock.elapsed(), 4000);
}

// A socket of its own to a service of this process, writing raw frames.
std::unique_ptr<QLocalSocket> RawPeer(const std::string& serviceKey) {
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(ServiceFolder() + '/' + QString::fromStdString(serviceKey) + '.' +
                          QString::number(CurrentProcessId()));
  EXPECT_TRUE(socket->waitForConnected(2000));
  return socket;
}

void RawWrite(QLocalSocket& socket, const TFrame& frame) {
  const Bytes b = EncodeFrame(frame);
  socket.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
}

template <typename Done>
void ServeEventsUntil(Done done) {
  for (QDeadlineTimer until(10000); !done() && !until.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST_F(DdeLinkTest, ConnectionsPerServiceAreLimited) {
  LinkRecorder recorder;
  TServer server;
  server.SetLimits({.MaxPeers = 2});
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  TClient a, b, c;
  ASSERT_TRUE(a.Connect("Glowny", "1"));
  ASSERT_TRUE(b.Connect("Glowny", "2"));
  EXPECT_FALSE(c.Connect("Glowny", "3"));
  EXPECT_EQ(server.PeerCount(), 2);
  a.Disconnect();
  ServeEventsUntil([&] { return server.PeerCount() < 2; });
  EXPECT_TRUE(c.Connect("Glowny", "3"));
  EXPECT_EQ(recorder.topics, (std::vector<std::string>{"1", "2", "3"}));
}

// The clock is the test's: a peer that keeps a frame unfinished past the
// limit is dropped, one within it and one idle between frames are kept.
TEST_F(DdeLinkTest, PeerKeepingAFrameUnfinishedTooLongIsDropped) {
  LinkRecorder recorder;
  TServer server;
  std::int64_t now = 1000;
  server.SetClock([&now] { return now; });
  server.SetLimits({.UnfinishedFrameMs = 5000});
  ASSERT_TRUE(server.Start("Glowny", &recorder));
  std::unique_ptr<QLocalSocket> idle = RawPeer("glowny");
  TFrame connect;
  connect.Type = FrameType::kConnect;
  connect.Name = "1";
  RawWrite(*idle, connect);
  ServeEventsUntil([&] { return !recorder.topics.empty(); });
  std::unique_ptr<QLocalSocket> slow = RawPeer("glowny");
  const Bytes header = EncodeFrameHeader(connect, 1000);
  slow->write(reinterpret_cast<const char*>(header.data()), 6);
  ServeEventsUntil([&] { return server.PeersInUnfinishedFrames() == 1; });
  ASSERT_EQ(server.PeersInUnfinishedFrames(), 1);
  ASSERT_EQ(server.PeerCount(), 2);

  now += 5000;
  server.DropStalledPeers();
  EXPECT_EQ(server.PeerCount(), 2);
  now += 1;
  server.DropStalledPeers();
  EXPECT_EQ(server.PeerCount(), 1);
  ServeEventsUntil([&] { return slow->state() == QLocalSocket::UnconnectedState; });
  EXPECT_EQ(slow->state(), QLocalSocket::UnconnectedState);
  EXPECT_EQ(idle->state(), QLocalSocket::ConnectedState);
}

// A peer that accepts the conversation, then answers a request in one of
// the ways a hung or broken program would: not at all, with a header
// announcing the largest body and a few bytes of it, or with half a reply.
enum class TBrokenAnswer { kNone, kAnnouncesTheLargestBody, kHalfAReply };

TEST_F(DdeLinkTest, ARequestWithoutAnAnswerInTimeEndsTheConversation) {
  for (const TBrokenAnswer answer :
       {TBrokenAnswer::kNone, TBrokenAnswer::kAnnouncesTheLargestBody, TBrokenAnswer::kHalfAReply}) {
    SCOPED_TRACE(static_cast<int>(answer));
    QLocalServer raw;
    const QString path = ServiceFolder() + "/niemy." + QString::number(CurrentProcessId());
    QLocalServer::removeServer(path);
    ASSERT_TRUE(raw.listen(path));
    QLocalSocket* peer = nullptr;
    TFrameReader reader;
    QObject::connect(&raw, &QLocalServer::newConnection, [&] { peer = raw.nextPendingConnection(); });
    TClient client;
    int lost = 0;
    client.SetDisconnectHandler([&lost] { ++lost; });
    // The raw peer reads what came and answers the conversation's start as
    // a service does.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [&] {
      if (peer && peer->bytesAvailable() > 0) {
        const QByteArray bytes = peer->readAll();
        reader.Feed(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                  static_cast<std::size_t>(bytes.size())));
      }
      while (std::optional<TFrame> frame = reader.Next()) {
        TFrame reply;
        reply.Type = FrameType::kReply;
        reply.Id = frame->Id;
        reply.Status = 1;
        if (frame->Type == FrameType::kConnect) {
          RawWrite(*peer, reply);
        } else if (answer == TBrokenAnswer::kAnnouncesTheLargestBody) {
          Bytes header = EncodeFrameHeader(reply, kMaxFrameBody - 64);
          header.resize(header.size() + 10, 0x5A);
          peer->write(reinterpret_cast<const char*>(header.data()), static_cast<qint64>(header.size()));
        } else if (answer == TBrokenAnswer::kHalfAReply) {
          reply.Data = Bytes(100, 1);
          const Bytes whole = EncodeFrame(reply);
          peer->write(reinterpret_cast<const char*>(whole.data()), static_cast<qint64>(whole.size() / 2));
        }
      }
    });
    accept.start(5);
    ASSERT_TRUE(client.Connect("niemy", "1"));
    EXPECT_FALSE(client.Request("Dane", 300));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(client.Connected());
    // Nothing more is sent on it, and the late rest of an answer is not taken.
    EXPECT_FALSE(client.Request("Dane", 300));
    EXPECT_EQ(lost, 1);
  }
}

// While an execute runs, the peer's further frames wait in the socket once
// the queue is full; all of them are served after it, in order.
class WaitingHandler final : public TServiceHandler {
 public:
  bool Connect(const TConversation&) override { return true; }
  // Serves events until the peer has written everything or, when the
  // server stops reading, for a good many rounds with the peer's writes held.
  bool Execute(const TConversation&, const std::string&) override {
    for (int i = 0; i < 20000 && peer->bytesToWrite() > 0; ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      largest = std::max(largest, server->LargestPeerBuffer());
    }
    return true;
  }
  bool Poke(const TConversation&, const std::string& item, std::span<const std::uint8_t> data) override {
    poked.push_back(item);
    sizes.push_back(data.size());
    return true;
  }
  TServer* server = nullptr;
  QLocalSocket* peer = nullptr;
  std::size_t largest = 0;
  std::vector<std::string> poked;
  std::vector<std::size_t> sizes;
};

TEST_F(DdeLinkTest, FramesQueuedWhileATransactionWaitsAreBounded) {
  WaitingHandler handler;
  TServer server;
  handler.server = &server;
  constexpr std::size_t kFrame = 256 * 1024;
  constexpr std::size_t kQueue = 1024 * 1024;
  server.SetLimits({.QueuedBytesPerPeer = kQueue});
  ASSERT_TRUE(server.Start("Glowny", &handler));
  std::unique_ptr<QLocalSocket> peer = RawPeer("glowny");
  handler.peer = peer.get();
  TFrame frame;
  frame.Type = FrameType::kConnect;
  frame.Name = "1";
  RawWrite(*peer, frame);
  frame.Type = FrameType::kExecute;
  frame.Name = "Czekaj";
  RawWrite(*peer, frame);
  frame.Type = FrameType::kPoke;
  frame.Data = Bytes(kFrame, 1);
  for (int i = 0; i < 40; ++i) {
    frame.Name = std::to_string(i);
    RawWrite(*peer, frame);
  }
  ServeEventsUntil([&] { return handler.poked.size() == 40; });
  ASSERT_EQ(handler.poked.size(), 40u);
  EXPECT_EQ(handler.poked.front(), "0");
  EXPECT_EQ(handler.poked.back(), "39");
  EXPECT_EQ(handler.sizes.back(), kFrame);
  EXPECT_GT(handler.largest, 0u);
  // The queue, one frame past it, the frame being read and the socket's own
  // buffer of a megabyte.
  EXPECT_LE(handler.largest, kQueue + 2 * kFrame + 1024 * 1024);
}

class LinkMessageSink : public WithWindowMessages<QWidget> {
 public:
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    got.push_back({message, wParam, lParam});
    return 0;
  }
  std::vector<std::array<std::intptr_t, 3>> got;
};

TEST_F(DdeLinkTest, WindowMessagesReachWindowsOfOtherProcesses) {
  LinkMessageSink main;
  const std::uint32_t handle = CurrentProcessId() * kWindowsPerProcess + 1;
  ASSERT_TRUE(StartWindowEndpoint([&](std::uint32_t h) -> QObject* { return h == handle ? &main : nullptr; }));
  LinkRecorder recorder;
  TServer server;
  ASSERT_TRUE(server.Start("Framecalc_" + std::to_string(handle), &recorder));

  const std::uint32_t pid = StartChild();
  TClient client;
  ASSERT_TRUE(client.ConnectWithRetry("Modul", "1", pid, 10000));
  EXPECT_TRUE(client.Execute("Rozglos"));
  // A posted message: it arrives on its own connection, in its own time.
  for (QDeadlineTimer until(5000); main.got.empty() && !until.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_EQ(main.got.size(), 1u);
  EXPECT_EQ(main.got[0], (std::array<std::intptr_t, 3>{1324, 5, 6}));

  EXPECT_TRUE(PostRemoteWindowMessage(handle, kMsgEnableWindow, 0));
  EXPECT_FALSE(main.isEnabled());
  EXPECT_TRUE(PostRemoteWindowMessage(handle, kMsgEnableWindow, 1));
  EXPECT_TRUE(main.isEnabled());
  EXPECT_FALSE(PostRemoteWindowMessage(4000000u * kWindowsPerProcess + 1, 1127));
}

// A design program raises framecalc's window when its dialog closes; a box
// framecalc has open meanwhile must stay above it and keep the focus.
TEST_F(DdeLinkTest, ARaisedWindowLeavesItsOpenBoxOnTop) {
  QWidget main;
  main.show();
  const std::uint32_t handle = CurrentProcessId() * kWindowsPerProcess + 1;
  ASSERT_TRUE(StartWindowEndpoint([&](std::uint32_t h) -> QObject* { return h == handle ? &main : nullptr; }));
  QMessageBox box(QMessageBox::Question, QStringLiteral("Framecalc"), QStringLiteral("Tak?"),
                  QMessageBox::Yes | QMessageBox::No);
  QWidget* activeAfterRaise = nullptr;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(PostRemoteWindowMessage(handle, kMsgRaiseWindow, 0));
    for (QDeadlineTimer until(300); !until.hasExpired();) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    activeAfterRaise = QApplication::activeWindow();
    box.done(QMessageBox::No);
  });
  box.exec();
  EXPECT_EQ(activeAfterRaise, &box);
}

// framecalc's progress window while a design program works has no owner
// (an owner disabled for the wait would disable it too): raising the main
// window keeps it above, as it keeps an open box, which comes last.
TEST_F(DdeLinkTest, ARaisedWindowKeepsItsProgressWindowAndBoxAbove) {
  QWidget main;
  main.show();
  QDialog progress;
  progress.show();
  QDialog closed;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Framecalc"), QStringLiteral("Tak?"),
                  QMessageBox::Yes | QMessageBox::No);
  std::vector<QWidget*> above;
  QTimer::singleShot(0, [&] {
    above = WindowsKeptAbove(&main);
    box.done(QMessageBox::No);
  });
  box.exec();
  EXPECT_EQ(above, (std::vector<QWidget*>{&progress, &box}));
  EXPECT_EQ(WindowsKeptAbove(&main), std::vector<QWidget*>{&progress});
  EXPECT_TRUE(WindowsKeptAbove(&progress).empty());
}

}  // namespace
}  // namespace platform::dde
