// Properties of the open thin-walled section on the midline model. The sums
// over a wall are Simpson's rule, exact for the linearly varying thickness.
#include <algorithm>
#include <array>
#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/thin_walled.h"
#include "platform/core/key_state.h"

namespace framecalc::sections {
namespace {

using kernel::kPi;

// Five-point Gauss-Legendre rule on [0, 1].
constexpr std::array<double, 5> kGaussXi = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155,
                                            0.95308992296933200};
// The weights add up to 1 because the rule runs over [0, 1], so a sum only has to be multiplied by
// the wall length.
constexpr std::array<double, 5> kGaussW = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444,
                                           0.23931433524968324, 0.11846344252809454};

// Zero counts as positive, so the 45-degree case in PrincipalAxes gets a nonzero angle even when
// jx equals jy.
double Sgn(double z) { return z >= 0 ? 1 : -1; }

}  // namespace

// Stores each wall's length in FDlugosc, which the later integrals read, and moves the points so
// that the centroid becomes the origin. PrincipalAxes, FindSymmetry and ShearCentre depend on that
// shift.
void TCienkoscian::AreaAndCentroid() {
  double area = 0, sx = 0, sy = 0;
  for (TOdcinek& o : FOdcinki) {
    const TPunkt& p1 = FPunkty[o.FPoczatek];
    const TPunkt& p2 = FPunkty[o.FKoniec];
    const double l = std::hypot(p2.FX - p1.FX, p2.FY - p1.FY);
    const double t1 = o.FGrubosc1, t2 = o.FGrubosc2;
    o.FDlugosc = l;
    area += l * (t1 + t2) / 2;
    // The middle term is Simpson's 4 * xm * tm, which reduces to (x1 + x2) * (t1 + t2). For x from
    // 0 to 6, t = 2 and l = 6 the sum is 6 * (0 + 24 + 12) / 6 = 36, that is area 12 times
    // centroid 3.
    sx += l * (p1.FX * t1 + (p1.FX + p2.FX) * (t1 + t2) + p2.FX * t2) / 6;
    sy += l * (p1.FY * t1 + (p1.FY + p2.FY) * (t1 + t2) + p2.FY * t2) / 6;
  }
  FPole = area;
  // Written as a negation so that a NaN area is refused as well; later stages divide by FPole.
  if (!(area > 0)) {
    // Walls without thickness: nothing to measure.
    FBlad = kThinNoSteel;
    return;
  }
  FXc = sx / area;
  FYc = sy / area;
  for (TPunkt& p : FPunkty) {
    p.FX -= FXc;
    p.FY -= FYc;
  }
}

