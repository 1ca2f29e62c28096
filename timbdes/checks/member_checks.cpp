// The checks of a solid timber member: axial force, bending, shear with a
// notched support, torsion and deflection.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/built_up.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/check_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace checks::detail;

namespace {

// The bending stresses of a single section (MPa) about its y and z axes.
void BendingStresses(const dm::TPrzekroj& s, const TSilyPunktu& f, double& sy, double& sz) {
  // Moments in kNm over moduli in cm³ need the factor 1000 to give MPa: 2 kNm over 400 cm³ is 2 /
  // 400 * 1000 = 5 MPa. A modulus of zero gives a stress of zero instead of a division by zero.
  const double wy = MinModulus(s.W1Plus, s.W1Minus);
  const double wz = MinModulus(s.W2Minus, s.W2Plus);
  sy = wy > 0 ? std::fabs(f.My) / wy * 1000 : 0;
  sz = wz > 0 ? std::fabs(f.Mz) / wz * 1000 : 0;
}

// The tolerance is absolute and includes its limit, in the unit of the coordinates compared.
bool Near(double a, double b) { return std::fabs(a - b) <= 0.1; }

// Which branch stresses a bending stress of a built-up section takes, per
// axis of the analysis: the axial stresses from bending of the whole
// section, the branches' own bending stresses, or both.
struct TBranchTerms {
  // The flags follow the axes 1 and 2 of the branch analysis, not y and z. BranchBendingStresses
  // maps them to y and z only after the stresses are summed.
  bool Sigma1, SigmaM1, Sigma2, SigmaM2;
};
// Compression with bending: the branches' own bending in jointed
// sections, the whole section's in spaced ones.
constexpr TBranchTerms kCompressionBendingJointed{false, true, false, true};
constexpr TBranchTerms kCompressionBendingSpaced{true, false, true, false};
// Bending with tension; bending with compression takes the same for
// jointed sections.
constexpr TBranchTerms kBendingJointed{true, true, true, true};
// The two axes differ here: about axis 1 only the whole section's stresses count, about axis 2 the
// branches' own bending is added.
constexpr TBranchTerms kBendingTensionSpaced{true, false, true, true};
constexpr TBranchTerms kBendingCompressionSpaced{true, false, true, false};

// The largest branch stresses about y and z (MPa).
void BranchBendingStresses(const TBranchAnalysis& a, const TBranchTerms& terms, double& sy, double& sz) {
  // The terms are added within one branch before the largest is taken, so branches with 3 + 1 and
  // 2 + 4 MPa give 6, not 7. The results for the two axes may come from different branches. With
  // no branches both stay zero.
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < a.BranchCount; ++i) {
    s1 = std::max(s1, (terms.Sigma1 ? std::fabs(a.Sigma1[i]) : 0) + (terms.SigmaM1 ? std::fabs(a.SigmaM1[i]) : 0));
    s2 = std::max(s2, (terms.Sigma2 ? std::fabs(a.Sigma2[i]) : 0) + (terms.SigmaM2 ? std::fabs(a.SigmaM2[i]) : 0));
  }
  // When the analysis axes are not aligned with the section's, axis 1 stands for z and axis 2 for
  // y, so the results change places.
  sy = a.AxesAligned ? s1 : s2;
  sz = a.AxesAligned ? s2 : s1;
}

}  // namespace

