/*
 * Turns the solved displacement polynomials of the bar table into moments, shears, axial forces,
 * deflections and stresses, at a point or as extremes along a bar or a range of bars. A point
 * query finds the segment holding x on the wanted side, adds the end-displacement part to that
 * segment's load part, and differentiates. An extreme samples the segments from end A to end B; in
 * first order, the force searches on untapered bars build one polynomial per segment instead of
 * calling the result function at each sample. A tapered bar is redirected to one of its sub-bars
 * before evaluation, while its section is interpolated on the whole bar. The functions read the
 * model tables and change nothing in them, so the segments and end displacements must be in place
 * first; without results the force and displacement functions give 0.
 */
#include "framecalc/model/bar_results.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {

// Works out in advance the factors by which M enters the extreme fibre stresses, for a section
// that has profiles and is not multi-material. For other sections plain_ keeps its initial value
// and no factor is set. The section pointer is kept for AtSection, so the section must outlive
// this object.
TSectionStresses::TSectionStresses(const sections::TPrzekroj* section) : section_(section) {
  if (section == nullptr || section->Profiles.empty() || section->MultiMaterial) return;
  plain_ = true;
  area_ = section->Area;
  // The fibre coordinates are turned by -Alfa so that each is divided by the inertia of its own
  // axis. With Alfa = 0, c is 1 and s is 0, leaving FibreTop.y / J1; with Alfa = 90, c is 0 and s
  // is -1, leaving FibreTop.x / J2.
  const double c = std::cos(-section->Alfa * kernel::kDegToRad);
  const double s = std::sin(-section->Alfa * kernel::kDegToRad);
  bendingTop_ = c * section->FibreTop.y / section->J1 - s * section->FibreTop.x / section->J2;
  bendingBottom_ = c * section->FibreBottom.y / section->J1 - s * section->FibreBottom.x / section->J2;
  const sections::TMaterial* material = section->Profiles.front()->FMaterial;
  // The first profile's material stands for the section; without a material the strength is 0.
  strength_ = (material != nullptr ? material->FRo : 0) * 1000;
}

void TSectionStresses::AtSection(double n, double m, double& ratioTop, double& ratioBottom, double& sigmaTop,
                                 double& sigmaBottom) const {
  // Cleared first, so that a missing section gives four zeros rather than the caller's old values.
  ratioTop = ratioBottom = sigmaTop = sigmaBottom = 0;
  if (section_ != nullptr) sections::CalcSectionStresses(*section_, 0, n, m, ratioTop, ratioBottom, sigmaTop, sigmaBottom);
}

