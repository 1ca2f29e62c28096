// End notches, the net section at weakenings, and tension.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/check_arithmetic.h"
#include "timbdesold/checks/check_engine.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/checks/net_section.h"

namespace timbdesold {

using framecalc::kernel::FloatSign;

namespace {

constexpr double kWeakeningReach = 0.01;  // m
constexpr std::size_t kTestedCorners = 28;
constexpr double kMirrorTolerance = 3;    // mm
constexpr double kCornerCoverage = 6;     // mm
// Starting value for the running minima and maxima, so that the first point widened replaces it.
constexpr double kFarAway = 1e20;

struct Pt {
  double x = 0, y = 0;
};

// One bar end as NotchUtilisation needs it. The pointers lead into the design and results records,
// so the same code writes back to either end; CheckWeakenings fills the fields by position, so
// their order matters.
struct NotchEnd {
  std::uint8_t notched;
  double* depth;  // he, mm
  double length;  // a, mm
  double x;
  int side;
  int section;
  double* v;
  double* tau;
  double* k;
};

// Shear utilisation at a notched end: the stress 1.5 V / (b · he), divided by the notch factor k
// and the design shear strength. The end's own section is looked up, since a tapered bar may
// differ there from the section being checked.
double NotchUtilisation(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki,
                        const NotchEnd& end) {
  const TPrzekroj* endSection = framecalc::sections::SectionTable().Get(end.section);
  if (endSection == nullptr || endSection->Profiles.empty()) return 0;
  const double h = endSection->Profiles.front()->Fh, b = endSection->Profiles.front()->Fs;
  if (end.notched == 0) {
    *end.depth = h;
    return 0;
  }
  // The end forces go into a copy, because wyniki holds the forces at the point being checked and
  // later checks still read them.
  TWynikiDrewna scratch = wyniki;
  MemberForcesAt(context, 1, end.side, section, end.x, scratch);
  *end.v = std::fabs(scratch.Vy);
  const double he = *end.depth;
  // A notch leaving no depth carries nothing.
  if (FloatSign(he) <= 0 || FloatSign(b) <= 0) {
    *end.tau = kCheckFailed;
    *end.k = 0;
    context.Warning.Set(kWarningHoleOutsideSection);
    return kCheckFailed;
  }
  *end.tau = 1.5 * *end.v / b / he * 1000;
  // Example with h = 200, he = 150 and length 100: solid timber gives k = 0.75 + 100/600 = 0.917,
  // glued gives 1 − 2.8 · 0.25 · (1 − 7.14/50) = 0.4.
  if (FloatSign(h - he) <= 0) {
    *end.k = 1.0;
    *end.depth = h;
  } else if (context.Dane.Glued != 0) {
    *end.k = 1 - 2.8 * (h - he) / h * (1 - (end.length / 14) / (h - he));
  } else {
    *end.k = he / h + end.length / (3 * h);
  }
  // The glued formula can fall below zero: h = 200, he = 100 and length 0 give 1 − 1.4 = −0.4.
  // Dividing by that would make a negative utilisation, which the caller's max would hide.
  if (*end.k <= 0) return kCheckFailed;
  return *end.tau / *end.k / MemberRdv(context.Dane, *section.Material);
}

// Entries 1 to 5 are read, negative ones ignored, while 0, the bar's start, counts. A weakening at
// 2.00 m matches x = 2.008 but not 2.02.
bool IsWeakeningPoint(const TDaneDrewna& dane, double x) {
  for (int i = 1; i <= 5; ++i) {
    const double p = dane.WeakeningPositions[static_cast<std::size_t>(i)];
    if (FloatSign(p) >= 0 && std::fabs(p - x) <= kWeakeningReach) return true;
  }
  return false;
}

// Turns a point counterclockwise about the origin. Called with −theta, it gives the point's
// coordinates in axes turned by +theta.
Pt Turn(Pt p, double angleRad) {
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

bool Covers(Pt a, Pt b) {
  return std::fabs(a.x - b.x) < kCornerCoverage && std::fabs(a.y - b.y) < kCornerCoverage;
}

// Looks for a corner at the reflected place: with sx = 1, sy = −1 the corner (50, 20) needs one
// near (50, −20). A corner lying on the axis matches itself.
bool HasMirror(const std::vector<Pt>& corners, Pt c, double sx, double sy) {
  return std::any_of(corners.begin(), corners.end(), [&](Pt o) {
    return std::fabs(c.x - sx * o.x) < kMirrorTolerance && std::fabs(c.y - sy * o.y) < kMirrorTolerance;
  });
}

// The net section's principal axes, moduli and symmetry at a weakening point.
double NetSectionAt(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki) {
  const TDaneDrewna& d = context.Dane;
  const bool principal = d.HolesInPrincipalAxes != 0;
  const NetSectionValues net = NetSectionWithHoles(section, d.Holes, principal, wyniki.SingleRound);
  if (net.HoleOutside) context.Warning.Set(kWarningHoleOutsideSection);
  wyniki.HoleAtEdge = net.HoleAtEdge;
  wyniki.An = net.An;
  if (FloatSign(net.An) <= 0) {
    // The holes take the whole section.
    wyniki.An = 0;
    wyniki.ex = wyniki.ey = 0;
    wyniki.Wxn = wyniki.Wyn = 0;
    wyniki.HolesSymmetric = false;
    context.Warning.Set(kWarningHoleOutsideSection);
    return kCheckFailed;
  }
  const double toRad = framecalc::kernel::kPi / 180;
  const double ix = net.Ix, iy = net.Iy, ixy = net.Ixy;
  double theta = 0;
  // Direction of the principal axes in degrees. Ix = 300, Iy = 100, Ixy = −100 give 0.5 · atan(1)
  // = 22.5°. Equal moments of inertia would divide by zero, so the other branch takes ±45°, or 0
  // when Ixy vanishes relative to their mean.
  if (FloatSign(ix - iy) != 0) {
    theta = 0.5 * std::atan(-2 * ixy / (ix - iy)) / toRad;
  } else {
    theta = -45.0 * FloatSign(ixy / ((ix + iy) / 2));
  }
  // The arctangent alone may point at the minor axis. With Ix < Iy a quarter turn moves theta to
  // the axis of the larger moment, i1: 22.5° becomes −67.5°, and 0 becomes 90°.
  if (FloatSign(ix - iy) < 0) theta = FloatSign(theta) == 0 ? 90 : theta - 90 * FloatSign(theta);
  const double mean = (ix + iy) / 2, radius = std::sqrt(ixy * ixy + Square(ix - iy) / 4);
  const double i1 = mean + radius, i2 = mean - radius;

  // Hole corners (mm, about the centroid), at most 28, into the net principal axes.
  const double alpha = section.Alfa * toRad;
  std::vector<Pt> corners;
  for (const TOtwor& hole : d.Holes) {
    for (const Pt c : {Pt{hole.x - hole.b / 2, hole.y + hole.h / 2}, Pt{hole.x + hole.b / 2, hole.y + hole.h / 2},
                       Pt{hole.x + hole.b / 2, hole.y - hole.h / 2}, Pt{hole.x - hole.b / 2, hole.y - hole.h / 2}}) {
      if (corners.size() >= kTestedCorners) break;
      Pt mm{c.x * 10, c.y * 10};
      // Holes given in the gross principal axes are first turned by Alfa into the central axes,
      // which theta is measured from; without this step the next turn would start from the wrong
      // frame.
      if (principal) mm = Turn(mm, alpha);
      corners.push_back(Turn(mm, -theta * toRad));
    }
  }
  // Both reflections must hold for each corner. With no holes the list is empty and the result is
  // true.
  wyniki.HolesSymmetric = std::all_of(corners.begin(), corners.end(), [&](Pt c) {
    return HasMirror(corners, c, 1, -1) && HasMirror(corners, c, -1, 1);
  });

  // Extreme fibres of the net section (mm, net principal axes).
  double xMin = kFarAway, xMax = -kFarAway, yMin = kFarAway, yMax = -kFarAway;
  const auto widen = [&](Pt p) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y);
    yMax = std::max(yMax, p.y);
  };
  const double xc = section.Xc * 10, yc = section.Yc * 10;
  if (wyniki.SingleRound) {
    // A circle's extents are the same about any axes: its own, not turned.
    for (const Pt p : {Pt{section.MinX - xc, section.MinY - yc}, Pt{section.MaxX - xc, section.MaxY - yc}}) widen(p);
  } else {
    std::vector<Pt> outline;
    for (const auto& profile : section.Profiles) {
      if (FloatSign(profile->FPole) <= 0) continue;
      framecalc::sections::TOutline o;
      profile->GetOutline(o);
      profile->PlaceOutline(o);
      for (int i = 3; i <= o.N - 6; ++i) outline.push_back(Turn({o[i].x - xc, o[i].y - yc}, -theta * toRad));
    }
    // An outline point and a hole corner that coincide are both cut away, so neither counts. On a
    // section 100 wide and 200 high, a hole 100 × 20 at the top edge removes (±50, 100), and the
    // hole's lower corners set yMax = 80.
    for (const Pt p : outline) {
      if (std::none_of(corners.begin(), corners.end(), [&](Pt c) { return Covers(p, c); })) widen(p);
    }
    for (const Pt c : corners) {
      if (std::none_of(outline.begin(), outline.end(), [&](Pt p) { return Covers(p, c); })) widen(c);
    }
  }
  // Distances are measured from the net centroid, in cm. In the example above it moves down 1 cm,
  // so both edges lie 9 cm away (8 + 1 and 10 − 1) and Wxn = i1 / 9.
  const Pt shift = Turn({net.ex, net.ey}, -theta * toRad);
  const double yFar = std::max(std::fabs(yMax / 10 - shift.y), std::fabs(yMin / 10 - shift.y));
  const double xFar = std::max(std::fabs(xMax / 10 - shift.x), std::fabs(xMin / 10 - shift.x));
  wyniki.Wxn = yFar > 0 ? i1 / yFar : 0;
  wyniki.Wyn = xFar > 0 ? i2 / xFar : 0;
  wyniki.ex = shift.x;
  wyniki.ey = shift.y;
  // Net axes turned beyond 45° from the gross ones exchange their roles.
  if (std::cos((section.Alfa - theta) * toRad) < 1 / std::sqrt(2.0)) {
    // CheckTension divides Mx by Wxn, so Wxn must stay with the gross first axis. With Alfa = 0
    // and theta = 90° the cosine is 0 and the pairs swap.
    std::swap(wyniki.Wxn, wyniki.Wyn);
    std::swap(wyniki.ex, wyniki.ey);
  }
  return 0;
}

}  // namespace

