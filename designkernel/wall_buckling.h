#pragma once
// Local buckling of the walls of a column section and the effective section
// that survives it, under compression and under bending about either axis.
// Forces MN and MNm (only their signs and ratios matter), stresses MPa,
// walls mm, section properties cm, fd MPa.
#include <cstdint>

#include "designkernel/design_warning.h"
#include "designkernel/wall_elements.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// The reduction factor φp of a plate of relative slenderness λp with the
// stress ratio ψ. The first curve gives the resistance, the second cuts the
// effective width; closed selects the curves of walls of closed sections.
// Above λp = 3 the wall-slenderness warning goes through the run's gate
// (once per designed element) and φp is 0.001 (first curve) or 0 (second).
double WallBucklingFactor(bool closed, double psi, double lambdaP, DesignWarningGate& warnings);
double WallEffectiveFactor(bool closed, double psi, double lambdaP, DesignWarningGate& warnings);

// What one pass over the walls keeps.
struct WallPass {
  double MaxUtilisation = 0;
  double MinProduct = 1e20;  // the smallest ReductionFactor × DesignStrength
  double Phi = 1;            // the ReductionFactor of the wall that gives it
};

// Evaluates every wall under (N, Mx, My): its end stresses, plate
// slenderness and ReductionFactor, DesignStrength := fd and WallUtilisation.
// memberLength is the length a (mm) the walls are compared with.
WallPass EvaluateWalls(const framecalc::sections::TPrzekroj& section, TSciankaList& walls,
                       std::uint8_t closedWallsCurve, double fd, double memberLength, double N, double Mx,
                       double My, DesignWarningGate& warnings);

struct EffectiveSection {
  double Utilisation = 0;  // the largest WallUtilisation under the given forces
  double PsiN = 1, PsiX = 1, PsiY = 1;
  double PhiMin = 1;
  double AEff = 0;                // cm²
  double ExShift = 0, EyShift = 0;  // mm
  double WxEff = 0, WyEff = 0, WxGross = 0, WyGross = 0;  // cm³
  double PhiN2 = 1, PhiX2 = 1, PhiY2 = 1;
  double PhiChord = 1;
};

// Reduction methods of the effective section.
inline constexpr std::uint8_t kReduceByPhi = 0;
inline constexpr std::uint8_t kReduceByEffectiveSection = 1;
inline constexpr std::uint8_t kReduceByGoverningWalls = 2;

// The effective section of a column for pure compression and for bending
// about x and about y, with the reduction factors ψ of the chosen method,
// reduced for built-up members by the buckling of one chord. The walls'
// evaluation fields are left as the last pass set them. A zero moment sign
// takes defaultSignX / defaultSignY (1 when that is 0).
EffectiveSection EffectiveColumnSection(const framecalc::sections::TPrzekroj& section, TSciankaList& walls,
                                        std::uint8_t closedWallsCurve, std::uint8_t reductionMethod, double fd,
                                        double memberLength, double N, double Mx, double My, int defaultSignX,
                                        int defaultSignY, DesignWarningGate& warnings);

}  // namespace designkernel
