/*
 * Finds how far the compressed walls of a column section buckle locally and what section is left
 * once their ineffective strips are cut out. EffectiveColumnSection drives the work: one
 * EvaluateWalls pass under the real forces gives the utilisation, then compression, bending about
 * x and bending about y are each run with a unit action. The passes share the wall list:
 * EvaluateWalls writes each wall's ReductionFactor and DesignStrength, the Lower functions may
 * reduce DesignStrength, and RemoveIneffectiveStrips reads both, so these steps must keep their
 * order. The strip sums then give the effective area and moduli, from which the ψ factors follow.
 */
#include "designkernel/wall_buckling.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "designkernel/design_warning.h"
#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace designkernel {

namespace fs = framecalc::sections;

namespace detail {

// Compression is negative, so Min is the stress at the more compressed end, and a Min of zero or
// more means that neither end is compressed.
struct EndStresses {
  double S1 = 0, S2 = 0, Min = 0;
};

EndStresses StressesAtEnds(const fs::TPrzekroj& section, const TScianka& w, double N, double Mx, double My) {
  EndStresses s;
  // Wall coordinates are in mm and section properties in cm, hence the division by 10.
  s.S1 = NormalStress(section, N, Mx, My, w.X1 / 10, w.Y1 / 10);
  s.S2 = NormalStress(section, N, Mx, My, w.X2 / 10, w.Y2 / 10);
  s.Min = std::min(s.S1, s.S2);
  return s;
}

bool ClosedCurve(const TScianka& w, std::uint8_t closedWallsCurve) {
  return (w.IsTubeWall != 0 || w.IsBoxWall != 0) && closedWallsCurve != 0;
}

// λp of a compressed wall with the stress ratio ψ; false for an outstand
// that is too short or not compressed at its held end, which keeps φp = 1.
[[nodiscard]] bool PlateSlenderness(const TScianka& w, double psi, double a, double fd, double& lambdaP) {
  double k = 0;
  if (w.SupportedEnds == 2) {
    // The two branches meet at ψ = 0, where both give 0.4; uniform compression, ψ = 1, gives k =
    // 1.
    k = FloatSign(psi) >= 0 ? 0.6 * psi + 0.4 : 0.4 / (1 - psi);
    // A panel shorter than its width gets a smaller k: with a / Length = 0.5 and ψ = 1, k = 2 /
    // (0.5 + 2) = 0.8. At a / Length = 1 the formula gives back k itself, so there is no jump.
    if (a / w.Length < 1 && psi >= 0.5) k = 2 * k / (a / w.Length + w.Length / a);
  } else {
    if (a / w.Length < 1.6 || FloatSign(psi) < 0) return false;
    k = 0.8 * psi + 2.2;
  }
  // At fd = 215 a wall held at both ends under uniform compression reaches λp = 1 when Length /
  // Thickness is 56. For an outstand with ψ = 1, k is 3, and a ratio of 14 already gives 0.75.
  lambdaP = std::sqrt(fd / 215) * (w.Length / w.Thickness) * k / 56;
  return true;
}

bool SameValue(double a, double b) { return FloatSign(a - b) == 0; }

double Round3(double v) { return RoundHalfEven(v * 1000) / 1000; }

double SignOr(double v, double fallback) { return FloatSign(v) != 0 ? FloatSign(v) : fallback; }

// The section in mm units with the ineffective strips taken away.
struct StripSums {
  // Sums in mm about the centroid and principal axes of the gross section. Ixy, Sx and Sy of the
  // full section are zero there, so after the cuts they hold just the strips' share, with its sign
  // reversed.
  double A = 0, Ix = 0, Iy = 0, Ixy = 0, Sx = 0, Sy = 0;
};

Point2 OuterPoint(double x, double y, const TScianka& w) {
  // Moves a point of the wall's centre line by half the thickness, square to the wall and away
  // from the origin. A horizontal wall 10 mm thick shifts by 5 in y and by nothing in x; a
  // coordinate of zero stays zero.
  const double half = w.Thickness / 2;
  return {x + FloatSign(x) * std::fabs((w.Y2 - w.Y1) * half / w.Length),
          y + FloatSign(y) * std::fabs((w.X2 - w.X1) * half / w.Length)};
}

StripSums RemoveIneffectiveStrips(const fs::TPrzekroj& section, TSciankaList& walls, std::uint8_t closedWallsCurve,
                                  std::uint8_t method, double minProduct, double fd, double a, double N, double Mx,
                                  double My, std::vector<Point2>& points, DesignWarningGate& warnings) {
  StripSums sum{section.Area * 100, section.J1 * 1e4, section.J2 * 1e4, 0, 0, 0};
  for (auto& wall : walls) {
    TScianka& w = *wall;
    const EndStresses st = StressesAtEnds(section, w, N, Mx, My);
    bool compressed = FloatSign(st.Min) < 0;
    // Method 2 cuts only the walls that govern the resistance.
    if (method == kReduceByGoverningWalls && !SameValue(w.ReductionFactor * fd, minProduct) &&
        SameValue(w.DesignStrength, fd)) {
      // A wall left whole here gets φ = 1 below and a strip of zero length, so the sums don't
      // change. The product is formed with fd and not with DesignStrength because the governing
      // walls may have had their strength lowered already.
      compressed = false;
    }
    double psi = 0;
    double phi = 1;
    if (compressed) {
      psi = ((st.S1 + st.S2) / 2) / st.Min;
      double lambdaP = 0;
      if (PlateSlenderness(w, psi, a, fd, lambdaP)) {
        phi = WallEffectiveFactor(ClosedCurve(w, closedWallsCurve), psi, lambdaP, warnings);
      } else {
        psi = 0;
      }
    }
    // Written in all three load cases, compression too, so the value that remains is that of the
    // last case run.
    w.ReductionFactorBending = phi;

    const double L = w.Length;
    const double t = w.Thickness;
    sum.A -= (1 - phi) * L * t;
    // A wall not held at both ends keeps its part next to end 1, and the strip is cut from end 2.
    double b1 = phi * L;
    double b2 = 0;
    if (w.SupportedEnds == 2) {
      // The kept width is split between the two ends, the shorter part at the more compressed one.
      // With L = 400, φ = 0.8 and ψ = 1 each end keeps 160 and the middle 80 go; with ψ = 0.5 the
      // parts are 128 and 192. The swap serves walls whose end 2 is the more compressed.
      b1 = (0.3 + 0.2 * psi) * phi * L;
      b2 = phi * L - b1;
      if (st.S1 > st.S2) std::swap(b1, b2);
    }
    const double ux = w.X2 - w.X1;
    const double uy = w.Y2 - w.Y1;
    // P and Q are the ends of the strip that is cut out.
    const Point2 P{w.X1 + b1 / L * ux, w.Y1 + b1 / L * uy};
    const Point2 Q{w.X2 - b2 / L * ux, w.Y2 - b2 / L * uy};
    const double r = L - b1 - b2;
    const double rt = r * t;
    // The strip's own moments of inertia, Ir about its long axis and Il about the axis across it.
    const double Ir = t * t * rt / 12;
    const double Il = r * r * rt / 12;
    const double dx = Q.x - P.x;
    const double dy = Q.y - P.y;
    const double D = (dx * dx - dy * dy) * (Ir - Il) / 2;
    // The turn of the strip is measured against the wall's own length.
    const double L2 = L * L;
    // (P.y + Q.y) / 2 is the height of the strip's centre, so its square times the area rt is the
    // parallel-axis term, here and in the next two sums.
    sum.Ix -= D / L2 + (Ir + Il) / 2 + (P.y + Q.y) * (P.y + Q.y) * rt / 4;
    sum.Iy -= (Ir + Il) / 2 - D / L2 + (P.x + Q.x) * (P.x + Q.x) * rt / 4;
    sum.Ixy -= (Ir - Il) * dx * dy / L2 + rt * (P.x + Q.x) * (P.y + Q.y) / 4;
    sum.Sx -= rt * (P.y + Q.y) / 2;
    sum.Sy -= rt * (P.x + Q.x) / 2;

    // These are the candidates for the extreme fibre. Cutting the middle of a wall leaves both its
    // ends in place, while an outstand now ends at P.
    points.push_back(OuterPoint(w.X1, w.Y1, w));
    if (w.SupportedEnds == 2) {
      points.push_back(OuterPoint(w.X2, w.Y2, w));
    } else {
      points.push_back(OuterPoint(P.x, P.y, w));
    }
  }
  return sum;
}

// The wall with the smallest product ReductionFactor × DesignStrength among
// those whose product differs from the smallest one.
struct SecondProduct {
  double Product = 1e20;
  double Phi = 1;
  const TScianka* Wall = nullptr;
};

// When no wall has a differing product, the result keeps 1e20, Phi = 1 and no wall, and the
// callers then lower nothing.
SecondProduct FindSecondProduct(const TSciankaList& walls, double minProduct) {
  SecondProduct second;
  for (const auto& w : walls) {
    const double product = w->ReductionFactor * w->DesignStrength;
    if (SameValue(product, minProduct)) continue;
    if (product < second.Product) {
      second.Product = product;
      second.Phi = w->ReductionFactor;
      second.Wall = w.get();
    }
  }
  return second;
}

bool AtSmallestProduct(const TScianka& w, double minProduct) {
  return SameValue(w.ReductionFactor * w.DesignStrength, minProduct);
}

// Method 2 under compression: the governing walls take the design strength
// of the next weakest wall.
double LowerForCompression(TSciankaList& walls, double minProduct) {
  const SecondProduct second = FindSecondProduct(walls, minProduct);
  for (auto& w : walls) {
    // With fd = 215 and factors 0.6 and 0.8 the products are 129 and 172, so the wall with 0.6
    // gets DesignStrength 172. The 0.8 is returned for ReducedPsi.
    if (AtSmallestProduct(*w, minProduct) && w->DesignStrength > second.Product) w->DesignStrength = second.Product;
  }
  return second.Phi;
}

// Method 2 under bending: the governing walls take the next weakest wall's
// design strength scaled by their distances from the axis on the
// compressed side. distance(x, y) gives that distance, or a negative value
// for an end on the other side.
template <typename Distance>
double LowerForBending(TSciankaList& walls, double minProduct, Distance distance) {
  const SecondProduct second = FindSecondProduct(walls, minProduct);
  double dm = 0;
  if (second.Wall != nullptr) {
    // The farthest compressed end of the second wall. It stays 0 when there is no such wall or it
    // lies wholly on the other side, and the strengths are then left alone.
    dm = std::max({dm, distance(second.Wall->X1, second.Wall->Y1), distance(second.Wall->X2, second.Wall->Y2)});
  }
  if (dm > 0) {
    for (auto& w : walls) {
      if (!AtSmallestProduct(*w, minProduct) || !(w->DesignStrength > second.Product)) continue;
      double dmin = 1e20;
      for (const double d : {distance(w->X1, w->Y1), distance(w->X2, w->Y2)}) {
        if (d >= 0) dmin = std::min(dmin, d);
      }
      // Stress grows in proportion to the distance from the axis, so the nearest compressed end
      // decides: with a second product of 172 at dm = 200 and dmin = 150 the wall gets 129.
      w->DesignStrength = dmin * second.Product / dm;
    }
  }
  return second.Phi;
}

struct Inertia {
  double Ix = 0, Iy = 0;
};

// Moves the points to the effective centroid and, for a section whose
// principal moments differ, turns them into the effective principal axes.
Inertia CentreAndTurn(const StripSums& s, const fs::TPrzekroj& section, std::vector<Point2>& points) {
  const double ex = s.Sy / s.A;
  const double ey = s.Sx / s.A;
  // Parallel-axis shift from the gross centroid to the effective one. It has to use the sums
  // before any turning.
  double ix = s.Ix - ey * ey * s.A;
  double iy = s.Iy - ex * ex * s.A;
  const double ixy = s.Ixy - s.A * ex * ey;
  for (Point2& p : points) {
    p.x -= ex;
    p.y -= ey;
  }
  double alpha = 0;
  if (FloatSign(ix - iy) == 0) {
    // Equal moments would make the quotient below divide by zero; the axes then lie at 45 degrees,
    // or stay put when ixy is zero too.
    alpha = -45.0 * FloatSign(ixy / ((ix + iy) / 2));
  } else {
    alpha = 0.5 * std::atan(-2 * ixy / (ix - iy)) * 180 / framecalc::kernel::kPi;
    // The arctangent alone would give the axis of the smaller moment here. A quarter turn (10
    // becomes -80, 0 becomes 90) makes x the axis of the larger one, to match mean + radius below.
    if (ix - iy < 0) alpha = FloatSign(alpha) == 0 ? alpha + 90 : alpha - 90 * FloatSign(alpha);
  }
  if (FloatSign(section.J1 - section.J2) != 0) {
    const double mean = (ix + iy) / 2;
    const double radius = std::sqrt((ix - iy) * (ix - iy) / 4 + ixy * ixy);
    ix = mean + radius;
    iy = mean - radius;
    const double a = alpha * framecalc::kernel::kDegToRad;
    const double c = std::cos(a);
    const double sn = std::sin(a);
    // Both new coordinates are computed from the old point before the assignment, so x is not
    // overwritten too early.
    for (Point2& p : points) p = {p.x * c + p.y * sn, -p.x * sn + p.y * c};
  }
  return {ix, iy};
}

double CapAtOne(double v) { return std::min(v, 1.0); }

// Method 1 takes the effective-to-gross ratio, method 2 multiplies it by the second wall's factor
// (0.9 × 0.95 = 0.855), and any other value falls back to the smallest wall factor.
double ReducedPsi(std::uint8_t method, double phi, double phi2, double effectiveRatio) {
  if (method == kReduceByEffectiveSection) return CapAtOne(Round3(effectiveRatio));
  if (method == kReduceByGoverningWalls) return CapAtOne(Round3(phi2 * effectiveRatio));
  return CapAtOne(Round3(phi));
}

// The chord's buckling lowers the factors of a built-up member.
void ReduceByChord(const fs::TPrzekroj& section, double fd, double a, EffectiveSection& out) {
  // Needs at least one profile; the caller has returned earlier for an empty list.
  const fs::TProfil& first = *section.Profiles[0];
  // The chord's slenderness, with Fi1 brought from cm to mm: a = 840 and Fi1 = 1 at fd = 215 give
  // 84 / 84 = 1.
  const double lambda1 = (a / first.Fi1 / 10) / (84 * std::sqrt(215 / fd));
  const char curve = first.FKsztalt == 'I' && first.Fh / first.Fs > 1.2 ? 'b' : 'c';
  out.PhiChord = BucklingCoefficient(curve, lambda1);
  out.PsiN = std::min(out.PsiN, out.PhiChord);
  // When the section's axes are turned, the factors for x and y change places in the two-chord
  // case.
  const bool unturned = FloatSign(section.Alfa) == 0;
  const int kind = section.Kind;
  if (kind <= 6) {
    if (section.Profiles.size() < 2) return;
    const fs::TProfil& second = *section.Profiles[1];
    if (SameValue(first.Fy, second.Fy)) {
      double& psi = unturned ? out.PsiY : out.PsiX;
      psi = std::min(psi, out.PhiChord);
    }
    if (SameValue(first.Fx, second.Fx)) {
      double& psi = unturned ? out.PsiX : out.PsiY;
      psi = std::min(psi, out.PhiChord);
    }
  } else if (kind <= 9) {
    out.PsiX = std::min(out.PsiX, out.PhiChord);
    out.PsiY = std::min(out.PsiY, out.PhiChord);
  } else {
    out.PsiX = std::min(out.PsiX, out.PhiChord);
  }
}

}  // namespace detail

