#pragma once
// The exchanges of the timber checks with framecalc over the client
// conversation of the DDE layer: the model fetched again (the task, the
// characteristic results of the permanent and of all active groups, the
// buckling factor), the active groups poked, and message 1127 posted to
// framecalc's main window.
#include <cstdint>

#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "timbdes/checks/engine_links.h"

namespace timbdes {

using designmodule::TCombinationHost;
using designmodule::TDdeClientConvPrv;
using designmodule::TLoadSetPair;

class TDdeFramecalcExchanges final : public TCombinationHost {
 public:
  // `hostWindow` is the number of framecalc's main window.
  TDdeFramecalcExchanges(TDdeClientConvPrv& client, TDesignState& state, std::uint32_t hostWindow)
      : client_(client), state_(state), hostWindow_(hostWindow) {}

  bool PokeActiveGroups(const TLoadSetPair& pair) override;
  // "Dane32", the permanent groups poked and "Dane32_char" into the bars'
  // permanent results, the active groups poked and "Dane32_char" into
  // their current results, then "DlugoscWyb" (1.0 when nothing comes).
  bool FetchModel() override;
  void PostModelChanged(std::intptr_t lParam) override;

 private:
  TDdeClientConvPrv& client_;
  TDesignState& state_;
  std::uint32_t hostWindow_;
};

}  // namespace timbdes
