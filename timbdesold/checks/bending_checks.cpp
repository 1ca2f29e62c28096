// Bending and lateral-torsional stability of single and built-up members.
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/model/design_values.h"

namespace timbdesold {

using framecalc::kernel::FloatSign;
using framecalc::kernel::kPi;
using framecalc::sections::TProfil;

namespace {

constexpr double kGluedDepthLimit = 300;  // mm
constexpr double kSlenderDepthRatio = 4;

const TDrewno81Mat& TimberOf(const TProfil& p) { return dynamic_cast<const TDrewno81Mat&>(*p.FMaterial); }

// Part i of the section: depth t and width b in cm, area cm², centroid distance cm.
struct Part {
  // Null marks a part the section does not have. Area is then 0 because t and b are 0, but
  // Distance and Timber dereference p and need a test first.
  const TProfil* p = nullptr;
  double t = 0, b = 0;
  double Area() const { return t * b; }
  double Distance() const { return std::hypot(p->Fx, p->Fy) / 10; }
  const TDrewno81Mat& Timber() const { return TimberOf(*p); }
};

Part PartOf(const TPrzekroj& section, std::size_t i) {
  if (i >= section.Profiles.size()) return {};
  const TProfil& p = *section.Profiles[i];
  return {&p, p.Fh / 10, p.Fs / 10};
}

double RdmM(const TDaneDrewna& d, const TDrewno81Mat& m) { return MemberRdm(d, m) * WorkConditionFactor(d, m, false); }
double RdtM(const TDaneDrewna& d, const TDrewno81Mat& m) { return MemberRdt(d, m) * WorkConditionFactor(d, m, false); }
double RdcM(const TDaneDrewna& d, const TDrewno81Mat& m) { return MemberRdc(d, m) * WorkConditionFactor(d, m, false); }

const TDrewno81Mat* WeakerInBending(const TDaneDrewna& d, const Part& a, const Part& b) {
  return MemberRdm(d, b.Timber()) < MemberRdm(d, a.Timber()) ? &b.Timber() : &a.Timber();
}

// Returns the largest stress to strength ratio of a built-up section. Kinds 15 to 18 are split
// into web and flange and return early; 19 to 24 go on to the end. Moments, net moduli and
// AxesAligned must be in the record on entry.
double BuiltUpBending(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  const int kind = section.Kind;
  const Part p0 = PartOf(section, 0), p1 = PartOf(section, 1), p2 = PartOf(section, 2), p3 = PartOf(section, 3),
             p4 = PartOf(section, 4);
  const auto area = [](const Part& p) { return p.p != nullptr ? p.Area() : 0.0; };
  // Part groups.
  switch (kind) {
    case 15: w.A1 = area(p0), w.A2 = area(p1), w.AkzY = w.A2, w.AflY = w.A1; break;
    case 16: w.A1 = area(p0), w.A2 = area(p1), w.AkzY = w.A2, w.AflY = 2 * w.A1; break;
    case 17: w.A1 = area(p0), w.A2 = area(p2) + area(p3), w.AkzY = w.A2 / 2, w.AflY = 2 * w.A1; break;
    case 18: w.A1 = area(p0) + area(p2), w.A2 = area(p1), w.AkzY = w.A1, w.AflY = w.A2; break;
    case 19: w.A1 = area(p0), w.A2 = area(p2), w.AkzY = w.A2, w.AflY = 2 * w.A1; break;
    case 20: w.A1 = area(p0), w.A2 = area(p1), w.AkzY = w.A1, w.AflY = w.A2; break;
    default: break;
  }
  // Connector stiffness.
  w.EminMin = 0;
  bool first = true;
  for (const auto& p : section.Profiles) {
    const double e = MemberEmin(d, *p->FMaterial);
    if (first || e < w.EminMin) w.EminMin = e;
    first = false;
  }
  w.Kconn = 0.02 * d.ConnectorDiameter * w.EminMin;
  w.kzX = w.kzY = 1;
  const double e = MemberEmean(d, *section.Material);
  const double lcm = context.Bars.Bar(1).Length * 100;
  const double spacing = d.ConnectorSpacing;
  // Slip factor of the connectors: 1 for a rigid joint, falling towards 0 as they soften. Area 50,
  // length 400, E/K 20 and spacing 10 give 1 / (1 + 0.617) = 0.62. With a stiffness of 0
  // StressOver is infinite and the factor 0, so the parts act on their own.
  const auto reduction = [&](double areaTerm) {
    return 1 / (1 + kPi * kPi * areaTerm / (lcm * lcm) * StressOver(e, w.Kconn) * spacing);
  };
  if (kind == 15) {
    w.kzX = reduction(w.A1 * w.A2 / (w.A1 + w.A2));
  } else if (kind >= 16 && kind <= 20) {
    w.kzX = reduction(w.A1);
    w.kzY = reduction(w.AkzY);
  }
  // Own inertia of the parts, each weighted by its modulus against that of the section material,
  // in cm⁴. A part of 50 x 200 mm in the same material adds 3333 about x and 208 about y.
  w.I0x = w.I0y = 0;
  for (const auto& p : section.Profiles) {
    const double ratio = MemberEmean(d, *p->FMaterial) / e;
    w.I0x += p->Fs * std::pow(p->Fh, 3) / 12 * ratio * 1e-4;
    w.I0y += p->Fh * std::pow(p->Fs, 3) / 12 * ratio * 1e-4;
  }
  const double m1 = w.AxesAligned ? w.Mx : w.My, m2 = w.AxesAligned ? w.My : w.Mx;
  double i = w.AxesAligned ? section.J1 : section.J2;
  const double iOther = w.AxesAligned ? section.J2 : section.J1;
  if ((kind == 19 || kind == 20) && p2.p != nullptr) {
    i += std::pow(p2.p->Fh, 3) * p2.p->Fs / 12 * 1e-4;
    if (kind == 20) i += p2.Area() * Square(p2.Distance());
  }
  // Slip reduces only the share that comes from the distances between the parts; their own inertia
  // stays whole. With i = 10000, I0x = 4000 and kzX = 0.6 the result is 7600.
  w.IredX = (i - w.I0x) * w.kzX + w.I0x;
  w.IredY = kind == 17 || kind == 18 ? (iOther - w.I0y) * w.kzY + w.I0y : iOther;

  double util = 0;
  const auto ratio = [&](double stress, double strength) { util = std::max(util, StressOver(stress, strength)); };
  if (kind >= 15 && kind <= 18) {
    const Part& web = kind == 17 ? p2 : p1;
    w.tWeb = web.t;
    w.bWeb = kind == 17 ? 2 * web.b : web.b;
    w.tFlange = p0.t;
    w.bFlange = kind == 18 ? 2 * p0.b : p0.b;
    // For the second moment the parts swap roles in kinds 15 to 17: the flange width becomes the
    // web depth. Kind 17 halves bWeb again because it holds both webs.
    switch (kind) {
      case 15: w.tWebY = w.bFlange, w.bWebY = w.tFlange, w.tFlangeY = w.bWeb, w.bFlangeY = w.tWeb; break;
      case 16: w.tWebY = w.bFlange, w.bWebY = 2 * w.tFlange, w.tFlangeY = w.bWeb, w.bFlangeY = w.tWeb; break;
      case 17: w.tWebY = w.bFlange, w.bWebY = 2 * w.tFlange, w.tFlangeY = w.bWeb / 2, w.bFlangeY = w.tWeb; break;
      default: w.tWebY = w.bWeb, w.bWebY = w.tWeb, w.tFlangeY = w.bFlange / 2, w.bFlangeY = 2 * w.tFlange; break;
    }
    // Moments in kNm over cm⁴, times a lever in cm, need the factor 1000 to give MPa: 6 kNm on
    // 7600 cm⁴ at 10 cm is 7.9 MPa.
    const double kx = StressOver(std::fabs(m1), w.IredX) * 1000, ky = StressOver(std::fabs(m2), w.IredY) * 1000;
    w.SigmaWx = kind == 15 ? kx * (w.kzX * p1.Distance() + w.tWeb / 2) : kx * w.tWeb / 2;
    // Mean stress at the flange centroid, present only as far as the connectors carry it, hence
    // kzX. The edge stress after it adds the flange's own bending, which slip does not reduce.
    w.SigmaFmX = kind == 15 ? kx * w.kzX * p0.Distance() : kx * w.kzX * (w.tWeb + w.tFlange) / 2;
    w.SigmaFx = kx * w.tFlange / 2 + w.SigmaFmX;
    w.SigmaWy = ky * w.tWebY / 2;
    w.SigmaFmY = kind >= 17 ? std::fabs(ky * w.kzY * (w.tWebY - w.tFlangeY) / 2) : 0;
    w.SigmaFy = ky * w.tFlangeY / 2 + w.SigmaFmY;
    // The role swap decides which stresses meet in one part: up to kind 17 the web adds its web
    // stress from the first moment to its flange stress from the second. Kind 17 leaves SigmaFm at
    // 0 because its two mean stresses are checked one by one.
    if (kind <= 17) {
      w.SigmaW = w.SigmaWx + w.SigmaFy;
      w.SigmaF = w.SigmaFx + w.SigmaWy;
      w.SigmaFm = kind == 17 ? 0 : w.SigmaFmX;
    } else {
      w.SigmaW = w.SigmaWx + w.SigmaWy;
      w.SigmaF = w.SigmaFx + w.SigmaFy;
      w.SigmaFm = w.SigmaFmX + w.SigmaFmY;
    }
    if (kind == 15) {
      w.WebMaterial = &p1.Timber();
      w.FlangeMaterial = &p0.Timber();
      ratio(w.SigmaW, RdmM(d, p1.Timber()));
      ratio(w.SigmaFm, RdcM(d, p0.Timber()));
      ratio(w.SigmaF, RdmM(d, p0.Timber()));
    } else if (kind == 16) {
      w.WebMaterial = &p1.Timber();
      ratio(w.SigmaW, RdmM(d, p1.Timber()));
      w.FlangeMaterial = &p0.Timber();
      if (p2.p != nullptr && MemberRdt(d, p2.Timber()) < MemberRdt(d, p0.Timber())) w.FlangeMaterial = &p2.Timber();
      ratio(w.SigmaFm, RdtM(d, *w.FlangeMaterial));
      ratio(w.SigmaF, RdmM(d, *w.FlangeMaterial));
    } else if (kind == 17) {
      w.WebMaterial = p3.p != nullptr ? WeakerInBending(d, p2, p3) : &p2.Timber();
      ratio(w.SigmaW, RdmM(d, *w.WebMaterial));
      ratio(w.SigmaFmX, RdtM(d, p0.Timber()));
      ratio(w.SigmaFmY, RdtM(d, p2.Timber()));
      w.FlangeMaterial = WeakerInBending(d, p0, p1);
      ratio(w.SigmaF, RdmM(d, *w.FlangeMaterial));
    } else {
      ratio(w.SigmaW, RdmM(d, p1.Timber()));
      w.WebMaterial = &p0.Timber();
      for (const Part* p : {&p2, &p3, &p4}) {
        if (p->p != nullptr && MemberRdm(d, p->Timber()) < MemberRdm(d, *w.WebMaterial)) w.WebMaterial = &p->Timber();
      }
      w.FlangeMaterial = &p0.Timber();
      ratio(w.SigmaFm, RdtM(d, p0.Timber()));
      ratio(w.SigmaF, RdmM(d, p0.Timber()));
    }
    return util;
  }
  // Kinds 19 to 24: the parts side by side. The stresses of the two moments
  // add at the corner where both press or both pull, whatever their signs.
  // The net moduli belong to the principal axes: when the first profile's
  // axes are turned against them, its x direction takes the second one's.
  const double wn1 = w.AxesAligned ? w.Wxn : w.Wyn, wn2 = w.AxesAligned ? w.Wyn : w.Wxn;
  w.SigmaFx = StressOver(std::fabs(m1), std::fabs(wn1)) * 1000;
  w.SigmaFy = StressOver(std::fabs(m2), std::fabs(wn2)) * 1000;
  const Part& outer = kind == 22 || kind == 24 ? p2 : p1;
  w.tFlange = p1.t;
  w.bFlange = p1.b;
  // Stays 0 when the outer part is missing, so a real stress then gives an infinite utilisation.
  double strength = 0;
  if (kind == 20) {
    w.dParts = 0;
    w.SigmaFmX = 0;
    strength = RdmM(d, p1.Timber());
    w.FlangeMaterial = &p1.Timber();
  } else if (outer.p != nullptr) {
    w.dParts = std::hypot(outer.p->Fx - p0.p->Fx, outer.p->Fy - p0.p->Fy) / 10;
    w.SigmaFmX = StressOver(std::fabs(m1), w.IredX) * w.dParts / 2 * 1000;
    w.FlangeMaterial = WeakerInBending(d, p0, outer);
    strength = std::min(RdmM(d, outer.Timber()), RdmM(d, p0.Timber()));
  }
  w.SigmaF = w.SigmaFx + w.SigmaFy;
  w.WebMaterial = w.FlangeMaterial;
  ratio(std::fabs(w.SigmaF), strength);
  if (w.FlangeMaterial != nullptr) ratio(std::fabs(w.SigmaFmX), RdtM(d, *w.FlangeMaterial));
  return util;
}

}  // namespace

// The branches nearly meet at their limits: 0.9975 against 1 at 0.75, and 0.51 from both at 1.4. A
// slenderness of 1 gives 0.81, and 2 gives 0.25.
double LateralStabilityFactor(double lambdaM) {
  if (lambdaM > 1.4) return 1 / (lambdaM * lambdaM);
  if (lambdaM > 0.75) return 1.56 - 0.75 * lambdaM;
  return 1.0;
}

// Sets kh in the record and Kst in the context's input data, so it must run before CheckBending,
// which divides by both. SingleRect and HasMy have to be in the record by then.
void PrepareLateralStability(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  TDaneDrewna& d = context.Dane;
  w.hDepth = (section.EtaMax - section.EtaMin) * 10;
  w.bWidth = (section.XiMax - section.XiMin) * 10;
  if (w.HasMy && w.bWidth > w.hDepth) std::swap(w.hDepth, w.bWidth);
  const double h = w.hDepth, b = w.bWidth;
  const bool slender = b > 0 && h / b > kSlenderDepthRatio;
  w.kh = 1.0;
  // A slender glued member 600 mm deep gets (300 / 600)^(1/9) = 0.926.
  if (slender && d.Glued != 0 && h > kGluedDepthLimit) w.kh = std::pow(kGluedDepthLimit / h, 1.0 / 9);
  // Reset at each call, otherwise a factor from an earlier point would outlast the early return
  // below.
  d.Kst = 1.0;
  w.ld = 0;
  w.LambdaM = 0;
  if (!w.SingleRect || !slender || d.BeamType == 0) return;
  w.BetaLT = d.BeamType == 1 || d.BeamType == 5 ? 1.0 : d.BeamType == 3 ? 0.6 : 0.85;
  w.ld = d.LtbLength * w.BetaLT * 1000;
  // With 4 m, BetaLT 1 and h 300, ld starts at 4000 mm; level 0 makes it 4600, level 2 makes it
  // 3850.
  if (d.LoadLevel == 0) w.ld += 2 * h;
  if (d.LoadLevel == 2) w.ld -= h / 2;
  const auto& m = *section.Material;
  // E/G 16, Rdm 15, ld 4600, h 300, b 60 and Emin 7000 give LambdaM 1.02 and so Kst 0.79.
  w.LambdaM = std::sqrt(std::sqrt(MemberEmean(d, m) / MemberGmean(d, m)) * MemberRdm(d, m) * w.ld * h / kPi / (b * b) /
                        MemberEmin(d, m));
  d.Kst = LateralStabilityFactor(w.LambdaM);
}

double CheckBending(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  if (w.SingleRect || w.SingleRound) {
    w.SigmaM = (StressOver(std::fabs(w.Mx), std::fabs(w.Wxn)) + StressOver(std::fabs(w.My), std::fabs(w.Wyn))) * 1000;
    w.yExtent = section.EtaMax - section.EtaMin;
    w.xExtent = section.XiMax - section.XiMin;
    // The axis is chosen by the same test as the swap of depth and width in
    // PrepareLateralStability, so that this stress and Kst belong together.
    w.SigmaLT = w.HasMy && w.xExtent > w.yExtent ? StressOver(std::fabs(w.My), w.Wyn) * 1000
                                                 : StressOver(std::fabs(w.Mx), w.Wxn) * 1000;
    const auto& m = *section.Material;
    const double rdmM = MemberRdm(d, m) * WorkConditionFactor(d, m, false);
    w.AxesAligned = true;
    w.IredX = section.J1;
    w.IredY = section.J2;
    // kh and Kst lower the strength only for the one-axis stress; the two-axis sum is held against
    // the full strength. SigmaLT 8, SigmaM 10, strength 15, kh 1 and Kst 0.79 give 0.675 against
    // 0.667, so stability governs.
    return std::max(w.SigmaLT / (rdmM * w.kh * d.Kst), w.SigmaM / rdmM);
  }
  // The parts that each built-up kind names.
  const std::size_t parts = section.Kind == 17 ? 4 : 2;
  // Kind 17 needs four profiles because its webs are parts 2 and 3. Other kinds, or too few
  // profiles, fall through to 0 with the record unchanged.
  if (section.Kind >= 15 && section.Kind <= 24 && section.Profiles.size() >= parts) {
    return BuiltUpBending(context, section, w);
  }
  return 0;
}

}  // namespace timbdesold
