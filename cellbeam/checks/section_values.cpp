/*
 * Turns a castellated profile and its material into the geometry, capacities and stability factors
 * of one results record. PrepareSection sets the order: section values first, since the lateral
 * values take MR and the depth from them, then β, then the lateral values, and the buckling
 * factors last because they need NR and Ny. Profile lengths are in mm but areas and moduli in cm
 * units, hence the powers of ten.
 */
#include "cellbeam/checks/section_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "designmodule/kernel/number_geometry.h"
#include "framecalc/sections/material.h"

namespace cellbeam {

using designmodule::SignEps;

TSectionValues CastellatedSectionValues(const TPrzekroj& section) {
  const designmodule::TProfil& p = *section.Profiles.GetItem(0);
  TSectionValues v;
  v.h = p.Height;
  v.bf = p.Width;
  v.bf2 = p.Width2;
  // The mean flange thicknesses come with the stability values; a profile
  // without them has its plain flanges.
  v.tf = p.MeanFlange > 0 ? p.MeanFlange : p.Flange;
  v.tf2 = p.MeanFlange2 > 0 ? p.MeanFlange2 : p.Flange2;
  v.r = p.RootRadius;
  v.tw = p.Web;
  // The castellation fields: the raising plate, the pitch, the tee
  // centroid's distance from the axis (mm), the gross second moment and
  // the tee's least modulus; the cut depth is the profile's c.
  v.hp = p.Raise;
  v.s = p.Castellation;
  v.z = 2 * p.Extra1;
  v.Ix = p.Extra3;
  v.WT = p.Extra5;
  const double d = p.Lip;
  v.e = v.hp / 2 + d;
  // The section's own area leaves the opening out; its full height 2e times the web is added back.
  v.A = section.A + 2 * v.e * v.tw / 100;
  v.Wx = v.Ix / (v.h / 20);
  v.AT = p.Area / 2;
  v.AvT = (v.h / 2 - d - v.hp / 2) * v.tw / 100;
  // For s = 450 and tw = 7.1 the post is 300 wide (Ap 21.3, Wp 106.5) and the weld 150 (Aw 10.65,
  // Ww 26.625).
  const double post = 2 * v.s / 3, weld = v.s / 3;
  v.Ap = v.tw * post / 100;
  v.Wp = v.tw * post * post / 6 / 1000;
  v.Aw = v.tw * weld / 100;
  v.Ww = v.tw * weld * weld / 6 / 1000;
  v.S = v.AT * (v.z / 2) * 0.1 + v.e * v.e * v.tw / 2 / 1000;
  v.fd = designkernel::SteelFd(section.Material, std::max(v.tf, v.tw));
  v.MR = std::min(std::fabs(section.W1Plus), std::fabs(section.W1Minus)) * v.fd / 1000;
  v.NR = 2 * v.AT * v.fd / 10;
  v.Ltb.E = section.Material ? section.Material->FE : 0;
  v.Ltb.G = section.Material ? section.Material->FG : 0;
  v.Ltb.Iy = section.J2;
  v.Ltb.Iw = p.Warping;
  v.Ltb.It = p.Torsion;
  v.Ltb.Is = p.PolarRadius;
  v.Ltb.Ys = p.ShearCentre;
  v.Ltb.By = p.ParamBy;
  v.SectionIx = section.Jx;
  v.SectionA = section.A;
  return v;
}

void ComputeBeta(const TBeamState& state, TStability& st) {
  const TPret& bar = state.Bar();
  const TDane& d = *state.Dane;
  double m1 = bar.TaskResults->ValueAt(designmodule::FunMoment, -1, 0, d.OffsetA);
  double m2 = bar.TaskResults->ValueAt(designmodule::FunMoment, 1, 0, bar.L - d.OffsetB);
  // M1 must be the larger in magnitude, which keeps β between 0.1 and 1: 100 and −50 give 0.325. A
  // zero M1 means both ends are zero, and β becomes +∞.
  if (std::fabs(m1) < std::fabs(m2)) std::swap(m1, m2);
  st.M1 = m1;
  st.M2 = m2;
  st.Beta = SignEps(5, m1) != 0 ? (0.55 * m1 + 0.45 * m2) / m1 : std::numeric_limits<double>::infinity();
}

void ComputeLateralValues(const TBeamState& state, const TSectionValues& v, TStability& st) {
  // The load height is half the depth in cm, and st.Beta must already be set.
  st.Ltb = ComputeLateralBuckling(state.Dane->TableRow, v.Ltb, v.MR, v.h / 20, state.Dane->L1, st.Beta);
}

bool SlendernessShownRed(double lambda) { return SignEps(5, lambda - 250) > 0; }

double CastellatedBucklingFactor(double lambdaRel) { return std::pow(1 + std::pow(lambdaRel, 2.4), -1 / 1.2); }

void ComputeBuckling(const TBeamState& state, const TStability& st, TWynikiBelki& r) {
  const TDane& d = *state.Dane;
  const TSectionValues& v = r.Section;
  const double miX = d.MiXGiven ? d.MiX : state.BucklingFactor;
  r.Full.MiXUsed = r.Tee.MiXUsed = miX;
  r.LambdaP = 84 * std::sqrt(215 / v.fd);
  // Uses the section's own Jx and area, not the gross Ix and A.
  const double ix = std::sqrt(v.SectionIx / v.SectionA);
  r.LambdaXRel = miX * d.Lwx / ix / r.LambdaP * 100;
  r.FiX = CastellatedBucklingFactor(r.LambdaXRel);
  r.LambdaYRel = 1.15 * std::sqrt(v.NR / st.Ltb.Ny);
  r.FiY = CastellatedBucklingFactor(r.LambdaYRel);
}

void PrepareSection(const TBeamState& state, TWynikiBelki& r) {
  r = TWynikiBelki{};
  r.Section = CastellatedSectionValues(state.Section());
  ComputeBeta(state, r.Tee);
  ComputeLateralValues(state, r.Section, r.Tee);
  // Copied before ComputeBuckling, which then writes µx into both records.
  r.Full = r.Tee;
  ComputeBuckling(state, r.Full, r);
}

}  // namespace cellbeam
