#pragma once
// What the bending checks need at the point under evaluation: the plastic
// reserve factors of the section, the critical moment of lateral-torsional
// buckling with the load-point coefficients and the limit spacing of
// lateral restraints, and the bending resistances (reduced for shear), the
// lateral buckling coefficient, the shear resistances reduced for the axial
// force and the utilisations of conditions (54) and (55). Section
// dimensions mm, coordinates cm, moduli cm³, fd MPa, forces kN, moments
// kNm, lengths along the member m.
#include <array>
#include <cstdint>

#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

struct EngineState;


// αpx and αpy (1 when none applies).
struct PlasticReserve {
  double AlphaPX = 1, AlphaPY = 1;
};

// A tee's or channel's fillet with one leg 0 loses the other leg too, in
// the section's profile.
PlasticReserve PlasticReserveFactors(framecalc::sections::TPrzekroj& section, std::uint8_t staticLoads);

// The largest distance [mm] between two web panels of the engine's web
// list that run along y, 0 with fewer than two.
double WebSpacing(EngineState& engine);

// What lateral-torsional buckling reads at the point: fd MPa, β (βx2), the
// in-plane moments at the start, the end and mid-length [kNm], Ny and Nz
// [kN], the load point ao [mm], ly [m], μω and the length of ω [m]; and the
// member's load case of the table of coefficients with its A1, A2 and B.
struct LateralBucklingInput {
  double Fd = 0;
  double Beta = 0;
  double MStart = 0, MEnd = 0, MMid = 0;
  double Ny = 0, Nz = 0;
  double LoadPointAo = 0;
  double Ly = 0;
  double MuOmega = 0, LengthOmega = 0;
  std::uint8_t LoadCase = 0;
  double CoefA1 = 0, CoefA2 = 0, CoefB = 0;
};

// Mcr and the values of its formula, and the member's load case and
// coefficients as the routine leaves them.
struct LateralBucklingResult {
  double Mcr = 0;  // kNm, +infinity when the member is not prone
  double As = 0;
  double By = 0;
  double SignFactor = 0;
  double L1Max = 0;
  double WebSpacing = 0;
  // ny1 and nz1 of a rolled channel's stand-in I, only when the stand-in
  // was worked out.
  bool ChannelStandIn = false;
  double Ny1 = 0, Nz1 = 0;
  std::uint8_t LoadCase = 0;
  double CoefA1 = 0, CoefA2 = 0, CoefB = 0;
};

// Mcr, +infinity when the member is not prone to lateral-torsional
// buckling (then the coefficients and the load case become 0). The load
// case of the table of coefficients (1..3) sets A1, A2, B from β; any other
// keeps them.
LateralBucklingResult LateralBucklingData(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                          const LateralBucklingInput& in);

// What the bending resistances read at the point: the section's class and
// the stored signs of the moments, Mcr, fd, the section forces, the
// effective section's ratios and shifts, the plastic reserve factors, the
// shear resistances, NR and NRc, the webs' jw about y and x, and the
// member's given λL.
struct BendingResistanceInput {
  std::uint8_t MechanisedWelding = 0;
  std::int32_t SectionClass = 0;
  std::int32_t SignMx = 0, SignMy = 0;
  double Mcr = 0, Fd = 0;
  double Mx = 0, My = 0, Vx = 0, Vy = 0, N = 0;
  double EffRatio2 = 0, EffRatio3 = 0;
  double AlphaPX = 0, AlphaPY = 0;
  double EccX = 0, EccY = 0;
  double VRx = 0, VRy = 0;
  double NR = 0, NRc = 0;
  double JwY = 0, JwX = 0;
  double LambdaLGiven = 0;
};

// The bending resistances and conditions (54) and (55).
struct BendingResistance {
  double Wcx = 0, Wcy = 0;  // moduli of the compressed fibres, cm³
  BendingResistances Resistances;
  double PhiL = 0;
  ShearReductionLimits Limits;
  double VRNx = 0, VRNy = 0;
  double BendingValue = 0, BendingShearValue = 0;
  double LambdaLGiven = 0;  // the member's λL as the routine leaves it
};

// A zero MRx, MRy, MRVx, MRVy or φL makes its term +infinity when its
// moment is not zero and 0 when it is. A given λL (above 0) is replaced by
// the one of MRx and Mcr.
BendingResistance BendingResistanceData(const framecalc::sections::TPrzekroj& section,
                                        const BendingResistanceInput& in);

// M / R for a term of conditions (54), (55) and (58): +infinity for a zero
// resistance under a moment, 0 without a moment.
double MomentTerm(double M, double resistance);

}  // namespace steeldes
