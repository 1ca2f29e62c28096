/*
 * Carries DDE-like conversations and window messages between processes of one user over local
 * sockets. A service is a socket file in ServiceFolder named by its key and process id, so finding
 * services means scanning that folder. A client sends one frame at a time and waits in a nested
 * event loop for the reply with the same id, while the server assembles frames per peer and hands
 * them to its handler. Because handlers and nested loops can re-enter or destroy these objects,
 * state is settled before callbacks run and checked again afterwards.
 */
#include "platform/qt/dde_link.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/core/cp1250.h"
#include "platform/qt/window_messages.h"

namespace platform::dde {

namespace {

// While set, DdePeerIsSameUser refuses every peer, though it still reports the process id.
bool g_pretendForeign = false;

// The socket file of a service: its case-free key, hex-escaped where a file
// name could not hold it, then ".<pid>".
QString DdeSocketStem(const std::string& service) {
  // A blank in the key becomes %20 and a dot %2e. The stem therefore never contains a dot, and the
  // last dot of a file name always starts the process id.
  const std::string key = NameKey(service);
  QString out;
  for (unsigned char c : key) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-') {
      out += QChar(c);
    } else {
      out += QChar('%') + QStringLiteral("%1").arg(static_cast<int>(c), 2, 16, QChar('0'));
    }
  }
  return out;
}

std::string DdeStemToKey(const QString& stem) {
  std::string out;
  const QByteArray bytes = stem.toLatin1();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // The reverse of DdeSocketStem: %20 gives back one blank and skips its two digits. A percent
    // sign without two characters after it is copied as it is.
    if (bytes[i] == '%' && i + 2 < bytes.size()) {
      out.push_back(static_cast<char>(bytes.mid(i + 1, 2).toInt(nullptr, 16)));
      i += 2;
    } else {
      out.push_back(bytes[i]);
    }
  }
  return out;
}

