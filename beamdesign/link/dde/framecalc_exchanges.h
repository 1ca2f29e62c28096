#pragma once
// The exchanges of the castellated beam checks (cellbeam) and, under its
// own, of the corrugated-web girder checks (wavebeam) with framecalc over the client conversation
// of the DDE layer: the model fetched again (the task with its results, the
// results of the poked groups, the buckling factor), the active groups
// poked, and message 1127 posted to framecalc's main window.
#include <cstdint>

#include "beamdesign/model/beam_run_state.h"
#include "designmodule/checks/combination_host.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"

namespace beamdesign {

class TBeamFramecalcExchanges : public designmodule::TCombinationHost {
 public:
  // `hostWindow` is the number of framecalc's main window; the buckling
  // factor ("DlugoscWyb") lands in `bucklingFactor`.
  TBeamFramecalcExchanges(designmodule::TDdeClientConvPrv& client, designmodule::TZadanie& task, double& bucklingFactor,
                          std::uint32_t hostWindow)
      : client_(client), task_(task), bucklingFactor_(bucklingFactor), hostWindow_(hostWindow) {}
  // On the state's task and buckling factor.
  TBeamFramecalcExchanges(designmodule::TDdeClientConvPrv& client, TBeamRunState& state, std::uint32_t hostWindow)
      : TBeamFramecalcExchanges(client, *state.Task, state.BucklingFactor, hostWindow) {}

  bool PokeActiveGroups(const designmodule::TLoadSetPair& pair) override;
  // "Dane32", "Dane32_char", then "DlugoscWyb" (1.0 when nothing comes).
  bool FetchModel() override;
  void PostModelChanged(std::intptr_t lParam) override;

 protected:
  designmodule::TDdeClientConvPrv& client_;

 private:
  designmodule::TZadanie& task_;
  double& bucklingFactor_;
  std::uint32_t hostWindow_;
};

}  // namespace beamdesign
