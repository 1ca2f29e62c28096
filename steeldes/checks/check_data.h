#pragma once
// Every quantity the checks, the check pages and the report chapters read
// for the current member at one point, and the list of checks that can
// govern with their labels. A caller keeps one record per context (the
// design dialog, each report chapter, each evaluation for framecalc); the
// evaluation at a point overwrites every field it owns. Groups marked "in
// its output order" hold a section routine's outputs in the order that
// routine gives them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace steeldes {

class MemberWorkingSection;
struct MemberTables;

// The member's buckling data in compression: buckling-length factors and
// lengths [m], slenderness and relative slenderness about x and y, the
// compression resistance NRc [kN], the buckling coefficients, the Euler
// forces about x and y, the torsional and flexural-torsional forces [kN]
// (1e20 when they do not apply) and the torsion ratio.
struct MemberBuckling {
  double MuX = 0, MuY = 0;
  double Lx = 0, Ly = 0;
  double LambdaX = 0, LambdaBarX = 0, LambdaY = 0, LambdaBarY = 0;
  double NRc = 0;
  double Phi = 0, LambdaBar = 0;  // the governing coefficient and its relative slenderness
  double PhiX = 0, PhiY = 0;
  double Nx = 0, Ny = 0, Nz = 0, Nyz = 0;
  double Mu = 0;
  // The values in the order the engine's dumps print them.
  std::array<double, 18> Values() const {
    return {MuX, MuY, Lx, Ly, LambdaX, LambdaBarX, LambdaY, LambdaBarY, NRc,
            Phi, LambdaBar, PhiX, PhiY, Nx, Ny, Nz, Nyz, Mu};
  }
};

// The moduli the bending resistances take [cm³] and the resistances about
// x and y, plain and reduced for shear [kNm].
struct BendingResistances {
  double Wx = 0, Wy = 0;
  double MRx = 0, MRy = 0;
  double MRVx = 0, MRVy = 0;
  bool operator==(const BendingResistances&) const = default;
  std::array<double, 6> Values() const { return {Wx, Wy, MRx, MRy, MRVx, MRVy}; }
};

// What lateral-torsional buckling leaves for the pages: the limit spacing
// of lateral restraints l1 [mm], by and as [cm], the sign factor of Mcr and
// the largest spacing of the webs [mm]. Unset is never written.
struct LateralBucklingValues {
  double L1Max = 0, By = 0, Unset = 0, As = 0, SignFactor = 0, WebSpacing = 0;
  std::array<double, 6> Values() const { return {L1Max, By, Unset, As, SignFactor, WebSpacing}; }
};

// ny1 and nz1 of a rolled channel's stand-in I [kN].
struct StandInForces {
  double Ny1 = 0, Nz1 = 0;
  std::array<double, 2> Values() const { return {Ny1, Nz1}; }
};

// The shear forces along x and y above which shear reduces the bending
// resistances [kN].
struct ShearReductionLimits {
  double X = 0, Y = 0;
  std::array<double, 2> Values() const { return {X, Y}; }
};

// The area that resists N [cm²], the hole deduction used [cm²] and the
// resistance NR [kN] (NRt, or NRc in compression).
struct AxialValues {
  double Area = 0, HoleArea = 0, NR = 0;
  std::array<double, 3> Values() const { return {Area, HoleArea, NR}; }
};

// A built-up member's slenderness about x and y: of a branch (λv) and the
// equivalent one (λm).
struct BuiltUpSlenderness {
  double LambdaVX = 0, LambdaMX = 0, LambdaVY = 0, LambdaMY = 0;
  std::array<double, 4> Values() const { return {LambdaVX, LambdaMX, LambdaVY, LambdaMY}; }
};

// The compression-and-bending terms: Δx, Δy, λ̄L and φL of the condition.
struct InteractionValues {
  double DeltaX = 0, DeltaY = 0, LambdaL = 0, PhiL = 0;
  std::array<double, 4> Values() const { return {DeltaX, DeltaY, LambdaL, PhiL}; }
};

// The left-hand sides of the compression-and-bending conditions about x and y.
struct InteractionLeftSides {
  double X = 0, Y = 0;
  bool operator==(const InteractionLeftSides&) const = default;
  std::array<double, 2> Values() const { return {X, Y}; }
};

// The deflections [mm]: the largest along x and along y, both components
// where the total is largest, and the drift: the height h of the governing
// end node above ho and its horizontal displacement U.
struct DeflectionValues {
  double MaxX = 0, MaxY = 0;
  double AtWorstX = 0, AtWorstY = 0;
  double DriftHeight = 0, DriftValue = 0;
  std::array<double, 6> Values() const { return {MaxX, MaxY, AtWorstX, AtWorstY, DriftHeight, DriftValue}; }
};

