/*
 * Passes the member checks' fastener questions on to the joints' own rule functions, so that both
 * work from one set of rules. The adapter holds no state: it turns flags into 0 or 1, gives zeros
 * for plywood, steel plates and plate thickness where the rules ask for them, and copies the
 * results into the engine's types. The calls are qualified with timbdes:: because the methods hide
 * the free functions of the same name.
 */
#include "timbdes/checks/fasteners/joint_fastener_rules.h"

#include "timbdes/checks/joints/fastener_rules.h"

namespace timbdes {

bool TJointFastenerRules::CheckFastenerDiameter(std::uint8_t kind, double& d, double& L, double rhoK, double t1,
                                                double t2, double tHead) const {
  return timbdes::CheckFastenerDiameter(kind, d, L, rhoK, t1, t2, tHead, 0, 0);
}

void TJointFastenerRules::MinFastenerSpacing(std::uint8_t kind, double d, double rhoK, bool transverse,
                                             bool preDrilled, double& a1, double& a2, double& a3, double& a4) const {
  const TFastenerSpacing a = timbdes::MinFastenerSpacing(kind, d, rhoK, transverse ? 1 : 0, preDrilled ? 1 : 0);
  a1 = a.A1;
  a2 = a.A2;
  a3 = a.A3;
  a4 = a.A4;
}

void TJointFastenerRules::FastenerStrengthParams(std::uint8_t kind, bool doubleShear, bool preDrilled, double alpha,
                                                 double d, double L, double rhoK, double kmod,
                                                 TFastenerValues& out) const {
  TFastenerStrength s;
  s.T1 = out.T1;
  s.T2 = out.T2;
  timbdes::FastenerStrengthParams(kind, doubleShear ? 1 : 0, 0, 0, preDrilled ? 1 : 0, alpha, d, L, 0, rhoK, kmod, s);
  // Filled by position, so the order has to match the members of TFastenerValues. T1 and T2 come
  // back as the rules left them.
  out = {s.T1,   s.T2,   s.Fh1k, s.Fh1d, s.Fh2k, s.Fh2d, s.MyRk, s.MyRd, s.Beta,
         s.Rd1,  s.Rd2,  s.Rd3,  s.Rd4,  s.Rd5,  s.Rd6,  s.Rd};
}

TAxialFastenerValues TJointFastenerRules::AxialFastenerStrength(std::uint8_t kind, double kmod, double rhoK, double t,
                                                                double L, double d) const {
  const TAxialStrength a = timbdes::AxialFastenerStrength(kind, kmod, rhoK, t, L, d);
  return {a.F1k, a.F1d, a.F2k, a.F2d, a.Rxd, a.Rxd1, a.Rxd2, a.Rxd3};
}

}  // namespace timbdes
