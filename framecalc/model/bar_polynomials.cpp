/*
 * Turns the active loads of each bar into polynomials per segment: C, whose second derivative is
 * the bending moment, and A, whose first derivative is the axial force. Bars are first split at
 * their load positions; then self-weight sets the coefficients and the other loads add to them, so
 * this order must hold. A mechanical load becomes a particular solution plus a correction that
 * meets the end conditions set by Release. That solution is prepared without its load factor, so
 * it can be kept and reused when only factors change. Temperature is added in closed form.
 */
#include "framecalc/model/bar_polynomials.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {

namespace {


using PolyP = std::array<double, 6>;
using PolyQ = std::array<double, 4>;

bool SamePosition(double a, double b) { return std::abs(a - b) <= kBarPositionTolerance; }

// coef·(x - a)^n expanded in powers of x, added to p. The power is a
// template argument so that the loops are laid out where they are built; the
// products are those of a loop over a run-time n.
template <int Power, std::size_t N>
void AddShiftedPower(std::array<double, N>& p, double coef, double a) {
  constexpr std::size_t n = static_cast<std::size_t>(Power);
  double binom = 1;  // n over k
  for (std::size_t k = 0; k <= n && k < N; ++k) {
    // Builds (-a)^(n-k) by repeated multiplication. With coef 2, a = 1 and n = 2 the terms added
    // are 2, -4 and 2, which is 2·(x - 1)^2.
    double power = 1;
    for (std::size_t i = k; i < n; ++i) power *= -a;
    p[k] += coef * binom * power;
    // Steps from n over k to n over k+1; for n = 3 the values run 1, 3, 3, 1.
    binom = binom * static_cast<double>(n - k) / static_cast<double>(k + 1);
  }
}

// One term of Taylor below: derivative K at c over K!, times (x - c)^K.
template <int K, std::size_t N>
void AddTaylorTerm(std::array<double, N>& t, const std::array<double, N>& p, double c, double& factorial) {
  // The factorial is carried from term to term through the reference, so the terms must be added
  // in rising order of K, starting at 0.
  if constexpr (K > 0) factorial *= K;
  AddShiftedPower<K>(t, PolynomialDerivative<K>(p, c) / factorial, c);
}

// The Taylor polynomial of p at c up to degree M, in powers of x.
template <int M, std::size_t N>
std::array<double, N> Taylor(const std::array<double, N>& p, double c) {
  std::array<double, N> t{};
  double factorial = 1;
  // A fold over the comma operator runs from left to right, which gives AddTaylorTerm the order it
  // relies on.
  [&]<int... K>(std::integer_sequence<int, K...>) {
    (AddTaylorTerm<K>(t, p, c, factorial), ...);
  }(std::make_integer_sequence<int, M + 1>{});
  return t;
}

template <std::size_t N>
std::array<double, N> Minus(std::array<double, N> a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i) a[i] -= b[i];
  return a;
}

// A particular solution of a load: polynomials, each valid on [From, To).
struct Region {
  double From = 0;
  double To = 0;
  PolyP P{};
  PolyQ Q{};
};

// At most two regions (a load's inside and what follows it), held in place:
// a particular solution is made for every load of every solve.
struct Particular {
  // Entries from Count on are unused. The regions do not overlap, so a sum picks up at most one of
  // them at a given x.
  std::array<Region, 2> Regions{};
  std::size_t Count = 0;

  template <typename Fn>
  double Sum(double x, Fn fn) const {
    double s = 0;
    for (std::size_t i = 0; i < Count; ++i) {
      const Region& r = Regions[i];
      // The half-open test hands a shared bound to the later region. A load that ends at the bar's
      // end is therefore evaluated there by the region that follows it, with the same value and
      // derivatives.
      if (x >= r.From && x < r.To) s += fn(r);
    }
    return s;
  }
  template <int D>
  double P(double x) const {
    return Sum(x, [&](const Region& r) { return PolynomialDerivative<D>(r.P, x); });
  }
  double Q(double x) const {
    return Sum(x, [&](const Region& r) { return PolynomialDerivative<0>(r.Q, x); });
  }
};

// Release 0 holds the rotation at both ends, 1 at A alone and 10 at B alone; other codes leave
// both ends free to rotate.
bool RigidAtA(std::int64_t release) { return release == 0 || release == 1; }
bool RigidAtB(std::int64_t release) { return release == 0 || release == 10; }