// The area comes straight from the section built with `true`, while CompressionCheck builds with
// `false` and deducts the holes itself. If the build fails, the result is 0 and the block keeps
// what it held before.
double TCheckEngine::TensionCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TTensionBlock& t = r.Tension;
  if (!Build(true, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  PointForcesAt(res, i, t.Forces, s, j, x);
  t.An = s.A;
  // Tension is positive. kN over cm² times 10 gives MPa: 50 kN over 100 cm² is 5 MPa. A compressed
  // point gets zero stress and so zero utilisation.
  t.SigmaT = t.Forces.N >= 0 ? t.Forces.N / t.An * 10 : 0;
  t.Utilisation = t.SigmaT / r.ft0d;
  return t.Utilisation;
}

// Also the first step of CompressionBendingCheck and BendingCompressionCheck, which read the
// forces, the branch analysis and, in the first of them, Ad and the buckling factors from `c`.
// These are therefore filled even where the point is not in compression.
double TCheckEngine::CompressionCheck(const dm::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                                      TCompressionBlock& c) {
  if (!Build(false, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  const TDane& d = *state_.Dane;
  const dm::TMaterial& m = *s.Material;
  PointForcesAt(res, i, c.Forces, s, j, x);
  const double A = s.A;
  c.Ad = A;
  c.HolesSymmetric = r.HolesSymmetric;

  // A hole reaching a corner of the section.
  c.HoleAtCorner = false;
  const double theta = Rad(s.Alfa);
  for (const TOtwor& h : d.Oslabienia) {
    // Index 0 is the far edge and index 1 the near edge, in the hole's arrays as in the section's.
    // Each corner of the hole is thus compared only with the section's corner on the same side.
    const double xs[2] = {h.Y + h.B / 2, h.Y - h.B / 2};
    const double ys[2] = {h.Z + h.H / 2, h.Z - h.H / 2};
    const double edgesX[2] = {s.UMax, s.UMin};
    const double edgesY[2] = {s.VMax, s.VMin};
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        dm::TModelPoint corner;
        corner.X = xs[a];
        corner.Y = ys[b];
        // The section's edges are in its own axes, so a hole entered in global axes must be turned
        // by the section's angle before the comparison.
        if (d.WOsiachGL) dm::RotateToLocal(corner, std::cos(theta), std::sin(theta));
        if (Near(corner.X, edgesX[a]) && Near(corner.Y, edgesY[b])) c.HoleAtCorner = true;
      }
    }
  }
  for (double p : d.PolozeniaOslab) {
    // Holes weaken the sections less than 0.05 m from their position; elsewhere Ad stays the full
    // area. The negated test also skips a position that is not a number.
    if (!(std::fabs(x - p) < 0.05)) continue;
    c.Ad = A - r.Aot;
    // Symmetric holes away from the corners are ignored up to a quarter of the area; beyond it 4/3
    // of the net area counts. With A = 200, a loss of 40 keeps 200 and a loss of 80 gives 120 * 4
    // / 3 = 160. The two rules meet at a loss of 50, where both give 200.
    if (c.HolesSymmetric && !c.HoleAtCorner) c.Ad = r.Aot / A <= 0.25 ? A : (A - r.Aot) * 4 / 3;
    // Must follow the line above, since it overrides the relief for symmetric holes: kind 15 loses
    // the whole hole area.
    if (s.Kind == 15) c.Ad = A - r.Aot;
  }

  // Buckling lengths in the principal axes: the in-plane one about y when
  // the section is not turned.
  const double mu = d.SposobNaDlug == 1 ? d.Mi : state_.BucklingFactor;
  dm::TModelPoint lengths;
  lengths.X = mu * d.Lwo;
  lengths.Y = d.Mi_ * d.Lwo_;
  dm::RotateToLocal(lengths, std::cos(theta), std::sin(theta));
  c.lcy = std::fabs(lengths.X);
  c.lcz = std::fabs(lengths.Y);

  double Iy = s.J1, Iz = s.J2;
  const TBranchAnalysis& branches = c.Branches;
  if (s.Kind != 0) {
    // The jointed branches' effective second moments; a spaced section's
    // gross one across its gaps.
    BuiltUpStressesAt(c.Branches, c.Forces);
    // The analysis gives mm⁴, and 1e-4 turns them into the cm⁴ of J1 and J2. `branches` refers to
    // c.Branches, so it already sees the result of the call above, which in turn needs c.Forces
    // filled.
    Iy = (branches.AxesAligned ? branches.I1 : branches.I2) * 1e-4;
    Iz = (branches.AxesAligned ? branches.I2 : branches.I1) * 1e-4;
  }
  c.iy = std::sqrt(Iy / A);
  c.iz = std::sqrt(Iz / A);
  // Lengths are in m and radii in cm, hence the 100: 3 m with a radius of 5 cm gives a slenderness
  // of 60.
  c.LambdaY = c.lcy * 100 / c.iy;
  c.LambdaZ = c.lcz * 100 / c.iz;
  if (IsSpacedKind(s.Kind)) {
    // The branches buckle between the packs or gussets too.
    double& lambda = branches.AxesAligned ? c.LambdaY : c.LambdaZ;
    const double n = ThreeSpacedBranches(s.Kind) ? 1.5 : 1.0;
    lambda = std::sqrt(Sq(lambda) + n * r.eta * Sq(r.lambda1));
  }
  const double pi2E = Sq(std::numbers::pi) * m.FE005;
  // Euler's critical stress falls with the square of the slenderness. The relative slenderness is
  // the root of strength over critical stress, and BucklingFactors derives the reduction factors
  // of each axis from it.
  c.SigmaCrity = pi2E / Sq(c.LambdaY);
  c.SigmaCritz = pi2E / Sq(c.LambdaZ);
  c.LambdaRelY = std::sqrt(m.FFc0k / c.SigmaCrity);
  c.LambdaRelZ = std::sqrt(m.FFc0k / c.SigmaCritz);
  BucklingFactors(c.LambdaRelY, r.BetaC, c.ky, c.kcy);
  BucklingFactors(c.LambdaRelZ, r.BetaC, c.kz, c.kcz);
  c.SigmaC = c.Forces.N < 0 ? std::fabs(c.Forces.N) / c.Ad * 10 : 0;
  // The axis with the smaller factor governs, whichever of the two it is.
  c.Utilisation = c.SigmaC / r.fc0d / std::min(c.kcy, c.kcz);
  return c.Utilisation;
}

double TCheckEngine::CompressionBendingCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TCompressionBendingBlock& b = r.CompressionBending;
  CompressionCheck(res, i, j, x, r, b.Compression);
  // CompressionCheck returns 0 both for a failed build and for a point without compression, so its
  // result cannot tell them apart. The profile count shows whether there is a section to go on
  // with.
  if (!working_.Section().Profiles.Count()) return 0;
  const TSilyPunktu& f = b.Compression.Forces;
  const std::uint8_t kind = working_.Section().Kind;
  if (kind != 0) {
    BranchBendingStresses(b.Compression.Branches,
                          IsSpacedKind(kind) ? kCompressionBendingSpaced : kCompressionBendingJointed, b.SigmaMy,
                          b.SigmaMz);
  } else {
    BendingStresses(working_.Section(), f, b.SigmaMy, b.SigmaMz);
  }
  // Each condition takes one axis in full and the other reduced by km. With stresses of 6 and 3
  // MPa, fmd 12 and km 0.7, CondI is 0.5 + 0.175 = 0.675 and CondJ is 0.35 + 0.25 = 0.6.
  b.CondI = b.SigmaMy / r.fmd + r.km * b.SigmaMz / r.fmd;
  b.CondJ = r.km * b.SigmaMy / r.fmd + b.SigmaMz / r.fmd;
  b.SigmaC = f.N < 0 ? std::fabs(f.N) / b.Compression.Ad * 10 : 0;
  // Each condition takes the buckling factor of the axis it counts in full, so the larger bending
  // term need not decide.
  b.CondI += b.SigmaC / (b.Compression.kcy * r.fc0d);
  b.CondJ += b.SigmaC / (b.Compression.kcz * r.fc0d);
  // Without compression the conditions stay in the block with their bending part, but the
  // utilisation is 0.
  b.Utilisation = f.N < 0 ? std::max(b.CondI, b.CondJ) : 0;
  b.Utilisation2 = b.Utilisation;
  return b.Utilisation2;
}

