#pragma once
// wavebeam's front form: the version over the design programs' front (the
// DDE server "WAVEBEAMServer<n>" on the service "wavebeam", the
// conversation back to framecalc). It owns the design state of the
// command, shows the design form modally and pokes the "StalSin" block back.
#include <memory>

#include "cellbeam/ui/design_front.h"
#include "wavebeam/checks/beam_checks.h"

class QLabel;

namespace wavebeam {

class TDialogGL;
class TGirderFramecalcExchanges;

class TDDEMain : public cellbeam::TDesignFront {
 public:
  TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDDEMain() override;

  QLabel* LabelVer = nullptr;

  void SetDesignForm(TDialogGL* form);
  std::function<void(TDialogGL&)> ShowDesignForm;
  void WAVEBEAMServerExecuteMacro(const std::vector<std::string>& lines) { ServerExecuteMacro(lines); }

  TGirderState& State() { return state_; }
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
  TDane dane_;
  TGirderState state_;
  TDialogGL* form_ = nullptr;
};

}  // namespace wavebeam