// Solves the 4×4 system m·c = r (partial pivoting); false when singular.
bool Solve4(std::array<std::array<double, 4>, 4> m, std::array<double, 4> r, std::array<double, 4>& c) {
  // The matrix and the right-hand side are copies, so elimination may destroy them. On failure c
  // is left as it was.
  for (std::size_t col = 0; col < 4; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < 4; ++row) {
      if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
    }
    if (m[pivot][col] == 0) return false;
    // The swap is more than a matter of accuracy: with a hinge at A the second row is {0, 0, 2,
    // 0}, whose diagonal element is 0 although the system can be solved.
    std::swap(m[pivot], m[col]);
    std::swap(r[pivot], r[col]);
    for (std::size_t row = col + 1; row < 4; ++row) {
      const double f = m[row][col] / m[col][col];
      for (std::size_t k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
      r[row] -= f * r[col];
    }
  }
  // Back substitution runs from the last unknown up, because each row needs the unknowns to its
  // right.
  for (std::size_t i = 4; i-- > 0;) {
    double s = r[i];
    for (std::size_t k = i + 1; k < 4; ++k) s -= m[i][k] * c[k];
    c[i] = s / m[i][i];
  }
  return true;
}

// The piece of factor × (particular + the cubic and linear parts that meet
// the end conditions); false when it adds nothing. The region of a segment
// is that of its middle.
bool Prepare(const TBeamData& beam, const Particular& part, TPreparedPiece& out) {
  const double l = beam.Length;
  if (!(l > 0)) return false;
  // P(0) = 0; P'(0) = 0 or P''(0) = 0; P(L) = 0; P'(L) = 0 or P''(L) = 0.
  std::array<std::array<double, 4>, 4> m{};
  std::array<double, 4> r{};
  m[0] = {1, 0, 0, 0};
  // The right-hand sides are the negated end values of the particular solution, so that the sum of
  // it and the cubic meets the conditions.
  r[0] = -part.P<0>(0);
  if (RigidAtA(beam.Release)) {
    m[1] = {0, 1, 0, 0};
    r[1] = -part.P<1>(0);
  } else {
    m[1] = {0, 0, 2, 0};
    r[1] = -part.P<2>(0);
  }
  m[2] = {1, l, l * l, l * l * l};
  r[2] = -part.P<0>(l);
  if (RigidAtB(beam.Release)) {
    m[3] = {0, 1, 2 * l, 3 * l * l};
    r[3] = -part.P<1>(l);
  } else {
    m[3] = {0, 0, 2, 6 * l};
    r[3] = -part.P<2>(l);
  }
  std::array<double, 4> cubic{};
  // Up to here `out` has not been touched, so a false result leaves it unchanged.
  if (!Solve4(m, r, cubic)) return false;
  // Q(0) = 0 and Q(L) = 0.
  const double q0 = -part.Q(0);
  const double q1 = (-part.Q(l) - q0) / l;

  out.Regions = part.Count;
  for (std::size_t k = 0; k < part.Count; ++k) {
    out.From[k] = part.Regions[k].From;
    out.To[k] = part.Regions[k].To;
  }
  // Bit k of the mask says that region k applies. The four sums are formed once here, so adding
  // the piece to a segment later takes one lookup and no solving. Mask 0 holds the cubic and
  // linear corrections alone: they span the whole bar, including the stretch before the load.
  for (std::size_t mask = 0; mask < 4; ++mask) {
    PolyP& p = out.C[mask];
    PolyQ& q = out.A[mask];
    p = {};
    q = {};
    for (std::size_t i = 0; i < 4; ++i) p[i] = cubic[i];
    q[0] = q0;
    q[1] = q1;
    for (std::size_t k = 0; k < part.Count; ++k) {
      if ((mask & (std::size_t{1} << k)) == 0) continue;
      const Region& reg = part.Regions[k];
      for (std::size_t i = 0; i < 6; ++i) p[i] += reg.P[i];
      for (std::size_t i = 0; i < 4; ++i) q[i] += reg.Q[i];
    }
  }
  return true;
}

void AddPiece(const TPreparedPiece& piece, double factor, std::span<TSegmentFunctions> segments) {
  for (TSegmentFunctions& s : segments) {
    // The middle stays clear of the region bounds, which may differ from the segment bounds by the
    // position tolerance. This works because the bar was cut at its load positions, so a segment
    // does not straddle a region's edge.
    const double mid = (s.XFrom + s.XTo) / 2;
    std::size_t mask = 0;
    for (std::size_t k = 0; k < piece.Regions; ++k) {
      if (mid >= piece.From[k] && mid < piece.To[k]) mask |= std::size_t{1} << k;
    }
    const PolyP& p = piece.C[mask];
    const PolyQ& q = piece.A[mask];
    for (std::size_t i = 0; i < 6; ++i) s.C[i] += factor * p[i];
    for (std::size_t i = 0; i < 4; ++i) s.A[i] += factor * q[i];
  }
}

