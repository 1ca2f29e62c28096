/*
 * Opens, uses and ends one client conversation at a time. OpenLink first looks for a running
 * process that accepts the topic and only then tries to start one; either way Adopt takes the new
 * client and installs its disconnect handler. An end by the partner comes in through that handler,
 * one by this side through CloseLink, and both pass ServerGone, which fires OnClose. Event
 * handlers may destroy this object, so code that goes on after calling one checks a QPointer
 * first.
 */
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <csignal>

#include "designmodule/kernel/dde_rules.h"
#include "platform/qt/dde_link.h"

namespace designmodule {

namespace {

// How long a started partner may take to serve its service.
constexpr int kPartnerStartMs = 10000;

// Signal 0 sends nothing and only tests whether the process exists. EPERM means it exists but
// belongs to another user. The pid test comes first because kill treats zero and negative numbers
// as process groups.
bool DdeProcessRunning(qint64 pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Waits without blocking the program, so arbitrary events run meanwhile, including ones that
// destroy the caller's object. Callers must check that they still exist afterwards.
void DdeRunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// An unset, non-numeric, zero or negative value falls back to the default limit.
int AnswerLimitFromEnvironment() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("FC_DESIGN_ANSWER_MS", &ok);
  return ok && ms > 0 ? ms : platform::dde::kAnswerWaitMs;
}

}  // namespace

std::uint32_t DdeFmtCode(TDdeFmt format) { return format == TDdeFmt::cfText ? 1u : 0x0200u; }

TDdeClientConvPrv::TDdeClientConvPrv(QObject* owner) : QObject(owner), answerMs_(AnswerLimitFromEnvironment()) {}

TDdeClientConvPrv::~TDdeClientConvPrv() {
  // The owner is being destroyed: its handlers are not called any more.
  OnClose = nullptr;
  OnBroken = nullptr;
  CloseLink();
}

void TDdeClientConvPrv::SetConnectMode(TDataMode mode) {
  if (mode == connectMode_) return;
  if (mode == TDataMode::ddeAutomatic && !service_.empty() && !topic_.empty()) {
    if (!OpenLink()) throw EDdeError(std::string(kTextUnableToConnect));
  }
  connectMode_ = mode;
}

bool TDdeClientConvPrv::SetLink(const std::string& service, const std::string& topic) {
  CloseLink();
  if (connectMode_ == TDataMode::ddeAutomatic) return ChangeLink(service, topic);
  service_ = service;
  topic_ = topic;
  return true;
}

bool TDdeClientConvPrv::ChangeLink(const std::string& service, const std::string& topic) {
  // CloseLink clears the stored names, so the new ones can only be set after it.
  CloseLink();
  service_ = service;
  topic_ = topic;
  const bool open = OpenLink();
  if (!open) {
    service_.clear();
    topic_.clear();
  }
  return open;
}

bool TDdeClientConvPrv::OpenLink() {
  if (connected_) return false;
  if (service_.empty() && topic_.empty()) return false;
  if (!Connect() && !StartPartner()) return false;
  // Set before OnOpen so that the handler can already request and poke.
  connected_ = true;
  if (OnOpen) {
    // The handler is copied because it may replace OnOpen or destroy this object while it runs. No
    // member is touched after the call.
    const TNotifyEvent handler = OnOpen;
    handler(this);
  }
  return true;
}

// The first process serving the service that accepts the topic: several
// instances of a program share its service and differ by topic.
bool TDdeClientConvPrv::Connect() {
  if (service_.empty()) return false;  // the stand-in has no connection to any service
  for (const std::uint32_t pid : platform::dde::ServiceProcesses(service_)) {
    auto client = std::make_unique<platform::dde::TClient>();
    if (!client->Connect(service_, topic_, pid)) continue;
    Adopt(std::move(client));
    return true;
  }
  return false;
}

void TDdeClientConvPrv::Adopt(std::unique_ptr<platform::dde::TClient> client) {
  DropClient();  // one the partner ended
  client_ = std::move(client);
  client_->SetDisconnectHandler([this] {
    // While the count is above zero, the client's own code is still on the call stack and
    // DropClient must not delete it at once.
    ++inClientCallback_;
    const QPointer<TDdeClientConvPrv> self(this);
    // Read before ServerGone clears the flag, otherwise OnBroken would not fire.
    const bool wasConnected = connected_;
    ServerGone();
    // If a handler destroyed this object, the counter is gone with it and must not be decremented.
    if (!self) return;
    if (wasConnected && OnBroken) {
      const TNotifyEvent handler = OnBroken;
      handler(this);
      if (!self) return;
    }
    --inClientCallback_;
  });
}

// The client may be the one whose disconnect is being told: it then goes
// once its own code has returned.
void TDdeClientConvPrv::DropClient() {
  if (!client_) return;
  // The handler is removed first, so that this side's own disconnect is not reported as the
  // partner's end.
  client_->SetDisconnectHandler(nullptr);
  client_->Disconnect();
  if (inClientCallback_ > 0)
    client_.release()->deleteLater();
  else
    client_.reset();
}

bool TDdeClientConvPrv::StartPartner() {
  if (service_.empty() || !MayStartPartner(serviceApplication_)) return false;
  qint64 pid = 0;
  // A detached program is no child of this one: it learns its starter
  // from the environment, so that this side's conversation may end it.
  QProcess partner;
  partner.setProgram(QString::fromStdString(serviceApplication_));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kDdeStarterVariable), QString::number(QCoreApplication::applicationPid()));
  partner.setProcessEnvironment(environment);
  if (!partner.startDetached(&pid)) return false;
  QPointer<TDdeClientConvPrv> self(this);
  QDeadlineTimer deadline(kPartnerStartMs);
  // Tries a fresh client about every 50 ms until the partner accepts, the time runs out, the
  // process ends or this object is destroyed. Only the started process is asked, not others
  // serving the same name.
  for (;;) {
    auto client = std::make_unique<platform::dde::TClient>();
    if (client->Connect(service_, topic_, static_cast<std::uint32_t>(pid))) {
      if (!self) return false;
      Adopt(std::move(client));
      return true;
    }
    if (!self || deadline.hasExpired() || !DdeProcessRunning(pid)) return false;
    DdeRunEvents(50);
    if (!self) return false;
  }
}

void TDdeClientConvPrv::ServerGone() {
  if (!connected_) return;
  // Cleared before the handler runs, so a CloseLink called from OnClose does not fire it again.
  connected_ = false;
  if (OnClose) {
    const TNotifyEvent handler = OnClose;
    handler(this);
  }
}

void TDdeClientConvPrv::CloseLink() {
  if (connected_) {
    const QPointer<TDdeClientConvPrv> self(this);
    ServerGone();
    if (!self) return;
  }
  DropClient();
  service_.clear();
  topic_.clear();
}

bool TDdeClientConvPrv::PokeBinary(const std::string& item, std::span<const std::uint8_t> data) {
  if (!connected_ || !client_) return false;
  const bool asksUser = std::any_of(itemsAskingUser_.begin(), itemsAskingUser_.end(),
                                    [&](const std::string& name) { return TopicMatches(item, name); });
  return client_->Poke(item, data, asksUser ? platform::dde::kWaitForever : answerMs_);
}

std::optional<platform::Bytes> TDdeClientConvPrv::RequestBinary(const std::string& item) {
  if (!connected_ || !client_) return std::nullopt;
  std::optional<platform::Bytes> block = client_->Request(item, answerMs_);
  if (block) dataSize_ = static_cast<std::uint32_t>(block->size());
  return block;
}

}  // namespace designmodule