namespace {

constexpr double kSubBarTolerance = 0.005;  // positions on the sub-bars of a tapered bar
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Lent out where a bar has no matching load interval. It is static, so references and pointers to
// it stay valid after the call.
const TObcPrzedzialRec& NoInterval() {
  static const TObcPrzedzialRec none{};
  return none;
}

// The bending part EJ·w of the segment with the end-displacement set W, as
// one polynomial in x. `second`: the tables' SecondOrder, looked up once by
// the caller.
std::array<double, 6> Bending(const TPretRec& b, const TPrzedzialRec& s, bool second) {
  std::array<double, 6> p = s.C;
  const auto& w = second ? b.W2 : b.W1;
  // End displacements add at most a cubic; the x^4 and x^5 terms come from the loads alone.
  for (std::size_t i = 0; i < 4; ++i) p[i] += w[i];
  return p;
}

// The same for EA·u. The end displacements add a constant and a linear term here, so they shift N
// by a constant along the bar.
std::array<double, 4> Axial(const TPretRec& b, const TPrzedzialRec& s, bool second) {
  std::array<double, 4> q = s.A;
  const auto& u = second ? b.U2 : b.U1;
  q[0] += u[0];
  q[1] += u[1];
  return q;
}

// The d-th derivative of EJ·w at x, the load interval's part included in
// second order.
double BendingDerivative(const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, int d,
                         bool second) {
  double v = PolynomialDerivative(Bending(b, s, second), x, d);
  // K is written in the distance from the interval's own start, unlike C, which is measured from
  // end A. The shift does not alter the derivatives, so the two parts can be summed at any order
  // d.
  if (second) v += PolynomialDerivative(iv.K, x - iv.XFrom, d);
  return v;
}
// w or w' (d = 0, 1).
double Displacement(const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, int d,
                    bool second) {
  // FrameW is already a displacement and is not divided by EJ. With EJ = 0 the bending part is
  // left out and the frame part alone remains.
  double v = PolynomialDerivative(b.FrameW, x, d);
  if (b.EJ != 0) v += BendingDerivative(b, s, iv, x, d, second) / b.EJ;
  return v;
}

// What a result function works on after a tapered bar was replaced by the
// sub-bar that holds x.
struct Located {
  // Stays nullptr when a tapered bar has no usable sub-bars, which OnLocated turns into 0. When it
  // is set, Segment and Interval are set too; all of them point at existing records, nothing is
  // copied.
  const TPretRec* Bar = nullptr;
  const TPrzedzialRec* Segment = nullptr;
  const TObcPrzedzialRec* Interval = nullptr;
  double X = 0;
};

bool Same(double a, double b) { return std::abs(a - b) <= kSubBarTolerance; }

Located Locate(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
               const TObcPrzedzialRec& interval, double x) {
  if (!bar.IsTapered()) return {&bar, &segment, &interval, x};
  const int count = m.SubBarsPerTaperedBar;
  // The sub-bars are `count` consecutive bars starting at number Link; the whole run must lie
  // within the table before Bar() is called on it.
  if (bar.Link < 1 || count < 1 || bar.Link + count - 1 > kMaxBars) return {};
  double before = 0;
  const TPretRec* sub = nullptr;
  for (int k = 0; k < count; ++k) {
    sub = &m.Bar(bar.Link + k);
    // With sub-bars of 2 m, x = 4.3 passes two of them (before = 4) and becomes 0.3 on the third.
    // A position within the tolerance of a joint, such as 1.998, goes to the next sub-bar with a
    // slightly negative local x. The last sub-bar takes whatever is left, even beyond its end.
    if (k == count - 1 || x - before < sub->Length - kSubBarTolerance) break;
    before += sub->Length;
  }
  if (sub->Segments.empty()) return {};
  // The sub-bar has its own cuts, so the caller's segment is looked up by its bounds shifted into
  // the sub-bar's coordinate. One matching end is enough, because a segment of the whole bar may
  // begin or end outside this sub-bar. The last segment serves when nothing matches.
  const TPrzedzialRec* subSegment = &sub->Segments.back();
  for (const TPrzedzialRec& s : sub->Segments) {
    if (Same(s.XFrom, segment.XFrom - before) || Same(s.XTo, segment.XTo - before)) {
      subSegment = &s;
      break;
    }
  }
  // The load interval is found in the same way as the segment, with the empty interval for a
  // sub-bar that has none.
  const TObcPrzedzialRec* subInterval = sub->LoadIntervals.empty() ? &NoInterval() : &sub->LoadIntervals.back();
  for (const TObcPrzedzialRec& iv : sub->LoadIntervals) {
    if (Same(iv.XFrom, interval.XFrom - before) || Same(iv.XTo, interval.XTo - before)) {
      subInterval = &iv;
      break;
    }
  }
  // x is returned relative to the sub-bar's start, since the sub-bar's polynomials are measured
  // from there.
  return {sub, subSegment, subInterval, x - before};
}

// Runs fn on the located record with the tables' SecondOrder; 0 without
// results.
template <typename Fn>
double OnLocated(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                 const TObcPrzedzialRec& interval, double x, Fn fn) {
  const Located at = Locate(m, bar, segment, interval, x);
  // HasResults is asked of the located record, so for a tapered bar the sub-bar's flag decides,
  // not that of the bar asked for.
  if (at.Bar == nullptr || at.Bar->HasResults == 0) return 0;
  return fn(*at.Bar, *at.Segment, *at.Interval, at.X, m.SecondOrder != 0);
}

// M is the second derivative of EJ·w, without a change of sign: a term 3·x^2 alone gives M = 6
// along the segment.
double Moment(const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, bool second) {
  return BendingDerivative(b, s, iv, x, 2, second);
}

double Shear(const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, bool second) {
  return BendingDerivative(b, s, iv, x, 3, second);
}

// N is the first derivative of EA·u. The interval goes unused, but the parameter keeps the
// signature that OnLocated calls.
double PlainAxial(const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec&, double x, bool second) {
  return PolynomialDerivative<1>(Axial(b, s, second), x);
}

// --- walking the segments ---

const TObcPrzedzialRec& IntervalAt(const TPretRec& bar, std::size_t k) {
  // k counts from 1; 0 or a number past the last interval gives the empty one, so callers need not
  // test for a bar without intervals.
  return k >= 1 && k <= bar.LoadIntervals.size() ? bar.LoadIntervals[k - 1] : NoInterval();
}

// Moves the interval index k (1-based) into the interval of segment s.
std::size_t AdvanceInterval(const TPretRec& bar, std::size_t k, const TPrzedzialRec& s) {
  while (k < bar.LoadIntervals.size() && s.XTo > bar.LoadIntervals[k - 1].XTo + kSameX) ++k;
  // The index moves forward only, so a walk must start at 1 and take the segments in order. With
  // intervals ending at 2 and 5, a segment ending at 3 moves k from 1 to 2. On a bar without
  // intervals k comes back unchanged and IntervalAt supplies the empty one.
  return k;
}

// Both counts are even, so the middle of a segment is a sample and the refinement in ScanBar has a
// point exactly on its centre.
int SamplesPerSegment(const TPretRec& bar) { return bar.Segments.size() == 1 ? 16 : 8; }

// On a segment from 2 to 6 with n = 8, sample 3 lies at 2 + 3·4/8 = 3.5.
double SampleX(const TPrzedzialRec& s, int j, int n) { return s.XFrom + j * (s.XTo - s.XFrom) / n; }

// Calls fn(segment, interval, x, j, n) at the n + 1 samples of every segment.
template <typename Fn>
void ForEachSample(const TPretRec& bar, Fn fn) {
  const int n = SamplesPerSegment(bar);
  std::size_t k = 1;
  for (const TPrzedzialRec& s : bar.Segments) {
    k = AdvanceInterval(bar, k, s);
    const TObcPrzedzialRec& iv = IntervalAt(bar, k);
    // Both ends are included, so an inner bound is visited twice, as the end of one segment and
    // the start of the next. A jump there, such as T at a concentrated force, is thus seen from
    // both sides.
    for (int j = 0; j <= n; ++j) fn(s, iv, SampleX(s, j, n), j, n);
  }
}

struct Scan {
  double Value = 0;
  double X = 0;
  // -1 when the value was found at the first sample of its segment, that is just after x;
  // otherwise 1.
  int Side = 1;
  // Stays nullptr when no sample beat the starting value.
  const TPrzedzialRec* Segment = nullptr;
  const TObcPrzedzialRec* Interval = nullptr;
};

// The sampling scheme of the extremes: n + 1 points a segment, then n + 1
// points at a step of h/n² around the best interior sample. value(segment,
// interval, x) gives the quantity compared; better(a, b) whether a beats b.
template <typename Value, typename Better>
Scan ScanBar(const TPretRec& bar, double start, Value value, Better better) {
  Scan best;
  best.Value = start;
  const TPrzedzialRec* refineSegment = nullptr;
  const TObcPrzedzialRec* refineInterval = nullptr;
  ForEachSample(bar, [&](const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, int j, int n) {
    const double v = value(s, iv, x);
    // With the strict comparisons used here, the first of equal values is kept. A NaN never
    // compares as better and is passed over.
    if (!better(v, best.Value)) return;
    best = {v, x, j == 0 ? -1 : 1, &s, &iv};
    // An extreme at a segment's end is not refined, and finding one cancels the refinement noted
    // for an earlier interior sample.
    const bool interior = j > 0 && j < n;
    refineSegment = interior ? &s : nullptr;
    refineInterval = interior ? &iv : nullptr;
  });
  if (refineSegment != nullptr) {
    const int n = SamplesPerSegment(bar);
    const double centre = best.X;
    // For a 4 m segment with n = 8 the samples are 0.5 m apart and this step is 4/64 = 0.0625 m.
    // The nine points then reach 0.25 m to each side, half a sample spacing, so they stay inside
    // the segment.
    const double step = (refineSegment->XTo - refineSegment->XFrom) / (n * n);
    for (int j = 0; j <= n; ++j) {
      const double x = centre + (j - n / 2.0) * step;
      const double v = value(*refineSegment, *refineInterval, x);
      if (better(v, best.Value)) {
        // Segment and Side need no update: the refined point lies in the same segment, and an
        // interior sample already has Side 1.
        best.Value = v;
        best.X = x;
      }
    }
  }
  return best;
}

TBarExtreme ToExtreme(const Scan& s) { return {s.Value, s.X, s.Side}; }

// The order of the derivative of EJ·w (2 M, 3 T) or of EA·u (1 N) that fn
// is in first order on a bar of constant section with results; 0 for any
// other function or bar.
struct DirectForce {
  int BendingOrder = 0;
  int AxialOrder = 0;
};
// Inline: asked at every value at a point.
inline DirectForce DirectForceOf(TBarResultFunction fn, const TPretRec& bar, bool second) {
  // The shortcut does not hold in second order, where the load interval adds to M and T and
  // BarAxialAt projects N, nor for a tapered bar, whose polynomials belong to its sub-bars.
  if (bar.IsTapered() || bar.HasResults == 0 || second) return {};
  if (fn == BarMomentAt) return {2, 0};
  if (fn == BarShearAt) return {3, 0};
  // Both axial functions give the plain derivative in first order, so they share one path.
  if (fn == BarAxialAt || fn == BarAxialForcePlain) return {0, 1};
  return {};
}

// The extreme of transform(value of the segment's polynomial, built once a
// segment) along the bar; D, the derivative's order, fixed at compile time.
template <int D, std::size_t N, typename Build, typename Transform, typename Better>
TBarExtreme PolynomialExtreme(const TPretRec& bar, double start, Build build, Transform transform, Better better) {
  const TPrzedzialRec* built = nullptr;
  std::array<double, N> p{};
  return ToExtreme(ScanBar(
      bar, start,
      [&](const TPrzedzialRec& s, const TObcPrzedzialRec&, double x) {
        // Segments are recognised by address. The refinement may return to an earlier segment than
        // the last one sampled, and this test then rebuilds its polynomial.
        if (built != &s) {
          built = &s;
          p = build(s);
        }
        return transform(PolynomialDerivative<D>(p, x));
      },
      better));
}

// The extreme of transform(fn) along the bar. The force functions in first
// order take each segment's polynomial built once, not at every sample: the
// same terms as fn's.
template <typename Transform, typename Better>
TBarExtreme Extreme(const TModelTables& m, TBarResultFunction fn, int barNumber, double start, Transform transform,
                    Better better) {
  const TPretRec& bar = m.Bar(barNumber);
  const DirectForce direct = DirectForceOf(fn, bar, m.SecondOrder != 0);
  // `false` is right here because DirectForceOf gives no order when the tables are in second
  // order.
  const auto bending = [&](const TPrzedzialRec& s) { return Bending(bar, s, false); };
  const auto axial = [&](const TPrzedzialRec& s) { return Axial(bar, s, false); };
  if (direct.BendingOrder == 2) return PolynomialExtreme<2, 6>(bar, start, bending, transform, better);
  if (direct.BendingOrder == 3) return PolynomialExtreme<3, 6>(bar, start, bending, transform, better);
  if (direct.AxialOrder == 1) return PolynomialExtreme<1, 4>(bar, start, axial, transform, better);
  // Second order, tapered bars, bars without results and functions other than M, T and N evaluate
  // fn at each sample.
  return ToExtreme(ScanBar(
      bar, start,
      [&](const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x) { return transform(fn(m, bar, s, iv, x)); },
      better));
}

struct Unchanged {
  double operator()(double v) const { return v; }
};
struct Magnitude {
  double operator()(double v) const { return std::abs(v); }
};

// --- stresses ---

struct Stresses {
  double R1 = 0, R2 = 0, S1 = 0, S2 = 0;
};

// The section at x: for a tapered bar the scratch section interpolated there.
const sections::TPrzekroj* SectionAt(const TPretRec& bar, double x) {
  if (bar.IsTapered()) {
    // At x = 1.5 on a 6 m bar the fraction is 0.25. A bar of zero length takes the fraction 0,
    // which avoids a division by zero. The scratch section is shared and overwritten by the next
    // interpolation, so the pointer must be used before another call.
    sections::InterpolateSection(bar.SectionA, bar.SectionB, bar.Length > 0 ? x / bar.Length : 0);
    return sections::SectionTable().Scratch();
  }
  return sections::SectionTable().Get(bar.SectionA);
}

Stresses StressesAt(const TModelTables& tables, int material, const TPretRec& bar, const TPrzedzialRec& s,
                    const TObcPrzedzialRec& iv, double x) {
  Stresses r;
  const double m = BarMomentAt(tables, bar, s, iv, x);
  const double n = BarAxialAt(tables, bar, s, iv, x);
  // The section comes from the whole bar and the whole bar's x, even though the forces of a
  // tapered bar come from a sub-bar. Without a section the four values stay 0.
  const sections::TPrzekroj* section = SectionAt(bar, x);
  if (section != nullptr) sections::SectionStresses(*section, material, n, m, r.R1, r.R2, r.S1, r.S2);
  return r;
}

double LargerMagnitude(double a, double b) { return std::max(std::abs(a), std::abs(b)); }

// secondPair chooses the pair that is compared along the bar, S1 and S2 or R1 and R2; both pairs
// are then reported at the point found.
TBarStressPoint MaxStressOf(const TModelTables& m, int material, int barNumber, bool secondPair) {
  const TPretRec& bar = m.Bar(barNumber);
  const auto magnitude = [&](const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x) {
    const Stresses st = StressesAt(m, material, bar, s, iv, x);
    return secondPair ? LargerMagnitude(st.S1, st.S2) : LargerMagnitude(st.R1, st.R2);
  };
  const Scan best = ScanBar(bar, 0, magnitude, [](double a, double b) { return a > b; });
  TBarStressPoint p;
  p.Value = best.Value;
  p.X = best.X;
  p.Side = best.Side;
  if (best.Segment != nullptr) {
    // The scan keeps the compared magnitude alone, so the four signed values are worked out again
    // at its x. If no value exceeded 0 there is no segment, and they keep their defaults.
    const Stresses st = StressesAt(m, material, bar, *best.Segment, *best.Interval, best.X);
    p.R1 = st.R1;
    p.R2 = st.R2;
    p.S1 = st.S1;
    p.S2 = st.S2;
  }
  return p;
}

// Calls fn(number) for bars first..last that take part in a range search.
template <typename Fn>
void ForEachSearchedBar(const TModelTables& m, int firstBar, int lastBar, bool selectedOnly, Fn fn) {
  // The range is clipped to the table, so callers may pass bounds outside it; an empty range calls
  // nothing.
  for (int n = std::max(firstBar, 1); n <= std::min(lastBar, kMaxBars); ++n) {
    if (m.Bar(n).HasResults == 0) continue;
    // Bar numbers start at 1 and the selection flags at index 0.
    if (selectedOnly && m.BarSelected[static_cast<std::size_t>(n - 1)] == 0) continue;
    fn(n);
  }
}

TBarsStressSearch FindMaxStress(const TModelTables& m, int material, int firstBar, int lastBar, bool selectedOnly,
                                bool secondPair) {
  TBarsStressSearch result;
  bool found = false;
  ForEachSearchedBar(m, firstBar, lastBar, selectedOnly, [&](int n) {
    const TBarStressPoint p = MaxStressOf(m, material, n, secondPair);
    // Both pairs are read at the point where the compared pair peaks. In a search by ratio,
    // MaxStress is therefore the largest stress among the bars' points of greatest ratio.
    result.MaxStress = std::max(result.MaxStress, LargerMagnitude(p.S1, p.S2));
    result.MaxRatio = std::max(result.MaxRatio, LargerMagnitude(p.R1, p.R2));
    // The first bar is taken whatever its value, so Bar is set even when everything is 0. Later
    // bars must be strictly greater, so the lowest number wins a tie.
    if (found && !(p.Value > result.Value)) return;
    found = true;
    result.Bar = n;
    result.Value = p.Value;
    result.X = p.X;
    result.Side = p.Side;
  });
  return result;
}

}  // namespace