// Each adds its piece to `out` when it has one.
void PrepareConcentratedForce(const TBeamData& beam, double a, double pt, double pa, TPreparedBarLoad& out);
void PrepareConcentratedMoment(const TBeamData& beam, double a, double m, TPreparedBarLoad& out);
void PrepareDistributedLoad(const TBeamData& beam, double a, double b, double h0, double h1, double g0, double g1,
                            TPreparedBarLoad& out);

void AddPrepared(const TBeamData& beam, const Particular& part, TPreparedBarLoad& out) {
  // The count moves on only on success, so a piece that gives nothing leaves its place to the next
  // one.
  if (Prepare(beam, part, out.Piece[static_cast<std::size_t>(out.Pieces)])) ++out.Pieces;
}

// Upper bound of a region that runs to the bar's end; being far above the length, it makes x = L
// fall inside the region.
constexpr double kBeyond = 1e300;

}  // namespace

// --- cutting ---

double NormaliseLoadPosition(double x, double length) {
  // Near-end positions get the exact end value, so later comparisons against 0 and the length
  // agree. On a bar of length 5, -1 becomes 0 and 5.2 becomes 5.
  if (x > length || SamePosition(x, length)) return length;
  if (x < 0 || SamePosition(x, 0)) return 0;
  return x;
}

bool AddSegmentBound(std::vector<double>& bounds, double x) {
  for (double b : bounds) {
    if (SamePosition(b, x)) return false;
  }
  // The bounds must be in ascending order with the bar's two ends outermost. A place before the
  // first or after the last bound means x lies off the bar: {0, 5} accepts 2 and refuses 7.
  const auto at = std::upper_bound(bounds.begin(), bounds.end(), x);
  if (at == bounds.begin() || at == bounds.end()) return false;
  bounds.insert(at, x);
  return true;
}

TLoadIntervalCuts MakeLoadIntervalCuts(double length) {
  TLoadIntervalCuts cuts;
  // Count intervals have Count + 1 bounds and Count - 1 jumps; Jumps[d - 1] belongs to the inner
  // bound Bounds[d], and the two end bounds have no jump.
  cuts.Count = 1;
  cuts.Bounds[0] = 0;
  cuts.Bounds[1] = length;
  return cuts;
}

namespace {

// Splits the interval holding x; the new bound gets the jump. Needs
// Count < kMaxLoadIntervals and x strictly inside an interval.
void SplitInterval(TLoadIntervalCuts& cuts, double x, double jump) {
  int d = 1;  // interval d is [Bounds[d-1], Bounds[d]]
  while (d < cuts.Count && x > cuts.Bounds[static_cast<std::size_t>(d)]) ++d;
  // Runs from the top down so that no bound is overwritten before it has moved. With bounds 0, 4,
  // 10 and jump 3 at 4, inserting 2 with jump 5 gives bounds 0, 2, 4, 10 and jumps 5, 3.
  for (int i = cuts.Count; i >= d; --i) {
    cuts.Bounds[static_cast<std::size_t>(i + 1)] = cuts.Bounds[static_cast<std::size_t>(i)];
  }
  cuts.Bounds[static_cast<std::size_t>(d)] = x;
  // Bounds d..Count-1 (jumps d-1..Count-2) move up one place.
  for (int i = cuts.Count - 1; i >= d; --i) {
    cuts.Jumps[static_cast<std::size_t>(i)] = cuts.Jumps[static_cast<std::size_t>(i - 1)];
  }
  cuts.Jumps[static_cast<std::size_t>(d - 1)] = jump;
  ++cuts.Count;
}

}  // namespace

void AddLoadIntervalBound(TLoadIntervalCuts& cuts, double x, double jump) {
  for (int d = 0; d <= cuts.Count; ++d) {
    if (SamePosition(x, cuts.Bounds[static_cast<std::size_t>(d)])) {
      // Forces at one position share a bound, so their jumps add up with their signs. At the bar's
      // ends there is no interval on the other side, and the jump is dropped.
      if (d > 0 && d < cuts.Count) cuts.Jumps[static_cast<std::size_t>(d - 1)] += jump;
      return;
    }
  }
  if (x < cuts.Bounds[0] || x > cuts.Bounds[static_cast<std::size_t>(cuts.Count)]) return;
  if (cuts.Count < kMaxLoadIntervals) {
    SplitInterval(cuts, x, jump);
    return;
  }
  // With the table full, the inner bound with the smallest jump gives way; among equals it is the
  // leftmost one.
  int weakest = 1;
  for (int d = 2; d < cuts.Count; ++d) {
    if (std::abs(cuts.Jumps[static_cast<std::size_t>(d - 1)]) <
        std::abs(cuts.Jumps[static_cast<std::size_t>(weakest - 1)])) {
      weakest = d;
    }
  }
  // The newcomer must be strictly larger, so on a tie the bound already there stays.
  if (!(std::abs(jump) > std::abs(cuts.Jumps[static_cast<std::size_t>(weakest - 1)]))) return;
  // Removing the bound merges the intervals on its two sides. Bounds and jumps each close up by
  // one place, which keeps a jump paired with its bound, and the lowered Count gives SplitInterval
  // the room it needs.
  for (int i = weakest; i < cuts.Count; ++i) {
    cuts.Bounds[static_cast<std::size_t>(i)] = cuts.Bounds[static_cast<std::size_t>(i + 1)];
  }
  for (int i = weakest; i < cuts.Count - 1; ++i) {
    cuts.Jumps[static_cast<std::size_t>(i - 1)] = cuts.Jumps[static_cast<std::size_t>(i)];
  }
  cuts.Bounds[static_cast<std::size_t>(cuts.Count)] = 0;
  cuts.Jumps[static_cast<std::size_t>(cuts.Count - 2)] = 0;
  --cuts.Count;
  SplitInterval(cuts, x, jump);
}

