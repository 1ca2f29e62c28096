/*
 * Computes shear capacities as plain functions of strengths and section dimensions, with no state
 * kept between calls. ShearMaterialsFor gathers the strengths once, and the capacity functions
 * take them from there. With stresses in MPa and areas in m² the products come out in MN, hence
 * the factor 1000 to kN.
 */
#include "concdes/checks/shear/shear_capacity.h"

#include <algorithm>
#include <cmath>

#include "concdes/checks/shear/shear_sections.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

ShearMaterials ShearMaterialsFor(const rc::MemberContext& member, double kFactor) {
  ShearMaterials m;
  m.Fck = rc::ConcreteFck(member.Record, member.Design);
  m.Fcd = rc::ConcreteFcd(member.Record, member.Design);
  m.Fctd = rc::ConcreteFctd(member.Record, member.Design);
  m.Fyd = rc::MainSteelFyd(member.Record, member.Design);
  m.Fywd = rc::StirrupSteelFyd(member.Record, member.Design);
  m.K = kFactor;
  return m;
}

double ShearStrutFactor(double fck) { return 0.6 * (1 - fck / 250); }

ShearVRd1Result ShearCapacityVRd1(const ShearMaterials& m, double a, double bw, double h, double as1, double acTr,
                                  double n) {
  ShearVRd1Result r;
  // Turns kN/m² into MPa with compression positive: N = -100 kN on 0.15 m² gives 0.67 MPa. Tension
  // ends as 0, so it does not lower VRd1. acTr must not be zero.
  r.SigmaCp = -n / acTr * 0.001;
  if (r.SigmaCp < 0) r.SigmaCp = 0;
  if (r.SigmaCp > 0.2 * m.Fcd) r.SigmaCp = 0.2 * m.Fcd;
  const double d = h - a;
  r.RhoL = as1 / (bw * d);
  if (r.RhoL > 0.01) r.RhoL = 0.01;
  const double k = designkernel::RoundToDigits(2, m.K);
  // With K = 1, fctd = 1 MPa, no bars, no axial force, bw = 0.3 and d = 0.45 this is 0.42 · 0.135
  // · 1000 = 56.7 kN.
  r.VRd1 = (0.35 * k * m.Fctd * (1.2 + 40 * r.RhoL) + 0.15 * r.SigmaCp) * bw * d * 1000;
  return r;
}

double ShearCapacityVRd2(int kind, const ShearMaterials& m, double theta, double z, double bw) {
  // The same as the general formula below at 45°, where cot / (1 + cot²) = 0.5 halves the 0.6;
  // theta is not read here.
  if (kind == 1) return 0.3 * (1 - m.Fck / 250) * m.Fcd * bw * z * 1000;
  const double t = theta * fk::kDegToRad;
  const double cot = std::cos(t) / std::sin(t);
  // The term cot / (1 + cot²) peaks at 0.5 for 45° and falls to 0.4 at cot = 2, so flatter struts
  // carry less. Theta must not be 0, as the cotangent divides by its sine.
  return ShearStrutFactor(m.Fck) * m.Fcd * bw * z * cot / (1 + cot * cot) * 1000;
}

// The branches meet at their limits: 1.25 at 0.25 fcd and at 0.5 fcd, then down to 0 at fcd. A
// stress of 0.75 fcd gives 0.625.
double AxialCompressionFactor(double sigma, double fcd) {
  if (sigma <= 0.25 * fcd) return 1 + sigma / fcd;
  if (sigma <= 0.5 * fcd) return 1.25;
  if (sigma <= fcd) return 2.5 * (1 - sigma / fcd);
  return 0;
}

double ApplyAxialCompressionFactor(const ShearMaterials& m, double vrd2, double n, double acTr) {
  if (fk::FloatSign(n) >= 0) return vrd2;
  const double sigma = std::max(0.0, -n * 0.001 / acTr);
  // The minimum keeps a factor above 1 from raising VRd2: 500 kN stays 500 at 0.1 fcd but drops to
  // 312.5 at 0.75 fcd.
  double result = std::min(vrd2, AxialCompressionFactor(sigma, m.Fcd) * vrd2);
  // Keeps the ratios VSd/VRd2 finite.
  if (std::fabs(result) < 1e-6) result = 1e-6;
  return result;
}

ShearVRd3Result ShearCapacityVRd3(const ShearMaterials& m, const rc::TStrefa* zone, const BentBarZone* bends, double s2,
                                  double asw2, double aswIncl, double aswPerp, double theta, double z, double bw,
                                  double v) {
  ShearVRd3Result r;
  const double t = theta * fk::kDegToRad;
  const double cotT = std::cos(t) / std::sin(t);
  const double nu = ShearStrutFactor(m.Fck);
  double sum = 0;
  double deltaVRd2 = 0;
  double vrd3s = 1e20;
  double cotB = 0;
  if (bends != nullptr) {
    const double ab = bends->MeanAngle * fk::kDegToRad;
    cotB = std::cos(ab) / std::sin(ab);
    // A zero spacing leaves out the bent bars' force, yet cotB stays set for the inclined stirrups
    // below.
    if (fk::FloatSign(s2) != 0) {
      sum += asw2 * m.Fyd * z * (cotT + cotB) * std::sin(ab) / s2;
      deltaVRd2 = asw2 * m.Fyd * z * std::cos(ab) / s2;
      const double limit = nu * m.Fcd * bw * z * cotT * cotB / ((1 + cotT * cotT) * (cotB + 2 * cotT));
      deltaVRd2 = std::min(deltaVRd2, limit);
    }
  }
  if (zone != nullptr) {
    double alpha = zone->StirrupAngle;
    // Reversed shear mirrors the stirrups: 60° becomes 120°, so cotS turns from 0.577 to -0.577
    // and the inclined stirrups carry less. Vertical stirrups are unaffected.
    if (fk::FloatSign(v) < 0) alpha = 180 - alpha;
    const double a = alpha * fk::kDegToRad;
    const double cotS = std::cos(a) / std::sin(a);
    const double s = zone->Spacing;
    if (fk::FloatSign(zone->StirrupAngle - 90) != 0) {
      const double c = bends != nullptr ? std::min(cotB, cotS) : cotS;
      // Replaces the bent bars' increase instead of adding to it; with both kinds present the
      // smaller cotangent governs.
      deltaVRd2 = nu * m.Fcd * bw * z * c / (1 + cotT * cotT);
    }
    // Inclined and perpendicular legs share the zone's spacing, which must not be zero.
    vrd3s = aswIncl * m.Fywd * z * (cotT + cotS) * std::sin(a) / s + aswPerp * m.Fywd * z * cotT / s;
    sum += vrd3s;
  }
  r.VRd3 = 1000 * sum;
  r.VRd3s = zone != nullptr ? vrd3s * 1000 : 1e20;
  r.DeltaVRd2 = deltaVRd2 * 1000;
  return r;
}

}  // namespace concdes