// --- result functions ---

double BarMomentAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                   const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x, Moment);
}

double BarShearAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x, Shear);
}

// N along the undeflected axis in both orders, whereas BarAxialAt projects it in second order.
double BarAxialForcePlain(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                          const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x, PlainAxial);
}

double BarAxialAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x,
                   [](const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double at, bool second) {
                     const double n0 = PolynomialDerivative<1>(Axial(b, s, second), at);
                     if (!second) return n0;
                     // Projected on the deflected axis, the initial imperfection included.
                     const double t =
                         Displacement(b, s, iv, at, 1, second) + b.ImperfectionW[1] + 2 * b.ImperfectionW[2] * at;
                     // With n0 = 100, T = 5 and t = 0.01 this gives 100·1.00005 - 0.05 = 99.955.
                     // The slope t is that of the deflection plus the derivative of the
                     // imperfection, W[1] + 2·W[2]·x.
                     return n0 * std::sqrt(1 + t * t) - Shear(b, s, iv, at, second) * t;
                   });
}

double BarDeflectionAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                       const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x,
                   [](const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double at, bool second) {
                     return Displacement(b, s, iv, at, 0, second);
                   });
}

double BarSlopeAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                  const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x,
                   [](const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double at, bool second) {
                     return Displacement(b, s, iv, at, 1, second);
                   });
}

