#pragma once
// The code rules of dowel-type fasteners (nails, screws, bolts or dowels):
// diameter and length limits, minimum spacings, the lateral capacity per
// shear plane from the failure modes, and the axial capacity. The joints
// and the built-up and spaced members share them. Fastener kind: 0 nails,
// 1 screws, 2 bolts; lengths mm, ρk kg/m³, strengths MPa, forces N.
#include <cstdint>

namespace timbdes {

inline constexpr std::uint8_t kFastenerNail = 0;
inline constexpr std::uint8_t kFastenerScrew = 1;
inline constexpr std::uint8_t kFastenerBolt = 2;

// Nails, and screws thinner than 8 mm, follow the nail rules; the rest the bolt rules.
bool NailLike(std::uint8_t kind, double d);

// Applies the diameter and length rules to d and L in place; true when the
// members are too thin for the fastener. tHead is the thickness of the
// member on the head side.
bool CheckFastenerDiameter(std::uint8_t kind, double& d, double& L, double rhoK, double t1, double t2, double tHead,
                           std::uint8_t plywood, std::uint8_t plates);

// Minimum spacing along the grain a1, across it a2, end distance a3 and edge distance a4.
struct TFastenerSpacing {
  double A1 = 0, A2 = 0, A3 = 0, A4 = 0;
};
TFastenerSpacing MinFastenerSpacing(std::uint8_t kind, double d, double rhoK, std::uint8_t transverse,
                                    std::uint8_t preDrilled);

// What FastenerStrengthParams works out; T1 and T2 are the thicknesses the
// failure modes used. Rd5 and Rd6 stay as they came in double shear.
struct TFastenerStrength {
  double T1 = 0, T2 = 0;
  double Fh1k = 0, Fh1d = 0, Fh2k = 0, Fh2d = 0;
  double MyRk = 0, MyRd = 0;
  double Beta = 0;
  double Rd1 = 0, Rd2 = 0, Rd3 = 0, Rd4 = 0, Rd5 = 0, Rd6 = 0;
  double Rd = 0;
};
// Embedment strengths, yield moment and the capacity of one fastener per
// shear plane as the least of its failure modes. `out` brings t1 and t2
// (and the Rd5, Rd6 kept in double shear) in.
void FastenerStrengthParams(std::uint8_t kind, std::uint8_t doubleShear, std::uint8_t plates, std::uint8_t plywood,
                            std::uint8_t preDrilled, double alpha, double d, double L, double tPlate, double rhoK,
                            double kmod, TFastenerStrength& out);

// Withdrawal and head pull-through of one fastener; outputs not of the kind stay 0.
struct TAxialStrength {
  double F1k = 0, F1d = 0, F2k = 0, F2d = 0;
  double Rxd = 0, Rxd1 = 0, Rxd2 = 0, Rxd3 = 0;
};
TAxialStrength AxialFastenerStrength(std::uint8_t kind, double kmod, double rhoK, double t, double L, double d);

// Plywood side plates come in stock thicknesses; at least 8 mm.
double PlywoodStockThickness(double t);
// Design strengths of plywood side plates of thickness t, MPa.
struct TPlywoodStrength {
  double Fmd = 0, Ftd = 0, Fcd = 0, Fvd = 0;
};
TPlywoodStrength PlywoodStrengths(double t, double kmod);

}  // namespace timbdes
