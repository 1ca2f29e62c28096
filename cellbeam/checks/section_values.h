#pragma once
// The section values of a castellated beam (the tees at the openings, the
// web posts and their welds, the design strength and the capacities), the
// end-moment ratio β and the stability values, in the check values record
// that the checks fill.
#include <array>
#include <cstdint>

#include "cellbeam/checks/beam_state.h"
#include "cellbeam/checks/lateral_buckling.h"

namespace cellbeam {

// Lengths mm unless stated.
struct TSectionValues {
  double h = 0, bf = 0, bf2 = 0, tf = 0, tf2 = 0, r = 0;
  double z = 0;    // between the tee centroids
  double tw = 0;
  double A = 0;    // gross, cm²
  double Wx = 0;   // gross, cm³
  double AT = 0;   // one tee, cm²
  double s = 0;    // pitch of the openings
  double WT = 0;   // one tee, cm³
  double AvT = 0;  // web of one tee, cm²
  double e = 0;    // half the opening height
  double Ap = 0, Wp = 0;  // web post, cm², cm³
  double hp = 0;          // raising plate
  double Aw = 0, Ww = 0;  // post weld, cm², cm³
  double Ix = 0;          // gross, cm⁴
  double S = 0;           // first moment of half the gross section, cm³
  double fd = 0;          // MPa
  double MR = 0;          // kNm
  double NR = 0;          // kN
  TLtbSection Ltb;        // what the lateral-torsional buckling takes
  double SectionIx = 0, SectionA = 0;  // the section's own, for ix
};

struct TStability {
  double MiXUsed = 1;
  double M1 = 0, M2 = 0, Beta = 0;
  TLateralBuckling Ltb;
};

// One check's governing value with its point.
struct TCheckValue {
  double Value = 0;
  double M = 0, V = 0, N = 0;
  double X = 0;
  int Side = -1;
  TLoadSetPair Sets;
  double Sigma = 0, Tau = 0;
  // The web post's: the load on its pitch and its horizontal shear, as the
  // check took them at its point and combination.
  double Q = 0, Vh = 0;
};

struct TSupportForce {
  double Force = 0;
  double X = 0;
  int Side = -1;
  TLoadSetPair Sets;
};

enum TCheckNumber : int {
  kCheckFullSection = 0,
  kCheckShear,
  kCheckChord,
  kCheckWebPost,
  kCheckWeld,
  kCheckForce,
  kCheckDeflection,
  kCheckCount
};

// The check values of the design form.
struct TWynikiBelki {
  TSectionValues Section;
  std::array<TCheckValue, kCheckCount> Checks{};
  TSupportForce SupportA, SupportB;
  TStability Tee;   // of the combination governing the tee check
  TStability Full;  // of the combination governing the full-section check
  double LambdaXRel = 0, LambdaYRel = 0, LambdaP = 0, FiX = 1, FiY = 1;
  int ForceIndex = -1;
  double FA = 0, FB = 0;  // end deflections, m
  double Agr = 0;         // mm
};

// The values of the bar's castellated profile and section.
TSectionValues CastellatedSectionValues(const TPrzekroj& section);

// M1, M2 and β of the record's full-section copy from the task results.
void ComputeBeta(const TBeamState& state, TStability& stability);
// The lateral-torsional buckling values of the stored row.
void ComputeLateralValues(const TBeamState& state, const TSectionValues& section, TStability& stability);
// The slenderness λ = λ̄ λp about x and y that the form and the report show.
inline double SlendernessX(const TWynikiBelki& r) { return r.LambdaXRel * r.LambdaP; }
inline double SlendernessY(const TWynikiBelki& r) { return r.LambdaYRel * r.LambdaP; }
// A slenderness above 250 (at five decimals) is shown in red.
bool SlendernessShownRed(double lambda);

// φ of a relative slenderness, (1 + λ̄^2.4)^(−1/1.2) unrounded: the
// tabulated coefficient of curve c rounds to three decimals and stops at
// 1 below λ̄ 0.05.
double CastellatedBucklingFactor(double lambdaRel);
// µx used, λp, λx and λy relative, φx and φy, with Ny of the stability values.
void ComputeBuckling(const TBeamState& state, const TStability& stability, TWynikiBelki& r);
// Clears the record, fills the section values and every stability value;
// both copies hold the same.
void PrepareSection(const TBeamState& state, TWynikiBelki& r);

}  // namespace cellbeam