// --- fixed-end solutions ---

double TransverseComponent(double p, double angleDeg, double cosA, double sinA) {
  // Equals -p times the cosine of the difference between the load's and the bar's angles. With
  // CosA = 1 and SinA = 0, a load of 10 at angle 0 gives -10 here and 0 along the bar; at 90
  // degrees it gives 0 here and 10 along it.
  const double t = angleDeg * kernel::kDegToRad;
  return -p * (std::cos(t) * cosA + std::sin(t) * sinA);
}

double AxialComponent(double p, double angleDeg, double cosA, double sinA) {
  const double t = angleDeg * kernel::kDegToRad;
  return p * (std::sin(t) * cosA - std::cos(t) * sinA);
}

namespace {

void PrepareConcentratedForce(const TBeamData& beam, double a, double pt, double pa, TPreparedBarLoad& out) {
  // The shear jumps by pt and the axial force by -pa at a.
  Region r;
  r.From = a;
  r.To = kBeyond;
  // The cubic, its slope and its second derivative vanish at a, so the deflection and the moment
  // stay continuous there. Dividing by 6 makes the third derivative exactly pt.
  AddShiftedPower<3>(r.P, pt / 6, a);
  AddShiftedPower<1>(r.Q, -pa, a);
  AddPrepared(beam, Particular{{r}, 1}, out);
}

void PrepareConcentratedMoment(const TBeamData& beam, double a, double m, TPreparedBarLoad& out) {
  Region r;
  r.From = a;
  r.To = kBeyond;
  // The second derivative is -m after a and 0 before it, so the moment drops by m while the shear
  // does not change.
  AddShiftedPower<2>(r.P, -m / 2, a);
  AddPrepared(beam, Particular{{r}, 1}, out);
}

void PrepareDistributedLoad(const TBeamData& beam, double a, double b, double h0, double h1, double g0, double g1,
                            TPreparedBarLoad& out) {
  if (!(b - a > kBarPositionTolerance)) return;
  // P'''' = h and Q'' = -g inside [a, b], every derivative up to P''' and Q'
  // continuous at a and b.
  PolyP h{};
  // h0 and g0 are the intensities extrapolated to x = 0 of the bar, not those at a. The divisors
  // undo the differentiation: the fourth derivative of h0·x^4/24 + h1·x^5/120 is h0 + h1·x.
  h[4] = h0 / 24;
  h[5] = h1 / 120;
  PolyQ g{};
  g[2] = -g0 / 2;
  g[3] = -g1 / 6;
  Region inside;
  inside.From = a;
  inside.To = b;
  // Subtracting the Taylor cubic makes the value and three derivatives 0 at a, so the solution
  // joins the unloaded stretch before it. A cubic has no fourth derivative, so the load itself is
  // not altered.
  inside.P = Minus(h, Taylor<3>(h, a));
  inside.Q = Minus(g, Taylor<1>(g, a));
  Region after;
  after.From = b;
  after.To = kBeyond;
  // Past b there is no load, so a cubic and a straight line with the same values and derivatives
  // at b carry the solution on to the bar's end.
  after.P = Taylor<3>(inside.P, b);
  after.Q = Taylor<1>(inside.Q, b);
  AddPrepared(beam, Particular{{inside, after}, 2}, out);
}

}  // namespace

void AddConcentratedForce(const TBeamData& beam, double a, double pt, double pa, double factor,
                          std::span<TSegmentFunctions> segments) {
  TPreparedBarLoad load;
  PrepareConcentratedForce(beam, a, pt, pa, load);
  AddPreparedBarLoad(load, factor, segments);
}

void AddConcentratedMoment(const TBeamData& beam, double a, double m, double factor,
                           std::span<TSegmentFunctions> segments) {
  TPreparedBarLoad load;
  PrepareConcentratedMoment(beam, a, m, load);
  AddPreparedBarLoad(load, factor, segments);
}

