#pragma once
// The member's resistance to an axial force and its buckling data in
// compression: the effective area of the section (with holes, and reduced
// for angles, tees and channels connected through one element), buckling
// lengths, slenderness, the Euler, torsional and flexural-torsional forces,
// the buckling curves and coefficients, a built-up member's equivalent
// slenderness and the compression utilisation. Lengths m, areas cm², forces
// kN, fd MPa, DistA mm.
#include <array>
#include <cstdint>

#include "designkernel/wall_elements.h"
#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

struct EngineState;

// The string numbers of the member-slenderness message and its caption.
inline constexpr std::uint16_t kTextMemberSlenderness = 802;
inline constexpr std::uint16_t kTextDimensioningCaption = 701;

// The area that resists N and the resistance: area [cm²], the hole
// deduction used [cm²] and NR [kN]; and the utilisation |N| / NR (0 when NR
// is 0).
struct AxialResult {
  double Utilisation = 0;
  AxialValues Values;
};

// psiT, psiC and holeArea are the net-area factors and the hole area of
// the elastic check at the point.
AxialResult AxialResistance(const framecalc::sections::TPrzekroj& section, std::uint8_t eccentricConnection,
                            std::uint8_t singleFastener, std::uint8_t enlargedHoles, double fd, double N, double psiT,
                            double psiC, double holeArea, const designkernel::TOtworList& wallHoles);

// The buckling data and the compression utilisation.
struct MemberBucklingResult {
  double Utilisation = 0;  // |N| / (φ NRc), 0 unless N is compressive
  MemberBuckling Buckling;
  BuiltUpSlenderness BuiltUp;
  char CurveX = 0, CurveY = 0;  // the buckling curves: the given ones with givenCurves, else the ones picked
};

// What the buckling data read: the member's welding-stress and annealing
// options, fd, N, ψ0 of the effective section, the buckling-length factors
// and lengths about x and y, μω and the length of ω, a built-up member's
// connector spacing DistA, lacing area, connector kind and lacing option,
// and the member's buckling curves, kept with GivenCurves.
struct MemberBucklingInput {
  std::uint8_t WeldingStresses = 0, Annealed = 0;
  double Fd = 0, N = 0, Psi = 0;
  double Mu1 = 0, Mu2 = 0, Length1 = 0, Length2 = 0;
  double MuOmega = 0, LengthOmega = 0;
  double DistA = 0, LacingArea = 0;
  std::uint8_t ConnectorKind = 0, Lacing8b = 0, GivenCurves = 0;
  char CurveX = 0, CurveY = 0;
};

// Above a slenderness of 250 under compression the member-slenderness
// message, once per bar (in batch mode only the engine's flag).
MemberBucklingResult MemberBucklingData(EngineState& engine, const framecalc::sections::TPrzekroj& section,
                                        const MemberBucklingInput& in);

// The member-slenderness message for the current bar, unless shown already.
void WarnMemberSlendernessOnce(EngineState& engine);

// The torsion values of a section whose thin-walled data are computed: the
// shear-centre offset along the axis of symmetry ys [cm], the polar radius
// of gyration about the shear centre i0 [cm], the monosymmetry value by
// [cm] and whether the section is closed.
struct SectionTorsion {
  double Ys = 0, I0 = 0, By = 0;
  bool Closed = false;
  bool Open = false;  // the thin-walled status word is 0
};
SectionTorsion TorsionOf(const framecalc::sections::TPrzekroj& section);

}  // namespace steeldes