bool DdeProcessAlive(std::uint32_t pid) {
  if (pid == 0) return false;
  // Signal 0 delivers nothing and only tests for existence. EPERM means that the process exists
  // but belongs to someone else. Zero is refused above because kill would take it as the caller's
  // own process group.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The same-user rule: the peer's credentials as the kernel gives them.
bool DdePeerIsSameUser(QLocalSocket* socket, std::uint32_t* pid) {
  struct ucred cred {};
  socklen_t size = sizeof cred;
  if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
    return false;
  // Set before the verdict on the user, so callers may rely on the process id only when the
  // function returns true.
  if (pid) *pid = static_cast<std::uint32_t>(cred.pid);
  return !g_pretendForeign && cred.uid == ::getuid();
}

void DdeWrite(QLocalSocket* socket, const TFrame& frame, std::span<const std::uint8_t> payload,
              std::size_t zeroPadding = 0) {
  const TWireFrame wire = EncodeWireFrame(frame, payload, zeroPadding);
  std::span<const std::uint8_t> parts[] = {wire.Head, wire.Payload, wire.After};
  // With nothing queued before it the frame goes to the socket at once, in
  // one call: Qt's own queue would arm and disarm its write watch (and wake
  // the event loop twice) for every frame. What the socket does not take
  // now, or an error, goes through Qt's queue, which keeps the order and
  // reports the error.
  const int fd = static_cast<int>(socket->socketDescriptor());
  if (fd >= 0 && socket->bytesToWrite() == 0 && socket->state() == QLocalSocket::ConnectedState) {
    iovec vectors[3];
    int count = 0;
    for (const std::span<const std::uint8_t> part : parts) {
      // Empty parts are left out, so count may be below three and the vectors stay packed.
      if (part.empty()) continue;
      vectors[count].iov_base = const_cast<std::uint8_t*>(part.data());
      vectors[count].iov_len = part.size();
      ++count;
    }
    msghdr message{};
    message.msg_iov = vectors;
    message.msg_iovlen = static_cast<decltype(message.msg_iovlen)>(count);
    ssize_t sent = 0;
    do {
      // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
      // end the process.
      sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    std::size_t done = sent > 0 ? static_cast<std::size_t>(sent) : 0;
    // Cuts off what the kernel took. With a head of 20 bytes, a payload of 100 and 50 sent, the
    // head becomes empty and the payload keeps its last 70 bytes. After an error done is 0 and all
    // parts stay whole.
    for (std::span<const std::uint8_t>& part : parts) {
      const std::size_t skip = std::min(done, part.size());
      part = part.subspan(skip);
      done -= skip;
    }
  }
  bool queued = false;
  for (const std::span<const std::uint8_t> part : parts) {
    if (part.empty()) continue;
    socket->write(reinterpret_cast<const char*>(part.data()), static_cast<qint64>(part.size()));
    queued = true;
  }
  if (queued) socket->flush();
}

// Reads straight from the socket into the frame being assembled.
TFrameReader::Source DdeSocketSource(QLocalSocket* socket) {
  return [socket](std::uint8_t* dst, std::size_t max) -> std::size_t {
    const qint64 n = socket->read(reinterpret_cast<char*>(dst), static_cast<qint64>(max));
    // An error and an empty socket both count as no bytes here; a lost connection is noticed
    // through the disconnected signal.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  };
}

struct TServedEntry {
  std::string Key;
  std::uint32_t Pid = 0;
  QString Path;
};

// Lists the service sockets whose process still runs. Scanning also cleans up: files of dead
// processes are deleted on the way, so even a plain query may change the folder. Names without a
// numeric ending are passed over and left in place.
std::vector<TServedEntry> DdeScan() {
  std::vector<TServedEntry> out;
  const QString folder = ServiceFolder();
  if (folder.isEmpty()) return out;
  // QDir::System is needed because sockets are not regular files and would otherwise be missing
  // from the list.
  const QStringList names = QDir(folder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0) continue;
    bool ok = false;
    const std::uint32_t pid = name.mid(dot + 1).toUInt(&ok);
    if (!ok) continue;
    const QString path = folder + '/' + name;
    if (!DdeProcessAlive(pid)) {
      QFile::remove(path);  // left behind by a program that died
      continue;
    }
    out.push_back({DdeStemToKey(name.left(dot)), pid, path});
  }
  return out;
}

QString DdeSocketPath(const std::string& service, std::uint32_t pid) {
  const QString folder = ServiceFolder();
  if (folder.isEmpty()) return {};
  return folder + '/' + DdeSocketStem(service) + '.' + QString::number(pid);
}

// Runs events for `ms` milliseconds (between connection attempts).
void DdePause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

// Returns the folder that holds the sockets, creating it on first use, or an empty string when it
// cannot be made private to this user. Callers take the empty string as no services and no path.
QString ServiceFolder() {
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString folder = base.isEmpty() ? QDir::tempPath() + QStringLiteral("/framecalc-%1").arg(::getuid())
                                  : base + QStringLiteral("/framecalc");
  const QByteArray path = QFile::encodeName(folder);
  struct stat st {};
  // lstat does not follow links, so a symbolic link in this place fails the directory test below.
  if (::lstat(path.constData(), &st) != 0) {
    // EEXIST means that another process made the folder since the first lstat; the second lstat
    // then examines that one like any other.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
    if (::lstat(path.constData(), &st) != 0) return {};
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  // A mode of 0755 leaves 055 under the mask, so group and others have rights that chmod must take
  // away before the folder is used.
  if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return {};
  return folder;
}

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

// Compares keys rather than spellings, so the case of the service name does not matter. A process
// appears once for each matching socket.
std::vector<std::uint32_t> ServiceProcesses(const std::string& service) {
  std::vector<std::uint32_t> out;
  const std::string key = NameKey(service);
  for (const TServedEntry& e : DdeScan())
    if (e.Key == key) out.push_back(e.Pid);
  return out;
}

// The names are the keys read back from the file names, not the spelling given to Start.
std::vector<std::pair<std::string, std::uint32_t>> ServedNames() {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  for (TServedEntry& e : DdeScan()) out.emplace_back(std::move(e.Key), e.Pid);
  return out;
}

// --- server -----------------------------------------------------------

// Qt's own buffer of a peer's socket; beyond it bytes wait in the kernel and
// the peer's writes block.
constexpr qint64 kPeerSocketBuffer = 1024 * 1024;

// What the server keeps for one connection. Busy is set while Read serves frames; a Drop in that
// time only sets Gone, and Read finishes the removal when the handler has returned.
struct TServer::TPeer {
  QPointer<QLocalSocket> Socket;
  TFrameReader Reader;
  std::optional<TConversation> Conversation;
  bool Busy = false;
  bool Gone = false;
  std::uint32_t Process = 0;
  std::int64_t FrameSince = -1;  // when the unfinished frame began
};

TServer::TServer(QObject* parent) : QObject(parent) {}

void TServer::SetLimits(const TServerLimits& limits) {
  limits_ = limits;
  for (auto& [socket, peer] : peers_) peer->Reader.SetQueueLimit(limits_.QueuedBytesPerPeer);
}

void TServer::SetClock(Clock clock) { clock_ = std::move(clock); }

// A clock set by SetClock replaces the steady clock. Only differences between its values are used,
// but they must not be negative, since FrameSince below 0 means that no frame is open.
std::int64_t TServer::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void TServer::DropStalledPeers() {
  const std::int64_t now = Now();
  // Collected first because Drop erases from peers_, which would break the loop over it. The
  // shared pointers also keep each peer alive until its socket is cut.
  std::vector<std::shared_ptr<TPeer>> stalled;
  for (auto& [socket, peer] : peers_) {
    // The limit itself is still allowed: with 2000 ms, a frame begun at 5000 is dropped at 7001
    // but not at 7000.
    if (peer->FrameSince >= 0 && now - peer->FrameSince > limits_.UnfinishedFrameMs) stalled.push_back(peer);
  }
  for (const std::shared_ptr<TPeer>& peer : stalled) {
    Drop(peer.get());
    // Cut at once unless a transaction of the peer still runs (it drops
    // the peer when it ends).
    if (!peer->Busy && peer->Socket) peer->Socket->abort();
  }
}

int TServer::PeersInUnfinishedFrames() const {
  return static_cast<int>(std::count_if(peers_.begin(), peers_.end(),
                                        [](const auto& entry) { return entry.second->FrameSince >= 0; }));
}

std::size_t TServer::LargestPeerBuffer() const {
  std::size_t most = 0;
  for (const auto& [socket, peer] : peers_) {
    const qint64 unread = peer->Socket ? peer->Socket->bytesAvailable() : 0;
    // Adds up the three places where bytes of a peer can wait: complete frames in the queue, the
    // part of an unfinished frame, and what Qt has read but the reader has not taken.
    most = std::max(most, peer->Reader.QueuedBytes() + peer->Reader.HeldForPartialFrame() +
                              static_cast<std::size_t>(std::max<qint64>(0, unread)));
  }
  return most;
}

TServer::~TServer() { Stop(); }

// Any earlier service of this object is stopped first, with its conversations. The handler is kept
// as a plain pointer and must stay valid until Stop has run, because Stop still tells it about
// open conversations.
bool TServer::Start(const std::string& service, TServiceHandler* handler) {
  Stop();
  const QString path = DdeSocketPath(service, CurrentProcessId());
  if (path.isEmpty()) return false;
  QLocalServer::removeServer(path);  // ours by its process id: a stale one
  server_ = new QLocalServer(this);
  // Has to be set before listen, which creates the socket file with these rights.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  service_ = service;
  handler_ = handler;
  connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
  stallTimer_ = new QTimer(this);
  stallTimer_->setInterval(1000);
  connect(stallTimer_, &QTimer::timeout, this, [this] { DropStalledPeers(); });
  stallTimer_->start();
  return true;
}

void TServer::Stop() {
  for (auto& [socket, peer] : peers_) {
    // Cut the signals first: abort would otherwise call Drop, which erases from peers_ during this
    // loop.
    socket->disconnect(this);
    if (peer->Conversation && handler_) handler_->Disconnect(*peer->Conversation);
    socket->abort();
    socket->deleteLater();
  }
  peers_.clear();
  delete stallTimer_;
  stallTimer_ = nullptr;
  if (server_) {
    server_->close();
    delete server_;
    server_ = nullptr;
  }
}

bool TServer::Running() const { return server_ && server_->isListening(); }

void TServer::Accept() {
  // One signal may stand for several waiting connections, so the queue is emptied. Refused peers
  // are closed without a frame, and their client sees a lost connection.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    std::uint32_t pid = 0;
    if (!DdePeerIsSameUser(socket, &pid) || PeerCount() >= limits_.MaxPeers) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    socket->setReadBufferSize(kPeerSocketBuffer);
    auto peer = std::make_shared<TPeer>();
    peer->Socket = socket;
    peer->Process = pid;
    peer->Reader.SetQueueLimit(limits_.QueuedBytesPerPeer);
    TPeer* p = peer.get();
    peers_[socket] = std::move(peer);
    connect(socket, &QLocalSocket::readyRead, this, [this, p] { Read(p); });
    connect(socket, &QLocalSocket::disconnected, this, [this, p] { Drop(p); });
    // Bytes that came before readyRead was connected would raise no signal of their own.
    if (socket->bytesAvailable() > 0) Read(p);
  }
}

// Alternates between filling the reader and serving its frames until the socket is empty. A
// handler that runs an event loop can bring control back here for the same peer; that inner call
// only collects bytes and leaves the serving, and so the order of answers, to the outer one.
void TServer::Read(TPeer* peer) {
  for (;;) {
    if (!peer->Socket || !peer->Reader.ReadFrom(DdeSocketSource(peer->Socket))) {
      Drop(peer);
      return;
    }
    if (!peer->Reader.MidFrame()) {
      peer->FrameSince = -1;
    } else if (peer->FrameSince < 0) {
      peer->FrameSince = Now();
    }
    // The running transaction takes the rest after it; what does not fit
    // the queue meanwhile waits in the socket.
    if (peer->Busy) return;
    // Kept alive through the handlers, which may stop the server.
    const auto it = peers_.find(peer->Socket.data());
    if (it == peers_.end()) return;
    const std::shared_ptr<TPeer> keep = it->second;
    peer->Busy = true;
    QPointer<TServer> self(this);
    while (!peer->Gone) {
      std::optional<TFrame> frame = peer->Reader.Next();
      if (!frame) break;
      Serve(peer, std::move(*frame));
      // The handler may have deleted the server or stopped it. self is tested first because peers_
      // is a member, and in these cases nothing of the peer is left to finish.
      if (!self || !peer->Socket || peers_.count(peer->Socket.data()) == 0) return;
    }
    peer->Busy = false;
    if (peer->Gone) {
      Drop(peer);
      return;
    }
    // Bytes left in the socket while the queue was full: no new signal
    // tells of them.
    if (peer->Socket->bytesAvailable() <= 0) return;
  }
}

// Runs one frame through the handler and answers with the id of the request, by which the client
// recognises its reply. A request outside a conversation is still answered, without success, so
// the client need not wait for its timeout; the client counts only status 1 as success.
void TServer::Serve(TPeer* peer, TFrame frame) {
  TFrame reply;
  reply.Type = FrameType::kReply;
  reply.Id = frame.Id;
  TAnswer payload;
  const std::string name = Cp1250ToUtf8(frame.Name);
  switch (frame.Type) {
    case FrameType::kConnect: {
      TConversation conversation{nextConversation_++, name, peer->Process};
      // One conversation per connection: a second connect frame is refused and leaves the first
      // conversation as it was.
      if (!peer->Conversation && handler_ && handler_->Connect(conversation)) {
        peer->Conversation = conversation;
        reply.Status = 1;
      }
      break;
    }
    case FrameType::kExecute:
      if (peer->Conversation && handler_) reply.Status = handler_->Execute(*peer->Conversation, name) ? 1 : 0;
      break;
    case FrameType::kRequest:
      if (peer->Conversation && handler_) {
        if (std::optional<TAnswer> data = handler_->RequestAnswer(*peer->Conversation, name)) {
          payload = std::move(*data);
          reply.Status = 1;
        }
      }
      break;
    case FrameType::kPoke:
      if (peer->Conversation && handler_)
        reply.Status = handler_->Poke(*peer->Conversation, name, frame.Data) ? 1 : 0;
      break;
    case FrameType::kDisconnect:
      if (peer->Conversation && handler_) {
        const TConversation ended = *peer->Conversation;
        // Cleared before the handler hears of it, so that a Drop or Stop during or after the call
        // does not report the end a second time.
        peer->Conversation.reset();
        handler_->Disconnect(ended);
      }
      return;  // no answer: the client has gone on
    case FrameType::kWindowMessage:
      // Needs no conversation. The process part of the handle decides where the message goes, and
      // a payload that does not decode is ignored.
      if (std::optional<TWindowMessage> m = DecodeWindowMessage(frame.Data))
        PostRemoteWindowMessage(m->Handle, m->Message, static_cast<std::intptr_t>(m->WParam),
                                static_cast<std::intptr_t>(m->LParam));
      return;
    case FrameType::kReply:
      return;
  }
  // The handler may have taken long enough for the peer to leave; the reply is then dropped.
  if (!peer->Gone && peer->Socket && peer->Socket->state() == QLocalSocket::ConnectedState)
    DdeWrite(peer->Socket, reply, payload.Data, payload.ZeroPadding);
}

void TServer::Drop(TPeer* peer) {
  peer->Gone = true;
  if (peer->Busy) return;  // the transaction in progress finishes first
  auto it = peers_.find(peer->Socket.data());
  if (it == peers_.end()) return;
  std::shared_ptr<TPeer> owned = std::move(it->second);
  // Erased before the handler is told, so a second Drop for the same peer finds no entry and
  // returns.
  peers_.erase(it);
  owned->Socket->disconnect(this);
  owned->Socket->deleteLater();
  if (owned->Conversation && handler_) handler_->Disconnect(*owned->Conversation);
}

// --- client -----------------------------------------------------------

TClient::TClient(QObject* parent) : QObject(parent) {}

TClient::~TClient() {
  if (waitLoop_) waitLoop_->quit();  // a wait this destroys returns at once
  Disconnect();
}

// With pid 0 the service must be served by exactly one process. None or several make the call
// fail, as there would be nothing to choose by.
bool TClient::Connect(const std::string& service, const std::string& topic, std::uint32_t pid) {
  Disconnect();
  if (pid == 0) {
    const std::vector<std::uint32_t> pids = ServiceProcesses(service);
    if (pids.size() != 1) return false;
    pid = pids.front();
  }
  QLocalSocket* socket = Reach(DdeSocketPath(service, pid), pid);
  return socket != nullptr && Open(socket, pid, topic);
}

bool TClient::ConnectKnown(const std::string& service, const std::string& topic, TKnownService& known) {
  Disconnect();
  if (known.Process != 0 && known.Service == service && !known.Path.isEmpty()) {
    // Skips the folder scan when the remembered process still answers. If the socket is reached
    // but the topic refused, that result stands; only an unreachable socket leads to a new search.
    if (QLocalSocket* socket = Reach(known.Path, known.Process)) return Open(socket, known.Process, topic);
  }
  if (!Connect(service, topic)) return false;
  // Updated only after success, so a failed search leaves the remembered service unchanged.
  known = {service, peerPid_, DdeSocketPath(service, peerPid_)};
  return true;
}

QLocalSocket* TClient::Reach(const QString& path, std::uint32_t pid) {
  if (path.isEmpty()) return nullptr;
  auto* socket = new QLocalSocket(this);
  socket->connectToServer(path);
  std::uint32_t peerPid = 0;
  // The process behind the socket must be the one asked for, so a file that another process now
  // serves is not taken for it.
  if (!socket->waitForConnected(2000) || !DdePeerIsSameUser(socket, &peerPid) || peerPid != pid) {
    socket->abort();
    delete socket;
    return nullptr;
  }
  return socket;
}

bool TClient::Open(QLocalSocket* socket, std::uint32_t pid, const std::string& topic) {
  socket_ = socket;
  // A fresh reader keeps a partial frame of the previous conversation from mixing with this one.
  reader_ = TFrameReader();
  reader_.SetQueueLimit(TServerLimits{}.QueuedBytesPerPeer);
  lost_ = false;
  peerPid_ = pid;
  connect(socket_, &QLocalSocket::readyRead, this, [this] { Read(); });
  connect(socket_, &QLocalSocket::disconnected, this, [this] { Lost(); });
  const std::optional<TFrame> reply = Transact(FrameType::kConnect, topic, {}, 10000);
  if (!reply || reply->Status != 1) {
    Disconnect();
    return false;
  }
  return true;
}

// Tries at least once, even with a timeout of 0. The deadline is looked at only after a failed
// attempt, so an attempt under way can run past it. Events are handled during the pauses.
bool TClient::ConnectWithRetry(const std::string& service, const std::string& topic, std::uint32_t pid,
                               int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    if (Connect(service, topic, pid)) return true;
    if (deadline.hasExpired()) return false;
    DdePause(50);
  }
}

void TClient::Disconnect() {
  if (!socket_) return;
  QLocalSocket* socket = socket_;
  // Cleared first and its signals cut, so a disconnect asked for by the owner never reaches Lost
  // or the onDisconnect_ handler.
  socket_ = nullptr;
  socket->disconnect(this);
  if (!lost_ && socket->state() == QLocalSocket::ConnectedState) {
    TFrame bye;
    bye.Type = FrameType::kDisconnect;
    DdeWrite(socket, bye, {});
    // Closes only after the queued farewell frame has been written, which abort would throw away.
    socket->disconnectFromServer();
  }
  socket->deleteLater();
  peerPid_ = 0;
}

bool TClient::Connected() const { return socket_ && !lost_ && socket_->state() == QLocalSocket::ConnectedState; }

bool TClient::Execute(const std::string& command, int timeoutMs) {
  const std::optional<TFrame> reply = Transact(FrameType::kExecute, command, {}, timeoutMs);
  return reply && reply->Status == 1;
}

std::optional<Bytes> TClient::Request(const std::string& item, int timeoutMs) {
  std::optional<TFrame> reply = Transact(FrameType::kRequest, item, {}, timeoutMs);
  if (!reply || reply->Status != 1) return std::nullopt;
  return std::move(reply->Data);
}

bool TClient::Poke(const std::string& item, std::span<const std::uint8_t> data, int timeoutMs) {
  const std::optional<TFrame> reply = Transact(FrameType::kPoke, item, data, timeoutMs);
  return reply && reply->Status == 1;
}

// Sends one frame and waits for its reply, with events running meanwhile. Gives nothing when there
// is no connection, when it is lost or the time runs out, or when another transaction is still
// waiting: code run by the nested loop may call in here, and busy_ turns it away.
std::optional<TFrame> TClient::Transact(FrameType type, const std::string& name,
                                        std::span<const std::uint8_t> data, int timeoutMs) {
  if (!socket_ || lost_ || busy_) return std::nullopt;
  busy_ = true;
  TFrame frame;
  frame.Type = type;
  frame.Id = nextId_++;
  frame.Name = Utf8ToCp1250(name);
  waitingFor_ = frame.Id;
  reply_.reset();
  DdeWrite(socket_, frame, data);
  QPointer<TClient> self(this);
  if (!reply_ && !lost_) {
    QEventLoop loop;
    waitLoop_ = &loop;
    // This object's own timer: no timer object and connections to make
    // for every transaction.
    if (timeoutMs >= 0) answerTimer_ = startTimer(timeoutMs);
    loop.exec();
    // The client may have been destroyed while the loop ran; its members must not be touched then.
    if (!self) return std::nullopt;
    waitLoop_ = nullptr;
    if (answerTimer_ != 0) {
      killTimer(answerTimer_);
      answerTimer_ = 0;
    }
    // A connect without an answer is left to Open, which disconnects quietly; Lost would call the
    // onDisconnect_ handler for a conversation that never began.
    if (!reply_ && !lost_ && socket_ && type != FrameType::kConnect) {
      // No answer in time: a late or half-sent reply would answer the next
      // transaction, so the conversation is over.
      busy_ = false;
      waitingFor_ = 0;
      socket_->abort();  // its disconnected signal may run the handler already
      if (self) Lost();
      return std::nullopt;
    }
  }
  busy_ = false;
  waitingFor_ = 0;
  std::optional<TFrame> reply = std::move(reply_);
  reply_.reset();
  return reply;
}

void TClient::timerEvent(QTimerEvent* event) {
  if (event->timerId() != answerTimer_) {
    QObject::timerEvent(event);
    return;
  }
  // Object timers repeat, so it is stopped at its first tick. The id of 0 tells Transact that
  // nothing is left to stop.
  killTimer(answerTimer_);
  answerTimer_ = 0;
  if (waitLoop_) waitLoop_->quit();
}

void TClient::Read() {
  // Frames are taken a bounded queue at a time: a peer's flood of short
  // frames, each of which may carry a long zero tail, cannot pile up.
  while (socket_) {
    if (!reader_.ReadFrom(DdeSocketSource(socket_))) {
      socket_->abort();
      Lost();
      return;
    }
    while (std::optional<TFrame> frame = reader_.Next()) {
      // Replies with another id are discarded: while 7 is awaited, a reply to 6 changes nothing.
      if (frame->Type == FrameType::kReply && frame->Id == waitingFor_) {
        reply_ = std::move(*frame);
        if (waitLoop_) waitLoop_->quit();
      }
    }
    if (!socket_ || socket_->bytesAvailable() <= 0) return;
  }
}

void TClient::Lost() {
  // Both a read failure and the disconnected signal can lead here; the owner is told once per
  // connection.
  if (lost_) return;
  lost_ = true;
  if (waitLoop_) waitLoop_->quit();
  if (onDisconnect_) {
    // Called through a copy because the handler may replace onDisconnect_ or delete this client,
    // and the function must outlive its own call.
    std::function<void()> handler = onDisconnect_;
    handler();
  }
}

// --- window messages between processes -------------------------------

namespace {

// Adds nothing to the base handler: window messages are dealt with in TServer::Serve without
// asking the handler.
class TWindowEndpoint final : public TServiceHandler {};

struct TWindowEndpointState {
  TWindowResolver Resolver;
  std::unique_ptr<TServer> Server;
  TWindowEndpoint Handler;
};

}  // namespace

std::vector<QWidget*> WindowsKeptAbove(const QWidget* raised) {
  // No window manager keeps them there: they would wait unseen under it.
  std::vector<QWidget*> above;
  QWidget* modal = QApplication::activeModalWidget();
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == raised->window() || other == modal || !other->isVisible()) continue;
    if (other->windowType() == Qt::Dialog) above.push_back(other);
  }
  // Added last, so that a caller raising the list in order ends with the modal window on top.
  if (modal != nullptr && modal->window() != raised->window()) above.push_back(modal);
  return above;
}

