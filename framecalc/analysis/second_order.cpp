/*
 * Adds the bending effect of axial force to the global equations, one bar at a time.
 * AddSecondOrderBars walks the bar records, lets CondenseSecondOrderBar reduce each one to four
 * end quantities, and hands the result to AddCondensedBar, which turns it into global directions.
 * The reduction runs over the bar's result segments twice: first to build and invert the internal
 * matrix, then to find the internal deflection from the last end displacements. It therefore also
 * writes to the bar's load intervals. Both work matrices are shared by the bars, so nothing in
 * them outlives one bar.
 */
#include "framecalc/analysis/second_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framecalc/analysis/model_preparation.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"

namespace framecalc::analysis {

using model::TObcPrzedzialRec;
using model::TPretRec;
using model::TPrzedzialRec;

namespace {

// Largest gap between a segment end and an interval end that still counts as the same point: ends
// at 2.996 and 3.000 match, 2.990 and 3.000 do not.
constexpr double kIntervalEndTolerance = 0.005;

// Points on [-1, 1], paired with the weights by index. The weights add up to 2, the length of that
// range.
constexpr std::array<double, 8> kGaussPoints{-0.960289856497536, -0.796666477413627, -0.525532409916329,
                                             -0.18343464249565,  0.18343464249565,   0.525532409916329,
                                             0.796666477413627,  0.960289856497536};
constexpr std::array<double, 8> kGaussWeights{0.101228536290376, 0.222381034453374, 0.313706645877887,
                                              0.362683783378362, 0.362683783378362, 0.313706645877887,
                                              0.222381034453374, 0.101228536290376};

// These two tests must agree with the zero rows in EndShapeFunctions and with the slopes that
// IsFreeDof fixes. A rotation carried by an end function must not be free inside the bar as well,
// or it would be counted twice.
bool HasStartRotation(std::int32_t type) { return type == 0 || type == 1; }
bool HasEndRotation(std::int32_t type) { return type == 0 || type == 10; }

std::size_t U(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Each row has the value 1 for its own degree of freedom and 0 for the other seven. Row 1 starts
// at 1 and ends at 1 - 35 + 84 - 70 + 20 = 0; row 3 starts with 0.5·ξ² so that its second
// derivative at 0 is 1.
const std::array<std::array<double, 8>, kIntervalDofs> kIntervalShapeTable{{
    {1, 0, 0, 0, -35, 84, -70, 20},
    {0, 1, 0, 0, -20, 45, -36, 10},
    {0, 0, 0.5, 0, -5, 10, -7.5, 2},
    {0, 0, 0, 0, 35, -84, 70, -20},
    {0, 0, 0, 0, -15, 39, -34, 10},
    {0, 0, 0, 0, 2.5, -7, 6.5, -2},
    {0, 0, 0, 1.0 / 6, -2.0 / 3, 1, -2.0 / 3, 1.0 / 6},
    {0, 0, 0, 0, -1.0 / 6, 0.5, -0.5, 1.0 / 6},
}};

// n is the degree, not the count, so c must hold n + 1 coefficients: 7 for an interval slope
// called with n = 6.
double PolyValue(int n, const double* c, double x) {
  double v = 0;
  for (int i = n; i >= 0; --i) v = v * x + c[i];
  return v;
}

double QuadValue(const std::array<double, 3>& c, double x) { return (c[2] * x + c[1]) * x + c[0]; }

// degA belongs to p and degB to q, although q comes first among the arguments; the upper limit
// also comes before the lower. The highest degree used here is 2 + 6 + 6 = 14, which the rule
// still integrates exactly.
double GaussIntegral(int degA, int degB, const std::array<double, 3>& n, const double* q, const double* p,
                     double shiftQ, double shiftP, double to, double from) {
  // Maps [-1, 1] onto the range. From 2 to 6, half is 2 and mid is 4, and a constant 1 integrates
  // to 2 · 2 = 4.
  const double half = (to - from) / 2;
  const double mid = (to + from) / 2;
  double sum = 0;
  for (std::size_t g = 0; g < kGaussPoints.size(); ++g) {
    const double x = half * kGaussPoints[g] + mid;
    sum += kGaussWeights[g] * QuadValue(n, x) * PolyValue(degA, p, x - shiftP) * PolyValue(degB, q, x - shiftQ);
  }
  return sum * half;
}

// Deflection is fixed at both bar ends because the end functions carry it. At each end either the
// slope is fixed too, when an end function carries the rotation, or the curvature is, which keeps
// a hinge free of moment. With a single interval both blocks apply to it.
bool IsFreeDof(int r, int u, int k, std::int32_t barType) {
  if (r == 1) {
    if (k == 1) return false;
    if (k == 2 && (barType == 0 || barType == 1)) return false;
    if (k == 3 && (barType == 10 || barType == 11 || barType == 22)) return false;
  }
  if (r == u) {
    if (k == 4) return false;
    if (k == 5 && (barType == 0 || barType == 10)) return false;
    if (k == 6 && (barType == 1 || barType == 11 || barType == 22)) return false;
  }
  return true;
}

void IntervalShapeFunctions(double e, TIntervalShapes& shapes, TIntervalSlopes& slopes) {
  for (std::size_t k = 0; k < kIntervalDofs; ++k) {
    // The factor e^order makes a unit degree of freedom a true derivative in x, not in ξ. For the
    // start slope with e = 2, the x term becomes 1 · 2 / 2 = 1.
    const double scale = std::pow(e, kIntervalDofOrder[k]);
    double ej = 1;  // e^j
    for (std::size_t j = 0; j < 8; ++j) {
      shapes[k][j] = kIntervalShapeTable[k][j] * scale / ej;
      ej *= e;
    }
    for (std::size_t j = 0; j < 7; ++j) slopes[k][j] = static_cast<double>(j + 1) * shapes[k][j + 1];
  }
}

// Built on the first call and kept, since it does not depend on length or EJ;
// IntervalBendingMatrix applies both.
const TIntervalMatrix& UnitBendingMatrix() {
  static const TIntervalMatrix m = [] {
    TIntervalMatrix out{};
    // Second derivatives on ξ, then the exact integral of each product (in
    // long double: the sums cancel to a few digits of their terms).
    std::array<std::array<long double, 6>, kIntervalDofs> d2{};
    for (std::size_t k = 0; k < kIntervalDofs; ++k) {
      for (std::size_t j = 0; j < 6; ++j) {
        d2[k][j] = static_cast<long double>((j + 2) * (j + 1)) * kIntervalShapeTable[k][j + 2];
      }
    }
    for (std::size_t i = 0; i < kIntervalDofs; ++i) {
      for (std::size_t j = i; j < kIntervalDofs; ++j) {
        long double sum = 0;
        for (std::size_t a = 0; a < 6; ++a) {
          for (std::size_t b = 0; b < 6; ++b) sum += d2[i][a] * d2[j][b] / static_cast<long double>(a + b + 1);
        }
        out[i][j] = static_cast<double>(sum);
        out[j][i] = out[i][j];
      }
    }
    return out;
  }();
  return m;
}

// The tables are in ξ = x / length. Type 1 has no end rotation, type 10 no start rotation, and the
// default has neither, so its deflection runs straight between the ends. Missing rotations are
// zero rows, which keeps the order of the four functions the same for each type.
TEndShapes EndShapeFunctions(std::int32_t barType, double length) {
  TEndShapes psi{};
  switch (barType) {
    case 0:
      psi = {{{1, 0, -3, 2}, {0, 1, -2, 1}, {0, 0, 3, -2}, {0, 0, -1, 1}}};
      break;
    case 1:
      psi = {{{1, 0, -1.5, 0.5}, {0, 1, -1.5, 0.5}, {0, 0, 1.5, -0.5}, {0, 0, 0, 0}}};
      break;
    case 10:
      psi = {{{1, -1.5, 0, 0.5}, {0, 0, 0, 0}, {0, 1.5, 0, -0.5}, {0, -0.5, 0, 0.5}}};
      break;
    default:
      psi = {{{1, -1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}};
      break;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    double lk = 1;
    for (std::size_t k = 0; k < 4; ++k) {
      psi[i][k] /= lk;
      lk *= length;
    }
    // Rotation functions are multiplied by the length so that their slope in x, not in ξ, is 1 at
    // their own end.
    if (i == 1 || i == 3) {
      for (double& c : psi[i]) c *= length;
    }
  }
  return psi;
}

// Deflection, slope and curvature at the u + 1 interval boundaries come first, then two third
// derivatives per interval. Neighbours share a boundary: with u = 2, k = 4 of interval 1 and k = 1
// of interval 2 are both position 4. The third derivatives are not shared; those of interval 1
// take positions 10 and 11.
int BarDofPosition(int r, int u, int k) { return k <= 6 ? 3 * r - 3 + k : 3 * u + 2 * r + (k - 5); }

void IntervalBendingMatrix(std::int32_t barType, std::span<const TObcPrzedzialRec> intervals, int r, double ej,
                           TElementMatrix& m) {
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= r; ++j) ElementAt(m, i, j) = 0;
  }
  const int u = static_cast<int>(intervals.size());
  const TIntervalMatrix& unit = UnitBendingMatrix();
  for (int iv = 1; iv <= u; ++iv) {
    const double e = intervals[U(iv - 1)].XTo - intervals[U(iv - 1)].XFrom;
    for (int i = 1; i <= kIntervalDofs; ++i) {
      const bool freeI = IsFreeDof(iv, u, i, barType);
      const int pi = BarDofPosition(iv, u, i);
      for (int j = 1; j <= kIntervalDofs; ++j) {
        const int pj = BarDofPosition(iv, u, j);
        if (!freeI || !IsFreeDof(iv, u, j, barType)) {
          // A fixed freedom gets only a diagonal 1, so the matrix stays invertible and the unknown
          // stays decoupled. As its load entry is left at zero, it solves to zero.
          if (i == j) ElementAt(m, pi, pj) += 1;
          continue;
        }
        // Two second derivatives give e^-4, dx gives e, and each freedom adds its own order. Two
        // deflections scale with e^-3, two slopes with e^-1.
        const int power = kIntervalDofOrder[U(i - 1)] + kIntervalDofOrder[U(j - 1)] - 3;
        ElementAt(m, pi, pj) += unit[U(i - 1)][U(j - 1)] * std::pow(e, power) * ej;
      }
    }
  }
}

// m is only read until the factorisation has succeeded, so a false return leaves it as it was;
// work is overwritten either way.
bool InvertSymmetric(int r, TElementMatrix& m, TElementMatrix& work) {
  // Cholesky: L in the lower triangle of `work`.
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= i; ++j) {
      double s = ElementAt(m, i, j);
      for (int k = 1; k < j; ++k) s -= ElementAt(work, i, k) * ElementAt(work, j, k);
      if (i == j) {
        // Written as a negated comparison so that a NaN pivot is refused as well.
        if (!(s > 0)) return false;
        ElementAt(work, i, i) = std::sqrt(s);
      } else {
        ElementAt(work, i, j) = s / ElementAt(work, j, j);
      }
    }
  }
  // L⁻¹ in place of L (lower triangular).
  for (int i = 1; i <= r; ++i) {
    ElementAt(work, i, i) = 1 / ElementAt(work, i, i);
    for (int j = 1; j < i; ++j) {
      double s = 0;
      // Row i still holds L from column j to the diagonal, while the rows above already hold the
      // inverse. Going through j upwards keeps it that way; the reverse order would read
      // overwritten entries.
      for (int k = j; k < i; ++k) s -= ElementAt(work, i, k) * ElementAt(work, k, j);
      ElementAt(work, i, j) = s * ElementAt(work, i, i);
    }
  }
  // A⁻¹ = L⁻ᵀ·L⁻¹.
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= i; ++j) {
      double s = 0;
      // Starts at k = i because the inverse of L is zero above its diagonal.
      for (int k = i; k <= r; ++k) s += ElementAt(work, k, i) * ElementAt(work, k, j);
      ElementAt(m, i, j) = s;
      ElementAt(m, j, i) = s;
    }
  }
  return true;
}