// Turns the centred points into the principal axes, so that FJ1, the larger moment, belongs to the
// first axis. The stages after it work in these turned coordinates.
void TCienkoscian::PrincipalAxes() {
  double jx = 0, jy = 0, dxy = 0;
  for (const TOdcinek& o : FOdcinki) {
    const double x1 = FPunkty[o.FPoczatek].FX, y1 = FPunkty[o.FPoczatek].FY;
    const double x2 = FPunkty[o.FKoniec].FX, y2 = FPunkty[o.FKoniec].FY;
    const double t1 = o.FGrubosc1, t2 = o.FGrubosc2, l = o.FDlugosc;
    jx += l * (y1 * y1 * t1 + (y1 + y2) * (y1 + y2) * (t1 + t2) / 2 + y2 * y2 * t2) / 6;
    jy += l * (x1 * x1 * t1 + (x1 + x2) * (x1 + x2) * (t1 + t2) / 2 + x2 * x2 * t2) / 6;
    dxy += l * (x1 * y1 * t1 + (x1 + x2) * (y1 + y2) * (t1 + t2) / 2 + x2 * y2 * t2) / 6;
  }

  // The arctangent alone gives an angle within 45 degrees of zero. Adding 90 degrees when jx < jy
  // puts the larger moment on the first axis, and the last step brings the result back to at most
  // 90. With jx = 1, jy = 3, dxy = 1: 22.5, then 112.5, then -67.5 degrees. Nearly equal moments
  // are handled apart, to keep jy - jx out of the divisor.
  double alfa;
  if (dxy == 0)
    alfa = 0;
  else if (std::fabs(jx - jy) < 1e-4)
    alfa = -Sgn(dxy) * Sgn(jx - jy) * kPi / 4;
  else
    alfa = 0.5 * std::atan(2 * dxy / (jy - jx));
  if (jx < jy) alfa += kPi / 2;
  if (alfa > kPi / 2) alfa -= kPi;
  FAlfa = alfa;
  const double radius = 0.5 * std::sqrt((jx - jy) * (jx - jy) + 4 * dxy * dxy);
  FJ1 = (jx + jy) / 2 + radius;
  FJ2 = (jx + jy) / 2 - radius;

  if (alfa != 0) {
    const double c = std::cos(alfa), s = std::sin(alfa);
    for (TPunkt& p : FPunkty) {
      const double x = p.FX, y = p.FY;
      p.FX = x * c + y * s;
      p.FY = -x * s + y * c;
    }
  }

  // The integrals of the monosymmetry constants.
  double rx = 0, ry = 0;
  // With linear thickness the integrand is of fourth degree along the wall, beyond what Simpson's
  // rule integrates exactly; five Gauss points cover it.
  for (const TOdcinek& o : FOdcinki) {
    const TPunkt& p1 = FPunkty[o.FPoczatek];
    const TPunkt& p2 = FPunkty[o.FKoniec];
    double sumY = 0, sumX = 0;
    for (std::size_t k = 0; k < kGaussXi.size(); ++k) {
      const double xi = kGaussXi[k];
      const double x = p1.FX + (p2.FX - p1.FX) * xi;
      const double y = p1.FY + (p2.FY - p1.FY) * xi;
      const double t = o.FGrubosc1 + (o.FGrubosc2 - o.FGrubosc1) * xi;
      sumY += kGaussW[k] * y * (x * x + y * y) * t;
      sumX += kGaussW[k] * x * (x * x + y * y) * t;
    }
    rx += sumY * o.FDlugosc;
    ry += sumX * o.FDlugosc;
  }
  // When all the points lie on one line the smaller moment can be zero, so the division is
  // guarded.
  FRx = FJ1 > 0 ? rx / FJ1 : 0;
  FRy = FJ2 > 0 ? ry / FJ2 : 0;
}

// Compares points only, not walls or thicknesses, and needs them centred and turned to the
// principal axes. The flags are provisional: ShearCentre clears those that its result contradicts.
void TCienkoscian::FindSymmetry() {
  constexpr double kTol = 0.1;
  const auto symmetric = [this](auto matches) {
    for (TPunkt& p : FPunkty) p.FOdwiedzony = false;
    const int n = static_cast<int>(FPunkty.size());
    // Each point pairs with one mirror image (itself on the axis), so that
    // coinciding points (a weld on a corner, a corner without a radius)
    // find partners of their own.
    for (int i = 0; i < n; ++i) {
      if (FPunkty[i].FOdwiedzony) continue;
      // Starting at i is enough. The tests give the same answer both ways round, so an earlier
      // point that is still free has already failed to match i.
      for (int j = i; j < n; ++j) {
        if (FPunkty[j].FOdwiedzony || !matches(FPunkty[i], FPunkty[j])) continue;
        FPunkty[i].FOdwiedzony = FPunkty[j].FOdwiedzony = true;
        break;
      }
    }
    return std::all_of(FPunkty.begin(), FPunkty.end(), [](const TPunkt& p) { return p.FOdwiedzony; });
  };
  FSymX = symmetric([](const TPunkt& a, const TPunkt& b) {
    return std::fabs(a.FX - b.FX) < kTol && std::fabs(a.FY + b.FY) < kTol;
  });
  FSymY = symmetric([](const TPunkt& a, const TPunkt& b) {
    return std::fabs(a.FX + b.FX) < kTol && std::fabs(a.FY - b.FY) < kTol;
  });
  FSymP = symmetric([](const TPunkt& a, const TPunkt& b) {
    return std::fabs(a.FX + b.FX) < kTol && std::fabs(a.FY + b.FY) < kTol;
  });
}

