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

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// Positions of LtbData2.
inline constexpr int kLtbL1Max = 0, kLtbBy = 1, kLtbAs = 3, kLtbSign = 4, kLtbWebSpacing = 5;
// Positions of BendingData1.
inline constexpr int kBendWx = 0, kBendWy = 1, kBendMRx = 2, kBendMRy = 3, kBendMRVx = 4, kBendMRVy = 5;

// αpx and αpy (1 when none applies). A tee's or channel's fillet with one
// leg 0 loses the other leg too, in the section's profile.
void PlasticReserveFactors(framecalc::sections::TPrzekroj& section, std::uint8_t staticLoads, double& alphaPX,
                           double& alphaPY);

// The largest distance [mm] between two web panels of the engine's web
// list that run along y, 0 with fewer than two.
double WebSpacing();

// Mcr [kNm], +infinity when the member is not prone to lateral-torsional
// buckling (then the coefficients and the load case become 0). The load
// case of the table of coefficients (1..3) sets A1, A2, B from β; any other
// keeps them. ly and lengthOmega m, loadPointAo mm, Ny and Nz kN. The
// outputs: LtbData2's positions as named, ny1/nz1 of a rolled channel's
// stand-in I (LtbData1).
double LateralBucklingData(const framecalc::sections::TPrzekroj& section, std::uint8_t& ltbLoadCase, double& coefA1,
                           double fd, double beta, double mStart, double mEnd, double mMid, double Ny, double Nz,
                           double loadPointAo, double ly, double muOmega, double lengthOmega, double& coefA2,
                           double& coefB, double& ltbPos2, double& as, double& by, double& signFactor, double& l1Max,
                           double& webSpacing, double& ny1, double& nz1);

// The bending resistances and conditions (54) and (55). A zero MRx, MRy,
// MRVx, MRVy or φL makes its term +infinity when its moment is not zero
// and 0 when it is.
void BendingResistanceData(const framecalc::sections::TPrzekroj& section, std::uint8_t mechanisedWelding,
                           std::int32_t sectionClass, std::int32_t signMx, std::int32_t signMy, double Mcr, double fd,
                           double Mx, double My, double Vx, double Vy, double N, double effRatio2, double effRatio3,
                           double alphaPX, double alphaPY, double eccX, double eccY, double VRx, double VRy,
                           double NR, double NRc, double jwY, double jwX, double& wcx, double& wcy,
                           std::array<double, 6>& bendingData1, double& phiL, double& lambdaLGiven,
                           std::array<double, 2>& bendingData3, double& VRNx, double& VRNy, double& bendingValue,
                           double& bendingShearValue);

// M / R for a term of conditions (54), (55) and (58): +infinity for a zero
// resistance under a moment, 0 without a moment.
double MomentTerm(double M, double resistance);

}  // namespace steeldes
