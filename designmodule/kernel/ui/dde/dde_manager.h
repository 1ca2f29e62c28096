#pragma once
// The process's one DDE manager: it serves the program's service (its file
// name up to the first ".") over the DDE stand-in and routes what clients
// send to the server conversation components (dde_server_conversation.h).
//
// A client is accepted when its topic names a registered server component
// (without regard to case), or failing that the title of an open top-level
// window. An execute on a component's conversation goes to the component's
// OnExecuteMacro as lines and is acknowledged; requests and pokes are not
// served. One command runs at a time: an execute that comes while one runs
// (served inside its waits) is answered 0 and reaches no component. A
// component's OnClose runs only for its owner's conversation: the first
// one opened on it by the process that started this program. Others come
// and go unnoticed, even when they came first. The manager must outlive
// the components' conversations; it is made at program start, before any
// form, and the program hands it the server components it makes.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dde_service.h"

class QWidget;

namespace platform::dde {
class TServer;
}

namespace designmodule {

class TDdeServerConvPrv;

// Whether the process `peer` started this program: its parent (or the one
// that started it detached, `parent` 0 when none), or the process of the
// framecalc window whose number ends the server's name ("TIMBDESServer<n>").
bool PeerIsStarter(std::uint32_t peer, std::uint32_t parent, std::string_view serverName);

// One live conversation in which this process serves.
struct TDdeSrvrConv {
  std::string Topic;
  QPointer<TDdeServerConvPrv> Component;
  QPointer<QWidget> Form;
  std::uint64_t Conversation = 0;
};

class TDdeMgr : public QObject, private platform::dde::TServiceHandler {
 public:
  // Serves the service named by `programPath` (empty: this program's
  // file). Throws EDdeError when the service cannot be served, and
  // std::logic_error when a manager exists already.
  explicit TDdeMgr(const std::string& programPath = {}, QObject* parent = nullptr);
  ~TDdeMgr() override;

  // The one manager, or null.
  static TDdeMgr* Instance();

  const std::string& AppName() const { return appName_; }
  // Serves under the name `programPath` gives instead; throws EDdeError
  // when that fails.
  void SetAppName(const std::string& programPath);

  // A server component a client's topic is matched against from now on,
  // until the component is destroyed (the program adds its front's).
  void AddServer(TDdeServerConvPrv& server);

  // The live conversations this process serves.
  std::size_t ConversationCount() const { return conversations_.size(); }

 private:
  bool Connect(const platform::dde::TConversation& conversation) override;
  bool Execute(const platform::dde::TConversation& conversation, const std::string& command) override;
  void Disconnect(const platform::dde::TConversation& conversation) override;

  std::string appName_;
  std::unique_ptr<platform::dde::TServer> server_;
  std::map<std::uint64_t, TDdeSrvrConv> conversations_;
  // The server components made while this manager serves.
  std::vector<TDdeServerConvPrv*> servers_;
  // The conversation of each component that ends it.
  std::map<const TDdeServerConvPrv*, std::uint64_t> owners_;
  bool executing_ = false;
  // The process that started this one detached, when it said so.
  std::uint32_t detachedStarter_ = 0;
};

}  // namespace designmodule
