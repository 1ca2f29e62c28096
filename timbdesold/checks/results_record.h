#pragma once
// The results record of the member checks, which every check writes and the
// result panels and report writers read, and the warning numbers of the
// checks and joints.
namespace framecalc::sections {
class TDrewno81Mat;
}

namespace timbdesold {

// Never stored: a plain record. Fields a check does not reach in an
// evaluation keep their earlier values. Units: m, kN, kNm; sections cm,
// cm², cm³, cm⁴; parts, fasteners and deflections mm; stresses MPa.
struct TWynikiDrewna {
  // Bar-wide extremes.
  bool HasMx = false;
  bool HasMy = false;
  bool HasCompression = false;
  bool HasTension = false;
  bool AxesAligned = false;  // the principal axes are the first profile's own
  const framecalc::sections::TDrewno81Mat* Material = nullptr;  // the governing (weakest) timber
  double kDefl = 1;          // long-term deflection factor
  double hDepth = 0, bWidth = 0;    // mm
  double yExtent = 0, xExtent = 0;  // cm
  // Forces at the point.
  double X = 0;
  double Mx = 0, N = 0, Vx = 0, My = 0, Vy = 0;
  double MxMax = 0, MyMax = 0;  // signed, of largest magnitude along the bar
  int MxSign = 0, MySign = 0;   // ±1 when the moment keeps its sign along the bar
  // End notches.
  double VA = 0, VB = 0, TauA = 0, TauB = 0, kA = 0, kB = 0;
  bool SingleRect = false;   // one rectangular profile
  bool SingleRound = false;  // one round profile
  // Net section and tension.
  bool HoleAtEdge = false;
  bool HolesSymmetric = false;
  double Wx = 0, Wy = 0, Wxn = 0, Wyn = 0, An = 0, ex = 0, ey = 0;
  double SigmaT = 0;
  // Bending and lateral-torsional stability.
  double kh = 1, BetaLT = 0, ld = 0, LambdaM = 0, SigmaM = 0, SigmaLT = 0;
  double Kconn = 0, EminMin = 0, kzX = 1, A1 = 0, A2 = 0, kzY = 1, AkzY = 0, AflY = 0;
  double I0x = 0, I0y = 0, IredX = 0, IredY = 0;
  double tWeb = 0, bWeb = 0, tFlange = 0, bFlange = 0, tWebY = 0, bWebY = 0, tFlangeY = 0, bFlangeY = 0;
  double SigmaWx = 0, SigmaFmX = 0, SigmaFx = 0, SigmaWy = 0, SigmaFmY = 0, SigmaFy = 0;
  double SigmaF = 0, SigmaFm = 0, SigmaW = 0, dParts = 0;
  const framecalc::sections::TDrewno81Mat* FlangeMaterial = nullptr;
  const framecalc::sections::TDrewno81Mat* WebMaterial = nullptr;
  // Shear.
  double RdvX = 0, RdvY = 0, mvX = 0, mvY = 0, Tau = 0, TauX = 0, TauY = 0, bTauX = 0, bTauY = 0;
  double Fv = 0, SconnX = 0, SconnY = 0, F1 = 0, F1a = 0, F1b = 0, kBolt1 = 5, kBolt2 = 21;
  // Compression.
  double MuX = 0, MuY = 0, LcX = 0, LcY = 0, SigmaC = 0, SigmaCw = 0, Ad = 0;
  double KwX = 0, BetaX = 0, LambdaX = 0, KwY = 0, BetaY = 0, LambdaY = 0, LcXr = 0, LcYr = 0;
  double MuConn = 0, Lambda1 = 0, LambdaRedX = 0, LambdaRedY = 0, IxBU = 0, IyBU = 0;
  double VdX = 0, VdY = 0, EtaX = 0, EtaY = 0, e0 = 0;
  // Battens.
  double aBranch = 0, psi = 0, Mbatten = 0, SigmaBatten = 0, Nfast = 0, Nv = 0, Nm = 0, rMax = 0, SumR2 = 0,
         sFast = 0;
  // Compression with bending.
  double SigmaCM = 0, SigmaCMw = 0, SigmaCMo = 0, kc = 0;
  // Deflection.
  double fMax = 0, fxMax = 0, fyMax = 0, fxAtMax = 0, fyAtMax = 0;
  bool OutOfPlaneLoads = false;

  bool operator==(const TWynikiDrewna&) const = default;
};

// Warning numbers (the dialog shows text 980 + number).
inline constexpr int kWarningHoleOutsideSection = 1;
inline constexpr int kWarningMemberSlenderness = 2;
inline constexpr int kWarningBranchSlenderness = 3;
inline constexpr int kWarningBattenTooShort = 4;
inline constexpr int kWarningFastenerEdgeDistance = 8;
inline constexpr int kWarningFastenerSpacing = 9;
inline constexpr int kWarningTimberClass = 12;
inline constexpr int kWarningJointNotAvailable = 13;

// The first warning of a computation; 0 none. A run keeps its own (the
// design context holds it, a joint's site its joint's).
struct FirstWarning {
  int Number = 0;
  // Sets the warning only while none stands.
  void Set(int number) {
    if (Number == 0) Number = number;
  }
};

}  // namespace timbdesold
