/*
 * Computes resistances, stability values and limits from section, steel and forces, keeping no
 * state between calls. GirderSection comes first for the stability values, since StabilityAboutX
 * divides by its radius of gyration, web depth and web thickness. The other functions take plain
 * numbers in mm, m and MPa, and their powers of ten bring the results to the units the header
 * gives.
 */
#include "wavebeam/checks/girder_resistances.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "designmodule/kernel/number_geometry.h"

namespace wavebeam {


namespace {
// The web's corrugation: developed length over projected length.
constexpr double kCorrugation = 155.0 / 178.0;
}  // namespace

double WebShearStiffness(double tw, double hw) { return 80 * tw * hw * kCorrugation; }

// The web is left out of A and Ix. Two 200 x 10 flanges at h = 1000 give Hs = 0.99 m, A = 40 cm²,
// Ix = 1000 * 0.9801 * 100 = 98010 cm⁴ and Ix_r = 0.495 m, half of Hs.
TGirderSection GirderSection(double h, double b1, double t1, double b2, double t2, double tw) {
  TGirderSection s;
  s.B1 = b1;
  s.T1 = t1;
  s.B2 = b2;
  s.T2 = t2;
  s.Tw = tw;
  s.Hw = h - t1 - t2;
  s.Hs = 0.001 * (h - t1 / 2 - t2 / 2);
  s.A1 = b1 * t1;
  s.A2 = b2 * t2;
  s.A = 0.01 * (s.A1 + s.A2);
  s.Ix = s.A1 + s.A2 > 0 ? s.A1 * s.A2 / (s.A1 + s.A2) * s.Hs * s.Hs * 100 : 0;
  s.Ix_r = s.A > 0 ? 0.01 * std::sqrt(s.Ix / s.A) : 0;
  s.GAw = WebShearStiffness(tw, s.Hw);
  return s;
}

double PartialFactor(double fyk) {
  if (fyk <= 355) return 1.15;
  if (fyk > 460) return 1.25;
  return 1.2;
}

TFlangeResistance FlangeResistance(double b, double t, double fyk) {
  TFlangeResistance r;
  r.GammaM = PartialFactor(fyk);
  r.NgRk = 0.001 * fyk * b * t;
  // For b = 300 and t = 10, ct is 13.9 and the stress 40000 / 193.21 = 207 MPa; for stockier
  // flanges fyk becomes the cap.
  const double ct = (b / 2 - 11) / t;
  r.SigmaL = 40000 / (ct * ct);
  if (fyk < r.SigmaL) r.SigmaL = fyk;
  r.NgRkl = 0.001 * r.SigmaL * b * t;
  return r;
}

double FlangeSlenderness(double c, double b) { return std::sqrt(12.0) * 1000 * c / b; }

TPlateRigidities PlateRigidities(double tw) {
  // The values change in steps, without interpolation: a web of 2.5 takes the middle pair.
  if (Sign5(tw - 2) <= 0) return {122500, 86000000};
  if (Sign5(tw - 3) >= 0) return {407800, 145800000};
  return {237700, 114400000};
}

TWebShearResistance WebShearResistance(double tw, double hw, double fykw) {
  TWebShearResistance r;
  r.GammaM = PartialFactor(fykw);
  const TPlateRigidities d = PlateRigidities(tw);
  r.Dx = d.Dx;
  r.Dz = d.Dz;
  r.TauCr = 32.4 / (tw * hw * hw) * std::pow(d.Dx * d.Dz * d.Dz * d.Dz, 0.25);
  r.LambdaP = std::sqrt(fykw / std::sqrt(3.0) / r.TauCr);
  // Chi stays 1 up to LambdaP = 1, then falls: 1.44 gives 1 / 1.728 = 0.58.
  r.Chi = std::min(1.0, 1 / std::pow(r.LambdaP, 1.5));
  r.VRk = 0.001 * 0.58 * r.Chi * fykw * hw * tw;
  return r;
}

double ConcentratedResistance(double t, double a, double tw, double fykw) { return 0.001 * (5 * t + a) * tw * fykw; }

double DeflectionLimit(std::int32_t choice, double L) {
  static constexpr std::array<double, 9> kDivisor{0, 350, 250, 150, 200, 400, 500, 600, 1000};
  // A choice outside the table is unbounded too, so no deflection exceeds it. Choice 2 with L = 10
  // m gives 10 / 250 * 1000 = 40 mm.
  if (choice <= 0 || choice >= static_cast<std::int32_t>(kDivisor.size())) {
    return std::numeric_limits<double>::infinity();
  }
  return L / kDivisor[static_cast<std::size_t>(choice)] * 1000;
}

TMomentFactor MomentFactor(const TLoadingKinds& loads, double f1, double f2) {
  TMomentFactor k;
  // The larger end force becomes F1, so Psi stays within -1 to 1: ends of -100 and -200 give Psi =
  // 0.5 and Kc = 1 / 1.165 = 0.86. Loadings that match no branch keep Kc = 1.
  if (std::abs(f1) < std::abs(f2)) std::swap(f1, f2);
  k.F1 = f1;
  k.F2 = f2;
  const bool endsZero = IsZero(f1) && IsZero(f2);
  if (loads.Kind5) return k;
  if (loads.Distributed && loads.InnerForces == 0 && endsZero) {
    k.Kc = 0.94;
    k.Case = TKcCase::Distributed;
  } else if (!loads.Distributed && loads.InnerForces == 1 && endsZero) {
    k.Kc = 0.86;
    k.Case = TKcCase::OneForce;
  } else if (!loads.Distributed && loads.InnerForces == 0 && !IsZero(f1)) {
    if (IsZero(f1 - f2)) {
      k.Case = TKcCase::Constant;
    } else {
      k.Psi = f2 / f1;
      k.Kc = 1 / (1.33 - 0.33 * k.Psi);
      k.Case = TKcCase::Linear;
    }
  }
  return k;
}

double GlobalFlangeResistance(double E, double fyk, double b, double t, double kc, double c) {
  return 1e-6 * (std::numbers::pi / 2) / std::sqrt(12.0) * std::sqrt(E * fyk) * b * b * t / (kc * c);
}

TStabilityX StabilityAboutX(const TGirderSection& s, double E, double mi, double lx, double nmin) {
  TStabilityX r;
  r.Mi = mi;
  r.Nmin = nmin;
  const double slender = mi * lx / s.Ix_r;
  r.LambdaId = std::sqrt(slender * slender + 25.9 * (s.A1 + s.A2) / (s.Hw * s.Tw * kCorrugation));
  r.Nki = 0.1 * std::numbers::pi * std::numbers::pi * E * s.A / (r.LambdaId * r.LambdaId);
  if (Sign5(nmin) < 0) {
    const double n = std::abs(nmin);
    // Catches n at or above Nki, where 1 - n / Nki would be zero or negative. Below it, n = 200,
    // Nki = 1000 and lx = 10 give 200 * 0.02 / 0.8 = 5 kNm.
    if (r.Nki <= n) {
      r.MII = kOverCriticalMoment;
      r.OverCritical = true;
    } else {
      r.MII = n * (lx / 500) / (1 - n / r.Nki);
    }
  }
  r.VII = lx > 0 ? std::numbers::pi * r.MII / lx : 0;
  return r;
}

}  // namespace wavebeam
