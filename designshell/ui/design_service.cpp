/*
 * Registers the program's service under prefix and instance number and passes its events to two
 * handlers. Connect picks out framecalc's conversation by its process, Execute lets one command
 * through at a time, and Disconnect reacts only to the conversation picked. The server is given a
 * pointer to this object, so Stop destroys it before the handlers go.
 */
#include "designshell/ui/design_service.h"

#include <unistd.h>

#include "platform/qt/dde_link.h"

namespace designshell {

TDesignProgramService::TDesignProgramService(ExecuteHandler onExecute, DisconnectHandler onDisconnect)
    : onExecute_(std::move(onExecute)), onDisconnect_(std::move(onDisconnect)) {}

TDesignProgramService::~TDesignProgramService() { Stop(); }

bool TDesignProgramService::Start(std::string_view prefix, std::uint32_t instance) {
  Stop();
  service_ = std::string(prefix) + std::to_string(instance);
  instance_ = instance;
  framecalcConversation_ = 0;
  server_ = std::make_unique<platform::dde::TServer>();
  if (server_->Start(service_, this)) return true;
  server_.reset();
  return false;
}

void TDesignProgramService::Stop() {
  if (!server_) return;
  // Stopping ends framecalc's conversation: no program end is asked for.
  DisconnectHandler keep = std::move(onDisconnect_);
  // A moved-from std::function has no specified content, so it is emptied explicitly; the handler
  // is put back afterwards so that a later Start can use it.
  onDisconnect_ = nullptr;
  server_.reset();
  onDisconnect_ = std::move(keep);
}

bool TDesignProgramService::Running() const { return server_ && server_->Running(); }

bool TDesignProgramService::Connect(const platform::dde::TConversation& conversation) {
  if (held_) return false;
  const std::uint32_t peer = conversation.PeerProcess;
  // An unknown peer, 0, never counts as the starter. The instance number divided by the windows
  // per process gives the process it names, which covers a program whose parent is not framecalc.
  const bool starter = peer != 0 && (peer == static_cast<std::uint32_t>(::getppid()) ||
                                     peer == instance_ / platform::dde::kWindowsPerProcess);
  if (framecalcConversation_ == 0 && starter) framecalcConversation_ = conversation.Id;
  return true;
}

bool TDesignProgramService::Execute(const platform::dde::TConversation&, const std::string& command) {
  if (busy_ || !onExecute_) return false;
  busy_ = true;
  // The destructor clears the flag even when the handler throws; otherwise each later command
  // would be refused.
  struct TDone {
    bool& Busy;
    ~TDone() { Busy = false; }
  } done{busy_};
  return onExecute_(command);
}

void TDesignProgramService::Disconnect(const platform::dde::TConversation& conversation) {
  if (conversation.Id != framecalcConversation_) return;
  // Cleared before the handler runs, so the ended conversation is already forgotten if the handler
  // looks at the service.
  framecalcConversation_ = 0;
  if (onDisconnect_) onDisconnect_();
}

}  // namespace designshell
