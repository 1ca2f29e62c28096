#include "designshell/ui/design_service.h"

#include "platform/qt/dde_link.h"

namespace designshell {

TDesignProgramService::TDesignProgramService(ExecuteHandler onExecute, DisconnectHandler onDisconnect)
    : onExecute_(std::move(onExecute)), onDisconnect_(std::move(onDisconnect)) {}

TDesignProgramService::~TDesignProgramService() { Stop(); }

bool TDesignProgramService::Start(std::string_view prefix, std::uint32_t instance) {
  Stop();
  service_ = std::string(prefix) + std::to_string(instance);
  server_ = std::make_unique<platform::dde::TServer>();
  if (server_->Start(service_, this)) return true;
  server_.reset();
  return false;
}

void TDesignProgramService::Stop() {
  if (!server_) return;
  // Stopping ends framecalc's conversation: no program end is asked for.
  DisconnectHandler keep = std::move(onDisconnect_);
  onDisconnect_ = nullptr;
  server_.reset();
  onDisconnect_ = std::move(keep);
}

bool TDesignProgramService::Running() const { return server_ && server_->Running(); }

bool TDesignProgramService::Connect(const platform::dde::TConversation&) { return true; }

bool TDesignProgramService::Execute(const platform::dde::TConversation&, const std::string& command) {
  return onExecute_ && onExecute_(command);
}

void TDesignProgramService::Disconnect(const platform::dde::TConversation&) {
  if (onDisconnect_) onDisconnect_();
}

}  // namespace designshell
