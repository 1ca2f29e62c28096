// Shear, the connectors of built-up members, and the battens of spaced members.
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/model/design_values.h"

namespace timbdesold {

using framecalc::kernel::FloatSign;
using framecalc::sections::TProfil;

namespace {

// Gives null past the end, so optional third and fourth parts can be asked for.
const TProfil* ProfileAt(const TPrzekroj& section, std::size_t i) {
  return i < section.Profiles.size() ? section.Profiles[i].get() : nullptr;
}

double Distance(const TProfil& a, const TProfil& b) { return std::hypot(a.Fx - b.Fx, a.Fy - b.Fy); }

// The fictitious shear of a compressed built-up member for one axis.
double CompressionShear(double n, double lambda, double kw) {
  // Full value from slenderness 60 up; below it the share falls linearly and stays at one half
  // from 30 down, without a jump: 45 gives 0.75.
  const double basic = StressOver(std::fabs(n), 60 * kw);
  if (lambda >= 60) return basic;
  if (lambda > 30) return lambda * basic / 60;
  return basic / 2;
}

struct ShearStrength {
  double Rdv = 0, mv = 0;
};

ShearStrength StrengthOf(const TDaneDrewna& d, const TProfil* p) {
  if (p == nullptr) return {};
  return {MemberRdv(d, *p->FMaterial), WorkConditionFactor(d, *p->FMaterial, true)};
}

// The part of smaller shear strength.
const TProfil* WeakerInShear(const TDaneDrewna& d, const TProfil* a, const TProfil* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return MemberRdv(d, *b->FMaterial) < MemberRdv(d, *a->FMaterial) ? b : a;
}

double SingleShear(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  const double h = section.EtaMax - section.EtaMin, b = section.XiMax - section.XiMin;
  w.yExtent = h;
  w.xExtent = b;
  // First moment of half the section about its centroid: b·h/2 at arm h/4 for a rectangle, d³/12
  // for a circle.
  const double s1 = w.SingleRound ? h * h * h / 12 : h * h * b / 8;
  const double s2 = w.SingleRound ? h * h * h / 12 : h * b * b / 8;
  // kN/cm² times 10 gives MPa: with b = 12 cm, s1 = 2400 cm³ and J1 = 64000 cm⁴, 12.5 kN gives
  // 0.39 MPa.
  w.TauX = w.HasMx ? StressOver(std::fabs(w.Vy) * s1, section.J1 * b) * 10 : 0;
  w.TauY = w.HasMy ? StressOver(std::fabs(w.Vx) * s2, section.J2 * h) * 10 : 0;
  w.Tau = std::hypot(w.TauX, w.TauY);
  const ShearStrength s{MemberRdv(d, *section.Material), WorkConditionFactor(d, *section.Material, true)};
  w.RdvX = w.RdvY = s.Rdv;
  w.mvX = w.mvY = s.mv;
  return std::max(0.0, w.Tau / s.Rdv / s.mv);
}

// Reads the reduced moments of inertia, kz factors, part sizes and, under compression, the
// slendernesses and Kw factors from the record without setting them, so the steps that fill them
// must run first.
double BuiltUpShear(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  const int kind = section.Kind;
  const TProfil* p0 = ProfileAt(section, 0);
  const TProfil* p1 = ProfileAt(section, 1);
  const TProfil* p2 = ProfileAt(section, 2);
  const TProfil* p3 = ProfileAt(section, 3);
  const double v = std::fabs(w.AxesAligned ? w.Vy : w.Vx), other = std::fabs(w.AxesAligned ? w.Vx : w.Vy);
  const double dd = d.ConnectorDiameter;
  w.F1 = 0.625 * dd * dd / (dd + 10) * WorkConditionFactor(d, *w.Material, false);
  w.Fv = w.SconnX = 0;
  w.TauX = w.TauY = 0;
  // Cleared because the record keeps earlier values and CheckBattens adds VdX even when there is
  // no compression.
  w.VdX = w.VdY = 0;
  if (w.HasCompression) {
    w.VdX = CompressionShear(w.N, w.LambdaRedX, w.KwX);
    w.VdY = CompressionShear(w.N, w.LambdaRedY, w.KwY);
  }
  // Shear flow at the joint in kN/mm; the 0.1 turns 1/cm into 1/mm. The record is captured by
  // reference, so SconnX must be set before the call.
  const auto flowX = [&] { return (v + w.VdX) * w.kzX * StressOver(w.SconnX, w.IredX) * 0.1; };
  const auto flowY = [&] { return (other + w.VdY) * w.kzY * StressOver(w.SconnY, w.IredY) * 0.1; };
  const auto webTauX = [&] {
    // Adds the flange's first moment, scaled by kzX, to that of half the web: area A2 / 2 at arm
    // tWeb / 4.
    return StressOver(v, w.IredX * w.bWeb) * (w.A1 * w.kzX * (w.tWeb + w.tFlange) / 2 + w.tWeb * w.A2 / 8) * 10;
  };
  const auto webTauY = [&] {
    return StressOver(other, w.IredY * w.bWebY) *
           (w.AkzY * w.kzY * (w.tWebY - w.tFlangeY) / 2 + w.tWebY * w.AflY / 8) * 10;
  };
  const TProfil* partX = nullptr;
  const TProfil* partY = nullptr;
  switch (kind) {
    case 15: {
      // Distance from the neutral axis to the web's far edge. The strip's first moment is width
      // times c² / 2, and the width cancels in the stress.
      const double c = w.kzX * std::hypot(p1->Fx, p1->Fy) / 10 + w.tWeb / 2;
      w.TauX = StressOver(v * c * c / 2, w.IredX) * 10;
      partX = p1;
      w.TauY = StressOver(other * (w.tFlange * w.bFlange * w.bFlange / 8), w.IredY * w.tFlange) * 10;
      partY = p0;
      w.SconnX = w.bFlange * w.tFlange * std::hypot(p0->Fx, p0->Fy) / 10;
      w.Fv = flowX();
      break;
    }
    case 16:
      w.TauX = webTauX();
      partX = p1;
      w.TauY = StressOver(other * (w.bFlange * w.bFlange * 2 * w.tFlange / 8), w.IredY * 2 * w.tFlange) * 10;
      partY = WeakerInShear(d, p0, p2);
      w.SconnX = w.bFlange * w.tFlange * (w.tFlange + w.tWeb) / 2;
      w.Fv = flowX();
      break;
    case 17:
    case 18: {
      w.TauX = webTauX();
      w.TauY = webTauY();
      partX = kind == 17 ? WeakerInShear(d, p2, p3) : p1;
      partY = kind == 17 ? WeakerInShear(d, p0, p1) : p1;
      // Kind 18 halves the first moments and adds the two flows; kind 17 keeps the moments whole
      // and halves the sum.
      const double half = kind == 18 ? 0.5 : 1.0;
      w.SconnX = w.bFlange * w.tFlange * (w.tFlange + w.tWeb) / 2 * half;
      w.SconnY = w.bFlangeY * w.tFlangeY * (w.tWebY - w.tFlangeY) / 2 * half;
      w.Fv = kind == 17 ? (flowX() + flowY()) / 2 : flowX() + flowY();
      break;
    }
    case 19:
    case 20: {
      const TProfil* web = kind == 19 ? p0 : p1;
      const double hw = web->Fh, bw = web->Fs;
      w.TauX = StressOver(v * (hw * hw / 8 * 0.01), w.IredX) * 10 / (kind == 19 ? 2 : 1);
      w.TauY = kind == 19 ? StressOver(other * (Square(p0->Fs / 10) / 8), w.IredY) * 10
                          : StressOver(other * (bw * bw / 8 * 0.01), w.IredY) * 10;
      partX = partY = kind == 19 ? WeakerInShear(d, p0, p1) : p1;
      const double far = kind == 19 ? (p2 != nullptr ? p2->Fh : 0) : p1->Fh;
      // Area of the outer part times its arm, half the sum of the two depths: 60 mm beside a 40 mm
      // middle part gives 50 mm. Without a middle part the arm is half its own depth. The result
      // is in mm³, so the flow below takes 1e-4 instead of 0.1.
      w.SconnX = (far + p0->Fh) * p0->Fh * p0->Fs / 2;
      w.Fv = (v + w.VdX) * w.kzX * StressOver(w.SconnX, w.IredX) * 1e-4;
      break;
    }
    default:  // 21 to 24: the battens carry the shear between the branches
      w.TauY = StressOver(other * (p0->Fs * p0->Fs / 8 * 0.01), w.IredY) * 10;
      partY = WeakerInShear(d, p0, p1);
      if ((kind == 22 || kind == 24) && p2 != nullptr && partY != nullptr &&
          MemberRdv(d, *p2->FMaterial) > MemberRdv(d, *partY->FMaterial)) {
        partY = p2;
      }
      break;
  }
  w.bTauX = kind <= 18 ? w.bWeb : kind == 19 ? p0->Fs / 10 : kind == 20 ? p1->Fs / 10 : 0;
  if (kind == 15 || kind == 16) w.bTauY = w.tFlange;
  if (kind == 17) w.bTauY = w.bWebY;
  if (kind == 19 || kind >= 21) w.bTauY = p0->Fh / 10;
  if (kind == 20) w.bTauY = p1->Fh / 10;
  const ShearStrength sx = StrengthOf(d, partX), sy = StrengthOf(d, partY);
  w.RdvX = sx.Rdv, w.mvX = sx.mv, w.RdvY = sy.Rdv, w.mvY = sy.mv;
  double util = std::max({StressOver(w.TauX, w.RdvX * w.mvX), StressOver(w.TauY, w.RdvY * w.mvY), 0.0});
  // Flow times spacing is the force on one connector; for kinds 21 to 24 CheckBattens checks the
  // fasteners instead.
  if (kind <= 20) util = std::max(util, StressOver(d.ConnectorSpacing * w.Fv, w.F1));
  return util;
}

}  // namespace

double CheckShear(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  if (w.SingleRect || w.SingleRound) return SingleShear(context, section, w);
  const std::size_t parts = section.Kind == 17 ? 4 : 2;
  if (section.Kind >= 15 && section.Kind <= 24 && section.Profiles.size() >= parts) {
    return BuiltUpShear(context, section, w);
  }
  return 0;
}

// Run it after CheckShear in the same evaluation: it reads VdX from there and overwrites Fv and F1
// with the batten's shear and the fastener's capacity.
double CheckBattens(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const int kind = section.Kind;
  if (kind < 21 || kind > 24 || section.Profiles.size() < 2) return 0;
  TDaneDrewna& d = context.Dane;
  const TProfil& p0 = *section.Profiles[0];
  const TProfil& p1 = *section.Profiles[1];
  const bool nailed = kind >= 23;
  const bool bolts = !nailed && d.BattenBolts != 0;
  const double dd = d.ConnectorDiameter, e1 = d.ConnectorSpacing, l1 = d.BattenSpacing, l2 = d.BattenLength;
  const int rows = d.BattenN, columns = d.BattenM;
  const double c = nailed ? d.BattenThickness : p0.Fh;
  const double across = nailed ? p0.Fh : p0.Fs;
  double edge = 10 * dd;
  if (bolts) {
    w.sFast = 7 * dd;
    edge = 7 * dd;
  } else {
    w.sFast = dd > 0 ? MinNailSpacing(dd, c) : 0;
  }
  if (e1 < 4 * dd) context.Warning.Set(kWarningFastenerSpacing);
  // What the columns leave over is split between two edges: 200 mm with three columns 50 mm apart
  // leaves 50 mm each side.
  if ((across - (columns - 1) * w.sFast) / 2 < edge) context.Warning.Set(kWarningFastenerEdgeDistance);
  if ((l2 - e1 * (rows - 1)) / 2 < 4 * dd) context.Warning.Set(kWarningFastenerEdgeDistance);

  const auto& material = *w.Material;
  const double m = WorkConditionFactor(d, material, false);
  if (bolts) {
    w.kBolt1 = 5;
    w.kBolt2 = 21;
    // mm² times MPa over 1000 gives kN. For c = 60, dd = 12 and m = 1, F1a is 3.6 and F1b 3.02, so
    // F1b governs.
    w.F1a = c * dd * 5 * m / 1000;
    w.F1b = dd * dd * 21 * m / 1000;
    w.F1 = std::min(w.F1a, w.F1b);
  } else {
    w.F1 = 0.625 * dd * dd / (dd + 10) * m;
  }

  w.aBranch = Distance(p0, p1);
  const double q = std::fabs(w.AxesAligned ? w.Vy : w.Vx) + w.VdX;
  const double length = context.Bars.Bar(1).Length;
  const double battens = nailed ? 2 : 1;  // nailed battens on both faces
  if (kind == 21 || kind == 23) {
    const double v = StressOver(length * 1000, w.LambdaRedX * p0.Fh);
    // Equals 1 - 1 / (12v²): v = 1 gives 0.917. A v that is not finite takes the limit, 1.
    w.psi = std::isfinite(v) ? (12 * v * v - 1) / (12 * v * v) : 1;
    // With q = 2 kN, battens 1000 mm apart, branches 200 mm apart and psi = 1, Fv is 10 kN and the
    // moment 1 kNm.
    w.Fv = StressOver(q * l1, w.aBranch) * w.psi;
    w.Mbatten = w.Fv * w.aBranch / 1000 / 2;
  } else {
    w.psi = 0;
    w.Fv = StressOver(q * l1, w.aBranch) / 2;
    w.Mbatten = w.Fv * 2 * w.aBranch / 1000 / 3;
  }
  // Changes the design record itself, not a local copy, so the new thickness outlasts this check.
  if (!nailed) d.BattenThickness = p0.Fs;
  const double t = d.BattenThickness;
  // The modulus is in cm³, so kNm over it needs 1000 to give MPa.
  w.SigmaBatten = StressOver(w.Mbatten, battens * t * l2 * l2 / 6 / 1000) * 1000;
  double util = StressOver(w.SigmaBatten, MemberRdm(d, material) * m);
  if (l2 < (nailed ? 2 : 1.5) * w.aBranch) context.Warning.Set(kWarningBattenTooShort);

  // Fewer than one row or column, or one fastener where the moment turns
  // the group, leave the batten without a fastener force to share.
  if (rows < 1 || columns < 1 || (nailed && rows * columns < 2)) {
    // Leaves before the divisions by the fastener count and by SumR2, which is 0 for a single
    // nail; the batten stress above stays recorded.
    w.Nv = w.Nm = w.Nfast = kCheckFailed;
    w.rMax = w.SumR2 = 0;
    return kCheckFailed;
  }
  if (!nailed) {
    w.Nv = w.Fv / (rows * columns);
    w.Nm = 0;
    w.Nfast = w.Nv;
  } else {
    // Each of the two faces takes half the shear and half the moment.
    w.Nv = w.Fv / 2 / (rows * columns);
    w.rMax = std::hypot((rows - 1) * e1 / 2, (columns - 1) * w.sFast / 2);
    w.SumR2 = 0;
    for (int i = 1; i <= rows; ++i) {
      for (int j = 1; j <= columns; ++j) {
        // Squared distance from the group's centre. Two by two at 60 and 40 mm has offsets of 30
        // and 20, so 1300 each and 5200 in all; rMax is then 36.1 mm.
        w.SumR2 += Square(e1 * (i - 1 - (rows - 1) / 2.0)) + Square((j - 1 - (columns - 1) / 2.0) * w.sFast);
      }
    }
    w.Nm = StressOver(w.Mbatten / 2 * w.rMax, w.SumR2) * 1000;
    // The two forces are combined as if at right angles.
    w.Nfast = std::hypot(w.Nv, w.Nm);
  }
  return std::max(util, StressOver(w.Nfast, w.F1));
}

}  // namespace timbdesold
