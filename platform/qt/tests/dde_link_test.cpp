#include "platform/qt/dde_link.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdlib>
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

class LinkMessageSink : public WithWindowMessages<QWidget> {
 public:
  std::intptr_t HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam, bool& handled) override {
    got.push_back({message, wParam, lParam});
    handled = true;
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

}  // namespace
}  // namespace platform::dde
