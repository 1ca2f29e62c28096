#pragma once
// timbdes's front form: the program's picture with its version, the DDE
// server framecalc sends its commands to ("TIMBDESServer<n>" on the
// service "timbdes") and the client conversation back to framecalc's
// "Framecalc_<n>" with the bar as topic. It owns the task and the design
// state of the command, runs "Wymiaruj" (the design form shown modally, the
// "Drewno" block poked back) and "Wykorzystanie"/"WykorzKomb" (the 45-byte
// utilisation record poked without a form).
//
// A command's failure is shown and the program waits for the next command;
// only framecalc ending the server's conversation ends it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "timbdes/checks/design_state.h"
#include "timbdes/checks/fasteners/joint_fastener_rules.h"
#include "timbdes/dialog/front_command.h"
#include "timbdes/model/drewno_record.h"

class QLabel;
class QTimer;

namespace designmodule {
class TDdeClientConvPrv;
class TDdeServerConvPrv;
}  // namespace designmodule
namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace timbdes {

using designmodule::TDdeClientConvPrv;
using designmodule::TDdeServerConvPrv;
using designmodule::TZadanie;

class TCheckEngine;
class TDdeFramecalcExchanges;
class TDialogGL;
class TJointLink;

class TDDEMain : public QWidget {
 public:
  // `instance` and `hostWindow` as the command line gives them.
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  TDdeServerConvPrv* TIMBDESServer = nullptr;
  TDdeClientConvPrv* DdeClientConv = nullptr;
  QLabel* LabelVer = nullptr;

  // The design form, made by the program after the front, and the
  // program's printview (neither owned; both outlive the front).
  void SetDesignForm(TDialogGL* form, designshell::TPrintviewBinding& printview);
  // How the design form is shown: modally by default; the program tests
  // and a scripted run replace it.
  std::function<void(TDialogGL&)> ShowDesignForm;
  // The server's conversation ended: the program ends (replaceable in tests).
  std::function<void()> OnServerClosed;
  // A conversation with framecalc broke (framecalc gone, or an answer that
  // did not come in time): after the broken link's text the program ends
  // once control is back in an event loop (replaceable in tests).
  std::function<void()> OnLinkBroken;

  // The program became active: framecalc's window is asked to come up
  // without taking the focus, and the program's own windows go over it
  // when the front's timer fires.
  void ApplicationEventsActivate();
  QTimer* Timer = nullptr;

  // The execute handler: the first line's command, run whole; any failure
  // shown, the link closed.
  void TIMBDESServerExecuteMacro(const std::vector<std::string>& lines);

  TZadanie& Task() { return *task_; }
  TDesignState& State() { return state_; }
  TDane& DesignData() { return dane_; }
  std::uint32_t Instance() const { return instance_; }
  std::uint32_t HostWindow() const { return hostWindow_; }
  const TFrontCommand& LastCommand() const { return command_; }

  // The bar's sections ("Przekroje32") into the task; false when no data.
  bool FetchSections();
  // The model and both result sets, then the buckling factor.
  bool FetchModel();
  // Pokes the bar's sections and fetches them and the model again.
  bool SectionsChanged();

 private:
  void Wymiaruj(const TFrontCommand& c);
  void Utilisation(const TFrontCommand& c, bool combinations);
  bool OpenLink(const TFrontCommand& c);
  bool FetchAll();
  void ReadSideFile();
  void RestoreDesignData();
  void MakeJoints();
  void RaiseFramecalc();
  void EndCommand();
  void ShowDdeFailure();
  void LinkBroken();

  std::uint32_t instance_;
  std::uint32_t hostWindow_;
  std::unique_ptr<TZadanie> task_;
  TDane dane_;
  TDesignState state_;
  TFrontCommand command_;
  std::unique_ptr<TJointLink> joints_;
  TJointFastenerRules fasteners_;
  std::unique_ptr<TDdeFramecalcExchanges> exchanges_;
  std::unique_ptr<TCheckEngine> engine_;
  TDialogGL* form_ = nullptr;
  bool linkBroken_ = false;
};

// The text of a start without framecalc's two numbers.
inline constexpr const char* kTextStandalone = "Program nie może być uruchamiany samodzielnie.";
// The text of a bar timbdes cannot design.
inline constexpr const char* kTextBadSection = "Niewłaściwy przekrój pręta lub jego materiał";

}  // namespace timbdes