double TCheckEngine::BendingStabilityCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TBendingStabilityBlock& b = r.BendingStability;
  if (!Build(false, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  const dm::TMaterial& m = *s.Material;
  SectionHeightWidth(s, b.h, b.b);
  PointForcesAt(res, i, b.Forces, s, j, x);
  b.LambdaRelM =
      std::sqrt(std::sqrt(m.FE / m.FG) * r.ld * b.h * r.fmd / (Sq(b.b) * std::numbers::pi * m.FE005));
  b.Kcrit = KcritOf(b.LambdaRelM, state_.Dane->ZwichrzPrzypadek >= 5);
  b.Wmin = MinModulus(s.W1Plus, s.W1Minus);
  // Only the moment about y enters; Mz plays no part in the lateral stability.
  b.SigmaM = std::fabs(b.Forces.My) / b.Wmin * 1000;
  // The stress is raised instead of the strength being lowered, which gives the same ratio: 9 MPa
  // with a factor of 0.9 becomes 10, and against 20 MPa that is 0.5.
  b.SigmaOverKcrit = b.SigmaM / b.Kcrit;
  b.Utilisation = b.SigmaOverKcrit / r.fmd;
  return b.Utilisation;
}

double TCheckEngine::BendingTensionCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TBendingTensionBlock& b = r.BendingTension;
  if (!Build(true, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  PointForcesAt(res, i, b.Forces, s, j, x);
  b.An = s.A;
  if (s.Kind != 0) {
    BuiltUpStressesAt(b.Branches, b.Forces);
    BranchBendingStresses(b.Branches, IsSpacedKind(s.Kind) ? kBendingTensionSpaced : kBendingJointed, b.SigmaMy,
                          b.SigmaMz);
  } else {
    BendingStresses(s, b.Forces, b.SigmaMy, b.SigmaMz);
  }
  b.CondA = b.SigmaMy / r.fmd + r.km * b.SigmaMz / r.fmd;
  b.CondB = r.km * b.SigmaMy / r.fmd + b.SigmaMz / r.fmd;
  b.SigmaT = b.Forces.N > 0 ? std::fabs(b.Forces.N) / b.An * 10 : 0;
  // Tension is added linearly and in full to both conditions, unlike the squared compression term
  // in BendingCompressionCheck.
  b.CondA += b.SigmaT / r.ft0d;
  b.CondB += b.SigmaT / r.ft0d;
  // A compression within the tolerance counts as none.
  b.Utilisation = Sign5(b.Forces.N) == -1 ? 0 : std::max(b.CondA, b.CondB);
  b.Utilisation2 = b.Utilisation;
  return b.Utilisation2;
}

double TCheckEngine::BendingCompressionCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TBendingCompressionBlock& b = r.BendingCompression;
  // The order matters: this call fills the forces and the branch analysis from the section built
  // with `false`, and the build after it replaces the working section. The modulus and area used
  // below thus belong to the second build.
  CompressionCheck(res, i, j, x, r, b.Compression);
  if (!Build(true, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  const TSilyPunktu& f = b.Compression.Forces;
  if (s.Kind != 0) {
    BranchBendingStresses(b.Compression.Branches,
                          IsSpacedKind(s.Kind) ? kBendingCompressionSpaced : kBendingJointed, b.SigmaMy, b.SigmaMz);
  } else {
    BendingStresses(s, f, b.SigmaMy, b.SigmaMz);
  }
  b.CondA = b.SigmaMy / r.fmd + r.km * b.SigmaMz / r.fmd;
  b.CondB = r.km * b.SigmaMy / r.fmd + b.SigmaMz / r.fmd;
  b.SigmaC = f.N < 0 ? std::fabs(f.N) / s.A * 10 : 0;
  // The compression ratio enters squared and without buckling factors: 3 MPa against 12 adds
  // 0.0625, not 0.25. Buckling is covered by CompressionBendingCheck.
  b.CondA += Sq(b.SigmaC / r.fc0d);
  b.CondB += Sq(b.SigmaC / r.fc0d);
  b.Utilisation = f.N < 0 ? std::max(b.CondA, b.CondB) : 0;
  b.Utilisation2 = b.Utilisation;
  return b.Utilisation2;
}

double TCheckEngine::ShearCheck(const dm::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                                TShearBlock& b) {
  const dm::TPret& bar = *res.Owner;
  const TDane& d = *state_.Dane;
  const double L = bar.L;
  // The sign of My decides which edge is in tension, and at a bar's end the moment can vanish. The
  // sign is therefore read 1 % of the length inside, at 0.05 m for a 5 m bar, while the shear
  // forces are still taken at x itself.
  double probe = x;
  if (Sign5(x) == 0) probe = 0.01 * L;
  if (Sign5(x - L) == 0) probe = 0.99 * L;
  if (!Build(false, x)) return 0;
  TSilyPunktu atProbe;
  PointForcesAt(res, i, atProbe, working_.Section(), j, probe);
  if (!Build(true, x)) return 0;
  const dm::TPrzekroj& s = working_.Section();
  SectionHeightWidth(s, b.h, b.b);
  PointForcesAt(res, i, b.Forces, s, j, x);
  b.A = s.A;
  b.TauY = b.TauZ = 0;
  const char shape = FirstShape(s);
  if (shape == 'B') {
    b.TauY = 1.5 * std::fabs(b.Forces.Vy) / b.A * 10;
    b.TauZ = 1.5 * std::fabs(b.Forces.Vz) / b.A * 10;
  } else if (shape == 'R') {
    // Half of h, turned from mm into cm: h = 200 gives 10. A shape other than 'B' or 'R' keeps
    // both shear stresses at zero.
    const double radius = b.h / 20;
    b.TauY = 0.4244 * std::fabs(b.Forces.Vy) / Sq(radius) * 10;
    b.TauZ = 0.4244 * std::fabs(b.Forces.Vz) / Sq(radius) * 10;
  }
  b.Tau = std::hypot(b.TauY, b.TauZ);
  b.kv0 = b.kv = 1;
  b.NotchA = b.NotchB = 0;
  // The notch factor of an end whose notched edge is the tensioned one.
  const auto notch = [&](const dm::TPrzekroj& endSection, double podX, double iLen, double he, std::uint8_t edge,
                         std::uint8_t& flag) {
    const int sign = Sign5(atProbe.My);
    // A negative moment gives 1 and a positive one 0. With no moment the flag takes the notch's
    // own edge, so the notch counts as cut on the tension side. If flag and edge differ, kv is
    // left alone.
    flag = sign < 0 ? 1 : sign > 0 ? 0 : edge;
    if (flag != edge) return;
    double h = 0, w = 0;
    SectionHeightWidth(endSection, h, w);
    const double alpha = he / h;
    // No depth left to cut (he at or above h) is no notch.
    if (Sign5(alpha) <= 0 || alpha >= 1) {
      b.kv0 = 1;
    } else {
      // The run of the taper over the depth cut away: 100 mm over 200 - 150 mm is 2. For kn 5, h
      // 200, he 150, podX 100 and no taper, kv0 becomes 5 / (14.14 * 0.784) = 0.45.
      const double slope = iLen / (h - he);
      b.kv0 = r.kn * (1 + 1.1 * std::pow(slope, 1.5) / std::sqrt(h)) /
              (std::sqrt(h) * (std::sqrt(alpha * (1 - alpha)) + 0.8 * (podX / h) * std::sqrt(1 / alpha - alpha * alpha)));
    }
    b.kv = b.kv0;
  };
  const dm::TPrzekroj& endA = *state_.Task->Przekroje.GetItem(bar.SectionA);
  const dm::TPrzekroj& endB = *state_.Task->Przekroje.GetItem(bar.SectionB);
  // The notch acts from the bar's end to the end of its taper. These lengths are in mm and x in m:
  // with 100 + 50 mm a section at 0.12 m is still affected, one at 0.15 m is not.
  if (d.PodciecieA && x * 1000 < d.PodXA + d.IA) notch(endA, d.PodXA, d.IA, d.HeA, d.KrawedzA, b.NotchA);
  if (d.PodciecieB && d.PodXB + d.IB >= (L - x) * 1000) notch(endB, d.PodXB, d.IB, d.HeB, d.KrawedzB, b.NotchB);
  // A long taper can lift the factor above 1, but a notch must not add strength. kv0 keeps the
  // uncapped value.
  if (b.kv > 1) b.kv = 1;
  b.Utilisation = b.Tau / b.kv / r.fvd;
  return b.Utilisation;
}

double TCheckEngine::TorsionCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TTorsionBlock& t = r.Torsion;
  // Runs first because it leaves both the shear stresses for the interaction below and the working
  // section used from here on.
  ShearCheck(res, i, j, x, r, t.Shear);
  const dm::TPrzekroj& s = working_.Section();
  if (!s.Profiles.Count()) return 0;
  SectionHeightWidth(s, t.h, t.b);
  const char shape = FirstShape(s);
  t.Eta = shape == 'B' ? TorsionEta(t.h / t.b) : shape == 'R' ? 1.7 : 1.0;
  // The torsional moment is taken as entered, characteristic.
  t.TauTor = 3 * std::fabs(state_.Dane->Mtor) * t.Eta / (Sq(t.b) * t.h) * 1e6;
  // Torsion counts linearly and shear squared, the latter without the notch factor. With fvd 2, a
  // torsional stress of 1 and TauY 1 alone, the sum is 0.5 + 0.25 = 0.75.
  t.Condition = t.TauTor / r.fvd + (Sq(t.Shear.TauY) + Sq(t.Shear.TauZ)) / Sq(r.fvd);
  t.Utilisation = t.Condition;
  return t.Utilisation;
}

// Works on the section last built, so the caller must build it first. Note the order of the chord
// arguments: the value at the far end comes before the one at x = 0.
void TCheckEngine::DeflectionAt(const dm::TWynikiPreta& res, double& uy, double& uz, bool permanent, double chordB,
                                double chordA, double x) {
  const dm::TPrzekroj& s = working_.Section();
  const dm::TPret& bar = *res.Owner;
  const TDane& d = *state_.Dane;
  const dm::TMaterial& m = *s.Material;
  const double L = bar.L;
  const double theta = Rad(s.Alfa);
  const double ct = std::cos(theta), st = std::sin(theta);
  const double Iy = s.J1, Iz = s.J2, Iperp = s.JAlfa;
  double rIy = 1, rIz = 1;
  if (s.Kind != 0) {
    // A built-up section is as stiff as its effective second moments.
    TBranchAnalysis a;
    // Only the second moments are wanted, so the forces are left empty. A ratio of 0.5 between
    // effective and gross value doubles the deflection at the end.
    BuiltUpStressesAt(a, TSilyPunktu{});
    rIy = (a.AxesAligned ? a.I1 : a.I2) * 1e-4 / Iy;
    rIz = (a.AxesAligned ? a.I2 : a.I1) * 1e-4 / Iz;
  }
  const double q = d.Q, Ma = d.Ma, Mb = d.Mb;
  // c1 and c2 make the deflection curve below vanish at x = 0 and x = L for a uniform load and two
  // end moments. With the load alone, midspan gives 5 q L⁴ / 384.
  const double c1 = -(L * L * q - 2 * Ma + 2 * Mb) / (2 * L);
  const double c2 = L * (L * L * q + 4 * (2 * Ma + Mb)) / 24;
  const double Ip = Iy * Iz / (Iy * ct * ct + Iz * st * st);
  // MPa times cm⁴ times 1e-5 gives kNm²: 11000 * 1e-5 * 5000 = 550.
  const double EIp = std::fabs(bar.Extra2) * m.FE * 1e-5 * Ip;
  double w1 = res.ValueAt(dm::FunUgiecie, 1, 0, x);
  // Removes the straight line between the chord's ends, leaving the deflection relative to it. End
  // values of 0.002 and 0.004 m take 0.003 m off at midspan.
  w1 -= chordA + (chordB - chordA) * x / L;
  double w2 = 0;
  if (!permanent) {
    const double load = x * x * x * x * q / 24 + x * x * x * c1 / 6 - x * x * Ma / 2 + x * c2;
    // Testing for zero load first keeps 0 / 0 out when the stiffness is zero as well.
    w2 = load == 0 ? 0 : load / EIp;
  }
  // Bending of a turned section also moves it sideways. Both cross terms must be computed before
  // either is added, or one would feed into the other. They vanish when the section is not turned
  // or Iy equals Iz.
  const double d1 = ct * st * (1 / Iz - 1 / Iy) * w1 * Iperp;
  const double d2 = -st * ct * (1 / Iy - 1 / Iz) * w2 * Ip;
  w2 += d1;
  w1 += d2;
  uy = (st * w1 + ct * w2) / rIz * 1000;
  uz = (ct * w1 - st * w2) / rIy * 1000;
}

double TCheckEngine::DeflectionCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TDeflectionBlock& f = r.Deflection;
  if (!Build(false, x)) return 0;
  PointForcesAt(res, i, f.Forces, working_.Section(), j, x);
  const dm::TPret& bar = *res.Owner;
  f.uys = f.uzs = 0;
  // The kept results supply the permanent part. Without them it stays zero, and the whole
  // deflection counts as variable. The chord values, like ky, kz and ugr, must already be in the
  // block.
  if (bar.KeptResults) DeflectionAt(*bar.KeptResults, f.uys, f.uzs, true, f.ChordPermB, f.ChordPermA, x);
  double uy = 0, uz = 0;
  DeflectionAt(res, uy, uz, false, f.ChordB, f.ChordA, x);
  f.uzz = uz - f.uzs;
  f.uyz = uy - f.uys;
  // Each part grows with its own creep factor: 6 mm permanent and 4 mm variable with 0.8 and 0.25
  // give 6 * 1.8 + 4 * 1.25 = 15.8 mm.
  f.uzfin = f.uzs * (1 + r.KdefS) + f.uzz * (1 + r.Kdef);
  f.uyfin = f.uys * (1 + r.KdefS) + f.uyz * (1 + r.Kdef);
  f.u = std::hypot(f.uzfin * f.kz, f.uyfin * f.ky);
  // An infinite ugr means there is no limit to meet.
  f.Utilisation = std::isinf(f.ugr) ? 0 : f.u / f.ugr;
  return f.Utilisation;
}

}  // namespace timbdes
