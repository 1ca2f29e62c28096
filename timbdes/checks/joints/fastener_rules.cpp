/*
 * Works out size limits and capacities of dowel-type fasteners with functions that keep no state
 * of their own. NailLike chooses between the nail and the bolt rules for the diameter, spacing and
 * lateral functions. CheckFastenerDiameter edits d and L, so it must run before calls that use
 * them. FastenerStrengthParams derives the design strengths first, then the failure modes, and
 * takes the least through LeastMode. PlywoodStrengths expects a thickness already rounded by
 * PlywoodStockThickness.
 */
#include "timbdes/checks/joints/fastener_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"

namespace timbdes {

using designmodule::SignEps;

namespace {

// The least mode; a mode that came out undefined (a zero thickness or
// strength under a root or a fraction) counts as no capacity.
double LeastMode(std::initializer_list<double> modes) {
  double least = modes.begin()[0];
  for (double m : modes) {
    // std::min(least, NaN) would return least and hide the undefined mode, hence the explicit
    // test. The list must not be empty, since its first element is read unasked.
    if (std::isnan(m)) return 0;
    least = std::min(least, m);
  }
  return least;
}

}  // namespace

bool NailLike(std::uint8_t kind, double d) { return kind == kFastenerNail || (kind == kFastenerScrew && d < 8); }

bool CheckFastenerDiameter(std::uint8_t kind, double& d, double& L, double rhoK, double t1, double t2, double tHead,
                           std::uint8_t plywood, std::uint8_t plates) {
  const double t = std::min(t1, t2);
  bool tooThin = false;
  if (NailLike(kind, d)) {
    // With t = 60 and a 4 mm nail, 60 / 11 = 5.45 raises d to 6, and 60 / 6 = 10 leaves it there.
    // The fixed minimums come last, so in a thin member d can still end above t / 6.
    if (!plates && !plywood && t / 11 > d) d = std::ceil(t / 11);
    if (d > t / 6) d = std::floor(t / 6);
    if (kind == kFastenerScrew) {
      d = std::max(d, 4.0);
    } else {
      d = std::max(d, 1.5);
      if (plywood) d = std::clamp(d, 2.5, 4.0);
    }
    tooThin = t < std::max(7 * d, (13 * d - 30) * rhoK / 400);
  }
  // Needs the d settled above. For a nail with d = 4, tHead = 40 and L = 70, p is 23, short of 8d
  // = 32, so L becomes 79. Bolts keep their length.
  const double p = L - 1 - 1.5 * d - tHead;
  if (kind == kFastenerNail && 8 * d > p) L = std::nearbyint(tHead + 1 + 1.5 * d + 8 * d);
  if (kind == kFastenerScrew && p < 4 * d) L = std::nearbyint(tHead + 1 + 1.5 * d + 4 * d);
  if (kind == kFastenerBolt) d = std::max(d, 10.0);
  // Asked again because ceil(t / 11) may have lifted a screw to 8 mm or more, where the nail rule
  // no longer applies.
  return NailLike(kind, d) && tooThin;
}

TFastenerSpacing MinFastenerSpacing(std::uint8_t kind, double d, double rhoK, std::uint8_t transverse,
                                    std::uint8_t preDrilled) {
  TFastenerSpacing a;
  if (!NailLike(kind, d)) {
    a = {7 * d, 4 * d, std::max(7 * d, 80.0), (transverse ? 4 : 3) * d};
  } else if (preDrilled) {
    a = {7 * d, (transverse ? 4 : 3) * d, 12 * d, (transverse ? 7 : 3) * d};
  } else if (rhoK > 420) {
    a = {13 * d, 5 * d, 20 * d, (transverse ? 12 : 7) * d};
  } else {
    // The first factor steps up at d = 5: 4 mm gives 40, 5 mm gives 60. Density matters only
    // without pre-drilling, which is tested first.
    a = {(d < 5 ? 10 : 12) * d, 5 * d, 15 * d, (transverse ? 10 : 5) * d};
  }
  return a;
}

void FastenerStrengthParams(std::uint8_t kind, std::uint8_t doubleShear, std::uint8_t plates, std::uint8_t plywood,
                            std::uint8_t preDrilled, double alpha, double d, double L, double tPlate, double rhoK,
                            double kmod, TFastenerStrength& out) {
  const bool nailLike = NailLike(kind, d);
  const bool nailOrScrew = kind == kFastenerNail || kind == kFastenerScrew;
  if (nailLike) {
    out.Fh1k = preDrilled ? 0.082 * (1 - 0.01 * d) * rhoK : 0.082 * rhoK * std::pow(d, -0.3);
    out.Fh1d = kmod * out.Fh1k / 1.3;
    out.MyRk = 180 * std::pow(d, 2.6);
  } else {
    out.Fh1k = 0.082 * (1 - 0.01 * d) * rhoK;
    const double k90 = 1.35 + 0.015 * d;
    const double a = alpha * std::numbers::pi / 180;
    const double s = std::sin(a), c = std::cos(a);
    // The angle reduces the design value alone; Fh1k keeps its value along the grain. For d = 10,
    // k90 is 1.5, so the divisor runs from 1 at 0° to 1.5 at 90°.
    out.Fh1d = kmod * out.Fh1k / (k90 * s * s + c * c) / 1.3;
    out.MyRk = 240 * d * d * d / 6;
  }
  out.MyRd = out.MyRk / 1.1;
  out.Beta = 1;
  if (plywood) {
    // The sheet becomes member 1 and the timber member 2, so the timber values are copied before
    // being overwritten. Without plywood Fh2k and Fh2d stay as they came in.
    out.Fh2k = out.Fh1k;
    out.Fh2d = out.Fh1d;
    out.Fh1k = nailLike ? 0.11 * 480 * std::pow(d, -0.3) : 0.11 * (1 - 0.01 * d) * 480;
    out.Fh1d = kmod * out.Fh1k / 1.3;
    out.Beta = out.Fh2d / out.Fh1d;
  }
  const double fh = out.Fh1d, my = out.MyRd, b = out.Beta;
  // These refer into `out`: the trims and swaps below change T1 and T2 themselves, so both must be
  // loaded afresh before each call.
  double& t1 = out.T1;
  double& t2 = out.T2;
  if (plates) {
    const double t = tPlate;
    const double r = std::sqrt(2 * my * fh * d);
    if (doubleShear) {
      out.Rd1 = out.Rd3 = 0.5 * fh * d * std::min(t1, t2);
      out.Rd2 = 1.1 * r;
      out.Rd4 = 1.5 * r;
    } else {
      if (nailOrScrew) {
        t1 = std::min(t1, L - 1 - 1.5 * d - t);
        t2 = std::min(t2, L - 1 - 1.5 * d - t);
      }
      const double tm = std::min(t1, t2);
      out.Rd1 = 0.4 * fh * d * tm;
      out.Rd2 = 1.1 * r;
      out.Rd3 = 1.1 * fh * d * tm * (std::sqrt(2 + 4 * my / (fh * d * tm * tm)) - 1);
      out.Rd4 = 1.5 * r;
    }
    const double thin = LeastMode({out.Rd1, out.Rd2});
    const double thick = LeastMode({out.Rd3, out.Rd4});
    if (t <= 0.5 * d) {
      out.Rd = thin;
    } else if (t >= d) {
      out.Rd = thick;
    } else {
      // Linear between the two plate limits: with d = 10 and t = 7.5 the result lies halfway
      // between thin and thick.
      out.Rd = thin + (t - 0.5 * d) * (thick - thin) * 2 / d;
    }
    return;
  }
  const double rd6 = 1.1 * std::sqrt(2 * b / (1 + b)) * std::sqrt(2 * my * fh * d);
  if (doubleShear) {
    if (plywood) {
      t2 = t1;
      t1 = tPlate;
    } else {
      t1 = std::min(t1, t2);
    }
    out.Rd1 = fh * t1 * d;
    out.Rd2 = 0.5 * fh * t2 * d * b;
    out.Rd3 = 1.1 * fh * t1 * d / (2 + b) *
              (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * my / (fh * d * t1 * t1)) - b);
    out.Rd4 = rd6;
    out.Rd = LeastMode({out.Rd1, out.Rd2, out.Rd3, out.Rd4});
    return;
  }
  if (plywood) {
    t2 = t1;
    t1 = tPlate;
  }
  // Trimmed after the plywood swap, so that the length is reduced by the sheet rather than by the
  // timber.
  if (nailOrScrew) t2 = std::min(t2, L - 1 - 1.5 * d - t1);
  // A zero t1 leaves Rd3 undefined, which LeastMode turns into zero capacity. With b = 1 and q =
  // 1, Rd3 is 0.414 of Rd1.
  const double q = t2 / t1;
  out.Rd1 = fh * t1 * d;
  out.Rd2 = fh * t2 * d * b;
  out.Rd3 = fh * t1 * d / (1 + b) *
            (std::sqrt(b + 2 * b * b * (1 + q + q * q) + b * b * b * q * q) - b * (1 + q));
  out.Rd4 = 1.1 * fh * t2 * d / (1 + 2 * b) *
            (std::sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * my / (fh * d * t2 * t2)) - b);
  out.Rd5 = 1.1 * fh * t1 * d / (2 + b) *
            (std::sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * my / (fh * d * t1 * t1)) - b);
  out.Rd6 = rd6;
  out.Rd = LeastMode({out.Rd1, out.Rd2, out.Rd3, out.Rd4, out.Rd5, out.Rd6});
}

