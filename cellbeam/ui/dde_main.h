#pragma once
// cellbeam's front form: the version and the three-dimensional view turned
// by its timer, over the design programs' front (the DDE server
// "CELLBEAMServer<n>" on the service "cellbeam", the conversation back to
// framecalc). It owns the design state of the command, shows the design
// form modally and pokes the "StalAzur" block back.
#include <memory>

#include "cellbeam/checks/beam_state.h"
#include "cellbeam/front/beam_model.h"
#include "cellbeam/ui/design_front.h"

class QLabel;

namespace cellbeam {

class TBeamChecks;
class TBeamFramecalcExchanges;
class TDialogGL;
class TGLControl;

class TDDEMain : public TDesignFront {
 public:
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  timbdes::TDdeServerConvPrv*& CELLBEAMServer = Server;
  QLabel* LabelVer = nullptr;
  TGLControl* GLControl = nullptr;
  QTimer* Timer = nullptr;  // turns the view, 50 ms

  // The design form, made by the program after the front (not owned).
  void SetDesignForm(TDialogGL* form);
  TDialogGL* DesignForm() const { return form_; }
  // How the design form is shown: modally by default; tests and a scripted
  // run replace it.
  std::function<void(TDialogGL&)> ShowDesignForm;

  void CELLBEAMServerExecuteMacro(const std::vector<std::string>& lines) { ServerExecuteMacro(lines); }

  // The view: a tick turns the camera half a degree; a click stops or
  // resumes the turning and brings the design form up.
  void TimerTimer();
  void GLControlClick();
  TOrbitCamera& Camera() { return camera_; }

  TBeamState& State() { return state_; }
  TDane& DesignData() { return dane_; }

 protected:
  void SetCaption(int bar) override;
  std::string DesignItem() const override;
  int& BarIndex() override { return state_.BarIndex; }
  std::vector<timbdes::TLoadSetPair>& CombinationList() override { return state_.CombinationList; }
  bool FetchModel() override;
  void ResetDesign() override;
  void RestoreDesign(const platform::Bytes& stored) override;
  bool Admissible() const override;
  void RunDesign() override;
  platform::Bytes DesignBlock() const override;

 private:
  void GLControlSetup();
  void GLControlRender();

  TDane dane_;
  TBeamState state_;
  std::unique_ptr<TBeamFramecalcExchanges> exchanges_;
  std::unique_ptr<TBeamChecks> checks_;
  TDialogGL* form_ = nullptr;
  TOrbitCamera camera_;
  TBeamModel plain_;
  TBeamModel raised_;
};

}  // namespace cellbeam