double BarAxialDisplacementAt(const TModelTables& m, const TPretRec& bar, const TPrzedzialRec& segment,
                              const TObcPrzedzialRec& interval, double x) {
  return OnLocated(m, bar, segment, interval, x,
                   [](const TPretRec& b, const TPrzedzialRec& s, const TObcPrzedzialRec&, double at, bool second) {
                     // As with FrameW, this part is already a displacement; the polynomial part is
                     // divided by EA and left out when EA is 0.
                     double u = b.FrameU[0] + b.FrameU[1] * at;
                     if (b.EA != 0) u += PolynomialDerivative(Axial(b, s, second), at, 0) / b.EA;
                     return u;
                   });
}

// --- point values and extremes ---

namespace {

// The segment (and its load interval) that holds x on the given side, as
// every value at a point takes it; nullptr for a bar without segments.
struct TSegmentAt {
  // Interval() dereferences both pointers, so Segment must be tested against nullptr before it is
  // called.
  const TPretRec* Bar = nullptr;
  const TPrzedzialRec* Segment = nullptr;
  // Worked out only for the values that need it.
  const TObcPrzedzialRec& Interval() const { return IntervalAt(*Bar, AdvanceInterval(*Bar, 1, *Segment)); }
};

// Bars with more segments than this find the first candidate by bisection.
constexpr std::size_t kBisectedSegments = 8;

// The first segment that holds x, else the last; the first one at x = 0.
// The segments are ordered along the bar (XFrom <= XTo, XTo never
// decreasing), so those with x - XTo > kSameX, which hold x neither inside
// nor at an end (x - XFrom is no smaller), come first: they are passed over
// by that one test, or by bisection on a bar of many segments. The load
// interval a walk along the segments would reach depends on the segment's
// end alone.
TSegmentAt SegmentAt(const TPretRec& bar, int side, double x) {
  const std::vector<TPrzedzialRec>& segments = bar.Segments;
  if (segments.empty()) return {};
  // At end A the side makes no difference, as no segment lies before the first.
  if (std::abs(x) <= kSameX) return {&bar, &segments.front()};
  const std::size_t last = segments.size() - 1;
  std::size_t i = 0;
  if (segments.size() > kBisectedSegments) {
    const auto passed = std::partition_point(segments.begin(), segments.end(),
                                             [x](const TPrzedzialRec& s) { return x - s.XTo > kSameX; });
    // When x lies beyond the end of the bar all segments are passed and the result is one past the
    // last, hence the limit.
    i = std::min(static_cast<std::size_t>(passed - segments.begin()), last);
  } else {
    while (i < last && x - segments[i].XTo > kSameX) ++i;
  }
  for (; i < last; ++i) {
    const TPrzedzialRec& s = segments[i];
    // With segments [0, 2] and [2, 5], x = 2 stops at the first for side 1, where it is the end,
    // and goes on to the second for side -1, where it is the start. The last segment is not
    // tested: it is the answer when no earlier one holds x.
    if (x > s.XFrom + kSameX && x < s.XTo - kSameX) break;      // inside
    if (side == -1 && std::abs(x - s.XFrom) <= kSameX) break;  // at its start
    if (side == 1 && std::abs(x - s.XTo) <= kSameX) break;     // at its end
  }
  return {&bar, &segments[i]};
}

}  // namespace