void AddDistributedLoad(const TBeamData& beam, double a, double b, double h0, double h1, double g0, double g1,
                        double factor, std::span<TSegmentFunctions> segments) {
  TPreparedBarLoad load;
  PrepareDistributedLoad(beam, a, b, h0, h1, g0, g1, load);
  AddPreparedBarLoad(load, factor, segments);
}

void AssignSelfWeight(const TBeamData& beam, double q, std::span<TSegmentFunctions> segments) {
  const double l = beam.Length;
  // The part of the weight acting across the bar; the remainder, q times SinA, goes into the axial
  // polynomial below.
  const double qt = q * beam.CosA;
  double shearA = 0;
  double momentA = 0;
  double slopeA = 0;
  switch (beam.Release) {
    case 0:
      shearA = qt * l / 2;
      momentA = -qt * l * l / 12;
      break;
    case 1:
      shearA = 0.625 * qt * l;
      momentA = -qt * l * l / 8;
      break;
    case 10:
      shearA = 0.375 * qt * l;
      slopeA = -qt * l * l * l / 48;
      break;
    default:  // 11, 22
      shearA = qt * l / 2;
      slopeA = -qt * l * l * l / 24;
      break;
  }
  for (TSegmentFunctions& s : segments) {
    // Assigns instead of adding, so anything already in the segments is lost. The moment is
    // momentA + shearA·x - qt·x²/2: for Release 0, qt = 2 and l = 6 it is -6 at A and -6 + 18 - 9
    // = 3 in the middle.
    s.C = {0, slopeA, momentA / 2, shearA / 6, -qt / 24, 0};
    s.A = {0, -q * beam.SinA * l / 2, q * beam.SinA / 2, 0};
  }
}

TFrameAdditions AddTemperature(const TBeamData& beam, const TThermalSection& section, double t1, double t2,
                               double factor, std::span<TSegmentFunctions> segments) {
  const double depth = section.D1 + section.D2;
  double mean = (t1 + t2) / 2;
  double gradient = 0;
  // A section without depth keeps the plain average and no gradient, which avoids dividing by 0.
  if (depth > 0) {
    mean = (t1 * section.D1 + t2 * section.D2) / depth;
    gradient = (t2 - t1) / depth;
  }
  const double kappa = gradient * section.C1 - mean * section.C2;
  const double strain = mean * section.C3 - gradient * section.C4;
  const double l = beam.Length;
  const double ej = beam.EJ;

  TFrameAdditions free;
  // The bow of the unrestrained bar: its curvature is kappa and it is 0 at both ends. With kappa
  // 0.5 and l = 4 it is 0.25·x² - x, which returns to 0 at x = 4.
  free.W[2] = factor * kappa / 2;
  free.W[1] = -factor * kappa * l / 2;
  free.U[1] = factor * strain;

  double slope = 0;
  double moment = 0;
  double shear = 0;
  switch (beam.Release) {
    case 0:
      // These terms oppose the free bow where an end is held: at such an end the slope here and EJ
      // times the free slope cancel. `moment` goes into the x² coefficient, so the bending moment
      // at A is twice its value.
      slope = ej * kappa * l / 2;
      moment = -ej * kappa / 2;
      break;
    case 1:
      slope = ej * kappa * l / 2;
      moment = -0.75 * ej * kappa;
      shear = l > 0 ? ej * kappa / (4 * l) : 0;
      break;
    case 10:
      slope = ej * kappa * l / 4;
      shear = l > 0 ? -ej * kappa / (4 * l) : 0;
      break;
    default:  // 11, 22: free to bow
      break;
  }
  for (TSegmentFunctions& s : segments) {
    // Suppressing the free strain gives a constant axial force of -EA times the strain, whatever
    // the release code.
    s.A[1] -= factor * beam.EA * strain;
    s.C[1] += factor * slope;
    s.C[2] += factor * moment;
    s.C[3] += factor * shear;
  }
  return free;
}

bool operator==(const TBarLoadInput& a, const TBarLoadInput& b) {
  static_assert(std::is_trivially_copyable_v<TBarLoadInput>);
  static_assert(sizeof(TBeamData) == 6 * 8 && sizeof(TBarLoadInput) == sizeof(TBeamData) + 6 * 8,
                "no padding: the input is compared bit for bit");
  // Comparing bits is stricter than comparing numbers: 0.0 and -0.0 count as different, which
  // costs a new preparation but never serves a solution made for other input.
  return std::memcmp(&a, &b, sizeof(TBarLoadInput)) == 0;
}

