#pragma once
// wavebeam's front form: the version over the beam programs' front (the
// DDE server "WAVEBEAMServer<n>" on the service "wavebeam", the
// conversation back to framecalc). It owns the design state of the
// command, shows the design form modally and pokes the "StalSin" block back.
#include <memory>

#include "beamdesign/ui/design_front.h"
#include "wavebeam/checks/beam_checks.h"

class QLabel;

namespace wavebeam {

class TDialogGL;

class TDDEMain : public beamdesign::TProgramFront<TDialogGL, TGirderState, TDane> {
 public:
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  QLabel* LabelVer = nullptr;
  // The front's picture: a girder with its corrugated web, filling the form.
  QWidget* Image1 = nullptr;

  void WAVEBEAMServerExecuteMacro(const std::vector<std::string>& lines) { ServerExecuteMacro(lines); }

 protected:
  void SetCaption(int bar) override;
  std::string DesignItem() const override;
  bool FetchModel() override;
  void ResetDesign() override;
  void RestoreDesign(const platform::Bytes& stored) override;
  bool Admissible() const override;
  void RunDesign() override;
  platform::Bytes DesignBlock() const override;
};

}  // namespace wavebeam