double BarValueAt(const TModelTables& m, TBarResultFunction fn, int barNumber, int side, double x) {
  const TPretRec& bar = m.Bar(barNumber);
  const TSegmentAt at = SegmentAt(bar, side, x);
  if (at.Segment == nullptr) return 0;
  // The force functions' first-order terms, without the calls between.
  const DirectForce direct = DirectForceOf(fn, bar, m.SecondOrder != 0);
  if (direct.BendingOrder == 2) return PolynomialDerivative<2>(Bending(bar, *at.Segment, false), x);
  if (direct.BendingOrder == 3) return PolynomialDerivative<3>(Bending(bar, *at.Segment, false), x);
  if (direct.AxialOrder == 1) return PolynomialDerivative<1>(Axial(bar, *at.Segment, false), x);
  // The load interval is looked up on this path alone, since the first-order polynomials above do
  // not need it.
  return fn(m, bar, *at.Segment, at.Interval(), x);
}

TBarForces BarForcesAt(const TModelTables& m, int barNumber, int side, double x) {
  const TPretRec& bar = m.Bar(barNumber);
  const TSegmentAt at = SegmentAt(bar, side, x);
  if (at.Segment == nullptr) return {};
  const TPrzedzialRec& s = *at.Segment;
  if (!bar.IsTapered() && bar.HasResults != 0 && m.SecondOrder == 0) {
    // What the three functions compute in first order, term for term.
    const std::array<double, 6> bending = Bending(bar, s, false);
    // The values are listed as M, T, N; one bending polynomial serves both M and T.
    return {PolynomialDerivative<2>(bending, x), PolynomialDerivative<3>(bending, x),
            PolynomialDerivative<1>(Axial(bar, s, false), x)};
  }
  const TObcPrzedzialRec& iv = at.Interval();
  return {BarMomentAt(m, bar, s, iv, x), BarShearAt(m, bar, s, iv, x), BarAxialAt(m, bar, s, iv, x)};
}

TBarEndForces BarEndForces(const TModelTables& m, int barNumber) {
  const TPretRec& bar = m.Bar(barNumber);
  // This return is what allows the segments found below to be dereferenced without a test.
  if (bar.Segments.empty()) return {};
  if (bar.IsTapered() || bar.HasResults == 0 || m.SecondOrder != 0) {
    // Side -1 at x = 0 and side 1 at the length both look at the bar from its inside.
    return {BarForcesAt(m, barNumber, -1, 0), BarForcesAt(m, barNumber, 1, bar.Length)};
  }
  // As BarForcesAt in first order, term for term, at both ends.
  const double l = bar.Length;
  const TPrzedzialRec& a = *SegmentAt(bar, -1, 0).Segment;
  const TPrzedzialRec& b = *SegmentAt(bar, 1, l).Segment;
  const std::array<double, 6> bendingA = Bending(bar, a, false);
  const std::array<double, 6> bendingB = Bending(bar, b, false);
  // At x = 0 the leading terms alone remain: M = 2·C2 and T = 6·C3 of the combined polynomial.
  return {{PolynomialDerivative<2>(bendingA, 0.0), PolynomialDerivative<3>(bendingA, 0.0),
           PolynomialDerivative<1>(Axial(bar, a, false), 0.0)},
          {PolynomialDerivative<2>(bendingB, l), PolynomialDerivative<3>(bendingB, l),
           PolynomialDerivative<1>(Axial(bar, b, false), l)}};
}

