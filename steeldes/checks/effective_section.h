#pragma once
// Local stability of the walls of a class-4 section and the effective
// section that remains once the ineffective strips of its compressed walls
// are taken away: under the actual forces (the condition (9) value) and
// under unit compression, unit bending about x and unit bending about y
// (the reduction factors ψ0, ψx, ψy, the centroid shifts and the effective
// section's area and moduli). Walls are those of the engine's wall model
// (mm, principal axes); forces kN and kNm; fd MPa; DistA mm.
#include <array>
#include <cstdint>
#include <optional>

#include "designkernel/wall_elements.h"
#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

struct EngineState;

// The reduction factor family φp (flag: the curves of closed walls; ν the
// stress ratio, λ the relative slenderness), capped at 1. Above λ = 3 the
// wall-slenderness message (once per bar) and a fixed result: A 1, B
// 0.001, C 0.001, D 0. A and C give the resistance, B and D cut the
// effective width; A and B are captioned "Wymiarowanie".
double LocalBucklingFactorA(EngineState& engine, bool flag, double nu, double lambda);
double LocalBucklingFactorB(EngineState& engine, bool flag, double nu, double lambda);
double LocalBucklingFactorC(EngineState& engine, bool flag, double nu, double lambda);
double LocalBucklingFactorD(EngineState& engine, bool flag, double nu, double lambda);

// The wall-slenderness message "Zbyt duża smukłość ścianki !" for the
// current bar, unless it was shown for it already; in batch mode only the
// engine's flag is set.
void WarnWallSlendernessOnce(EngineState& engine, bool dimensioningCaption);

// The plate buckling coefficient K and slenderness λ of one compressed
// wall. A DistA (a) of 0 is taken as unlimited: no correction for short
// internal walls, outstands always checked.
struct WallSlenderness {
  bool Checked = false;  // compressed, and an internal wall or a long enough outstand
  double Sigma1 = 0, Sigma2 = 0;  // end stresses, kPa
  double Nu = 1;
  double K = 0;
  double Lambda = 0;
};
WallSlenderness WallSlendernessOf(const framecalc::sections::TPrzekroj& section, const designkernel::TScianka& wall,
                                  double N, double Mx, double My, double distA);

// The effective widths of a wall with the factor φ: c1 at its start
// (internal walls: at the more compressed end), c2 at its end.
struct EffectiveParts {
  double C1 = 0, C2 = 0;
};
EffectiveParts EffectivePartsOf(const designkernel::TScianka& wall, double phi, double nu, double sigma1,
                                double sigma2);

// The effective section, with the values of an early return in brackets:
// Value, condition (9), the largest wall utilisation under the actual
// forces; Ratio1..3 ψ0, ψx, ψy [1]; PhiMin the smallest rounded φ of the
// governing walls of the unit states [none]; EccX, EccY the shift of the
// effective centroid under compression [0] (0 in the critical state);
// Section: Ae [cm²], Wecx, Wecy [cm³] (each [0]), and only when UnitStates
// Wx, Wy of the gross section at the compressed fibre [cm³] and φ of the
// second weakest wall in bending about x, about y and in compression
// (limited post-critical state; 1 otherwise); BranchPhi φ of one branch of
// a built-up member [1]; GoverningWalls [0].
struct EffectiveSectionResult {
  double Value = 0;
  double Ratio1 = 1, Ratio2 = 1, Ratio3 = 1;
  std::optional<double> PhiMin;
  double EccX = 0, EccY = 0;
  EffectiveSectionValues Section;
  bool UnitStates = false;  // the unit states were worked out: every field of Section is set
  double BranchPhi = 1;
  EffectiveSectionWalls GoverningWalls;
};

// Runs the local stability of every wall (each wall's ReductionFactor φp,
// ReductionFactorBending φpe, WallUtilisation and DesignStrength are
// written). A single plate or solid bar is left untreated.
EffectiveSectionResult EffectiveSection(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                        designkernel::TSciankaList& walls, std::uint8_t weldingStresses,
                                        std::uint8_t localStabilityState, double fd, double distA, double Mx, double My,
                                        double Vx, double Vy, double N, std::int32_t signMx, std::int32_t signMy);

// The local-stability states of the member record.
inline constexpr std::uint8_t kStateCritical = 0;
inline constexpr std::uint8_t kStatePostCritical = 1;
inline constexpr std::uint8_t kStateLimitedPostCritical = 2;

}  // namespace steeldes
