#pragma once
// The exchanges of the corrugated-web girder checks with framecalc: those
// both beam programs share (the model, the active groups, message 1127) and
// the unit-force state of the shear deflection.
#include <cstdint>

#include "beamdesign/link/dde/framecalc_exchanges.h"
#include "wavebeam/checks/shear_deflection.h"

namespace wavebeam {

using designmodule::TLoadSetPair;

class TGirderFramecalcExchanges final : public beamdesign::TBeamFramecalcExchanges, public TUnitForceSource {
 public:
  using TBeamFramecalcExchanges::TBeamFramecalcExchanges;

  // "JednostkoweObc" with x, then "JednostkoweTnace".
  bool PokeUnitForce(double x) override;
  std::optional<TUnitShears> RequestUnitShears() override;
};

}  // namespace wavebeam