void BarForcesAtPoints(const TModelTables& m, int barNumber, std::span<const TBarPoint> points,
                       std::span<TBarForces> out) {
  const TPretRec& bar = m.Bar(barNumber);
  const bool second = m.SecondOrder != 0;
  const bool direct = !bar.IsTapered() && bar.HasResults != 0 && !second;
  const TPrzedzialRec* built = nullptr;
  std::array<double, 6> bending{};
  std::array<double, 4> axial{};
  // The shorter span sets the count; entries of `out` beyond the points are left as they were.
  for (std::size_t i = 0; i < points.size() && i < out.size(); ++i) {
    const TSegmentAt at = SegmentAt(bar, points[i].Side, points[i].X);
    if (at.Segment == nullptr) {
      // A bar without segments gives zeros, as BarForcesAt does.
      out[i] = {};
      continue;
    }
    const TPrzedzialRec& s = *at.Segment;
    const double x = points[i].X;
    if (direct) {
      // As BarForcesAt, term for term.
      if (built != &s) {
        built = &s;
        bending = Bending(bar, s, second);
        axial = Axial(bar, s, second);
      }
      out[i] = {PolynomialDerivative<2>(bending, x), PolynomialDerivative<3>(bending, x),
                PolynomialDerivative<1>(axial, x)};
    } else {
      const TObcPrzedzialRec& iv = at.Interval();
      out[i] = {BarMomentAt(m, bar, s, iv, x), BarShearAt(m, bar, s, iv, x), BarAxialAt(m, bar, s, iv, x)};
    }
  }
}

TBarExtreme BarMaxOf(const TModelTables& m, TBarResultFunction fn, int bar) {
  // Starting from -infinity lets negative values win. A bar without segments has no samples and
  // returns -infinity itself, with X = 0 and Side = 1; BarMinOf returns +infinity likewise.
  return Extreme(m, fn, bar, -kInfinity, Unchanged{}, [](double a, double b) { return a > b; });
}

TBarExtreme BarMinOf(const TModelTables& m, TBarResultFunction fn, int bar) {
  return Extreme(m, fn, bar, kInfinity, Unchanged{}, [](double a, double b) { return a < b; });
}

TBarExtreme BarMaxAbsOf(const TModelTables& m, TBarResultFunction fn, int bar) {
  // Starting from 0, a bar whose values are all 0 gives Value 0 at X = 0. The result is a
  // magnitude, without the sign of the force.
  return Extreme(m, fn, bar, 0, Magnitude{}, [](double a, double b) { return a > b; });
}

// Takes the values at the samples without the refinement of ScanBar, so an extreme between two
// samples can come out slightly smaller here than from BarMaxOf.
TBarForceExtremes BarForceExtremes(const TModelTables& tables, int barNumber) {
  const TPretRec& bar = tables.Bar(barNumber);
  const bool second = tables.SecondOrder != 0;
  TBarForceExtremes e;
  // These infinities remain in the result for a bar without segments.
  e.MinM = e.MinN = kInfinity;
  e.MaxM = e.MaxN = -kInfinity;
  // A bar of one section has one set of stress coefficients.
  const TSectionStresses fixed(bar.IsTapered() ? nullptr : sections::SectionTable().Get(bar.SectionA));
  // In first order a bar of constant section with results has one pair of
  // polynomials per segment: built once, not at every sample.
  const bool direct = !bar.IsTapered() && bar.HasResults != 0 && !second;
  const TPrzedzialRec* built = nullptr;
  std::array<double, 6> bending{};
  std::array<double, 4> axial{};
  ForEachSample(bar, [&](const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, int, int) {
    double m = 0, n = 0, t = 0;
    if (direct) {
      if (built != &s) {
        built = &s;
        bending = Bending(bar, s, second);
        axial = Axial(bar, s, second);
      }
      m = PolynomialDerivative<2>(bending, x);
      n = PolynomialDerivative<1>(axial, x);
      t = PolynomialDerivative<3>(bending, x);
    } else {
      m = BarMomentAt(tables, bar, s, iv, x);
      n = BarAxialAt(tables, bar, s, iv, x);
      t = BarShearAt(tables, bar, s, iv, x);
    }
    e.MaxAbsM = std::max(e.MaxAbsM, std::abs(m));
    e.MinM = std::min(e.MinM, m);
    e.MaxM = std::max(e.MaxM, m);
    e.MaxAbsT = std::max(e.MaxAbsT, std::abs(t));
    e.MaxAbsN = std::max(e.MaxAbsN, std::abs(n));
    e.MinN = std::min(e.MinN, n);
    e.MaxN = std::max(e.MaxN, n);
    // Fresh zeros at each sample, so a missing section counts as ratio 0 instead of repeating the
    // previous sample.
    Stresses st;
    if (!bar.IsTapered()) {
      fixed.At(n, m, st.R1, st.R2, st.S1, st.S2);
    } else if (const sections::TPrzekroj* section = SectionAt(bar, x)) {
      sections::SectionStresses(*section, 0, n, m, st.R1, st.R2, st.S1, st.S2);
    }
    const double ratio = LargerMagnitude(st.R1, st.R2);
    // The strict comparison keeps the first x at which the greatest ratio occurs.
    if (ratio > e.MaxStressRatio) {
      e.MaxStressRatio = ratio;
      e.MaxStressRatioX = x;
    }
  });
  return e;
}

TBarStressPoint BarMaxStress(const TModelTables& m, int materialNumber, int bar) {
  return MaxStressOf(m, materialNumber, bar, false);
}

// Searches by the S pair, where BarMaxStress searches by the R pair; the two may find different
// points on the same bar.
TBarStressPoint BarMaxStress2(const TModelTables& m, int materialNumber, int bar) {
  return MaxStressOf(m, materialNumber, bar, true);
}

TBarsStressSearch FindBarsMaxStress(const TModelTables& m, int materialNumber, int firstBar, int lastBar,
                                    bool selectedOnly) {
  return FindMaxStress(m, materialNumber, firstBar, lastBar, selectedOnly, false);
}

