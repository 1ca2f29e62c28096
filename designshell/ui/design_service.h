#pragma once
// A first-generation design program's own service, "<program>_<instance>"
// ("jointdes_5"), that framecalc connects to and sends its commands: any
// topic is accepted, a command goes to the execute handler (its answer is
// the command's result, given when the handler returns, modal dialogs
// included), and framecalc ending its conversation runs the disconnect
// handler (the programs end then).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/dde_service.h"

namespace platform::dde {
class TServer;
}

namespace designshell {

class TDesignProgramService final : public platform::dde::TServiceHandler {
 public:
  using ExecuteHandler = std::function<bool(const std::string& command)>;
  using DisconnectHandler = std::function<void()>;

  TDesignProgramService(ExecuteHandler onExecute, DisconnectHandler onDisconnect);
  ~TDesignProgramService() override;

  // Serves `prefix` + the instance in decimal. False when the name cannot
  // be registered (the caller shows text 393 and ends).
  [[nodiscard]] bool Start(std::string_view prefix, std::uint32_t instance);
  void Stop();
  bool Running() const;
  const std::string& Service() const { return service_; }

  bool Connect(const platform::dde::TConversation& conversation) override;
  bool Execute(const platform::dde::TConversation& conversation, const std::string& command) override;
  void Disconnect(const platform::dde::TConversation& conversation) override;

 private:
  ExecuteHandler onExecute_;
  DisconnectHandler onDisconnect_;
  std::unique_ptr<platform::dde::TServer> server_;
  std::string service_;
};

}  // namespace designshell
