#pragma once
// The exchanges of the corrugated-web girder checks with framecalc over the
// client conversation of the DDE layer: the model fetched again (the task
// with its results and the buckling factor), the active groups poked,
// message 1127 posted to framecalc's main window, and the unit-force state
// of the shear deflection.
#include <cstdint>

#include "timbdes/checks/engine_links.h"
#include "timbdes/kernel/ui/dde/dde_client_conversation.h"
#include "wavebeam/checks/shear_deflection.h"

namespace wavebeam {

using timbdes::TLoadSetPair;

class TGirderFramecalcExchanges final : public timbdes::TCombinationHost, public TUnitForceSource {
 public:
  // `hostWindow` is the number of framecalc's main window; the buckling
  // factor ("DlugoscWyb") lands in `bucklingFactor`.
  TGirderFramecalcExchanges(timbdes::TDdeClientConvPrv& client, TZadanie& task, double& bucklingFactor,
                            std::uint32_t hostWindow)
      : client_(client), task_(task), bucklingFactor_(bucklingFactor), hostWindow_(hostWindow) {}

  bool PokeActiveGroups(const TLoadSetPair& pair) override;
  // "Dane32", "Dane32_char", then "DlugoscWyb" (1.0 when nothing comes).
  bool FetchModel() override;
  void PostModelChanged(std::intptr_t lParam) override;

  // "JednostkoweObc" with x, then "JednostkoweTnace".
  bool PokeUnitForce(double x) override;
  std::optional<TUnitShears> RequestUnitShears() override;

 private:
  timbdes::TDdeClientConvPrv& client_;
  TZadanie& task_;
  double& bucklingFactor_;
  std::uint32_t hostWindow_;
};

}  // namespace wavebeam