void PrepareBarLoad(const TBarLoadInput& input, TPreparedBarLoad& out) {
  const TBeamData& beam = input.Beam;
  const std::int64_t kind = input.Kind;
  const double ao = input.Ao;
  const double bo = input.Bo;
  const double p1 = input.P1;
  const double p2 = input.P2;
  const double angleDeg = input.AngleDeg;
  // The record may hold an earlier solution. Resetting the count is enough, since the pieces
  // beyond it are not read.
  out.Pieces = 0;
  const double l = beam.Length;
  const double a = NormaliseLoadPosition(ao, l);
  const double b = NormaliseLoadPosition(bo, l);
  const double t = angleDeg * kernel::kDegToRad;
  // Components of a unit load, so that `linear` can scale them by the intensity.
  const double transverse = -(std::cos(t) * beam.CosA + std::sin(t) * beam.SinA);
  const double axial = std::sin(t) * beam.CosA - std::cos(t) * beam.SinA;
  // A linear intensity from pa at x0 to pb at x1.
  const auto linear = [&](double x0, double x1, double pa, double pb) {
    if (!(x1 - x0 > kBarPositionTolerance)) return;
    const double slope = (pb - pa) / (x1 - x0);
    // Carries the line back to x = 0, as PrepareDistributedLoad expects: from 0 at 1 to 8 at 5 the
    // slope is 2 and p0 is -2.
    const double p0 = pa - slope * x0;
    PrepareDistributedLoad(beam, x0, x1, transverse * p0, transverse * slope, axial * p0, axial * slope, out);
  };
  switch (kind) {
    case 0:
      PrepareConcentratedForce(beam, a, TransverseComponent(p1, angleDeg, beam.CosA, beam.SinA),
                               AxialComponent(p1, angleDeg, beam.CosA, beam.SinA), out);
      break;
    case 1:
      linear(a, b, p1, p2);
      break;
    case 2:
      // The intensity is given per unit of projected length, so it is reduced to the bar's own
      // length here; in the next case a value of 10 with CosA = 0.8 becomes 8.
      linear(a, b, p1 * std::abs(beam.SinA), p2 * std::abs(beam.SinA));
      break;
    case 3:
      linear(a, b, p1 * std::abs(beam.CosA), p2 * std::abs(beam.CosA));
      break;
    case 4: {
      // A Bo before Ao gives no plateau, and the fall starts at Ao. Stretches without length are
      // dropped by `linear`, so one to three pieces result on a bar longer than the tolerance.
      const double plateauEnd = std::max(a, b);
      linear(0, a, 0, p1);
      linear(a, plateauEnd, p1, p1);
      linear(plateauEnd, l, p1, 0);
      break;
    }
    case 5:
      PrepareConcentratedMoment(beam, a, p1, out);
      break;
    default:
      break;
  }
}

void AddPreparedBarLoad(const TPreparedBarLoad& load, double factor, std::span<TSegmentFunctions> segments) {
  for (int i = 0; i < load.Pieces; ++i) AddPiece(load.Piece[static_cast<std::size_t>(i)], factor, segments);
}

void AddBarLoad(const TBeamData& beam, int kind, double ao, double bo, double p1, double p2, double angleDeg,
                double factor, std::span<TSegmentFunctions> segments) {
  TPreparedBarLoad load;
  PrepareBarLoad({beam, kind, ao, bo, p1, p2, angleDeg}, load);
  AddPreparedBarLoad(load, factor, segments);
}

const TPreparedBarLoad& TBarLoadSolutions::For(int bar, std::size_t index, const TBarLoadInput& input) {
  const std::size_t b = static_cast<std::size_t>(bar);
  // Storage grows on demand. Growing can move the stored solutions, so a returned reference should
  // be used before the next call.
  if (bars_.size() <= b) bars_.resize(b + 1);
  std::vector<TPreparedBarLoad>& loads = bars_[b];
  if (loads.size() <= index) loads.resize(index + 1);
  TPreparedBarLoad& load = loads[index];
  // The load factor is not part of the input, so a load whose factor alone changed is served from
  // storage.
  served_ = load.Made && load.From == input;
  if (!served_) {
    // The entry counts as made only after both the pieces and their input are stored, so an
    // interrupted preparation is not served later.
    load.Made = false;
    PrepareBarLoad(input, load);
    load.From = input;
    load.Made = true;
  }
  return load;
}

// --- the bar table ---

namespace {

// The active groups and the working factor of each letter, read once a
// pass over the bars: a letter's factor is that of its first group, 0 when
// no group has it.
class TActiveLoads {
 public:
  explicit TActiveLoads(const TModelTables& m) : set_(m.ActiveGroups) {
    // Kept apart from the factors because 0 is a possible factor: a first group with factor 0
    // still decides for its letter.
    std::array<bool, kLetters> found{};
    for (int i = 1; i <= m.GroupCount && i <= kMaxGroups; ++i) {
      const TGrupaObcRec& g = m.Group(i);
      if (g.Letter < 'A' || g.Letter > 'X') continue;
      const std::size_t k = static_cast<std::size_t>(g.Letter - 'A');
      if (found[k]) continue;
      found[k] = true;
      factors_[k] = g.Factor;
    }
  }
  bool Has(const TObcPretaRec& load) const { return GroupSetHas(set_, load.Group); }
  // For a load that Has() accepts.
  double Factor(const TObcPretaRec& load) const { return factors_[static_cast<std::size_t>(load.Group - 'A')]; }