// Takes the worse of the two end notches at any x, then fills An, Wxn and Wyn for that x.
// CheckTension divides by these, so it has to come afterwards. PrepareMemberResults must have run
// before, as it sets SingleRound and clears notches that do not apply.
double CheckWeakenings(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki, double x) {
  TDaneDrewna& d = context.Dane;
  const framecalc::model::TPretRec& bar = context.Bars.Bar(1);
  double util = 0;
  util = std::max(util, NotchUtilisation(context, section, wyniki,
                                         {d.NotchA, &d.NotchDepthA, d.NotchLengthA, 0, -1, bar.SectionA, &wyniki.VA,
                                          &wyniki.TauA, &wyniki.kA}));
  util = std::max(util, NotchUtilisation(context, section, wyniki,
                                         {d.NotchB, &d.NotchDepthB, d.NotchLengthB, bar.Length, 1, bar.SectionB,
                                          &wyniki.VB, &wyniki.TauB, &wyniki.kB}));
  // Away from a weakening the gross section stands in, with the smaller modulus of each pair of
  // edges.
  if (!IsWeakeningPoint(d, x)) {
    wyniki.Wxn = std::min(std::fabs(section.W1Top), std::fabs(section.W1Bottom));
    wyniki.Wyn = std::min(std::fabs(section.W2Left), std::fabs(section.W2Right));
    wyniki.An = section.Area;
    return util;
  }
  return std::max(util, NetSectionAt(context, section, wyniki));
}

