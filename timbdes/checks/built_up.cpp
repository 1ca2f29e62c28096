/*
 * Works out bending and shear of timber sections made of several branches, either joined by
 * slipping fasteners or held apart by packs or gussets. The branch analysis comes first: it splits
 * moments and shears onto the section's two axes, finds how far slip reduces each branch's share,
 * and derives effective second moments and branch stresses. The bending and shear evaluations read
 * that analysis from their result block, so it must be filled before they run. The engine's
 * methods at the end build the section at a point, gather its forces, run the analysis and pass on
 * the design strengths. Lengths of the cross-section are in mm, forces in kN and stresses in
 * N/mm².
 */
#include "timbdes/checks/built_up.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/check_support.h"

namespace timbdes {

namespace dm = designmodule;

using namespace checks::detail;

namespace {

// The branches of a kind; other kinds take their profiles as they come.
int KindBranches(std::uint8_t kind, int profiles) {
  // The number is used only as an upper bound on the profile list, so returning the list's own
  // length for other kinds leaves their count unchanged.
  switch (kind) {
    case 15:
    case 21:
    case 23:
      return 2;
    case 16:
    case 22:
    case 24:
      return 3;
    case 17:
      return 4;
    case 18:
      return 5;
    default:
      return profiles;
  }
}

}  // namespace

void BuiltUpStresses(TBranchAnalysis& a, const dm::TPrzekroj& section, const TBuiltUpInputs& in, const TSilyPunktu& f) {
  // The reset matters for later sums: the effective second moments are accumulated with +=, and
  // the entries a kind does not compute must read as zero.
  a = TBranchAnalysis{};
  const std::uint8_t kind = section.Kind;
  const int profiles = section.Profiles.Count();
  // Only the kind's branches: holes cut out of the section follow them in
  // its list, and five branches is all the analysis holds.
  const int count = std::min({profiles, KindBranches(kind, profiles), kMaxBranches});
  a.BranchCount = static_cast<std::uint8_t>(std::max(count, 0));
  if (count <= 0) return;
  const bool spaced = IsSpacedKind(kind);
  const dm::TProfil& first = *section.Profiles.GetItem(0);
  // Axis 1 is the one across which the branch heights H1 are stacked. If the first profile is
  // turned against the section, y and z swap roles, and every moment, shear, length and position
  // below has to swap with them.
  a.AxesAligned = Sign5(section.Alfa - first.Angle) == 0 ? 1 : 0;
  if (a.AxesAligned) {
    a.M1 = f.My;
    a.M2 = f.Mz;
    a.V1 = std::fabs(f.Vz);
    a.V2 = std::fabs(f.Vy);
  } else {
    a.M1 = f.Mz;
    a.M2 = f.My;
    a.V1 = std::fabs(f.Vy);
    a.V2 = std::fabs(f.Vz);
  }
  const double rhoK = section.Material ? section.Material->FRoK : 0;
  const double e005 = section.Material ? section.Material->FE005 : 0;
  // Slip modulus of one fastener, with the diameter to the power 0.8 for nails; the next step
  // takes two thirds of it for the ultimate state. Nails of 4 mm in timber of density 350 give
  // about 794, then about 529 N/mm.
  a.Ku = in.FastenerKind == 0 ? std::pow(rhoK, 1.5) * std::pow(in.d, 0.8) / 25 : std::pow(rhoK, 1.5) * in.d / 20;
  a.Ku = a.Ku * 2 / 3;

  // Into the principal axes as the compression check turns its lengths:
  // with the section unturned axis y is the frame's plane's.
  const double theta = Rad(section.Alfa);
  const double c = std::cos(theta), s = std::sin(theta);
  dm::TModelPoint lengths;
  lengths.X = in.InPlaneLength;
  lengths.Y = in.OutOfPlaneLength;
  dm::RotateToLocal(lengths, c, s);
  a.L1 = std::fabs(a.AxesAligned ? lengths.X : lengths.Y);
  a.L2 = std::fabs(a.AxesAligned ? lengths.Y : lengths.X);

  const auto n = static_cast<std::size_t>(count);
  for (std::size_t i = 0; i < n; ++i) {
    const dm::TProfil& p = *section.Profiles.GetItem(static_cast<int>(i));
    a.H1[i] = a.H2[i] = p.Height;
    a.B1[i] = a.B2[i] = p.Width;
    dm::TModelPoint centre;
    // The centroid is multiplied by 10 to bring it to the millimetres of the profile positions, so
    // the branch centres become distances from the section's centroid before they are turned.
    centre.X = p.Position.X - 10 * section.Xc;
    centre.Y = p.Position.Y - 10 * section.Yc;
    dm::RotateToLocal(centre, c, s);
    a.Pos1[i] = a.AxesAligned ? centre.Y : centre.X;
    a.Pos2[i] = a.AxesAligned ? centre.X : centre.Y;
  }

  // The factor falls as the fasteners get sparser or softer and rises with the member's length,
  // because slip matters less in a long member. The length is in metres, hence 1e-6. With E 7400,
  // a 50 x 100 branch, spacing 100, Ku 529 and L 3 m the fraction is about 7.67 and γ about 0.115.
  const auto gamma = [&](double h, double b, double L) {
    return 1 / (1 + Sq(std::numbers::pi) * e005 * h * b * in.s / a.Ku / (L * L) * 1e-6);
  };
  for (std::size_t i = 0; i < n; ++i) {
    a.Gamma1[i] = gamma(a.H1[i], a.B1[i], a.L1);
    a.Gamma2[i] = gamma(a.H1[i], a.B1[i], a.L2);
  }
  // The branch the others are fixed to keeps γ = 1.
  switch (kind) {
    // The two branches slip on each other only in bending about axis 1. About axis 2 they bend
    // side by side, so both count in full.
    case 15:
      a.Gamma1[1] = 1;
      a.Gamma2[0] = a.Gamma2[1] = 1;
      break;
    case 16:
      a.Gamma1[1] = 1;
      a.Gamma2[0] = a.Gamma2[1] = a.Gamma2[2] = 1;
      break;
    // The fixed pair changes with the axis: the webs, branches 2 and 3, about axis 1, and the
    // flanges, branches 0 and 1, about axis 2.
    case 17:
      a.Gamma1[2] = a.Gamma1[3] = 1;
      a.Gamma2[0] = a.Gamma2[1] = 1;
      break;
    // Branch 1 is the core about both axes; the four branches around it keep their slip factors in
    // both directions.
    case 18:
      a.Gamma1[1] = 1;
      a.Gamma2[1] = 1;
      break;
    default:
      // Packs and gussets have no slip factor here, so the values just computed from the fastener
      // data are overwritten for the spaced kinds.
      if (spaced) {
        std::fill_n(a.Gamma1.begin(), n, 1.0);
        std::fill_n(a.Gamma2.begin(), n, 1.0);
      }
      break;
  }

  // The effective centroid.
  const auto area = [&](std::size_t i) { return a.H1[i] * a.B1[i] / 100; };  // cm²
  // Moves the positions so that they count from the centroid weighted by area and γ. Two equal
  // branches at -50 and 50 with γ 0.5 and 1 have it at 16.67, so they end at -66.67 and 33.33. It
  // needs the final γ values and must precede the second moments, which square these distances.
  const auto shift = [&](TBranchAnalysis::TBranches& pos, const TBranchAnalysis::TBranches& g) {
    double moment = 0, weight = 0;
    for (std::size_t i = 0; i < n; ++i) {
      moment += area(i) * g[i] * pos[i];
      weight += area(i) * g[i];
    }
    const double centroid = weight != 0 ? moment / weight : 0;
    for (std::size_t i = 0; i < n; ++i) pos[i] -= centroid;
  };
  shift(a.Pos1, a.Gamma1);
  shift(a.Pos2, a.Gamma2);

  for (std::size_t i = 0; i < n; ++i) {
    const double h = a.H1[i], b = a.B1[i];
    const double steiner1 = area(i) * 100 * a.Gamma1[i] * Sq(a.Pos1[i]);
    // The branches of a spaced section bend about axis 1 only together.
    a.Ief1 += spaced ? area(i) * 100 * Sq(a.Pos1[i]) : h * h * h * b / 12 + steiner1;
    a.Ief2 += b * b * b * h / 12 + area(i) * 100 * a.Gamma2[i] * Sq(a.Pos2[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Sigma is the stress at a branch's own centre and SigmaM the extra at its edge. The spaced
    // kinds leave the axis 1 values at zero; 1e6 turns kNm into Nmm.
    if (!spaced) {
      a.Sigma1[i] = a.M1 * a.Gamma1[i] * a.Pos1[i] / a.Ief1 * 1e6;
      a.SigmaM1[i] = a.H1[i] * 0.5 * a.M1 / a.Ief1 * 1e6;
    }
    a.Sigma2[i] = a.M2 * a.Gamma2[i] * a.Pos2[i] / a.Ief2 * 1e6;
    a.SigmaM2[i] = a.B2[i] * 0.5 * a.M2 / a.Ief2 * 1e6;
  }

  a.I1 = a.Ief1;
  a.I2 = a.Ief2;
  const double h0 = a.H1[0], b0 = a.B1[0];
  // The second moment of the solid outline less the gap, for equal branches. With h0 50, b0 120
  // and centres at 75 from the middle, the gap is 100 and I1 = (200³ - 100³) * 120 / 12 = 7e7 mm⁴.
  if (kind == 21 || kind == 23) {
    const double gap = 2 * std::fabs(a.Pos1[0]) - h0;
    a.I1 = (std::pow(2 * h0 + gap, 3) - std::pow(gap, 3)) * b0 / 12;
  } else if (kind == 22 || kind == 24) {
    // Clear distance between an outer branch and the middle one. Branch 0 has to be an outer one,
    // and its size is taken for all three.
    const double e = std::fabs(a.Pos1[0]) - h0;
    a.I1 = b0 * (std::pow(3 * h0 + 2 * e, 3) - std::pow(h0 + 2 * e, 3) + std::pow(h0, 3)) / 12;
  }
}

// The three ranges meet without a jump: λ / 3600 is 1/120 at 30 and 1/60 at 60. For N = -36, λ =
// 45 and kc = 0.8 the result is 0.5625 kN; the sign of N is dropped.
double CompressedMemberShear(double N, double lambda, double kc) {
  if (lambda <= 30) return std::fabs(N / 120 / kc);
  if (lambda <= 60) return std::fabs(N * lambda / 3600 / kc);
  return std::fabs(N / 60 / kc);
}

double JointedBending(TJointedBendingBlock& b, double fmd, double ft0d, double fc0d) {
  const TBranchAnalysis& a = b.Branches;
  b.Utilisation = 0;
  b.Stress = 0;
  b.Part = 0;
  for (std::size_t i = 0; i < a.BranchCount; ++i) {
    // The edge stress adds the bending parts by magnitude, so the worst corner is taken whatever
    // the signs. It is compared with the bending strength and reported as part 0.
    const double c = std::fabs(a.Sigma1[i] + a.Sigma2[i]) + std::fabs(a.SigmaM1[i]) + std::fabs(a.SigmaM2[i]);
    if (c / fmd > b.Utilisation) {
      b.Utilisation = c / fmd;
      b.Stress = c;
      b.Part = 0;
    }
    const double e = a.Sigma1[i] + a.Sigma2[i];
    // The stress at the branch's centre is judged as pure tension (part 2) or compression (part 1)
    // according to its sign. A tie keeps the result found earlier.
    const double strength = e > 0 ? ft0d : fc0d;
    if (std::fabs(e) / strength > b.Utilisation) {
      b.Utilisation = std::fabs(e) / strength;
      b.Stress = std::fabs(e);
      b.Part = e > 0 ? 2 : 1;
    }
  }
  return b.Utilisation;
}

double BuiltUpShear(TBuiltUpShearBlock& b, const TBuiltUpShearInputs& in) {
  const TBranchAnalysis& a = b.Branches;
  const std::uint8_t kind = in.Kind;
  // The y axis' values go to axis 1 when the axes are aligned.
  const bool aligned = a.AxesAligned != 0;
  b.Lambda1 = aligned ? in.LambdaY : in.LambdaZ;
  b.Kc1 = aligned ? in.KcY : in.KcZ;
  b.Lambda2 = aligned ? in.LambdaZ : in.LambdaY;
  b.Kc2 = aligned ? in.KcZ : in.KcY;
  b.Vd1 = b.Vd2 = 0;
  // Only compression adds a shear from buckling; tension and zero axial force leave it at zero. It
  // enters the fastener forces below, not the shear stresses.
  if (in.N < 0) {
    b.Vd1 = CompressedMemberShear(in.N, b.Lambda1, b.Kc1);
    b.Vd2 = CompressedMemberShear(in.N, b.Lambda2, b.Kc2);
  }
  // Only kinds 17 and 18 have joints that slip about axis 2.
  if (kind != 17 && kind != 18) b.Vd2 = 0;

  b.F1.fill(0);
  b.F2.fill(0);
  const auto area = [&a](std::size_t i) { return a.H1[i] * a.B1[i] / 100; };  // cm²
  if (IsJointedKind(kind)) {
    for (std::size_t i = 0; i < a.BranchCount; ++i) {
      // Shear flow at the joint times the fastener spacing gives the force per fastener, in N
      // through the factor 1000. Spaced kinds skip this and keep zero forces.
      b.F1[i] = (std::fabs(b.Vd1) + a.V1) * area(i) * 100 * a.Gamma1[i] * std::fabs(a.Pos1[i]) * in.s / a.Ief1 * 1000;
      if (kind == 17 || kind == 18) {
        b.F2[i] =
            (std::fabs(b.Vd2) + a.V2) * area(i) * 100 * a.Gamma2[i] * std::fabs(a.Pos2[i]) * in.s / a.Ief2 * 1000;
      }
    }
  }

  const auto& P1 = a.Pos1;
  const auto& P2 = a.Pos2;
  const auto& H1 = a.H1;
  const auto& B1 = a.B1;
  const auto& H2 = a.H2;
  const auto& B2 = a.B2;
  const double V1 = a.V1, V2 = a.V2, I1 = a.Ief1, I2 = a.Ief2;
  b.Tau1 = b.Tau2 = 0;
  switch (kind) {
    case 15:
      b.Tau1 = Sq(std::fabs(P1[1]) + H1[1] / 2) * B1[1] / 2 * V1 / B1[1] / I1 * 1000;
      // Both branches carry this shear side by side, so their static moments and heights are
      // added. Two branches 50 high and 100 wide under 5 kN give 0.75 N/mm², the same as 1.5 V /
      // A.
      b.Tau2 = (Sq(B2[0]) * H2[0] + Sq(B2[1]) * H2[1]) / 8 * V2 / (H2[1] + H2[0]) / I2 * 1000;
      break;
    case 16: {
      const double S = std::fabs(P1[0]) * a.Gamma1[0] * area(0) * 100;
      b.Tau1 = (Sq(std::fabs(P1[1]) + H1[1] / 2) * B1[1] / 2 + S) * V1 / B1[1] / I1 * 1000;
      b.Tau2 = (2 * Sq(B2[0]) * H2[0] + Sq(B2[1]) * H2[1]) / 8 * V2 / (H2[1] + 2 * H2[0]) / I2 * 1000;
      break;
    }
    case 17: {
      // The webs are branches 2 and 3: the static moments are the web's
      // over axis 1 and the flange's plus one web's over axis 2.
      const double S = std::fabs(P1[0]) * a.Gamma1[0] * area(0) * 100;
      b.Tau1 = V1 * (Sq(std::fabs(P1[2]) + H1[2] / 2) * B1[2] + S) / 2 / B1[2] / I1 * 1000;
      const double S2 = std::fabs(P2[2]) * a.Gamma2[2] * area(2) * 100;
      b.Tau2 = (Sq(B2[0] / 2) * H2[0] + S2) * V2 / 2 / H2[0] / I2 * 1000;
      break;
    }
    case 18: {
      // Two branches lie on the same side of the core, hence the doubled static moment of branch
      // 0, here and for axis 2.
      const double S = area(0) * std::fabs(P1[0]) * 2 * a.Gamma1[0] * 100;
      b.Tau1 = (Sq(std::fabs(P1[1]) + H1[1] / 2) * B1[1] / 2 + S) * V1 / B1[1] / I1 * 1000;
      const double S2 = std::fabs(P2[0]) * 2 * a.Gamma2[0] * area(0) * 100;
      b.Tau2 = (Sq(B2[1] / 2) * H2[1] / 2 + S2) * V2 / H2[1] / I2 * 1000;
      break;
    }
    case 21:
    case 23:
    case 22:
    case 24: {
      const double branches = ThreeSpacedBranches(kind) ? 3 : 2;
      // Each branch is a rectangle with the parabolic peak of 1.5 V / A, and the equal branches
      // share the force evenly.
      b.Tau1 = V1 * 1.5 / B1[0] / H1[0] / branches * 1000;
      b.Tau2 = V2 * 1.5 / B1[0] / H1[0] / branches * 1000;
      break;
    }
    default:
      break;
  }

  const double tau = std::hypot(b.Tau1, b.Tau2);
  b.Value = tau;
  b.Part = 0;
  b.Utilisation = tau / in.fvd;
  for (std::size_t i = 0; i < a.BranchCount; ++i) {
    const double force = std::fabs(b.F1[i] + b.F2[i]);
    // Skipping a zero force avoids 0 / 0 where no fastener capacity was worked out. Part 1 then
    // means the fasteners govern, with Value a force in N instead of a stress.
    if (force == 0) continue;
    const double m = force / in.Rd;
    if (m > b.Utilisation) {
      b.Utilisation = m;
      b.Value = force;
      b.Part = 1;
    }
  }
  return b.Utilisation;
}

// --- the engine's side ---

void TCheckEngine::BuiltUpStressesAt(TBranchAnalysis& analysis, const TSilyPunktu& forces) const {
  const TDane& d = *state_.Dane;
  TBuiltUpInputs in;
  in.FastenerKind = d.RodzLacz;
  in.d = d.D_lacz;
  in.s = d.A_lacz;
  // The in-plane factor is the entered one in mode 1 and otherwise the one held in the state; out
  // of the plane the entered factor is used.
  in.InPlaneLength = (d.SposobNaDlug == 1 ? d.Mi : state_.BucklingFactor) * d.Lwo;
  in.OutOfPlaneLength = d.Mi_ * d.Lwo_;
  BuiltUpStresses(analysis, working_.Section(), in, forces);
}

double TCheckEngine::JointedBendingCheck(const dm::TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TJointedBendingBlock& b = r.JointedBending;
  // The section is built without hole weakening. If it cannot be built the check returns 0 and
  // leaves the block as it was. The strengths come from `r`, which must already hold the common
  // values.
  if (!Build(false, x)) return 0;
  PointForcesAt(res, i, b.Forces, working_.Section(), j, x);
  BuiltUpStressesAt(b.Branches, b.Forces);
  return JointedBending(b, r.fmd, r.ft0d, r.fc0d);
}

double TCheckEngine::JointedShearCheck(const dm::TWynikiPreta& res, int i, int j, double x, const TWynikiWym& r,
                                       TBuiltUpShearBlock& b) {
  if (!Build(false, x)) return 0;
  PointForcesAt(res, i, b.Forces, working_.Section(), j, x);
  BuiltUpStressesAt(b.Branches, b.Forces);
  // The slendernesses come from a compression check into a local block, so the compression result
  // kept in `r` is not overwritten by the shear check.
  TCompressionBlock compression;
  CompressionCheck(res, i, j, x, r, compression);
  TBuiltUpShearInputs in;
  in.Kind = working_.Section().Kind;
  in.N = b.Forces.N;
  in.LambdaY = compression.LambdaY;
  in.KcY = compression.kcy;
  in.LambdaZ = compression.LambdaZ;
  in.KcZ = compression.kcz;
  in.s = state_.Dane->A_lacz;
  in.Rd = r.Fastener.Rd;
  in.fvd = r.fvd;
  return BuiltUpShear(b, in);
}

void TCheckEngine::BranchFastenerStep() {
  TWynikiWym& r = results_;
  TDane& d = *state_.Dane;
  const dm::TPrzekroj& a = SectionA();
  const dm::TPrzekroj& b = SectionB();
  // Index of the first web: kind 17 lists both flanges before it, the other jointed kinds have it
  // second.
  const int web = a.Kind == 17 ? 2 : 1;
  if (a.Profiles.Count() <= web || b.Profiles.Count() <= web) return;
  const double flangeA = a.Profiles.GetItem(0)->Height, flangeB = b.Profiles.GetItem(0)->Height;
  // Thicknesses are taken over both end sections, so a tapered bar is judged by its thinnest web
  // and by both flange extremes.
  const double tfMin = std::min(flangeA, flangeB), tfMax = std::max(flangeA, flangeB);
  const double tw = std::min(a.Profiles.GetItem(web)->Height, b.Profiles.GetItem(web)->Height);
  const double rhoK = a.Material ? a.Material->FRoK : 0;
  state_.FastenerDiameterRed = false;
  if (fasteners_ && fasteners_->CheckFastenerDiameter(d.RodzLacz, d.D_lacz, d.L_lacz, rhoK, tw, tfMax, tfMin)) {
    state_.Status.SetStatusText(kTextFastenerTooThick);
    state_.FastenerDiameterRed = true;
  }
  // Fasteners further apart than 40 d do not joint the branches.
  d.A_lacz = std::min(d.A_lacz, 40 * d.D_lacz);
  if (!fasteners_) return;
  r.Fastener = TFastenerValues{};
  r.Fastener.T1 = tfMin;
  r.Fastener.T2 = tw;
  fasteners_->FastenerStrengthParams(d.RodzLacz, d.RodzLacz == 2, rhoK >= 500, 0, d.D_lacz, d.L_lacz, rhoK, r.Kmod,
                                     r.Fastener);
}

}  // namespace timbdes