namespace {

using TEndCoupling = std::array<std::array<double, kElementDofs>, 4>;

// Condensation of the inner freedoms onto the ends: Y = K_eb·K_bb⁻¹ (kbb
// holds the inverse), K_ee −= Y·K_ebᵀ, F_e −= Y·f_b.
void CondenseOntoEnds(int r, const TEndCoupling& keb, const TElementMatrix& kbb,
                      const std::array<double, kElementDofs>& fb, TCondensedBar& out) {
  TEndCoupling y{};
  for (std::size_t e = 0; e < 4; ++e) {
    for (int j = 1; j <= r; ++j) {
      double v = 0;
      for (int k = 1; k <= r; ++k) v += keb[e][U(k - 1)] * ElementAt(kbb, k, j);
      y[e][U(j - 1)] = v;
    }
  }
  for (std::size_t a = 0; a < 4; ++a) {
    for (std::size_t b = 0; b < 4; ++b) {
      double v = 0;
      for (std::size_t k = 0; k < U(r); ++k) v += y[a][k] * keb[b][k];
      out.Kee[a][b] -= v;
    }
    double v = 0;
    for (std::size_t k = 0; k < U(r); ++k) v += y[a][k] * fb[k];
    out.Fe[a] -= v;
  }
}

// The internal deflection q stored on the bar's u load intervals; returns
// its measure.
double StoreIntervalDeflection(TPretRec& bar, int u, const std::array<double, kElementDofs>& q,
                               TIntervalShapes& shapes, TIntervalSlopes& slopes) {
  const double ej = bar.EJ;
  double measure = 0;
  for (int rr = 1; rr <= u; ++rr) {
    TObcPrzedzialRec& interval = bar.LoadIntervals[U(rr - 1)];
    const double e = interval.XTo - interval.XFrom;
    IntervalShapeFunctions(e, shapes, slopes);
    for (std::size_t j = 0; j < 8; ++j) {
      double v = 0;
      for (int k = 1; k <= kIntervalDofs; ++k) v += q[U(BarDofPosition(rr, u, k) - 1)] * shapes[U(k - 1)][j];
      // Stored as EJ times the deflection, with x counted from the start of the interval and not
      // of the bar.
      interval.K[j] = ej * v;
    }
    double ek = 1;
    for (int k = 1; k <= 3; ++k) {
      // Multiplying by e^order turns slopes and curvatures into lengths, so the squares can be
      // added. With e = 2, a slope of 0.01 counts as 0.02 and adds 0.0004. Inner boundaries enter
      // once for each interval they touch.
      const double a = ek * q[U(3 * rr - 3 + k - 1)];
      const double b = ek * q[U(3 * rr + k - 1)];
      measure += a * a + b * b;
      ek *= e;
    }
    const double e3 = e * e * e;
    for (int k = 1; k <= 2; ++k) {
      const double a = e3 * q[U(3 * u + 2 * rr + 1 + k - 1)];
      measure += a * a;
    }
  }
  return measure;
}

}  // namespace

