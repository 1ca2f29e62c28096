#pragma once
// cellbeam's front form: the version, the three-dimensional view turned by
// its timer, the DDE server framecalc sends "Wymiaruj" to
// ("CELLBEAMServer<n>" on the service "cellbeam") and the client
// conversation back to framecalc's "Framecalc_<n>" with the bar as topic.
// It owns the task and the design state of the command, shows the design
// form modally and pokes the "StalAzur" block back.
//
// A failure is shown and the program waits for the next command; a failure
// inside the design form still lets the design go back to framecalc. Only
// framecalc ending the server's conversation ends the program.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cellbeam/checks/beam_state.h"
#include "cellbeam/front/beam_model.h"
#include "cellbeam/front/front_rules.h"

class QLabel;
class QTimer;

namespace timbdes {
class TDdeClientConvPrv;
class TDdeServerConvPrv;
}  // namespace timbdes

namespace cellbeam {

class TBeamChecks;
class TBeamFramecalcExchanges;
class TDialogGL;
class TGLControl;

class TDDEMain : public QWidget {
 public:
  // `instance` and `hostWindow` as the command line gives them.
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  timbdes::TDdeServerConvPrv* CELLBEAMServer = nullptr;
  timbdes::TDdeClientConvPrv* DdeClientConv = nullptr;
  QLabel* LabelVer = nullptr;
  TGLControl* GLControl = nullptr;
  QTimer* Timer = nullptr;  // turns the view, 50 ms

  // The design form, made by the program after the front (not owned).
  void SetDesignForm(TDialogGL* form);
  TDialogGL* DesignForm() const { return form_; }
  // How the design form is shown: modally by default; tests and a scripted
  // run replace it.
  std::function<void(TDialogGL&)> ShowDesignForm;
  // The server's conversation ended: the program ends (replaceable in tests).
  std::function<void()> OnServerClosed;

  // The execute handler: a "Wymiaruj" of the first line, run whole.
  void CELLBEAMServerExecuteMacro(const std::vector<std::string>& lines);
  // framecalc's window asked up behind the program's, without the focus.
  void ApplicationEventsActivate();

  // The view: a tick turns the camera half a degree; a click stops or
  // resumes the turning and brings the design form up.
  void TimerTimer();
  void GLControlClick();
  TOrbitCamera& Camera() { return camera_; }

  TZadanie& Task() { return *task_; }
  TBeamState& State() { return state_; }
  TDane& DesignData() { return dane_; }
  const TCellbeamCommand& LastCommand() const { return command_; }

  // The bar's sections ("Przekroje32") into the task; false when none came.
  bool FetchSections();
  // The model, the results of the poked groups and the buckling factor.
  bool FetchModel();
  // Pokes the bar's sections and fetches them and the model again.
  bool SectionsChanged();

 private:
  void Wymiaruj(const TCellbeamCommand& c);
  void ReadSideFile();
  void RestoreDesignData();
  void RaiseFramecalc();
  void GLControlSetup();
  void GLControlRender();

  std::uint32_t instance_;
  std::uint32_t hostWindow_;
  std::unique_ptr<TZadanie> task_;
  TDane dane_;
  TBeamState state_;
  TCellbeamCommand command_;
  std::unique_ptr<TBeamFramecalcExchanges> exchanges_;
  std::unique_ptr<TBeamChecks> checks_;
  TDialogGL* form_ = nullptr;
  TOrbitCamera camera_;
  TBeamModel plain_;
  TBeamModel raised_;
  QTimer* raiseTimer_ = nullptr;
};

// The text of a start without framecalc's two numbers.
inline constexpr const char* kTextStandalone = "Program nie może być uruchamiany samodzielnie.";
// The text of a bar cellbeam cannot design.
inline constexpr const char* kTextBadSection = "Niewłaściwy przekrój pręta lub jego materiał";

}  // namespace cellbeam