TAxialStrength AxialFastenerStrength(std::uint8_t kind, double kmod, double rhoK, double t, double L, double d) {
  TAxialStrength a;
  if (kind == kFastenerNail) {
    a.F1k = 18e-6 * rhoK * rhoK;
    a.F1d = kmod * a.F1k / 1.3;
    a.F2k = 300e-6 * rhoK * rhoK;
    a.F2d = kmod * a.F2k / 1.3;
    a.Rxd1 = a.F1d * d * (L - t);
    // The sum of the other two modes, so it governs only if one of them is not positive.
    a.Rxd2 = a.F2d * d * d + a.F1d * d * (L - t);
    a.Rxd3 = a.F2d * d * d;
    a.Rxd = std::min({a.Rxd1, a.Rxd2, a.Rxd3});
  } else if (kind == kFastenerScrew) {
    a.F1k = (1.5 + 0.6 * d) * std::sqrt(rhoK);
    a.F1d = kmod * a.F1k / 1.3;
    a.Rxd = (L - t - d) * a.F1d;
  } else {
    // 255·π as the tables give it.
    a.F1k = 801.10612666539727583 * d * d / 4;
    a.F1d = a.F1k / 1.1;
    a.Rxd = a.F1d;
  }
  return a;
}

double PlywoodStockThickness(double t) {
  t = std::max(t, 8.0);
  // Rounds down here but up elsewhere: 10.5 gives 10, while 14 gives 15 and 17 gives 18. From 8 to
  // 10, and from 20 up, t passes unchanged.
  if (t > 10 && t < 11) return 10;
  if (t >= 11 && t < 13.5) return 12;
  if (t >= 13.5 && t < 16.5) return 15;
  if (t >= 16.5 && t < 19) return 18;
  if (t >= 19 && t < 20) return 20;
  return t;
}

TPlywoodStrength PlywoodStrengths(double t, double kmod) {
  TPlywoodStrength s;
  s.Fmd = kmod * 18 / 1.3;
  s.Fvd = kmod * 2.5 / 1.3;
  double ftk = 0, fck = 0;
  // Between 10 and 20 only 12, 15 and 18 find values; another thickness there, such as 13, would
  // leave Ftd and Fcd at zero.
  if (SignEps(5, t - 10) <= 0) ftk = 30, fck = 17;
  if (SignEps(5, t - 12) == 0) ftk = 24, fck = 14;
  if (SignEps(5, t - 15) == 0) ftk = 30, fck = 17;
  if (SignEps(5, t - 18) == 0) ftk = 36, fck = 21;
  if (SignEps(5, t - 20) >= 0) ftk = 39, fck = 22;
  s.Ftd = ftk * kmod / 1.3;
  s.Fcd = fck * kmod / 1.3;
  return s;
}

}  // namespace timbdes