 private:
  static constexpr std::size_t kLetters = 'X' - 'A' + 1;
  std::uint32_t set_ = 0;
  std::array<double, kLetters> factors_{};
};

// `bounds` is scratch storage, kept between bars so that a split allocates
// nothing once the records have grown to their sizes.
void SplitBar(TPretRec& bar, bool secondOrder, const TActiveLoads& active, std::vector<double>& bounds) {
  const double l = bar.Length;
  bounds.assign({0, l});
  TLoadIntervalCuts cuts = MakeLoadIntervalCuts(l);
  for (TObcPretaRec& load : bar.Loads) {
    if (!active.Has(load) || load.Kind == kLoadTemperature) continue;
    // The corrected position is written back to the bar's record, so the load's regions later
    // start and end where the segments do. Inactive loads keep their positions and cause no cuts.
    load.Ao = NormaliseLoadPosition(load.Ao, l);
    AddSegmentBound(bounds, load.Ao);
    load.Bo = NormaliseLoadPosition(load.Bo, l);
    AddSegmentBound(bounds, load.Bo);
    // In a second-order run the axial force matters along the bar, so forces that change it also
    // cut the load intervals. The jump is taken without the load factor.
    if (secondOrder && load.Kind == kLoadForce) {
      const double jump = AxialComponent(load.P1, load.Angle, bar.CosA, bar.SinA);
      if (std::abs(jump) > kBarPositionTolerance) AddLoadIntervalBound(cuts, load.Ao, jump);
    }
  }
  bar.Segments.clear();
  bar.Segments.reserve(bounds.size() - 1);
  // Neighbouring bounds become segments: {0, 2, 5} gives 0..2 and 2..5. A bar without inner cuts
  // still gets one segment over its full length.
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    TPrzedzialRec s;
    s.XFrom = bounds[i];
    s.XTo = bounds[i + 1];
    bar.Segments.push_back(s);
  }
  bar.LoadIntervals.clear();
  for (int i = 0; i < cuts.Count; ++i) {
    TObcPrzedzialRec interval;
    interval.XFrom = cuts.Bounds[static_cast<std::size_t>(i)];
    interval.XTo = cuts.Bounds[static_cast<std::size_t>(i + 1)];
    bar.LoadIntervals.push_back(interval);
  }
}

// The section whose properties the bar's loads use: for a sub-bar the
// scratch section interpolated at its middle, else the section at end A.
const sections::TPrzekroj* BarSection(int number, const TPretRec& bar) {
  TModelTables& m = Model();
  // A sub-bar has no sections of its own and links to its tapered bar, whose Link in turn is the
  // number of its first sub-bar.
  if (bar.SectionA == 0 && bar.SectionB == 0 && bar.Link >= 1 && bar.Link <= kMaxBars) {
    const TPretRec& parent = m.Bar(bar.Link);
    const int place = number - parent.Link;
    if (m.SubBarsPerTaperedBar > 0) {
      sections::InterpolateSection(parent.SectionA, parent.SectionB,
                                   (place + 0.5) / static_cast<double>(m.SubBarsPerTaperedBar));
    }
    // The scratch section is shared, so the result must be used before the next sub-bar is looked
    // up.
    return sections::SectionTable().Scratch();
  }
  return sections::SectionTable().Get(bar.SectionA);
}

TThermalSection ThermalSectionOf(const sections::TPrzekroj& s) {
  TThermalSection t;
  // The two factors bring the edge and the centroid coordinates to the same unit before they are
  // subtracted.
  t.D1 = std::abs(0.001 * s.MaxY - 0.01 * s.Yc);
  t.D2 = std::abs(0.001 * s.MinY - 0.01 * s.Yc);
  t.C1 = s.AlfaTBending;
  t.C2 = s.AlfaTCurvature;
  t.C3 = s.AlfaT;
  t.C4 = s.AlfaTOffset;
  return t;
}

// Segment records as the plain functions see them (and back), in `out`,
// scratch kept between bars.
void ToFunctions(const std::vector<TPrzedzialRec>& segments, std::vector<TSegmentFunctions>& out) {
  out.clear();
  // The order is kept, because ComputeBar copies the results back by index.
  for (const TPrzedzialRec& s : segments) out.push_back({s.XFrom, s.XTo, s.C, s.A});
}

