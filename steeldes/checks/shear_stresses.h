#pragma once
// Three section checks on the wall models of the working section: the
// shear areas and resistances VR = 0.58 φpv Av fd (shear wall model), the
// class-4 check of every web panel under normal stress, bearing and shear
// (web list), and the elastic check at a point with the member's hole
// deductions (normal, shear and reduced stress against fd). Walls mm,
// areas cm², forces kN, moments kNm, stresses and fd MPa, DistA mm, x m.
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

// The shear area of one wall [mm²]: t (L − t) for a tube or box wall,
// 0.9 L t for a wall with no held edge, L t otherwise; and whether it
// carries shear along x or along y.
double WallShearArea(const designkernel::TScianka& wall);
bool WallAlongX(const designkernel::TScianka& wall);
bool WallAlongY(const designkernel::TScianka& wall);

// φpv of a wall of thickness t and width b between stiffeners DistA
// apart (a = 0 gives Kv = 0, φpv = 1). Above λ = 5 the wall-slenderness
// message.
double ShearBucklingFactor(EngineState& engine, double t, double b, double distA, double fd);

// The shear areas AvX, AvY [cm²], the sums of the walls' own second
// moments JwY (walls along y) and JwX [cm⁴], the smallest φpv along x and
// y, and the shear resistances VRx, VRy [kN].
struct ShearResistanceResult {
  ShearAreaValues Areas;
  double VRx = 0, VRy = 0;
};

// Over the engine's shear wall model. Each wall's ReductionFactor takes its
// φpv. An axis without a wall gets the 2/3 fallback area and φpv 0. distB1
// is not used.
ShearResistanceResult ShearResistance(EngineState& engine, const framecalc::sections::TPrzekroj& section, double fd,
                                      double distA, double distB1);

// φ of a web panel under the end stresses sigmaA, sigmaB [kPa] (its
// PanelLength b against DistA); 1 when the panel is not compressed.
double WallBucklingFactor(EngineState& engine, bool flag, double sigmaA, double sigmaB,
                          const designkernel::TSrodnik& panel, double distA, double fd);
// The ratio of the panel's effective to its gross elastic modulus in
// post-critical bending (the effective area ratio when both ends carry
// the same stress); the panel's ReductionFactorBending takes φpe.
double WebModulusRatio(EngineState& engine, designkernel::TSrodnik& panel, double sigmaA, double sigmaB,
                       std::uint8_t weldingStresses, double distA, double fd);

// The interaction value of the worst web panel and its index (none when
// no panel's value is off 0).
struct WebPanelsResult {
  double Utilisation = 0;
  std::optional<std::int32_t> WorstPanel;
};

// Checks every web panel of the engine's web list (results in its
// WebResults). MxC, MyC are the moments corrected for the effective
// centroid; the local forces and the reduction ratios are not used.
WebPanelsResult WebPanelsUtilisation(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                     std::uint8_t localStabilityState, std::uint8_t weldingStresses, double fd,
                                     double distA, double MxC, double MyC, double Vx, double Vy, double N,
                                     double localForceY, double localForceX, double VRx, double VRy, double effRatio1,
                                     double effRatio2, double effRatio3);

// The elastic check's values and its utilisation.
struct ElasticStressResult {
  double Utilisation = 0;
  StressValues Values;
};

// The elastic check at x [m] with the member's holes (wallHoles, one entry
// per wall of the wall model, capped here at 0.9 t L / 100): counted only
// at a hole point, one of the member's Points 1 to 5 within 0.01 m of x.
ElasticStressResult ElasticStressUtilisation(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                             std::uint8_t enlargedHoles, designkernel::TOtworList& wallHoles,
                                             const std::array<double, 8>& points, double x, double fd, double MxC,
                                             double MyC, double Vx, double Vy, double N);

}  // namespace steeldes