namespace {

TWindowEndpointState& DdeEndpoint() {
  static TWindowEndpointState state;
  return state;
}

constexpr char kWindowService[] = "framecalc-windows";

// Hands a message to a window of this process. Enabling and raising are carried out at once on
// widgets; everything else, and every message to an object that is not a widget, is posted.
// Unknown handles are ignored.
void DdeDeliverLocally(std::uint32_t handle, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (!DdeEndpoint().Resolver) return;
  QObject* target = DdeEndpoint().Resolver(handle);
  if (!target) return;
  if (auto* widget = qobject_cast<QWidget*>(target)) {
    if (message == kMsgEnableWindow) {
      widget->setEnabled(wParam != 0);
      return;
    }
    if (message == kMsgRaiseWindow) {
      widget->raise();
      if (wParam != kRaiseOnly) widget->activateWindow();
      for (QWidget* above : WindowsKeptAbove(widget)) above->raise();
      QWidget* modal = QApplication::activeModalWidget();
      // The modal window blocks input to the others, so activation passes on to it.
      if (modal != nullptr && modal->window() != widget->window() && wParam != kRaiseOnly) modal->activateWindow();
      return;
    }
  }
  PostWindowMessage(target, message, wParam, lParam);
}

// Whether a message to a window of this process is delivered by this copy
// of the code. A library loaded at run time carries its own copy, which knows
// none of the program's windows: its messages go through the socket to the
// copy that serves them. A copy that serves the endpoint itself never sends
// to itself.
bool DdeDeliversHere() {
  const TWindowEndpointState& state = DdeEndpoint();
  return state.Resolver || (state.Server && state.Server->Running());
}

}  // namespace