// Spreads FOmega from the start point along the walls, sweeping the list until every point is
// reached, so the walls may be stored in any order. An early return leaves some points with old
// values, which is why callers check FBlad before using them.
void TCienkoscian::SectorialCoordinates(int start, bool normalise, double poleX, double poleY) {
  for (TPunkt& p : FPunkty) p.FOdwiedzony = false;
  for (TOdcinek& o : FOdcinki) o.FOdwiedzony = false;
  FPunkty[start].FOmega = 0;
  FPunkty[start].FOdwiedzony = true;
  const int n = static_cast<int>(FPunkty.size());
  int reached = 1, last = start, passes = 0;
  while (reached < n) {
    for (TOdcinek& o : FOdcinki) {
      if (o.FOdwiedzony) continue;
      TPunkt& p = FPunkty[o.FPoczatek];
      TPunkt& q = FPunkty[o.FKoniec];
      // With neither end reached the wall waits for a later sweep. With both reached it would
      // close a loop, so it stays unmarked and is counted below.
      if (p.FOdwiedzony == q.FOdwiedzony) continue;
      if (p.FOdwiedzony) {
        // The step is twice the signed area of the triangle from the pole to the wall: pole (0,
        // 0), p (10, 0) and q (10, 5) give 50. Walking the wall from q to p gives -50, so the
        // direction in which it is stored does not matter.
        q.FOmega = p.FOmega + ((p.FX - poleX) * (q.FY - poleY) - (q.FX - poleX) * (p.FY - poleY));
        q.FOdwiedzony = true;
        last = o.FKoniec;
      } else {
        p.FOmega = q.FOmega + ((q.FX - poleX) * (p.FY - poleY) - (p.FX - poleX) * (q.FY - poleY));
        p.FOdwiedzony = true;
        last = o.FPoczatek;
      }
      o.FOdwiedzony = true;
      ++reached;
    }
    ++passes;
    if (EscapeAt(kStageSectorial)) return;
    // A point that no chain of walls joins to the start would keep reached below n for ever. The
    // limit is checked only while points are still missing.
    if (reached < n && OverPassLimit(passes, kStageSectorial)) return;
  }
  // Reaching n points takes n - 1 walls, so each wall left over closes a loop. Four corners joined
  // by four walls leave one.
  FKomorki = static_cast<std::int32_t>(std::count_if(FOdcinki.begin(), FOdcinki.end(),
                                                      [](const TOdcinek& o) { return !o.FOdwiedzony; }));
  if (FKomorki > 0) {
    FBlad = static_cast<std::int16_t>(kThinClosed + 256 * last);
    return;
  }
  // Subtracts the thickness-weighted mean, so that FOmega integrates to zero over the section, as
  // the warping constant requires.
  if (normalise) {
    double sum = 0;
    for (const TOdcinek& o : FOdcinki) {
      const TPunkt& p1 = FPunkty[o.FPoczatek];
      const TPunkt& p2 = FPunkty[o.FKoniec];
      const double t1 = o.FGrubosc1, t2 = o.FGrubosc2;
      sum += o.FDlugosc * (t1 * p1.FOmega + (p1.FOmega + p2.FOmega) * (t1 + t2) + t2 * p2.FOmega) / 6;
    }
    const double shift = sum / FPole;
    for (TPunkt& p : FPunkty) p.FOmega -= shift;
  }
}

// Takes the centroid as a trial pole and derives the shear centre from the products of FOmega with
// the coordinates. FOmega needs no normalising here: about the centroid, a constant added to it
// contributes nothing to either integral.
void TCienkoscian::ShearCentre() {
  FXs = 0;
  FYs = 0;
  SectorialCoordinates(0, false, FXs, FYs);
  if (FBlad != 0) return;
  double iwy = 0, iwx = 0;
  for (const TOdcinek& o : FOdcinki) {
    const TPunkt& p1 = FPunkty[o.FPoczatek];
    const TPunkt& p2 = FPunkty[o.FKoniec];
    const double t1 = o.FGrubosc1, t2 = o.FGrubosc2, w1 = p1.FOmega, w2 = p2.FOmega;
    iwy += o.FDlugosc * (t1 * p1.FY * w1 + (t1 + t2) * (w1 + w2) * (p1.FY + p2.FY) / 2 + t2 * p2.FY * w2) / 6;
    iwx += o.FDlugosc * (t1 * p1.FX * w1 + (t1 + t2) * (w1 + w2) * (p1.FX + p2.FX) / 2 + t2 * p2.FX * w2) / 6;
  }
  if (FJ1 > 0) FXs += iwy / FJ1;
  if (FJ2 > 0) FYs -= iwx / FJ2;

  // On a symmetry axis the shear centre lies on it: what is left is
  // rounding, up to 5 % of the section's extent across the axis.
  const auto extent = [this](double TPunkt::*coordinate) {
    // Starting from zero does not widen the range, because the centroid is the origin and lies
    // between the extreme points.
    double lo = 0, hi = 0;
    for (const TPunkt& p : FPunkty) {
      lo = std::min(lo, p.*coordinate);
      hi = std::max(hi, p.*coordinate);
    }
    return hi - lo;
  };
  double cx = 0, cy = 0;
  if (FSymY) {
    cx = extent(&TPunkt::FX);
    // With an extent of 200, an offset up to 10 is set to zero; a larger one withdraws the
    // symmetry flag instead.
    if (0.05 * cx >= std::fabs(FXs))
      FXs = 0;
    else
      FSymY = false;
  }
  if (FSymX) {
    cy = extent(&TPunkt::FY);
    if (0.05 * cy >= std::fabs(FYs))
      FYs = 0;
    else
      FSymX = false;
  }
  if (FSymP) {
    // A section symmetric about its centroid alone has its shear centre
    // there too; what is left is rounding, as on an axis.
    if (!FSymY) cx = extent(&TPunkt::FX);
    if (!FSymX) cy = extent(&TPunkt::FY);
    if (0.05 * cy >= std::fabs(FYs) && 0.05 * cx >= std::fabs(FXs)) {
      FXs = 0;
      FYs = 0;
    } else {
      FSymP = false;
    }
  }
}