// Only a positive N is tension; otherwise the stress and utilisation are 0, though Wx and Wy are
// already filled.
double CheckTension(TimberDesignContext& context, const TPrzekroj& section, TWynikiDrewna& wyniki) {
  wyniki.Wx = std::min(std::fabs(section.W1Top), std::fabs(section.W1Bottom));
  wyniki.Wy = std::min(std::fabs(section.W2Left), std::fabs(section.W2Right));
  if (FloatSign(wyniki.N) <= 0) {
    wyniki.SigmaT = 0;
    return 0;
  }
  const auto& material = *wyniki.Material;
  const double rdt = MemberRdt(context.Dane, material), rdm = MemberRdm(context.Dane, material);
  wyniki.SigmaT = StressOver(std::fabs(wyniki.N), wyniki.An) * 10;
  // Bending stress is scaled by Rdt/Rdm so that the sum can be compared with Rdt alone. Mx = 2 kNm
  // on 400 cm³ is 5 MPa; with a ratio of 0.6 it adds 3 MPa.
  if (wyniki.HasMx) wyniki.SigmaT += StressOver(std::fabs(wyniki.Mx), wyniki.Wxn) * rdt / rdm * 1000;
  if (wyniki.HasMy) wyniki.SigmaT += StressOver(std::fabs(wyniki.My), wyniki.Wyn) * rdt / rdm * 1000;
  return wyniki.SigmaT / WorkConditionFactor(context.Dane, material, false) / rdt;
}

}  // namespace timbdesold