bool DdeSendWindowMessage(const QString& path, std::uint32_t pid, std::uint32_t handle, int message,
                          std::intptr_t wParam, std::intptr_t lParam);

// Calling it again while the endpoint runs only exchanges the resolver and keeps the socket.
bool StartWindowEndpoint(TWindowResolver resolver) {
  TWindowEndpointState& state = DdeEndpoint();
  state.Resolver = std::move(resolver);
  if (state.Server && state.Server->Running()) return true;
  state.Server = std::make_unique<TServer>();
  return state.Server->Start(kWindowService, &state.Handler);
}

void StopWindowEndpoint() {
  TWindowEndpointState& state = DdeEndpoint();
  state.Server.reset();
  state.Resolver = nullptr;
}

bool PostRemoteWindowMessage(std::uint32_t handle, int message, std::intptr_t wParam, std::intptr_t lParam) {
  // A handle carries its owner: the process id times kWindowsPerProcess plus a number below that
  // factor, so the division gives back the process.
  const std::uint32_t pid = handle / kWindowsPerProcess;
  if (pid == CurrentProcessId() && DdeDeliversHere()) {
    DdeDeliverLocally(handle, message, wParam, lParam);
    return true;
  }
  const QString path = DdeSocketPath(kWindowService, pid);
  if (path.isEmpty() || !DdeProcessAlive(pid)) return false;
  return DdeSendWindowMessage(path, pid, handle, message, wParam, lParam);
}