double WallBucklingFactor(bool closed, double psi, double lambdaP, DesignWarningGate& warnings) {
  double phi = 0;
  // For a closed wall this block covers λp up to 1.35, for example 1.3 - 0.6 = 0.7 at ψ = 1 and λp
  // = 1. Beyond that phi is still 0 and the curve for open walls below fills it in.
  if (closed) {
    if (lambdaP <= 0.75 - 0.25 * psi) {
      phi = 1;
    } else if (lambdaP <= 1.35) {
      phi = 1.6 - 0.3 * psi - (0.8 - 0.2 * psi) * lambdaP;
    }
  }
  if (lambdaP > 3) {
    WarnWallSlenderness(warnings);
    // Not zero, because EvaluateWalls divides by this factor.
    phi = 0.001;
  } else if (!closed || lambdaP > 1.35) {
    if (lambdaP <= 0.75) {
      phi = 1;
    } else if (lambdaP <= 1) {
      phi = 0.8 * std::pow(lambdaP, -0.8);
    } else {
      phi = 0.8 * std::pow(lambdaP, -1.6);
    }
  }
  // The cap is needed just above λp = 0.75, where 0.8 · λp^-0.8 is still about 1.007.
  return std::min(phi, 1.0);
}

double WallEffectiveFactor(bool closed, double psi, double lambdaP, DesignWarningGate& warnings) {
  double phi = 0;
  if (closed) {
    if (lambdaP <= 0.75 - 0.25 * psi) {
      phi = 1;
    } else if (lambdaP <= 1) {
      // At ψ = 1 and λp = 0.8 this gives 1.2 - 0.32 = 0.88. Above 1 closed walls share the open
      // curve.
      phi = 1.6 - 0.4 * psi - (0.8 - 0.4 * psi) * lambdaP;
    }
  }
  if (lambdaP > 3) {
    WarnWallSlenderness(warnings);
    // Zero takes the whole width of the wall out of the effective section.
    phi = 0;
  } else if (!closed || lambdaP > 1) {
    phi = lambdaP <= 0.75 ? 1 : 0.8 * std::pow(lambdaP, -0.8);
  }
  return std::min(phi, 1.0);
}

