#pragma once
// A first-generation design program's own service, "<program>_<instance>"
// ("jointdes_5"), that framecalc connects to and sends its commands: any
// topic is accepted, a command goes to the execute handler (its answer is
// the command's result, given when the handler returns, modal dialogs
// included), and framecalc ending its conversation runs the disconnect
// handler (the programs end then).
//
// A program runs one command at a time: a command that comes while one
// runs (from another conversation, served inside the run's waits) is
// answered 0 and not looked at. framecalc's conversation is the first one
// opened by the process that started the program (or that the instance
// number names); other conversations come and go without ending it.
//
// A held service refuses every conversation, as if it were not yet
// served: a program holds it while its start runs, since a message box of
// the start runs an event loop in which a command would meet a program
// not yet set up. The peer keeps trying to connect.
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
  // A command is being run.
  bool Busy() const { return busy_; }
  void SetHeld(bool held) { held_ = held; }
  bool Held() const { return held_; }

  bool Connect(const platform::dde::TConversation& conversation) override;
  bool Execute(const platform::dde::TConversation& conversation, const std::string& command) override;
  void Disconnect(const platform::dde::TConversation& conversation) override;

 private:
  ExecuteHandler onExecute_;
  DisconnectHandler onDisconnect_;
  std::unique_ptr<platform::dde::TServer> server_;
  std::string service_;
  std::uint32_t instance_ = 0;
  std::uint64_t framecalcConversation_ = 0;  // 0: not open yet
  bool busy_ = false;
  bool held_ = false;
};

}  // namespace designshell