bool CondenseSecondOrderBar(TPretRec& bar, TElementMatrix& kbb, TElementMatrix& work, TCondensedBar& out) {
  out = {};
  const int u = static_cast<int>(std::min<std::size_t>(bar.LoadIntervals.size(), model::kLoadIntervalSlots));
  // A bar without intervals, length or stiffness is not a failure: it returns true with zero
  // terms, and its intervals are left alone.
  if (u < 1 || bar.Length <= 0 || bar.EJ == 0) return true;
  const int r = 5 * u + 3;
  const std::int32_t type = bar.Release;
  const double ej = bar.EJ;
  const TEndShapes psi = EndShapeFunctions(type, bar.Length);
  std::array<std::array<double, 3>, 4> dpsi{};
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t j = 0; j < 3; ++j) dpsi[i][j] = static_cast<double>(j + 1) * psi[i][j + 1];
  }
  const bool endExists[4] = {true, HasStartRotation(type), true, HasEndRotation(type)};
  const std::span<const TObcPrzedzialRec> intervals(bar.LoadIntervals.data(), U(u));

  // Must come before the segment loop, because it clears the block that flushInterval then adds
  // to.
  IntervalBendingMatrix(type, intervals, r, ej, kbb);

  TEndCoupling keb{};
  std::array<double, kElementDofs> fb{};
  TIntervalMatrix acc{};
  std::array<std::array<double, kIntervalDofs>, 4> accCoupling{};
  std::array<double, kIntervalDofs> accLoad{};
  TIntervalShapes shapes{};
  TIntervalSlopes slopes{};

  // The axial force and the slope the degrees of freedom do not carry, on one
  // result segment.
  auto axialOf = [&](const TPrzedzialRec& s) {
    // Coefficients of N(x), the derivative of the cubic A plus the constant U2[1], with x from the
    // bar start.
    return std::array<double, 3>{s.A[1] + bar.U2[1], 2 * s.A[2], 3 * s.A[3]};
  };
  auto freeSlopeOf = [&](const TPrzedzialRec& s) {
    std::array<double, 5> t{};
    // C is divided by EJ to become a slope; FrameW and ImperfectionW are added without that
    // division. The sum has degree 4, which is the degree passed with t below.
    for (std::size_t k = 0; k < 5; ++k) t[k] = static_cast<double>(k + 1) * s.C[k + 1] / ej;
    for (std::size_t k = 0; k < 3; ++k) t[k] += static_cast<double>(k + 1) * bar.FrameW[k + 1];
    t[0] += bar.ImperfectionW[1];
    t[1] += 2 * bar.ImperfectionW[2];
    return t;
  };

  // Adds the sums of one interval to the bar's arrays and clears them for the next. Fixed freedoms
  // were skipped while summing, so their rows receive zeros and keep the diagonal 1.
  auto flushInterval = [&](int iv) {
    for (int i = 1; i <= kIntervalDofs; ++i) {
      const int pi = BarDofPosition(iv, u, i);
      for (int j = 1; j <= kIntervalDofs; ++j) {
        ElementAt(kbb, pi, BarDofPosition(iv, u, j)) += acc[U(i - 1)][U(j - 1)];
      }
      for (std::size_t e = 0; e < 4; ++e) keb[e][U(pi - 1)] += accCoupling[e][U(i - 1)];
      fb[U(pi - 1)] += accLoad[U(i - 1)];
    }
    acc = {};
    accCoupling = {};
    accLoad = {};
  };

  int iv = 1;
  IntervalShapeFunctions(intervals[0].XTo - intervals[0].XFrom, shapes, slopes);
  // Needs the segments in order along the bar, with a segment end at each interval end, since iv
  // moves on only at such a match. Interval functions are shifted by the interval start; the end
  // functions and t count x from the bar start.
  for (const TPrzedzialRec& s : bar.Segments) {
    if (iv > u) break;
    const double shift = intervals[U(iv - 1)].XFrom;
    const std::array<double, 3> n = axialOf(s);
    const std::array<double, 5> t = freeSlopeOf(s);
    for (int i = 1; i <= kIntervalDofs; ++i) {
      if (!IsFreeDof(iv, u, i, type)) continue;
      const double* pi = slopes[U(i - 1)].data();
      for (int j = i; j <= kIntervalDofs; ++j) {
        if (!IsFreeDof(iv, u, j, type)) continue;
        // N multiplies the product of two slopes, so a negative N takes stiffness away from the
        // bending matrix. Only j >= i is integrated, and the other half is mirrored.
        const double v = GaussIntegral(6, 6, n, slopes[U(j - 1)].data(), pi, shift, shift, s.XTo, s.XFrom);
        acc[U(i - 1)][U(j - 1)] += v;
        if (j != i) acc[U(j - 1)][U(i - 1)] += v;
      }
      accLoad[U(i - 1)] -= GaussIntegral(6, 4, n, t.data(), pi, 0, shift, s.XTo, s.XFrom);
      for (std::size_t e = 0; e < 4; ++e) {
        if (endExists[e]) accCoupling[e][U(i - 1)] += GaussIntegral(6, 2, n, dpsi[e].data(), pi, 0, shift, s.XTo, s.XFrom);
      }
    }
    for (std::size_t a = 0; a < 4; ++a) {
      if (!endExists[a]) continue;
      for (std::size_t b = a; b < 4; ++b) {
        if (!endExists[b]) continue;
        const double v = GaussIntegral(2, 2, n, dpsi[b].data(), dpsi[a].data(), 0, 0, s.XTo, s.XFrom);
        out.Kee[a][b] += v;
        if (a != b) out.Kee[b][a] += v;
      }
      out.Fe[a] -= GaussIntegral(2, 4, n, t.data(), dpsi[a].data(), 0, 0, s.XTo, s.XFrom);
    }
    if (std::abs(s.XTo - intervals[U(iv - 1)].XTo) <= kIntervalEndTolerance) {
      flushInterval(iv);
      ++iv;
      if (iv <= u) IntervalShapeFunctions(intervals[U(iv - 1)].XTo - intervals[U(iv - 1)].XFrom, shapes, slopes);
    }
  }

  // An interval whose end no segment met within the tolerance still counts.
  if (iv <= u) flushInterval(iv);

  // On false, out already holds uncondensed sums and must not be used; the load intervals have not
  // been written yet. On true, kbb holds the inverse, which both the condensation and the solution
  // below rely on.
  if (!InvertSymmetric(r, kbb, work)) return false;

  // Has to run before fb is extended below. The end displacements are unknowns of the global
  // system here, acting through keb; with their last values in fb as well they would count twice.
  CondenseOntoEnds(r, keb, kbb, fb, out);

  // The internal deflection from the end displacements of the last solution.
  const std::array<double, 3> endSlope{bar.W2[1] / ej, 2 * bar.W2[2] / ej, 3 * bar.W2[3] / ej};
  iv = 1;
  // The first pass left the functions of a later interval in shapes and slopes, so the second
  // starts again from interval 1.
  IntervalShapeFunctions(intervals[0].XTo - intervals[0].XFrom, shapes, slopes);
  for (const TPrzedzialRec& s : bar.Segments) {
    if (iv > u) break;
    const double shift = intervals[U(iv - 1)].XFrom;
    const std::array<double, 3> n = axialOf(s);
    for (int k = 1; k <= kIntervalDofs; ++k) {
      if (!IsFreeDof(iv, u, k, type)) continue;
      fb[U(BarDofPosition(iv, u, k) - 1)] -=
          GaussIntegral(6, 2, n, endSlope.data(), slopes[U(k - 1)].data(), 0, shift, s.XTo, s.XFrom);
    }
    if (std::abs(s.XTo - intervals[U(iv - 1)].XTo) <= kIntervalEndTolerance) {
      ++iv;
      if (iv <= u) IntervalShapeFunctions(intervals[U(iv - 1)].XTo - intervals[U(iv - 1)].XFrom, shapes, slopes);
    }
  }
  std::array<double, kElementDofs> q{};
  for (int i = 1; i <= r; ++i) {
    double v = 0;
    for (int k = 1; k <= r; ++k) v += ElementAt(kbb, i, k) * fb[U(k - 1)];
    q[U(i - 1)] = v;
  }

  // shapes and slopes serve only as scratch here and are rebuilt for each interval.
  out.Measure = StoreIntervalDeflection(bar, u, q, shapes, slopes);
  return true;
}

