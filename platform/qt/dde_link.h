#pragma once
// Services, conversations and transactions between the programs of the
// suite, over local sockets in a folder only the user can enter
// ($XDG_RUNTIME_DIR/framecalc/, mode 0700). A process serves a service
// name under its own process id, so two programs serving one name are told
// apart; a client that started a program talks to that process. Both ends
// check that the peer runs as the same user and drop it otherwise.
//
// Every client transaction is synchronous: it waits in a nested event loop
// that keeps serving this process's own services, so a program waiting for
// its execute answers the requests and pokes its peer makes meanwhile. A
// peer that vanishes ends the conversation (the disconnect handler runs).
//
// Window numbers are process id × kWindowsPerProcess + index; a message to a
// number of another process travels to that process and is posted there.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/binary_stream.h"
#include "platform/core/dde_frames.h"
#include "platform/core/dde_service.h"

class QEventLoop;
class QLocalServer;
class QLocalSocket;
class QTimer;
class QTimerEvent;
class QWidget;

namespace platform::dde {

inline constexpr std::uint32_t kWindowsPerProcess = 1024;
inline constexpr int kWaitForever = -1;
// How long a design program waits for one answer of framecalc's service,
// which answers from what it holds: longer means framecalc is gone or hung.
inline constexpr int kAnswerWaitMs = 60000;

// Pseudo messages that a remote window obeys itself: enable/disable
// (wParam 1/0) and bring to the front.
inline constexpr int kMsgEnableWindow = 0x000A;
inline constexpr int kMsgRaiseWindow = 0x7FFF0001;
// wParam of kMsgRaiseWindow: come up without taking the focus (a design
// program puts framecalc's window just behind its own).
inline constexpr std::intptr_t kRaiseOnly = 1;

// The windows of this process that stay above `raised` when it is raised,
// in the order they are raised: its visible dialogs (a progress window, a
// question), the open modal box last, as windows owned by it would stay.
std::vector<QWidget*> WindowsKeptAbove(const QWidget* raised);

// The folder of the sockets, made (0700) when missing; empty when it cannot
// be made or is not safe (not a folder, another owner, open to others).
QString ServiceFolder();
std::uint32_t CurrentProcessId();

// The processes serving `service` now (names compared without case).
std::vector<std::uint32_t> ServiceProcesses(const std::string& service);
// Every service name served now, with its process.
std::vector<std::pair<std::string, std::uint32_t>> ServedNames();

// What one server takes from its peers: connections at a time, bytes of
// complete frames queued per peer while a transaction runs (the rest stays
// in the socket), and how long a peer may keep a frame unfinished.
struct TServerLimits {
  int MaxPeers = 32;
  std::size_t QueuedBytesPerPeer = 8u * 1024u * 1024u;
  std::int64_t UnfinishedFrameMs = 30000;
};

class TServer : public QObject {
 public:
  // Milliseconds of a steady clock.
  using Clock = std::function<std::int64_t()>;

  explicit TServer(QObject* parent = nullptr);
  ~TServer() override;

  // For peers that connect from now on (the queue bound for all).
  void SetLimits(const TServerLimits& limits);
  void SetClock(Clock clock);
  int PeerCount() const { return static_cast<int>(peers_.size()); }
  // Peers that have sent part of a frame and not yet the rest.
  int PeersInUnfinishedFrames() const;
  // Drops every peer that has kept a frame unfinished longer than allowed;
  // a timer calls it while the server runs.
  void DropStalledPeers();
  // The most bytes held for one peer now: the socket's unread bytes, queued
  // frames and the frame being read.
  std::size_t LargestPeerBuffer() const;

  // Serves `service` under this process's id; `handler` must outlive the
  // server. False when the name cannot be registered.
  bool Start(const std::string& service, TServiceHandler* handler);
  void Stop();
  bool Running() const;
  const std::string& Service() const { return service_; }

 private:
  struct TPeer;
  void Accept();
  void Read(TPeer* peer);
  void Serve(TPeer* peer, TFrame frame);
  void Drop(TPeer* peer);

  std::string service_;
  TServiceHandler* handler_ = nullptr;
  QLocalServer* server_ = nullptr;
  std::int64_t Now() const;

