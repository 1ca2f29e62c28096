#pragma once
// The fastener rules of the joints, as the member checks take them: the
// program hands the check engine this object for its built-up and spaced
// members.
#include "timbdes/checks/engine_links.h"

namespace timbdes {

class TJointFastenerRules final : public TFastenerRules {
 public:
  bool CheckFastenerDiameter(std::uint8_t kind, double& d, double& L, double rhoK, double t1, double t2,
                             double tHead) const override;
  void MinFastenerSpacing(std::uint8_t kind, double d, double rhoK, bool transverse, bool preDrilled, double& a1,
                          double& a2, double& a3, double& a4) const override;
  void FastenerStrengthParams(std::uint8_t kind, bool doubleShear, bool preDrilled, double alpha, double d, double L,
                              double rhoK, double kmod, TFastenerValues& out) const override;
  TAxialFastenerValues AxialFastenerStrength(std::uint8_t kind, double kmod, double rhoK, double t, double L,
                                             double d) const override;
};

}  // namespace timbdes
