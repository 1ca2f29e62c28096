#pragma once
// The exchanges of the castellated beam checks with framecalc over the
// client conversation of the DDE layer: the model fetched again (the task
// with its results, the results of the poked groups, the buckling factor),
// the active groups poked, and message 1127 posted to framecalc's main window.
#include <cstdint>

#include "cellbeam/checks/beam_state.h"
#include "timbdes/checks/engine_links.h"
#include "timbdes/kernel/ui/dde/dde_client_conversation.h"

namespace cellbeam {

class TBeamFramecalcExchanges final : public timbdes::TCombinationHost {
 public:
  // `hostWindow` is the number of framecalc's main window.
  TBeamFramecalcExchanges(timbdes::TDdeClientConvPrv& client, TBeamState& state, std::uint32_t hostWindow)
      : client_(client), state_(state), hostWindow_(hostWindow) {}

  bool PokeActiveGroups(const TLoadSetPair& pair) override;
  // "Dane32", "Dane32_char", then "DlugoscWyb" (1.0 when nothing comes).
  bool FetchModel() override;
  void PostModelChanged(std::intptr_t lParam) override;

 private:
  timbdes::TDdeClientConvPrv& client_;
  TBeamState& state_;
  std::uint32_t hostWindow_;
};

}  // namespace cellbeam