TBarsStressSearch FindBarsMaxStress2(const TModelTables& m, int materialNumber, int firstBar, int lastBar,
                                     bool selectedOnly) {
  return FindMaxStress(m, materialNumber, firstBar, lastBar, selectedOnly, true);
}

// The largest distance of the deflected bar from the straight line between its displaced ends, so
// a movement of the whole bar as a rigid body does not count.
double MaxRelativeDeflection(const TModelTables& m, int barNumber) {
  const TPretRec& bar = m.Bar(barNumber);
  // The chord below divides by the length; written this way the test also turns away a NaN length.
  if (bar.Segments.empty() || !(bar.Length > 0)) return 0;
  const double a = BarValueAt(m, BarDeflectionAt, barNumber, 1, 0);
  const double b = BarValueAt(m, BarDeflectionAt, barNumber, 1, bar.Length);
  double largest = 0;
  // As in BarForceExtremes: in first order one polynomial per segment.
  const bool second = m.SecondOrder != 0;
  const bool direct = !bar.IsTapered() && bar.HasResults != 0 && !second;
  const TPrzedzialRec* built = nullptr;
  std::array<double, 6> bending{};
  ForEachSample(bar, [&](const TPrzedzialRec& s, const TObcPrzedzialRec& iv, double x, int, int) {
    // With end deflections 0.010 and 0.020 on a 4 m bar, the chord at x = 1 is 0.0125; a
    // deflection of 0.0150 there counts as 0.0025.
    const double chord = a + (b - a) * x / bar.Length;
    double w = 0;
    if (direct) {
      if (built != &s) {
        built = &s;
        bending = Bending(bar, s, second);
      }
      w = PolynomialDerivative<0>(bar.FrameW, x);
      if (bar.EJ != 0) w += PolynomialDerivative<0>(bending, x) / bar.EJ;
    } else {
      w = BarDeflectionAt(m, bar, s, iv, x);
    }
    largest = std::max(largest, std::abs(w - chord));
  });
  return largest;
}

// Gathers what BarForceExtremes and MaxRelativeDeflection give in a single walk over the samples.
// `stresses`, when given, must have been made from this bar's SectionA; it spares the section
// lookup and the work of the factors for each call.
TBarEnvelopeExtremes BarEnvelopeExtremes(const TModelTables& m, int barNumber, const TSectionStresses* stresses) {
  const TPretRec& bar = m.Bar(barNumber);
  const bool second = m.SecondOrder != 0;
  const bool direct = !bar.IsTapered() && bar.HasResults != 0 && !second;
  // Outside first order, or for a tapered bar or one without results, the two separate functions
  // do the work and `stresses` is not used.
  if (!direct) return {BarForceExtremes(m, barNumber), MaxRelativeDeflection(m, barNumber)};
  TBarEnvelopeExtremes out;
  TBarForceExtremes& e = out.Forces;
  e.MinM = e.MinN = kInfinity;
  e.MaxM = e.MaxN = -kInfinity;
  // Made from nullptr when the caller supplied the factors, so that nothing is looked up for an
  // object that goes unused.
  const TSectionStresses own(stresses != nullptr ? nullptr : sections::SectionTable().Get(bar.SectionA));
  const TSectionStresses& fixed = stresses != nullptr ? *stresses : own;
  // The same condition under which MaxRelativeDeflection returns 0; it guards the division by the
  // length in the chord.
  const bool deflection = !bar.Segments.empty() && bar.Length > 0;
  // The chord's ends as BarValueAt(BarDeflectionAt, ...) finds them.
  auto endDeflection = [&](double x) {
    const TSegmentAt at = SegmentAt(bar, 1, x);
    return at.Segment != nullptr ? Displacement(bar, *at.Segment, at.Interval(), x, 0, second) : 0;
  };
  const double a = deflection ? endDeflection(0) : 0;
  const double b = deflection ? endDeflection(bar.Length) : 0;
  // Multiplying by the inverse can round differently from the division in MaxRelativeDeflection,
  // so the last digits may differ.
  const double inverseEJ = bar.EJ != 0 ? 1 / bar.EJ : 0;
  const std::array<double, 4>& frame = bar.FrameW;
  const TPrzedzialRec* built = nullptr;
  // The segment's polynomials of w·EJ, M, T and N, for Horner's rule.
  std::array<double, 6> w{};
  double m0 = 0, m1 = 0, m2 = 0, m3 = 0, t0 = 0, t1 = 0, t2 = 0, n0 = 0, n1 = 0, n2 = 0;
  double largest = 0;
  ForEachSample(bar, [&](const TPrzedzialRec& s, const TObcPrzedzialRec&, double x, int, int) {
    if (built != &s) {
      built = &s;
      w = Bending(bar, s, second);
      const std::array<double, 4> q = Axial(bar, s, second);
      // The factors of differentiation are worked into the coefficients once per segment. A term
      // 0.5·x^4 gives M the part 12·0.5·x^2 = 6·x^2 and T the part 24·0.5·x = 12·x, its
      // derivative.
      m0 = 2 * w[2], m1 = 6 * w[3], m2 = 12 * w[4], m3 = 20 * w[5];
      t0 = 6 * w[3], t1 = 24 * w[4], t2 = 60 * w[5];
      n0 = q[1], n1 = 2 * q[2], n2 = 3 * q[3];
    }
    const double m = m0 + x * (m1 + x * (m2 + x * m3));
    const double t = t0 + x * (t1 + x * t2);
    const double n = n0 + x * (n1 + x * n2);
    e.MaxAbsM = std::max(e.MaxAbsM, std::abs(m));
    e.MinM = std::min(e.MinM, m);
    e.MaxM = std::max(e.MaxM, m);
    e.MaxAbsT = std::max(e.MaxAbsT, std::abs(t));
    e.MaxAbsN = std::max(e.MaxAbsN, std::abs(n));
    e.MinN = std::min(e.MinN, n);
    e.MaxN = std::max(e.MaxN, n);
    Stresses st;
    fixed.At(n, m, st.R1, st.R2, st.S1, st.S2);
    const double ratio = LargerMagnitude(st.R1, st.R2);
    if (ratio > e.MaxStressRatio) {
      e.MaxStressRatio = ratio;
      e.MaxStressRatioX = x;
    }
    if (deflection) {
      // FrameW gives w directly, while the segment's polynomial gives EJ·w and is scaled before
      // the two are added.
      double v = frame[0] + x * (frame[1] + x * (frame[2] + x * frame[3]));
      if (bar.EJ != 0) v += (w[0] + x * (w[1] + x * (w[2] + x * (w[3] + x * (w[4] + x * w[5]))))) * inverseEJ;
      largest = std::max(largest, std::abs(v - (a + (b - a) * x / bar.Length)));
    }
  });
  out.MaxRelDeflection = largest;
  return out;
}

