/*
 * Runs this process's DDE service and ties each incoming conversation to the registered component
 * or top-level window named by its topic. Connect records a conversation under its id and may mark
 * it as the component's owner, Execute passes its commands to the component, and Disconnect
 * removes the record. Only the end of an owning conversation fires the component's OnClose. The
 * tables of servers, conversations and owners must stay in step, so a destroyed component is taken
 * out of the lists that hold its address.
 */
#include "designmodule/kernel/ui/dde/dde_manager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <unistd.h>

#include "designmodule/kernel/dde_rules.h"
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "platform/qt/dde_link.h"

namespace designmodule {

namespace {

TDdeMgr* g_manager = nullptr;

// When several components match the topic, the one registered first wins.
TDdeServerConvPrv* DdeServerNamed(const std::vector<TDdeServerConvPrv*>& servers, const std::string& topic) {
  for (TDdeServerConvPrv* server : servers)
    if (TopicMatches(topic, server->objectName().toStdString())) return server;
  return nullptr;
}

QWidget* DdeFormTitled(const std::string& topic) {
  // Widgets exist only under a QApplication. With a plain core application, or none, the search
  // ends here.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* form : QApplication::topLevelWidgets())
    if (!form->windowTitle().isEmpty() && TopicMatches(topic, form->windowTitle().toStdString())) return form;
  return nullptr;
}

}  // namespace

// Accepts a peer that is the given parent, or one whose process number is encoded in the digits
// ending the server name. Those digits divided by kWindowsPerProcess give the process: were that
// 100, a name ending in 123407 would point to process 1234. A zero peer or parent matches nothing.
bool PeerIsStarter(std::uint32_t peer, std::uint32_t parent, std::string_view serverName) {
  if (peer == 0) return false;
  if (parent != 0 && peer == parent) return true;
  std::size_t digits = serverName.size();
  while (digits > 0 && serverName[digits - 1] >= '0' && serverName[digits - 1] <= '9') --digits;
  const std::string_view number = serverName.substr(digits);
  // Ten digits at most keep the number far below the 64-bit limit, so the loop cannot overflow.
  if (number.empty() || number.size() > 10) return false;
  std::uint64_t window = 0;
  for (const char c : number) window = window * 10 + static_cast<std::uint64_t>(c - '0');
  return window / platform::dde::kWindowsPerProcess == peer;
}

TDdeMgr::TDdeMgr(const std::string& programPath, QObject* parent) : QObject(parent) {
  if (g_manager) throw std::logic_error("one DDE manager a process");
  bool given = false;
  const int starter = qEnvironmentVariableIntValue(kDdeStarterVariable, &given);
  if (given && starter > 0) detachedStarter_ = static_cast<std::uint32_t>(starter);
  // Not handed on to the programs this one starts.
  qunsetenv(kDdeStarterVariable);
  SetAppName(programPath.empty() ? QCoreApplication::applicationFilePath().toStdString() : programPath);
  // Set last, so that when SetAppName throws, no pointer to a half-built manager stays behind.
  g_manager = this;
}

TDdeMgr::~TDdeMgr() {
  // Conversations are freed without their close events; stopping the
  // service then ends them for the clients.
  conversations_.clear();
  server_.reset();
  if (g_manager == this) g_manager = nullptr;
}

TDdeMgr* TDdeMgr::Instance() { return g_manager; }

void TDdeMgr::SetAppName(const std::string& programPath) {
  // The tables are emptied before the old service stops, so a Disconnect arriving during the stop
  // finds no record and fires no OnClose.
  conversations_.clear();
  owners_.clear();
  server_.reset();
  appName_ = ServiceNameFromPath(programPath);
  server_ = std::make_unique<platform::dde::TServer>();
  if (!server_->Start(appName_, this)) {
    server_.reset();
    throw EDdeError(DdeErrorText(kDdeErrSystem));
  }
}

void TDdeMgr::AddServer(TDdeServerConvPrv& server) {
  servers_.push_back(&server);
  // Compared as an address only: by then the component is gone.
  connect(&server, &QObject::destroyed, this, [this, gone = &server] {
    servers_.erase(std::remove(servers_.begin(), servers_.end(), gone), servers_.end());
    // Without this, a later component created at the same address would seem to have an owner
    // already.
    owners_.erase(gone);
  });
}

bool TDdeMgr::Connect(const platform::dde::TConversation& conversation) {
  TDdeSrvrConv live;
  live.Topic = conversation.Topic;
  live.Conversation = conversation.Id;
  live.Component = DdeServerNamed(servers_, conversation.Topic);
  // A component takes precedence over a window title. When neither matches, the conversation is
  // refused.
  if (!live.Component) {
    live.Form = DdeFormTitled(conversation.Topic);
    if (!live.Form) return false;
  }
  const QPointer<TDdeServerConvPrv> component = live.Component;
  const std::string name = component ? component->objectName().toStdString() : std::string();
  // Only the first conversation from the starter becomes the owner, and it stays so until it ends.
  // Two candidates are tested: the parent process for an ordinary child, and the process named in
  // the environment for a detached one.
  if (component && !owners_.contains(component.data()) &&
      (PeerIsStarter(conversation.PeerProcess, static_cast<std::uint32_t>(::getppid()), name) ||
       PeerIsStarter(conversation.PeerProcess, detachedStarter_, name)))
    owners_[component.data()] = conversation.Id;
  // Recorded before OnOpen, so the conversation is already known if the handler leads back into
  // the manager.
  conversations_[conversation.Id] = std::move(live);
  if (component && component->OnOpen) component->OnOpen(component);
  return true;
}

bool TDdeMgr::Execute(const platform::dde::TConversation& conversation, const std::string& command) {
  const auto it = conversations_.find(conversation.Id);
  if (it == conversations_.end() || !it->second.Component) return false;
  // One macro runs at a time for the whole manager. A handler that runs an event loop could let
  // another command in, and that one is refused.
  if (executing_) return false;
  const QPointer<TDdeServerConvPrv> component = it->second.Component;
  if (component->OnExecuteMacro) {
    executing_ = true;
    // Clears the flag on leaving the block, even when the handler throws; otherwise later commands
    // would all be refused.
    struct TDone {
      bool& Flag;
      ~TDone() { Flag = false; }
    } done{executing_};
    const TMacroEvent handler = component->OnExecuteMacro;
    handler(component, SplitMacroText(command));
  }
  return true;  // acknowledged with or without a handler
}

void TDdeMgr::Disconnect(const platform::dde::TConversation& conversation) {
  const auto it = conversations_.find(conversation.Id);
  if (it == conversations_.end()) return;
  const QPointer<TDdeServerConvPrv> component = it->second.Component;
  conversations_.erase(it);
  // For a component already destroyed the key is null, which Connect does not store, so the method
  // returns below.
  const auto owner = owners_.find(component.data());
  if (owner == owners_.end() || owner->second != conversation.Id) return;
  owners_.erase(owner);
  if (component && component->OnClose) {
    const TNotifyEvent handler = component->OnClose;
    handler(component);
  }
}

}  // namespace designmodule