WallPass EvaluateWalls(const fs::TPrzekroj& section, TSciankaList& walls, std::uint8_t closedWallsCurve, double fd,
                       double memberLength, double N, double Mx, double My, DesignWarningGate& warnings) {
  using namespace detail;
  WallPass pass;
  for (auto& wall : walls) {
    TScianka& w = *wall;
    w.DesignStrength = fd;
    const EndStresses st = StressesAtEnds(section, w, N, Mx, My);
    // Walls without compression don't compete for MinProduct. If no wall is compressed, the pass
    // returns 1e20 with Phi = 1.
    if (FloatSign(st.Min) >= 0) {
      w.ReductionFactor = 1;
      continue;
    }
    // Mean stress over the largest compression: -100 and -50 give 0.75, -100 and 0 give 0.5, -100
    // and 200 give -0.5. Min is below zero here, so the division holds.
    const double psi = ((st.S1 + st.S2) / 2) / st.Min;
    double lambdaP = 0;
    w.ReductionFactor = PlateSlenderness(w, psi, memberLength, fd, lambdaP)
                            ? WallBucklingFactor(ClosedCurve(w, closedWallsCurve), psi, lambdaP, warnings)
                            : 1;
    w.WallUtilisation = std::fabs(st.Min) * 0.001 / w.ReductionFactor / w.DesignStrength;
    pass.MaxUtilisation = std::max(pass.MaxUtilisation, w.WallUtilisation);
    const double product = w.ReductionFactor * w.DesignStrength;
    if (product < pass.MinProduct) {
      pass.MinProduct = product;
      pass.Phi = w.ReductionFactor;
    }
  }
  return pass;
}

