#pragma once
// Cracking of the 1984 code at a point of the member under the service
// loads: whether cracks perpendicular to the axis form, their width, the
// width of oblique cracks from the stirrups and bent bars, and the largest
// width along the member. The stiffness of the deflection check reuses the
// lever-arm and steel-stress routines. kN, kNm, m and MPa unless noted.
#include <array>
#include <cstdint>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// Allowed crack widths (mm) by the record's CrackLimitIndex 0..2.
inline constexpr std::array<double, 3> kAllowedCrackWidths{0.1, 0.2, 0.3};
// The width of the index; the last one for an index beyond the table.
double AllowedCrackWidth(const rcdesign::ZelbetRecord& design);

struct CrackRecord {
  std::uint8_t cracked = 0;
  std::uint8_t iterFailed = 0;
  double N = 0, M = 0, V = 0;  // of the selected service set at x
  double Vlt = 0;              // shear of the long-term set
  double A = 0;                // m²
  double Ared = 0;             // m²
  double Wpl = 0;              // m³
  double Nf = 0;               // magnitude
  double Mfp = 0;
  double e0 = 0;   // M/N; 1e20 when N = 0
  double e0c = 0;  // amplified, compressed member
  double afPerp = 0;
  double af0 = 0;
  double k = 0;
  double psiS = 0;
  double sigmaS = 0;
  double lf = 0;
  double z = 0;
  double xi = 0;
  double eta = 0;
  double u = 0;  // perimeters of the tension bars
  double nf = 0;
  double Nfs = 0;
  double Ns = 0;
  double es = 0;  // 1e20 when N = 0
  double e0p = 0;
  double zf = 0, xif = 0;
  double Nes = 0;
  double Nfes = 0;
  double phiS = 0;
  double phiF = 0;
  double delta = 0, deltaF = 0;
  double lambda = 0;
  double Ab = 0;  // m²
  double afObl = 0;
  double tau = 0;
  double kObl = 0;
  double muS = 0, muO = 0;
  double Asw = 0;  // m², all legs
  double s = 0;
  double Ao = 0, so = 0;
  double ds = 0;
  double do_ = 0;  // the largest bent-bar diameter ("do")
  double ltFactor = 1;
};

// The concrete of the section at x, m: area A (m²), depth h, web width b,
// the tension flange bt × ht and the compression flange bc × hc.
struct SectionShape84 {
  double A = 0;
  double h = 0;
  double b = 0;
  double bt = 0, ht = 0;
  double bc = 0, hc = 0;
};
// The first profile of the section at x (interpolated on a haunched
// member); the sign of m decides which flange is in tension.
SectionShape84 SectionShapeAt(const DesignContext& context, double x, double m);

// α = Es/Eb of the context.
double ModularRatio(const DesignContext& context);

// The factor k of the perpendicular width: 2 up to 5e-5 m, 1 from 2.5e-4 m,
// the straight line between.
double CrackWidthFactor(double af0);

// The section at x under the crack record's forces: the capacity check
// (iterFailed when it fails), u of the tension bars, a and ac (m) into S.
void CrackSectionState(DesignContext& context, int side, rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                       CrackRecord& crack, double x);
// A, Ared, Wpl, Mfp, Nf, e0 and `cracked` from N and M of the record; h0 (m) into S.
void ComputeCrackingForces(const DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                           CrackRecord& crack, double x);
// es, Nes, Nfes, the lever arms, ψs; afPerp 1e20 without tension steel.
void SteelStressTerms(const DesignContext& context, const rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                      CrackRecord& crack, double nu, double x);
// φF, φS, λ, δf, ξf, zf, Nfs, δ, ξ, z and Ab for the web width b.
void CompressionZoneLever(const DesignContext& context, const rcdesign::ZelbetRecord& design,
                          const SectionStateRec84& S, CrackRecord& crack, const SectionShape84& shape, double b,
                          double nu);

// The forces of the service set (total or, with LongTermOnly, long-term)
// at x, Vlt of the long-term set, the section and the cracking forces.
void ComputeCrackForces(DesignContext& context, int side, rcdesign::ZelbetRecord& design, SectionStateRec84& S,
                        CrackRecord& crack, double x);
void ComputePerpendicularCrackWidth(DesignContext& context, int side, rcdesign::ZelbetRecord& design,
                                    SectionStateRec84& S, CrackRecord& crack, double x);
void ComputeObliqueCrackWidth(DesignContext& context, int side, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& S, CrackRecord& crack, double x);

// The largest width found so far (mm) with its place.
struct CrackWidthMax {
  double af = 0;
  double x = 0;
  int side = 1;
};
// The three computations at x on a copy of S; returns max(afObl, afPerp)
// in mm and raises `largest` when it is larger.
double CrackWidthAtPoint(DesignContext& context, int side, rcdesign::ZelbetRecord& design, const SectionStateRec84& S,
                         CrackRecord& crack, double x, CrackWidthMax& largest);
// The largest crack width along the member (mm): afMax 0, x 0, side 1 when
// none.
void CrackWidthEnvelope(DesignContext& context, double& xMax, double& afMax, int& sideMax, const SectionStateRec84& S,
                        rcdesign::ZelbetRecord& design);

}  // namespace concdesold
