#pragma once
// The results of one recompute of a timber bar's checks: the forces at a
// point and, per check, a block describing its worst point. Plain records
// that the engine zeroes at each recompute; the results display, the report
// and the utilisation record read them.
#include <array>
#include <cstdint>
#include <vector>

namespace timbdes {

// The internal forces at one point, in the section's principal axes (kN,
// kNm, m), with the load combination they belong to.
struct TSilyPunktu {
  double My = 0;
  double Mz = 0;
  double Vy = 0;
  double Vz = 0;
  double N = 0;  // tension positive
  double X = 0;
  double MPlane = 0;
  double MPerp = 0;
  double VPlane = 0;
  double VPerp = 0;
  std::int32_t Side = 0;
  std::array<std::uint32_t, 2> GroupSets{};
};

// The check kinds; the short name is string 1000 + kind.
enum TCheckKind : std::uint8_t {
  kTension = 0,
  kCompression = 1,
  kCompressionBending = 2,
  kBendingStability = 3,
  kBendingTension = 4,
  kBendingCompression = 5,
  kJointedBending = 6,
  kShear = 7,
  kTorsion = 8,
  kTorsionShear = 9,
  kPacks = 10,
  kDeflection = 11,
  kJointA = 12,
  kJointB = 13,
};
inline constexpr int kCheckKindCount = 14;

// The analysis of a built-up section at a point, branch by branch (the
// branches in the order of the section's profiles). Axis 1 is the section's
// y axis when `AxesAligned` is set, its z axis otherwise. Lengths mm,
// stresses MPa, moments kNm, forces kN; L1 and L2 m.
inline constexpr int kMaxBranches = 5;
struct TBranchAnalysis {
  using TBranches = std::array<double, kMaxBranches>;
  std::uint8_t AxesAligned = 0;
  std::uint8_t BranchCount = 0;
  TBranches Pos1{}, Gamma1{}, H1{}, B1{}, Sigma1{}, SigmaM1{};
  TBranches Pos2{}, Gamma2{}, B2{}, H2{}, Sigma2{}, SigmaM2{};
  double M1 = 0, M2 = 0;
  double V1 = 0, V2 = 0;
  double Ku = 0;  // N/mm
  double Ief1 = 0, Ief2 = 0;  // mm⁴
  double I1 = 0, I2 = 0;      // mm⁴, for buckling
  double L1 = 0, L2 = 0;
};

// What the fastener rules give for one fastener: the thicknesses the
// failure modes used, embedment strengths, yield moment, the modes'
// capacities and the design capacity Rd per shear plane (mm, MPa, Nmm, N).
struct TFastenerValues {
  double T1 = 0, T2 = 0;
  double Fh1k = 0, Fh1d = 0, Fh2k = 0, Fh2d = 0;
  double MyRk = 0, MyRd = 0;
  double Beta = 0;
  double Rd1 = 0, Rd2 = 0, Rd3 = 0, Rd4 = 0, Rd5 = 0, Rd6 = 0;
  double Rd = 0;
};

// Withdrawal and head pull-through of one fastener (MPa, N).
struct TAxialFastenerValues {
  double F1k = 0, F1d = 0, F2k = 0, F2d = 0;
  double Rxd = 0, Rxd1 = 0, Rxd2 = 0, Rxd3 = 0;
};

struct TTensionBlock {
  TSilyPunktu Forces;
  double SigmaT = 0;
  double Utilisation = 0;
  double An = 0;
};

struct TCompressionBlock {
  TSilyPunktu Forces;
  TBranchAnalysis Branches;  // built-up sections only
  bool HolesSymmetric = false;
  bool HoleAtCorner = false;
  double SigmaC = 0;
  double Utilisation = 0;
  double Ad = 0;
  double kcy = 0, kcz = 0;
  double ky = 0, kz = 0;
  double lcy = 0, lcz = 0;  // m
  double iy = 0, iz = 0;    // cm
  double SigmaCrity = 0, SigmaCritz = 0;
  double LambdaY = 0, LambdaZ = 0;
  double LambdaRelY = 0, LambdaRelZ = 0;
};

struct TCompressionBendingBlock {
  TCompressionBlock Compression;
  double Utilisation = 0;
  double Utilisation2 = 0;  // the one compared
  double CondI = 0, CondJ = 0;
  double SigmaMy = 0, SigmaMz = 0, SigmaC = 0;
};

struct TBendingStabilityBlock {
  TSilyPunktu Forces;
  double LambdaRelM = 0;
  double h = 0, b = 0;  // mm
  double Kcrit = 0;
  double SigmaM = 0;
  double Wmin = 0;  // cm³
  double SigmaOverKcrit = 0;
  double Utilisation = 0;
};

struct TBendingTensionBlock {
  TSilyPunktu Forces;
  TBranchAnalysis Branches;  // built-up sections only
  double Utilisation = 0;
  double Utilisation2 = 0;
  double CondA = 0, CondB = 0;
  double An = 0;
  double SigmaMy = 0, SigmaMz = 0, SigmaT = 0;
};

struct TBendingCompressionBlock {
  TCompressionBlock Compression;
  double Utilisation = 0;
  double Utilisation2 = 0;
  double CondA = 0, CondB = 0;
  double SigmaMy = 0, SigmaMz = 0, SigmaC = 0;
};

struct TShearBlock {
  TSilyPunktu Forces;
  std::uint8_t NotchA = 0, NotchB = 0;
  double Tau = 0;
  double Utilisation = 0;
  double kv0 = 0, kv = 0;
  double A = 0;
  double TauY = 0, TauZ = 0;
  double h = 0, b = 0;
};

struct TTorsionBlock {
  TShearBlock Shear;
  double Condition = 0;
  double Utilisation = 0;
  double TauTor = 0;
  double Eta = 0;
  double h = 0, b = 0;
};

// Bending of a mechanically jointed section, branch by branch.
struct TJointedBendingBlock {
  TSilyPunktu Forces;
  TBranchAnalysis Branches;
  std::int32_t Part = 0;  // 0 bending, 1 compression, 2 tension
  double Stress = 0;
  double Utilisation = 0;
};

// Shear of a built-up section with the forces in its fasteners.
struct TBuiltUpShearBlock {
  TSilyPunktu Forces;
  TBranchAnalysis Branches;
  double Vd1 = 0, Vd2 = 0;    // kN, of a compressed member
  double Tau1 = 0, Tau2 = 0;  // MPa
  double Lambda1 = 0, Kc1 = 0, Lambda2 = 0, Kc2 = 0;  // behind Vd1 and Vd2
  TBranchAnalysis::TBranches F1{}, F2{};  // fastener force per branch for axis 1 and 2, N
  std::uint8_t Part = 0;  // 1 when a fastener governs
  double Value = 0;       // τ (MPa) or a fastener force (N)
  double Utilisation = 0;
};

// The packs or gussets of a spaced member.
struct TPacksBlock {
  TSilyPunktu Forces;
  std::int32_t Part = 0;  // 0 fasteners, 1 bending, 2 shear
  double Value = 0;
  double Utilisation = 0;
  double V1 = 0, V2 = 0, Vd1 = 0, Vd2 = 0;  // kN
  double a = 0;   // axis distance of adjacent branches, mm
  double T = 0;   // kN
  double M = 0;   // kNm
  double F1 = 0;  // N
  double F1x = 0;  // N, packs
  // The fasteners' own ratio (packs: lateral and axial combined), also
  // when bending or shear governs the block.
  double FastenerRatio = 0;
  double Sigma = 0, Tau = 0;  // MPa
  double Lambda1 = 0, Kc1 = 0, Lambda2 = 0, Kc2 = 0;
};

struct TJointSummary {
  double Utilisation = 0;
  TSilyPunktu Forces;
};

struct TDeflectionBlock {
  TSilyPunktu Forces;
  double u = 0;
  double Utilisation = 0;
  double uzfin = 0, uyfin = 0;
  double uzs = 0, uys = 0, uzz = 0, uyz = 0;
  // The bar ends' deflections for measuring from the chord (m).
  double ChordA = 0, ChordB = 0, ChordPermA = 0, ChordPermB = 0;
  double ugr = 0;
  double kz = 1, ky = 1;
  double eta1z = 0, eta1y = 0;
};

struct TWynikiWym {
  double Kmod = 0;
  double Kdef = 0;
  double KdefS = 0;
  double Aot = 0;
  double ft0d = 0, ft90d = 0, fc0d = 0, fc90d = 0, fmd = 0, fvd = 0;
  double BetaC = 0;
  double km = 0;
  double ld = 0;  // mm
  double LambdaLimit = 0;
  // hA, hB: the depth over the notch at a notched end, else the section's.
  double hA = 0, hB = 0, bA = 0, bB = 0;
  // The end sections' own depths, notch or not (the report's h).
  double SectionHA = 0, SectionHB = 0;
  double kn = 0;
  // Read by the compression check.
  bool HolesSymmetric = false;