EffectiveSection EffectiveColumnSection(const fs::TPrzekroj& section, TSciankaList& walls,
                                        std::uint8_t closedWallsCurve, std::uint8_t reductionMethod, double fd,
                                        double memberLength, double N, double Mx, double My, int defaultSignX,
                                        int defaultSignY, DesignWarningGate& warnings) {
  using namespace detail;
  EffectiveSection out;
  const auto& profiles = section.Profiles;
  // These single profiles return the defaults: factors of 1, zero utilisation, and walls left
  // unevaluated.
  if (profiles.size() == 1 && (profiles[0]->FKsztalt == 'B' || profiles[0]->FKsztalt == 'D')) return out;
  const double a = memberLength;
  // The one pass with the real forces. The later passes overwrite the walls' fields, so the
  // utilisation is taken now.
  out.Utilisation = EvaluateWalls(section, walls, closedWallsCurve, fd, a, N, Mx, My, warnings).MaxUtilisation;
  // Nothing to reduce (and no area to divide by) without profiles.
  if (profiles.empty()) return out;

  // Here the wall factors serve directly as ψ, unrounded and whatever the method; bending about x
  // stands for both axes, and the effective area and moduli stay 0.
  if (profiles[0]->FKsztalt == 'R') {
    const double phiN = EvaluateWalls(section, walls, closedWallsCurve, fd, a, -1, 0, 0, warnings).Phi;
    out.PsiN = out.PhiMin = phiN;
    const double phiM = EvaluateWalls(section, walls, closedWallsCurve, fd, a, 0, SignOr(Mx, 1), 0, warnings).Phi;
    out.PsiX = out.PsiY = phiM;
    if (phiM < out.PhiMin) out.PhiMin = phiM;
    return out;
  }

  const std::uint8_t method = reductionMethod;
  const bool lowers = method == kReduceByGoverningWalls;
  std::vector<Point2> points;

  // Compression.
  {
    const WallPass pass = EvaluateWalls(section, walls, closedWallsCurve, fd, a, -1, 0, 0, warnings);
    // Must run between the two passes over the walls: it needs the fresh products, and the strip
    // removal tells the governing walls by the strengths it leaves. The next EvaluateWalls sets
    // DesignStrength back to fd.
    out.PhiN2 = lowers ? LowerForCompression(walls, pass.MinProduct) : 1;
    const StripSums s =
        RemoveIneffectiveStrips(section, walls, closedWallsCurve, method, pass.MinProduct, fd, a, -1, 0, 0, points,
                                warnings);
    out.AEff = s.A / 100;
    out.ExShift = s.Sy / s.A;
    out.EyShift = s.Sx / s.A;
    out.PhiMin = Round3(pass.Phi);
    out.PsiN = ReducedPsi(method, pass.Phi, out.PhiN2, out.AEff / section.Area);
  }

  // Bending about x.
  {
    const double mx = SignOr(Mx, defaultSignX != 0 ? defaultSignX : 1);
    const WallPass pass = EvaluateWalls(section, walls, closedWallsCurve, fd, a, 0, mx, 0, warnings);
    // Ends on the compressed side, y·Mx < 0, at their distance |y|.
    const auto distance = [mx](double, double y) { return FloatSign(y * mx) < 0 ? std::fabs(y) : -1.0; };
    out.PhiX2 = lowers ? LowerForBending(walls, pass.MinProduct, distance) : 1;
    const StripSums s =
        RemoveIneffectiveStrips(section, walls, closedWallsCurve, method, pass.MinProduct, fd, a, 0, mx, 0, points,
                                warnings);
    const Inertia inertia = CentreAndTurn(s, section, points);
    if (!points.empty()) {
      const auto [low, high] =
          std::minmax_element(points.begin(), points.end(), [](const Point2& p, const Point2& q) { return p.y < q.y; });
      const double sg = FloatSign(mx);
      // The smallest signed value belongs to the outermost compressed fibre, whichever way the
      // moment turns. With Ix = 2e8 mm⁴ and y = 200 mm, v is 1e-6 in size, and 0.001 / v gives
      // 1000 cm³.
      const double v = std::min(sg * high->y / inertia.Ix, sg * low->y / inertia.Ix);
      out.WxEff = 0.001 / std::fabs(v);
    }
    out.WxGross = std::fabs(std::min(FloatSign(mx) * section.W1Top, FloatSign(mx) * section.W1Bottom));
    // Only a lower factor replaces PhiMin, so it ends as the smallest of the three load cases.
    if (pass.Phi < out.PhiMin) out.PhiMin = Round3(pass.Phi);
    out.PsiX = ReducedPsi(method, pass.Phi, out.PhiX2, out.WxEff / out.WxGross);
  }

  // Bending about y.
  {
    const double my = SignOr(My, defaultSignY != 0 ? defaultSignY : 1);
    const WallPass pass = EvaluateWalls(section, walls, closedWallsCurve, fd, a, 0, 0, my, warnings);
    // Ends on the compressed side, x·My > 0, at their distance |x|.
    const auto distance = [my](double x, double) { return FloatSign(x * my) > 0 ? std::fabs(x) : -1.0; };
    out.PhiY2 = lowers ? LowerForBending(walls, pass.MinProduct, distance) : 1;
    const StripSums s =
        RemoveIneffectiveStrips(section, walls, closedWallsCurve, method, pass.MinProduct, fd, a, 0, 0, my, points,
                                warnings);
    const Inertia inertia = CentreAndTurn(s, section, points);
    // The sign is reversed against bending about x, since a positive My compresses the side with
    // positive x.
    const double sg = -FloatSign(my);
    if (!points.empty()) {
      const auto [low, high] =
          std::minmax_element(points.begin(), points.end(), [](const Point2& p, const Point2& q) { return p.x < q.x; });
      const double v = std::min(sg * high->x / inertia.Iy, sg * low->x / inertia.Iy);
      out.WyEff = 0.001 / std::fabs(v);
    }
    out.WyGross = std::fabs(std::min(sg * section.W2Left, sg * section.W2Right));
    if (pass.Phi < out.PhiMin) out.PhiMin = Round3(pass.Phi);
    out.PsiY = ReducedPsi(method, pass.Phi, out.PhiY2, out.WyEff / out.WyGross);
  }

  // This method works with the gross section, so the shift of the centroid is dropped, though AEff
  // and the moduli stay filled in.
  if (method == kReduceByPhi) out.ExShift = out.EyShift = 0;
  if (section.Kind >= 1 && section.Kind <= 10) ReduceByChord(section, fd, a, out);
  return out;
}

}  // namespace designkernel
