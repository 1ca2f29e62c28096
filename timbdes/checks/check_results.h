#pragma once
// The results of one recompute of a timber bar's checks: the forces at a
// point and, per check, a block describing its worst point. Plain records
// that the engine zeroes at each recompute; the results display, the report
// and the utilisation record read them.
#include <array>
#include <cstdint>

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

struct TTensionBlock {
  TSilyPunktu Forces;
  double SigmaT = 0;
  double Utilisation = 0;
  double An = 0;
};

struct TCompressionBlock {
  TSilyPunktu Forces;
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

// The utilisation of a check that belongs to another part of the program
// (jointed bending, built-up shear, packs), with its point.
struct TOtherBlock {
  TSilyPunktu Forces;
  double Utilisation = 0;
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
  double hA = 0, hB = 0, bA = 0, bB = 0;
  double kn = 0;
  // Read by the compression check.
  bool HolesSymmetric = false;

  std::uint8_t GoverningKind = 0;
  double GoverningUtilisation = 0;

  TTensionBlock Tension;
  TCompressionBlock Compression;
  TCompressionBendingBlock CompressionBending;
  TBendingStabilityBlock BendingStability;
  TBendingTensionBlock BendingTension;
  TBendingCompressionBlock BendingCompression;
  TOtherBlock JointedBending;
  TShearBlock Shear;
  TOtherBlock BuiltUpShear;
  TTorsionBlock Torsion;
  TOtherBlock Packs;
  TJointSummary JointA, JointB;
  TDeflectionBlock Deflection;
};

}  // namespace timbdes