  // The fasteners of a built-up section's branches, or of the packs or
  // gussets of a spaced member: minimum spacings along and across the grain
  // and end and edge distances, the spacings chosen along and across the
  // bar, the grid of the fasteners of one pack or gusset
  // (FastenerGrid[along][across]), the half extents of the group and the sum
  // of the squared distances from its centre (mm, mm²), a pack's or
  // gusset's section modulus (cm³) and area (cm²).
  double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
  double SAlong = 0, SAcross = 0;
  std::vector<std::vector<std::uint8_t>> FastenerGrid;
  std::int32_t FastenerCount = 0;
  double HalfAlong = 0, HalfAcross = 0;
  double SumR2 = 0;
  double Wp = 0, Ap = 0;
  TFastenerValues Fastener;
  TAxialFastenerValues Axial;  // packs
  // The spaced-member factor and the slenderness of one branch.
  double eta = 0;
  double lambda1 = 0;

  std::uint8_t GoverningKind = 0;
  double GoverningUtilisation = 0;

  TTensionBlock Tension;
  TCompressionBlock Compression;
  TCompressionBendingBlock CompressionBending;
  TBendingStabilityBlock BendingStability;
  TBendingTensionBlock BendingTension;
  TBendingCompressionBlock BendingCompression;
  TJointedBendingBlock JointedBending;
  TShearBlock Shear;
  TBuiltUpShearBlock BuiltUpShear;
  TTorsionBlock Torsion;
  TPacksBlock Packs;
  TJointSummary JointA, JointB;
  TDeflectionBlock Deflection;
};

}  // namespace timbdes