void ComputeBar(int number, TPretRec& bar, const TActiveLoads& active, std::vector<TSegmentFunctions>& functions,
                TBarLoadSolutions* kept) {
  TModelTables& m = Model();
  const TBeamData beam{bar.Length, bar.CosA, bar.SinA, bar.EJ, bar.EA, bar.Release};
  const sections::TPrzekroj* section = BarSection(number, bar);

  double q = 0;
  if (m.SelfWeight && section != nullptr) {
    q = 0.01 * section->Mass;
    if (m.DesignLoads) q *= m.SelfWeightFactor;
    // A cable carries no weight here while its bending is switched off in the settings.
    if (bar.Release == kReleaseCable && !kernel::Parametry2D().ZginanieCiegien.Checked()) q = 0;
  }
  ToFunctions(bar.Segments, functions);
  AssignSelfWeight(beam, q, functions);

  if (m.SecondOrder && m.Imperfections && bar.Length > 0) {
    // Coefficients of a parabola plus a straight tilt, both relative to the length. With length
    // 10, bow 0.004 and no sway the middle is off by 0.08 - 0.04 = 0.04 and the end by 0; a sway
    // of 0.002 alone moves the end by 0.02.
    bar.ImperfectionW = {0, 4 * bar.BowImperfection + bar.SwayImperfection, -4 * bar.BowImperfection / bar.Length};
  } else {
    bar.ImperfectionW = {};
  }
  // Clears what an earlier pass left behind; FrameW and FrameU are summed up below and would
  // otherwise keep growing.
  bar.W1 = {};
  bar.W2 = {};
  bar.FrameW = {};
  bar.U1 = {};
  bar.U2 = {};
  bar.FrameU = {};
  for (TObcPrzedzialRec& interval : bar.LoadIntervals) interval.K = {};

  // The index counts inactive loads too, so a load keeps its place in the stored solutions when
  // groups are switched on or off.
  for (std::size_t index = 0; index < bar.Loads.size(); ++index) {
    const TObcPretaRec& load = bar.Loads[index];
    if (!active.Has(load)) continue;
    const double f = active.Factor(load);
    if (load.Kind == kLoadTemperature) {
      // Without a section there are no thermal properties, so the temperature load is passed over.
      if (section == nullptr) continue;
      const TFrameAdditions free = AddTemperature(beam, ThermalSectionOf(*section), load.P1, load.P2, f, functions);
      for (std::size_t i = 0; i < 4; ++i) bar.FrameW[i] += free.W[i];
      for (std::size_t i = 0; i < 2; ++i) bar.FrameU[i] += free.U[i];
    } else if (kept != nullptr) {
      AddPreparedBarLoad(kept->For(number, index, {beam, load.Kind, load.Ao, load.Bo, load.P1, load.P2, load.Angle}),
                         f, functions);
    } else {
      AddBarLoad(beam, load.Kind, load.Ao, load.Bo, load.P1, load.P2, load.Angle, f, functions);
    }
  }
  for (std::size_t i = 0; i < functions.size(); ++i) {
    bar.Segments[i].C = functions[i].C;
    bar.Segments[i].A = functions[i].A;
  }
}

}  // namespace

bool SplitBarsIntoSegments(int count) {
  TModelTables& m = Model();
  count = std::min(count, kMaxBars);
  try {
    // Each bar's records are emptied, not freed: a run of combinations
    // splits the bars again for every combination.
    static std::vector<double> bounds;
    const TActiveLoads active(m);
    for (int n = 1; n <= count; ++n) SplitBar(m.Bar(n), m.SecondOrder != 0, active, bounds);
  } catch (const std::bad_alloc&) {
    // Some bars may already be split when memory runs out, so the results of the whole range are
    // released and no mix of old and new remains.
    FreeBarResults(count);
    return false;
  }
  return true;
}

bool ComputeBarSegmentFunctions(int count) { return ComputeBarSegmentFunctions(count, nullptr); }

bool ComputeBarSegmentFunctions(int count, TBarLoadSolutions* kept) {
  // Splitting comes first because it fixes the load positions and creates the segments that the
  // functions are written to.
  if (!SplitBarsIntoSegments(count)) return false;
  TModelTables& m = Model();
  count = std::min(count, kMaxBars);
  try {
    std::vector<TSegmentFunctions> functions;
    const TActiveLoads active(m);
    for (int n = 1; n <= count; ++n) {
      TPretRec& bar = m.Bar(n);
      // A tapered bar gets no functions itself; its sub-bars have numbers and records of their
      // own.
      if (bar.IsTapered()) continue;
      ComputeBar(n, bar, active, functions, kept);
    }
  } catch (const std::bad_alloc&) {
    // The bars before the failing one already hold new functions, so after a false result the set
    // as a whole must not be used.
    return false;
  }
  return true;
}

}  // namespace framecalc::model