void AddCondensedBar(const TPretRec& bar, const TCondensedBar& c, TBandMatrix& rows, std::span<double> load) {
  const int eqA = NodeEquation(bar.NodeA);
  const int eqB = NodeEquation(bar.NodeB);
  // Global equations of the local quantities (w start, θ start, w end, θ end)
  // through w = −s·X + c·Y, θ = R.
  const double s = bar.SinA;
  const double co = bar.CosA;
  struct Term {
    int Eq;
    double F;
  };
  // An equation number of 0 marks an unused second term, since a rotation maps to one equation
  // only. With SinA = 1 and CosA = 0, w is -X, so Fe[0] enters equation eqA with its sign
  // reversed.
  std::array<std::array<Term, 2>, 4> map{};
  map[0] = {{{eqA, -s}, {eqA + 1, co}}};
  map[1] = {{{eqA + 2, 1}, {0, 0}}};
  map[2] = {{{eqB, -s}, {eqB + 1, co}}};
  map[3] = {{{eqB + 2, 1}, {0, 0}}};
  for (std::size_t a = 0; a < 4; ++a) {
    for (const Term& ta : map[a]) {
      if (ta.Eq == 0) continue;
      load[U(ta.Eq - 1)] += ta.F * c.Fe[a];
      for (std::size_t b = 0; b < 4; ++b) {
        // Also passes over the rows and columns of a rotation the bar type lacks, which stay zero
        // through the condensation.
        if (c.Kee[a][b] == 0) continue;
        for (const Term& tb : map[b]) {
          // The loops meet each pair of different equations in both orders, so dropping one order
          // adds every upper entry once, whichever end has the lower number.
          if (tb.Eq == 0 || tb.Eq < ta.Eq) continue;  // the upper band only
          rows.Add(ta.Eq, tb.Eq, ta.F * tb.F * c.Kee[a][b]);
        }
      }
    }
  }
}