// The elastic check at the point: the net-area factors in tension and
// compression, the governing normal stress with its axial and bending
// parts, the shear areas along x and y with their hole deductions, net-area
// factors and stresses, the largest shear stress, the largest reduced
// stress with σ and τ at its point, fd for each of the three conditions
// [MPa], and the total hole area at a hole point (0 elsewhere). Stresses
// MPa, areas cm².
struct StressValues {
  double PsiT = 0, PsiC = 0;
  double Sigma = 0, SigmaN = 0, SigmaM = 0;
  double FdSigma = 0;
  double AvX = 0, AvXHoles = 0, PsiVx = 0, TauX = 0;
  double AvY = 0, AvYHoles = 0, PsiVy = 0, TauY = 0;
  double TauMax = 0;
  double FdTau = 0;
  double SigmaRed = 0;
  double FdRed = 0;
  double SigmaAtRed = 0, TauAtRed = 0;
  double HoleArea = 0;
  bool operator==(const StressValues&) const = default;
  std::array<double, 21> Values() const {
    return {PsiT, PsiC,  Sigma, SigmaN,   SigmaM,   FdSigma,    AvX,      AvXHoles, PsiVx, TauX, AvY,
            AvYHoles, PsiVy, TauY, TauMax, FdTau, SigmaRed, FdRed, SigmaAtRed, TauAtRed, HoleArea};
  }
};

// The effective section: Ae [cm²], the effective moduli Wecx, Wecy and the
// gross moduli at the compressed fibre Wcx, Wcy [cm³], and φ of the second
// weakest wall in bending about x, about y and in compression.
struct EffectiveSectionValues {
  double Ae = 0, Wecx = 0, Wecy = 0, Wcx = 0, Wcy = 0;
  double PhiSecondX = 0, PhiSecondY = 0, PhiSecondN = 0;
  std::array<double, 8> Values() const { return {Ae, Wecx, Wecy, Wcx, Wcy, PhiSecondX, PhiSecondY, PhiSecondN}; }
};

// The shear wall model: the shear areas along x and y [cm²], the walls'
// own second moments jwY and jwX [cm⁴] and the smallest φpv along x and y.
struct ShearAreaValues {
  double AvX = 0, AvY = 0, JwY = 0, JwX = 0, PhiPvX = 0, PhiPvY = 0;
  bool operator==(const ShearAreaValues&) const = default;
  std::array<double, 6> Values() const { return {AvX, AvY, JwY, JwX, PhiPvX, PhiPvY}; }
};

// One connector plane of a built-up member: the shear Q it carries [kN],
// a batten's moment M [kNm], shear V [kN] and shear resistance VR [kN]
// (+infinity under lacing), a lacing bar's force N [kN] and length [mm],
// and the spacing h0 of the branches the plane joins [mm].
struct ConnectorPlane {
  double Q = 0, M = 0, V = 0, VR = 0, N = 0, Length = 0, H0 = 0;
  bool operator==(const ConnectorPlane&) const = default;
};

// The connectors of a built-up member: plane 0 carries the shear along y,
// plane 1 the shear along x; and the lacing bar's net area [cm²].
struct ConnectorValues {
  std::array<ConnectorPlane, 2> Planes{};
  double NetArea = 0;
  bool operator==(const ConnectorValues&) const = default;
  // The values in the order the engine's dumps print them: each quantity
  // for plane 0, then plane 1.
  std::array<double, 15> Values() const {
    const ConnectorPlane& y = Planes[0];
    const ConnectorPlane& x = Planes[1];
    return {y.Q, x.Q, y.M, x.M, y.V, x.V, y.VR, x.VR, y.N, x.N, y.Length, x.Length, y.H0, x.H0, NetArea};
  }
};

// The 1-based walls of the wall model that govern the effective section
// under compression, bending about x and bending about y (0 none).
struct EffectiveSectionWalls {
  std::int32_t Compression = 0, BendingX = 0, BendingY = 0;
  bool operator==(const EffectiveSectionWalls&) const = default;
  std::array<std::int32_t, 3> Values() const { return {Compression, BendingX, BendingY}; }
};

// The member-wide facts of the bar's forces and the member's out-of-plane
// loading (member_forces.h): whether it bends and is compressed or
// tensioned, its extreme moments, and the equivalent-moment factors worked
// out for it, rounded, where they were reached.
struct EquivalentMoments {
  std::uint8_t BendsX = 0, BendsY = 0, Compressed = 0, Tensioned = 0;
  double MaxAbsMx = 0, MaxAbsMy = 0;
  std::int32_t SignMx = 0, SignMy = 0;
  std::optional<double> BetaX, BetaX2, BetaY;
};