// Opens a connection for this one frame. True means that the right process was reached and the
// frame was handed to the socket; no reply comes back to tell whether the window existed.
bool DdeSendWindowMessage(const QString& path, std::uint32_t pid, std::uint32_t handle, int message,
                          std::intptr_t wParam, std::intptr_t lParam) {
  QLocalSocket socket;
  socket.connectToServer(path);
  std::uint32_t peerPid = 0;
  if (!socket.waitForConnected(2000) || !DdePeerIsSameUser(&socket, &peerPid) || peerPid != pid) return false;
  TFrame frame;
  frame.Type = FrameType::kWindowMessage;
  DdeWrite(&socket, frame,
           EncodeWindowMessage({handle, message, static_cast<std::int64_t>(wParam), static_cast<std::int64_t>(lParam)}));
  socket.waitForBytesWritten(2000);
  socket.disconnectFromServer();
  return true;
}

int BroadcastWindowMessage(const std::string& servicePrefix, int message, std::intptr_t wParam, std::intptr_t lParam) {
  const std::string prefix = NameKey(servicePrefix);
  int reached = 0;
  for (const TServedEntry& e : DdeScan()) {
    // The rest of the key after the prefix must be a decimal window handle: with the prefix calc-
    // the key calc-1234 gives handle 1234. A key equal to the prefix has no handle and is skipped.
    if (e.Key.size() <= prefix.size() || e.Key.compare(0, prefix.size(), prefix) != 0) continue;
    bool ok = false;
    const std::uint32_t handle = QString::fromStdString(e.Key.substr(prefix.size())).toUInt(&ok);
    // A number that does not belong to the serving process is no window handle of it.
    if (!ok || handle / kWindowsPerProcess != e.Pid) continue;
    // Straight to the socket of that service: its process serves window
    // messages on every service it runs.
    bool sent = false;
    if (e.Pid == CurrentProcessId() && DdeDeliversHere()) {
      DdeDeliverLocally(handle, message, wParam, lParam);
      sent = true;
    } else {
      sent = DdeSendWindowMessage(e.Path, e.Pid, handle, message, wParam, lParam);
    }
    if (sent) ++reached;
  }
  return reached;
}

namespace testing {
void PretendPeersAreForeign(bool foreign) { g_pretendForeign = foreign; }
}  // namespace testing

}  // namespace platform::dde