// Needs FOmega taken about the shear centre and normalised, so it runs after the second
// SectorialCoordinates call.
void TCienkoscian::WarpingAndTorsion() {
  FJw = 0;
  FJt = 0;
  for (const TOdcinek& o : FOdcinki) {
    const double t1 = o.FGrubosc1, t2 = o.FGrubosc2;
    const double w1 = FPunkty[o.FPoczatek].FOmega, w2 = FPunkty[o.FKoniec].FOmega;
    FJw += o.FDlugosc * (t1 * w1 * w1 + (w1 + w2) * (w1 + w2) * (t1 + t2) / 2 + t2 * w2 * w2) / 6;
    double k = 1;
    if (o.FWalcowany) {
      // The factor scales only the torsion term. A wall with 'J' adds nothing to FJt but still
      // counts in FJw.
      switch (o.FKsztalt) {
        case 'I': k = 1.2; break;
        case 'U': k = 1.12; break;
        case 'J': k = 0; break;
        default: k = 1; break;
      }
    }
    // For l = 100 and a mean thickness of 10 the term is 33333, or 40000 with the factor 1.2.
    const double tm = (t1 + t2) / 2;
    FJt += k * o.FDlugosc * tm * tm * tm / 3;
  }
}

// Returns 0 or the error code of the stage that stopped. Each stage uses what the previous ones
// left in calc, so the order is fixed. The results are copied into section only after all the
// checks have passed; without storeAll the centroid, area, principal moments and angle in it are
// not overwritten here.
std::int16_t CalcThinWalledProps(TPrzekroj& section, bool storeAll) {
  // Only a press during this calculation stops it.
  platform::EscapePressed();

  TCienkoscian calc(section);
  if (calc.FBlad == 0) calc.LinkWelds(section);
  if (calc.FBlad == 0) calc.CheckCells();
  if (calc.FBlad == 0) calc.AreaAndCentroid();
  if (calc.FBlad == 0) {
    calc.PrincipalAxes();
    calc.FindSymmetry();
    calc.ShearCentre();
  }
  // The values left by ShearCentre refer to the centroid, so they are computed again about the
  // pole just found.
  if (calc.FBlad == 0) calc.SectorialCoordinates(0, true, calc.FXs, calc.FYs);
  if (calc.FBlad != 0) return calc.FBlad;
  calc.WarpingAndTorsion();

  // Undoes the rotation of PrincipalAxes, giving the shear centre along the input axes but
  // measured from the centroid. At 90 degrees, Xs = -FYs and Ys = FXs.
  const double c = std::cos(calc.FAlfa), s = std::sin(calc.FAlfa);
  section.Xs = c * calc.FXs - s * calc.FYs;
  section.Ys = s * calc.FXs + c * calc.FYs;
  section.Jw = calc.FJw;
  section.Jt = calc.FJt;
  section.SymX = calc.FSymX ? 1 : 0;
  section.SymY = calc.FSymY ? 1 : 0;
  section.SymC = calc.FSymP ? 1 : 0;
  section.Rx = calc.FRx;
  section.Ry = calc.FRy;
  if (storeAll) {
    section.Xc = calc.FXc;
    section.Yc = calc.FYc;
    section.J1 = calc.FJ1;
    section.J2 = calc.FJ2;
    section.Alfa = calc.FAlfa * 180 / kPi;
    section.Area = calc.FPole;
  }
  return 0;
}

}  // namespace framecalc::sections