struct CheckData {
  // The run's working section, which the run owns and binds here (null
  // until bound): the checks recompute the values that do not depend on
  // the forces for it alone, and the scan along the member works on it.
  MemberWorkingSection* Working = nullptr;
  // The run's tables (its working section's, bound with it): the checks
  // read the member, its loads and results from them.
  const MemberTables* Tables = nullptr;
  std::uint8_t BendsX = 0;      // a moment about x somewhere along the member
  std::uint8_t BendsY = 0;      // the same about y
  std::uint8_t Compressed = 0;  // the smallest axial force along the member is negative
  std::uint8_t Tensioned = 0;   // the largest axial force is above 1e-5
  std::uint8_t HasTube = 0;     // an 'R' or 'H' profile
  std::uint8_t TubeWeldingApplies = 0;  // an 'R', or an 'H' other than variant 2
  std::uint8_t HasPlateOrWeldedI = 0;   // kind 0 with an 'S', or an 'I' of variant 2
  std::int32_t SectionClass = 0;        // 1..4
  double WallThickness = 0;             // governing wall thickness, mm
  double Fd = 0;                        // fd for that thickness, MPa
  double EffRatio1 = 0, EffRatio2 = 0, EffRatio3 = 0;  // reduction ratios of the effective section
  double EccX = 0, EccY = 0;            // centroid shifts of the effective section, mm
  EffectiveSectionValues EffSection;
  double AlphaPX = 0, AlphaPY = 0;         // plastic reserve factors
  ShearAreaValues ShearAreas;
  double VRx = 0, VRy = 0;                 // shear resistances, kN
  double LocalForceY = 0, LocalForceX = 0;  // concentrated transverse forces at x, kN
  EffectiveSectionWalls GoverningWalls;
  double X = 0;   // m
  double Mx = 0;  // kNm
  double N = 0;   // kN, negative in compression
  double Vx = 0;  // kN
  double My = 0;  // kNm
  double Vy = 0;  // kN
  std::int32_t GoverningWeb = 0;
  std::int32_t WorstWebPanel = 0;
  StressValues Stress;
  AxialValues Axial;
  MemberBuckling Buckling;
  StandInForces LtbStandIn;
  BendingResistances Bending;
  double LtbValue = 0;
  double BendingData2 = 0;
  LateralBucklingValues Ltb;
  ShearReductionLimits ShearLimits;
  double VRNx = 0, VRNy = 0;  // shear resistances reduced for N, kN
  double MaxAbsMx = 0, MaxAbsMy = 0;  // signed moments of largest magnitude, kNm
  InteractionValues Interaction;
  std::int32_t SignMx = 0, SignMy = 0;  // +1/-1 when the moment keeps its sign, 0 otherwise
  BuiltUpSlenderness BuiltUp;
  double BranchPhi = 0;  // a branch of a built-up member between connectors (1.0 when not computed)
  ConnectorValues Connectors;
  DeflectionValues Deflection;
  std::uint8_t DeflectionFlag = 0;
  double LocalStabilityValue = 0;
  double WebPanelValue = 0;
  double StressValue = 0;
  double CompressionValue = 0;
  double BendingValue = 0;
  double BendingShearValue = 0;
  InteractionLeftSides InteractionSides;
};

// The checks that can govern, by index k; the label of k is string
// kCheckLabelText + k.
inline constexpr int kCheckCount = 17;
inline constexpr int kCheckStress = 3;
inline constexpr int kCheckTension = 4;
inline constexpr int kCheckCompression = 6;
inline constexpr int kCheckBending = 8;
inline constexpr int kCheckCompressionBending = 9;
inline constexpr int kCheckShear = 10;
inline constexpr int kCheckBendingShear = 11;
inline constexpr int kCheckWebBearing = 12;
inline constexpr int kCheckWebPanels = 13;
inline constexpr int kCheckServiceability = 14;
inline constexpr int kCheckConnectors = 16;

inline constexpr std::uint16_t kCheckLabelText = 936;
// Variants: check 3 without holes, check 4 in compression.
inline constexpr std::uint16_t kStressNoHolesLabelText = 956;
inline constexpr std::uint16_t kTensionCompressedLabelText = 957;

// The string number of check k's short label in this state; 0 for a k
// outside 0..16, which shows as "?".
std::uint16_t CheckLabelTextNumber(int k, const CheckData& data);
// The label itself ("?" for a k outside 0..16).
std::string CheckLabel(int k, const CheckData& data);

}  // namespace steeldes