  std::map<QLocalSocket*, std::shared_ptr<TPeer>> peers_;
  std::uint64_t nextConversation_ = 1;
  TServerLimits limits_;
  Clock clock_;
  QTimer* stallTimer_ = nullptr;
};

// Where a client reached a service last, kept by its caller between
// conversations.
struct TKnownService {
  std::string Service;
  std::uint32_t Process = 0;
  QString Path;
};

class TClient : public QObject {
 public:
  explicit TClient(QObject* parent = nullptr);
  ~TClient() override;

  // Opens a conversation on `topic` with the process `pid` serving
  // `service` (0: the one process serving it; false when none or several).
  bool Connect(const std::string& service, const std::string& topic, std::uint32_t pid = 0);
  // As Connect with pid 0, but first to where `known` says the service was
  // reached last, without listing the folder; when that process no longer
  // serves there (gone, or its socket taken by another) the folder is
  // listed. A process that is reached and refuses the topic is not asked
  // twice. `known` then tells where the service was reached.
  bool ConnectKnown(const std::string& service, const std::string& topic, TKnownService& known);
  // Repeats Connect, serving events between tries, until it succeeds or
  // `timeoutMs` has passed (a program just started registers its service
  // a moment later).
  bool ConnectWithRetry(const std::string& service, const std::string& topic, std::uint32_t pid,
                        int timeoutMs);
  // Ends the conversation (the disconnect handler does not run).
  void Disconnect();
  bool Connected() const;

  // A transaction that gets no answer within `timeoutMs` ends the
  // conversation (the disconnect handler runs), since its late answer
  // would be taken for the next one's.
  // True when the peer's handler accepted the command.
  bool Execute(const std::string& command, int timeoutMs = kWaitForever);
  // The item's data; nothing when the peer has none (or the conversation
  // failed).
  std::optional<Bytes> Request(const std::string& item, int timeoutMs = kWaitForever);
  bool Poke(const std::string& item, std::span<const std::uint8_t> data, int timeoutMs = kWaitForever);

  // Runs once when the peer vanishes or breaks the conversation.
  void SetDisconnectHandler(std::function<void()> handler) { onDisconnect_ = std::move(handler); }
  std::uint32_t PeerProcess() const { return peerPid_; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::optional<TFrame> Transact(FrameType type, const std::string& name, std::span<const std::uint8_t> data,
                                 int timeoutMs);
  // The socket of `pid` at `path`, its peer checked; null when it cannot be
  // reached.
  QLocalSocket* Reach(const QString& path, std::uint32_t pid);
  bool Open(QLocalSocket* socket, std::uint32_t pid, const std::string& topic);
  void Read();
  void Lost();

  QLocalSocket* socket_ = nullptr;
  TFrameReader reader_;
  std::uint32_t nextId_ = 1;
  std::uint32_t waitingFor_ = 0;
  std::optional<TFrame> reply_;
  QEventLoop* waitLoop_ = nullptr;
  // The timer that ends the wait for an answer (0: none running).
  int answerTimer_ = 0;
  bool busy_ = false;
  bool lost_ = false;
  std::uint32_t peerPid_ = 0;
  std::function<void()> onDisconnect_;
};

// The window of a number of this process, or null (the program names its
// windows; without a resolver remote messages are dropped).
using TWindowResolver = std::function<QObject*(std::uint32_t handle)>;

// Receives messages posted to this process's windows from other processes
// (also on every service the process serves). Idempotent; false when the
// endpoint cannot be registered.
bool StartWindowEndpoint(TWindowResolver resolver);
void StopWindowEndpoint();

// Posts a message to window `handle`, in this process or another one.
// kMsgEnableWindow and kMsgRaiseWindow are obeyed by the window itself.
// False when the window's process cannot be reached.
bool PostRemoteWindowMessage(std::uint32_t handle, int message, std::intptr_t wParam = 0,
                             std::intptr_t lParam = 0);

// Posts the message to every window whose number follows `servicePrefix`
// in a service served now ("Framecalc_" reaches every framecalc main
// window). Returns how many were reached.
int BroadcastWindowMessage(const std::string& servicePrefix, int message, std::intptr_t wParam = 0,
                           std::intptr_t lParam = 0);

namespace testing {
// Makes both ends take every peer for another user (nullopt: the real
// check), to show that such peers are refused.
void PretendPeersAreForeign(bool foreign);
}  // namespace testing

}  // namespace platform::dde