TBarsSearch FindBarsMaxRelDeflection(const TModelTables& m, int firstBar, int lastBar, bool selectedOnly) {
  TBarsSearch result;
  bool found = false;
  ForEachSearchedBar(m, firstBar, lastBar, selectedOnly, [&](int n) {
    const double length = m.Bar(n).Length;
    // The deflection is compared in proportion to the length: 0.02 on a 5 m bar counts as 0.004. A
    // bar of zero length counts as 0.
    const double ratio = length > 0 ? MaxRelativeDeflection(m, n) / length : 0;
    // As in FindMaxStress, the first searched bar is taken even at 0 and ties keep the lower
    // number. X and Side of the result are not set by this search.
    if (found && !(ratio > result.Value)) return;
    found = true;
    result.Bar = n;
    result.Value = ratio;
  });
  return result;
}

TBarsSearch FindBarsMaxAbsOf(const TModelTables& m, TBarResultFunction fn, int firstBar, int lastBar,
                             bool selectedOnly) {
  TBarsSearch result;
  bool found = false;
  ForEachSearchedBar(m, firstBar, lastBar, selectedOnly, [&](int n) {
    const TBarExtreme e = BarMaxAbsOf(m, fn, n);
    // If no bar takes part in the search, the result keeps its defaults.
    if (found && !(e.Value > result.Value)) return;
    found = true;
    result.Bar = n;
    result.Value = e.Value;
    result.X = e.X;
    result.Side = e.Side;
  });
  return result;
}

// --- the same over the process model ---

double BarValueAt(TBarResultFunction fn, int bar, int side, double x) { return BarValueAt(Model(), fn, bar, side, x); }
// These overloads ask for Model() at each call and keep nothing themselves, so they follow
// whatever the process model holds at that moment.
TBarForces BarForcesAt(int bar, int side, double x) { return BarForcesAt(Model(), bar, side, x); }
TBarEndForces BarEndForces(int bar) { return BarEndForces(Model(), bar); }
void BarForcesAtPoints(int bar, std::span<const TBarPoint> points, std::span<TBarForces> out) {
  BarForcesAtPoints(Model(), bar, points, out);
}
TBarExtreme BarMaxOf(TBarResultFunction fn, int bar) { return BarMaxOf(Model(), fn, bar); }
TBarExtreme BarMinOf(TBarResultFunction fn, int bar) { return BarMinOf(Model(), fn, bar); }
TBarExtreme BarMaxAbsOf(TBarResultFunction fn, int bar) { return BarMaxAbsOf(Model(), fn, bar); }
TBarForceExtremes BarForceExtremes(int bar) { return BarForceExtremes(Model(), bar); }
TBarStressPoint BarMaxStress(int materialNumber, int bar) { return BarMaxStress(Model(), materialNumber, bar); }
TBarStressPoint BarMaxStress2(int materialNumber, int bar) { return BarMaxStress2(Model(), materialNumber, bar); }
TBarsStressSearch FindBarsMaxStress(int materialNumber, int firstBar, int lastBar, bool selectedOnly) {
  return FindBarsMaxStress(Model(), materialNumber, firstBar, lastBar, selectedOnly);
}
TBarsStressSearch FindBarsMaxStress2(int materialNumber, int firstBar, int lastBar, bool selectedOnly) {
  return FindBarsMaxStress2(Model(), materialNumber, firstBar, lastBar, selectedOnly);
}
double MaxRelativeDeflection(int bar) { return MaxRelativeDeflection(Model(), bar); }
TBarEnvelopeExtremes BarEnvelopeExtremes(int bar, const TSectionStresses* stresses) {
  return BarEnvelopeExtremes(Model(), bar, stresses);
}
TBarsSearch FindBarsMaxRelDeflection(int firstBar, int lastBar, bool selectedOnly) {
  return FindBarsMaxRelDeflection(Model(), firstBar, lastBar, selectedOnly);
}
TBarsSearch FindBarsMaxAbsOf(TBarResultFunction fn, int firstBar, int lastBar, bool selectedOnly) {
  return FindBarsMaxAbsOf(Model(), fn, firstBar, lastBar, selectedOnly);
}

bool AllFlagsSet(const std::uint8_t* flags, int count) {
  // A count of 0 or less reads no flag and gives true.
  for (int i = 0; i < count; ++i) {
    if (flags[i] == 0) return false;
  }
  return true;
}

double IntPower(double x, int n) {
  double r = 1;
  // Widened before the sign is changed, because the negative of the smallest int does not fit in
  // an int.
  const long long count = n < 0 ? -static_cast<long long>(n) : n;
  // Takes |n| multiplications, so the time grows with the exponent. With n = 0 the result is 1,
  // also for x = 0.
  for (long long i = 0; i < count; ++i) r *= x;
  // 2 to the power -3 is formed as 1/8 = 0.125; a zero x with a negative n divides by zero.
  return n < 0 ? 1 / r : r;
}

}  // namespace framecalc::model