void ShowBarUnstable(int n) {
  const model::TModelTables& m = model::Model();
  // Records above BarCount are sub-bars, and their Link gives the number to show.
  const int shown = n > m.BarCount ? m.Bar(n).Link : n;
  kernel::ShowMessageBox(kernel::ResText2(kTextCalcCaption),
                         kernel::ResText(kTextBarUnstable) + kernel::FloatToText(4, 0, shown),
                         kernel::kMbOk | kernel::kMbIconError);
}

// Returning false stops at the failing bar, with the terms and measures of the bars before it
// already written, so the caller must not go on to solve with these rows.
bool AddSecondOrderBars(TBandMatrix& rows, std::span<double> load, std::span<double> measures) {
  model::TModelTables& m = model::Model();
  // Needed before the loop dereferences both matrices. They are left allocated afterwards for the
  // next call.
  AllocateElementMatrices();
  TSolverState& state = SolverState();
  TCondensedBar c;
  for (int n = 1; n <= m.BarRecordCount && n <= model::kMaxBars; ++n) {
    TPretRec& bar = m.Bar(n);
    // Skipped bars add nothing, and their entry in measures keeps its earlier value.
    if (bar.IsTapered() || bar.HasResults == 0) continue;
    if (!CondenseSecondOrderBar(bar, *state.ElementMatrix1, *state.ElementMatrix2, c)) {
      ShowBarUnstable(n);
      return false;
    }
    if (U(n - 1) < measures.size()) measures[U(n - 1)] = c.Measure;
    AddCondensedBar(bar, c, rows, load);
  }
  return true;
}

}  // namespace framecalc::analysis
