#pragma once
// cellbeam's front form: the version and the three-dimensional view turned
// by its timer, over the beam programs' front (the DDE server
// "CELLBEAMServer<n>" on the service "cellbeam", the conversation back to
// framecalc). It owns the design state of the command, shows the design
// form modally and pokes the "StalAzur" block back.
#include <memory>

#include "beamdesign/ui/design_front.h"
#include "cellbeam/checks/beam_state.h"
#include "cellbeam/drawing/beam_model.h"

class QLabel;

namespace beamdesign {
class TBeamFramecalcExchanges;
}

namespace cellbeam {

class TBeamChecks;
class TDialogGL;
class TGLControl;

class TDDEMain : public beamdesign::TProgramFront<TDialogGL, TBeamState, TDane> {
 public:
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  designmodule::TDdeServerConvPrv*& CELLBEAMServer = Server;
  QLabel* LabelVer = nullptr;
  TGLControl* GLControl = nullptr;
  QTimer* Timer = nullptr;  // turns the view, 50 ms

  void CELLBEAMServerExecuteMacro(const std::vector<std::string>& lines) { ServerExecuteMacro(lines); }

  // The view: a tick turns the camera half a degree; a click stops or
  // resumes the turning and brings the design form up.
  void TimerTimer();
  void GLControlClick();
  TOrbitCamera& Camera() { return camera_; }

 protected:
  void SetCaption(int bar) override;
  std::string DesignItem() const override;
  bool FetchModel() override;
  void ResetDesign() override;
  void RestoreDesign(const platform::Bytes& stored) override;
  bool Admissible() const override;
  void RunDesign() override;
  platform::Bytes DesignBlock() const override;

 private:
  void GLControlSetup();
  void GLControlRender();

  std::unique_ptr<beamdesign::TBeamFramecalcExchanges> exchanges_;
  std::unique_ptr<TBeamChecks> checks_;
  TOrbitCamera camera_;
  TBeamModel plain_;
  TBeamModel raised_;
};

}  // namespace cellbeam
