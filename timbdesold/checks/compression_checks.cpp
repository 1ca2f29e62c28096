// Compression with buckling, and compression with bending.
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"

namespace timbdesold {

using framecalc::kernel::FloatSign;
using framecalc::kernel::kPi;

namespace {

constexpr double kLeastEccentricity = 5;          // mm
constexpr double kSlendernessLimitSingle = 150;
constexpr double kSlendernessLimitBuiltUp = 175;
constexpr double kBranchSlendernessLimit = 60;
constexpr double kRectangleImperfection = 0.004;

// Metres times 100 over the radius of gyration in cm, taken from cm4 and cm2: 3 m with i = 2500
// and area = 100 gives 300 / 5 = 60.
double Slenderness(double lengthM, double i, double area) { return lengthM * 100 / std::sqrt(i / area); }

// The buckling factor kw of one axis.
double BucklingFactor(double beta, double eta, double lambda, double rdc, double rdm) {
  if (!std::isfinite(beta)) return 1;  // no buckling length: the limit of kw
  // kw is the smaller root of kw² - k·kw + beta = 0. Without imperfection the roots are 1 and
  // beta; the eta term pushes the result below both. With beta = 1 and that term 0.5, k = 2.5 and
  // kw = (2.5 - 1.5) / 2 = 0.5.
  const double k = (rdc * eta * lambda / rdm + 1) * beta + 1;
  return (k - std::sqrt(k * k - 4 * beta)) / 2;
}

}  // namespace

// Metres in, millimetres out: 4.5 m gives 10 mm, and the floor takes over below 2.25 m.
double InitialEccentricity(double length) { return std::max(length * 1000 / 450, kLeastEccentricity); }

// Fills the slenderness and buckling factors whatever the sign of N. CheckCompressionBending reads
// Ad, Kw, Beta and LambdaRed from the same record, so this has to run first.
double CheckCompression(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  const double alpha = section.Alfa * kPi / 180;
  const double c2 = Square(std::cos(alpha)), s2 = Square(std::sin(alpha));
  // Squared cosine and sine share the in-plane and out-of-plane values between the principal axes.
  // At 30° with lengths 4 m and 2 m and both factors 1, LcX = 0.75·4 + 0.25·2 = 3.5 and LcY = 2.5.
  w.MuX = c2 * d.MuInPlane + s2 * d.MuOutOfPlane;
  w.MuY = s2 * d.MuInPlane + c2 * d.MuOutOfPlane;
  w.LcX = c2 * d.MuInPlane * d.LengthInPlane + s2 * d.MuOutOfPlane * d.LengthOutOfPlane;
  w.LcY = s2 * d.MuInPlane * d.LengthInPlane + c2 * d.MuOutOfPlane * d.LengthOutOfPlane;
  const double a = section.Area;
  double wa = 0, wb = 0;
  if (w.AxesAligned) {
    w.LcXr = w.LcX, w.LcYr = w.LcY;
    w.LambdaX = Slenderness(w.LcX, section.J1, a);
    w.LambdaY = Slenderness(w.LcY, section.J2, a);
    wa = w.Wx, wb = w.Wy;
  } else {
    // With the axes swapped the X results take LcY and J2, and wa and wb swap too, so each Eta
    // below combines values of one axis.
    w.LcXr = w.LcY, w.LcYr = w.LcX;
    w.LambdaX = Slenderness(w.LcY, section.J2, a);
    w.LambdaY = Slenderness(w.LcX, section.J1, a);
    wa = w.Wy, wb = w.Wx;
  }
  w.e0 = InitialEccentricity(context.Bars.Bar(1).Length);
  const auto& m = *section.Material;
  const double emin = MemberEmin(d, m), rc = MemberRcBuckling(d, m);
  // Euler stress as a multiple of rc; a slenderness of 0 gives infinity, which BucklingFactor
  // catches.
  const auto euler = [&](double lambda) { return kPi * kPi * emin / (rc * lambda * lambda); };
  const bool single = w.SingleRect || w.SingleRound;
  if (single) {
    if (w.HoleAtEdge || !w.HolesSymmetric) {
      w.Ad = w.An;
    } else {
      // Symmetric inner holes cost nothing up to a quarter of the area; beyond that 4/3 of the net
      // area counts, which equals the gross area exactly at 25 %. With a = 200 and An = 140, Ad =
      // 186.7.
      w.Ad = (a - w.An) / a > 0.25 ? 4.0 / 3 * w.An : a;
    }
    w.LambdaRedX = w.LambdaX;
    w.LambdaRedY = w.LambdaY;
    if (w.SingleRound) {
      // e0 / 10 is in cm. The division by the slenderness cancels again in BucklingFactor, which
      // leaves the ratio e0·A/W there.
      w.EtaX = w.e0 / 10 / w.LambdaRedX / wa * a;
      w.EtaY = w.e0 / 10 / w.LambdaRedY / wb * a;
    } else {
      w.EtaX = w.EtaY = kRectangleImperfection;
    }
    if (w.HasCompression && (w.LambdaX > kSlendernessLimitSingle || w.LambdaY > kSlendernessLimitSingle)) {
      context.Warning.Set(kWarningMemberSlenderness);
    }
  } else {
    w.Ad = w.An;
    if (section.Kind >= 15 && section.Kind <= 20) {
      w.IyBU = 0;
      for (const auto& p : section.Profiles) {
        // mm4 to cm4: a 50 by 200 profile gives 208.3, counted as 166.7 when its FPole is 0 and
        // not at all when it is negative.
        const double own = std::pow(p->Fs, 3) * p->Fh / 12 * 1e-4;
        w.IyBU += FloatSign(p->FPole) > 0 ? own : FloatSign(p->FPole) == 0 ? 0.8 * own : 0;
      }
      w.IxBU = w.IredX;
      w.LambdaRedX = Slenderness(w.LcXr, w.IxBU, a);
      w.LambdaRedY = Slenderness(w.LcYr, w.IyBU, a);
      if (w.HasCompression && (w.LambdaRedX > kSlendernessLimitBuiltUp || w.LambdaRedY > kSlendernessLimitBuiltUp)) {
        context.Warning.Set(kWarningMemberSlenderness);
      }
    } else if (section.Kind >= 21 && section.Kind <= 24) {
      w.IxBU = w.IredX;
      w.IyBU = w.IredY;
      w.MuConn = section.Kind >= 23 ? 6.0 : d.BattenBolts != 0 ? 3.5 : 4.0;
      const double t = section.Profiles.front()->Fh;
      w.Lambda1 = d.BattenSpacing / std::sqrt(t * t / 12);
      if (w.Lambda1 > kBranchSlendernessLimit) context.Warning.Set(kWarningBranchSlenderness);
      const double branches = section.Kind == 21 || section.Kind == 23 ? 2 : 3;
      // The slenderness of the single branch adds to that of the whole: LambdaX = 80, Lambda1 =
      // 30, two branches and MuConn = 4 give sqrt(6400 + 3600) = 100.
      w.LambdaRedX = std::sqrt(w.LambdaX * w.LambdaX + w.Lambda1 * w.Lambda1 * branches * w.MuConn / 2);
      w.LambdaRedY = Slenderness(w.LcYr, w.IyBU, a);
      if (w.HasCompression && (w.LambdaX > kSlendernessLimitBuiltUp || w.LambdaRedY > kSlendernessLimitBuiltUp)) {
        context.Warning.Set(kWarningMemberSlenderness);
      }
    }
    w.EtaX = w.e0 / 10 / w.LambdaRedX / wa * a;
    w.EtaY = w.e0 / 10 / w.LambdaRedY / wb * a;
  }
  w.BetaX = euler(w.LambdaRedX);
  w.BetaY = euler(w.LambdaRedY);
  const double rdc = MemberRdc(d, m), rdm = MemberRdm(d, m);
  w.KwX = BucklingFactor(w.BetaX, w.EtaX, w.LambdaRedX, rdc, rdm);
  w.KwY = BucklingFactor(w.BetaY, w.EtaY, w.LambdaRedY, rdc, rdm);

  w.SigmaC = w.SigmaCw = 0;
  if (w.HasCompression && FloatSign(w.N) < 0) {
    w.SigmaC = StressOver(std::fabs(w.N), w.An) * 10;
    // kN over cm² times 10 is MPa. The smaller kw picks the weaker axis.
    w.SigmaCw = StressOver(std::fabs(w.N), w.Ad * std::min(w.KwX, w.KwY)) * 10;
  }
  const auto& governing = *w.Material;
  return std::max(w.SigmaCw, w.SigmaC) / MemberRdc(d, governing) / WorkConditionFactor(d, governing, false);
}

double CheckCompressionBending(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& w) {
  const TDaneDrewna& d = context.Dane;
  // Cleared before the early return, so a point without compression or a bar without moments shows
  // no stresses from an earlier call.
  w.SigmaCMo = w.SigmaCMw = w.SigmaCM = 0;
  if (!w.HasCompression || FloatSign(w.N) >= 0 || !(w.HasMx || w.HasMy)) return 0;
  const auto& m = *w.Material;
  const double rdc = MemberRdc(d, m), rdm = MemberRdm(d, m), rc = MemberRcBuckling(d, m);
  const double factor = WorkConditionFactor(d, m, false);
  const double n = std::fabs(w.N);
  // kNm over cm³ times 1000 is MPa. The ratio rdc / rdm rescales bending so that its sum with the
  // axial stress can be compared with rdc alone.
  const double bending =
      (StressOver(std::fabs(w.Mx), w.Wxn) + StressOver(std::fabs(w.My), w.Wyn)) * rdc / rdm * 1000;
  w.SigmaCM = bending + StressOver(n, w.An) * 10;
  const double result = std::max(0.0, w.SigmaCM / factor / rdc);
  const double grossBending =
      (StressOver(std::fabs(w.Mx), w.Wx) + StressOver(std::fabs(w.My), w.Wy)) * rdc / rdm * 1000;
  // Growth of the bending stress by the axial force: r·stress/rc = 0.2 gives 1.25. An infinite
  // beta makes r zero and the factor 1.
  const auto amplification = [&](double r) { return 1 / (1 - r * StressOver(n, w.Ad) * 10 / rc); };
  if (w.HasMx && w.HasMy) {
    const double r = w.KwX >= w.KwY ? w.KwY / w.BetaY : w.KwX / w.BetaX;
    w.SigmaCMw = StressOver(n, w.Ad * std::min(w.KwX, w.KwY)) * 10 + grossBending * amplification(r);
  } else {
    // Bending about one axis: in its plane, and out of it with kc.
    const bool aboutX = w.HasMx == w.AxesAligned;
    // The X factors belong to Wy when the axes are swapped, so a lone My then takes KwX; the O
    // values are those of the other axis.
    const double kw = aboutX ? w.KwX : w.KwY;
    const double r = aboutX ? w.KwX / w.BetaX : w.KwY / w.BetaY;
    const double lambdaO = aboutX ? w.LambdaRedY : w.LambdaRedX;
    const double kwo = aboutX ? w.KwY : w.KwX;
    w.SigmaCMw = grossBending * amplification(r) + StressOver(n, w.Ad * kw) * 10;
    const double moment = w.HasMx ? w.Mx : w.My;
    const double modulus = w.HasMx ? w.Wx : w.Wy;
    // M / N in metres times 100 is cm. With M = 2, N = 100, A/W = 0.3 and lambdaO = 100, kc = 1 -
    // 7.5·0.006 = 0.955.
    w.kc = FloatSign(w.N) != 0 ? 1 - 7.5 * std::fabs(moment / w.N * section.Area / modulus / lambdaO * 100)
                               : 1.0;
    // At lambdaO = 100 the limit is 0.733 and 0.955 stands; up to lambdaO = 60 the limit is at
    // least 1, so kc becomes 1.
    if (1.4 - lambdaO / 150 >= w.kc) w.kc = 1.0;
    w.SigmaCMo = StressOver(n, w.Ad * w.kc * kwo) * 10;
  }
  return std::max({result, w.SigmaCMw / factor / rdc, w.SigmaCMo / factor / rdc});
}

}  // namespace timbdesold
