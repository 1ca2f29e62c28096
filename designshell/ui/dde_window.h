#pragma once
// The hidden main form of a first-generation design program (caption
// "DDE"): it loads the drawing windows' cursors, serves the program's own
// service for framecalc's commands and holds the link to framecalc's
// service and framecalc's window. A program derives its own TDDEWindow and
// overrides ExecuteCommand.
//
// Start-up: construct (hidden), then Open(). Open registers
// "<prefix><instance>"; when that fails it shows text 393 and the program
// quits once its event loop runs. framecalc ending the program's
// conversation closes the form, and the program ends; a conversation of
// the link that framecalc breaks shows text 397 and does the same.
#include <QCursor>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "designshell/ui/dde_framecalc_link.h"
#include "designshell/ui/design_service.h"
#include "designshell/ui/remote_host_window.h"
#include "platform/qt/window_messages.h"

namespace designshell {

class TDDEWindowBase : public platform::WithWindowMessages<QWidget> {
 public:
  // `servicePrefix` is the program's service without the number
  // ("jointdes_"); `instance` and `hostWindow` come from the command line.
  TDDEWindowBase(std::string_view servicePrefix, std::uint32_t instance, std::uint32_t hostWindow);
  ~TDDEWindowBase() override;

  // Registers the service. False (text 393 shown, quit posted) when it
  // cannot be registered.
  bool Open();

  // A design command brought a new instance number and window: the
  // following conversations and messages go there.
  void SetInstance(std::uint32_t instance, std::uint32_t hostWindow);
  std::uint32_t Instance() const { return link_.Instance(); }

  TFramecalcLink& Link() { return link_; }
  THostWindow& Host() { return host_; }
  TDesignProgramService& Service() { return service_; }

  // The system's wait and arrow cursors.
  const QCursor& WaitCursor() const { return waitCursor_; }
  const QCursor& ArrowCursor() const { return arrowCursor_; }
  // The wait cursor over the whole program until EndWaitCursor: what a
  // design run's host shows while the run works. Pairs nest.
  void BeginWaitCursor() const;
  void EndWaitCursor() const;

  // Ends the program once control is back in the event loop.
  virtual void EndProgram();

 protected:
  // A command framecalc sent; its result is the execute's answer.
  virtual bool ExecuteCommand(const std::string& command);
  // framecalc ended the program's conversation: the program ends.
  virtual void FramecalcDisconnected();
  // A conversation of the link broke: text 397, then the program ends.
  virtual void LinkBroken();

 private:
  std::string servicePrefix_;
  TDdeFramecalcLink link_;
  TRemoteHostWindow host_;
  TDesignProgramService service_;
  QCursor waitCursor_;
  QCursor arrowCursor_;
  bool ending_ = false;
};

// A wait cursor over the whole program while it lives.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace designshell
