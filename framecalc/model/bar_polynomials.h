#pragma once
// The load-dependent part of a bar's result polynomials: the bar is cut into
// result segments at the load positions (and, for second order, into load
// intervals at the axial point forces), then every segment receives EJ·w and
// EA·u of the bar held with immovable ends under its self weight and active
// loads. The solver adds the end-displacement part afterwards.
//
// The mathematics is kept as plain functions over plain values so that it can
// be checked against closed-form beams without a model; the record-bound
// operations at the end apply it to the bar table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace framecalc::model {

// The derivative of order d of the polynomial p (coefficients from x^0) at x.
// k·(k-1)·…·(k-d+1) for d < N <= k + 1, built by the same products at compile
// time (small integers, exact), so the derivative's terms are unchanged.
template <std::size_t N>
inline constexpr std::array<std::array<double, N>, N> kDerivativeFactors = [] {
  std::array<std::array<double, N>, N> f{};
  for (std::size_t d = 0; d < N; ++d) {
    for (std::size_t k = d; k < N; ++k) {
      double factor = 1;
      for (std::size_t i = k; i > k - d; --i) factor *= static_cast<double>(i);
      f[d][k] = factor;
    }
  }
  return f;
}();

template <std::size_t N>
double PolynomialDerivative(const std::array<double, N>& p, double x, int d) {
  double sum = 0;
  if (d < 0 || static_cast<std::size_t>(d) >= N) return sum;
  const std::array<double, N>& factors = kDerivativeFactors<N>[static_cast<std::size_t>(d)];
  double power = 1;
  for (std::size_t k = static_cast<std::size_t>(d); k < N; ++k) {
    sum += p[k] * factors[k] * power;
    power *= x;
  }
  return sum;
}

// The same with the order known at compile time: the loop and the factors
// are fixed where it is built, the products and sums stay those above.
template <int D, std::size_t N>
double PolynomialDerivative(const std::array<double, N>& p, double x) {
  double sum = 0;
  if constexpr (D >= 0 && static_cast<std::size_t>(D) < N) {
    const std::array<double, N>& factors = kDerivativeFactors<N>[static_cast<std::size_t>(D)];
    double power = 1;
    for (std::size_t k = static_cast<std::size_t>(D); k < N; ++k) {
      sum += p[k] * factors[k] * power;
      power *= x;
    }
  }
  return sum;
}

// Positions along a bar closer than this are one point.
inline constexpr double kBarPositionTolerance = 0.005;
// Load intervals a bar can have.
inline constexpr int kMaxLoadIntervals = 5;

// What the fixed-end solutions need of a bar. Release: 0 rigid-rigid,
// 1 hinge at B, 10 hinge at A, 11 hinges, 22 cable (hinges). Every field
// is 64 bits: a record that holds the bar has no padding.
struct TBeamData {
  double Length = 0;
  double CosA = 1;
  double SinA = 0;
  double EJ = 1;
  double EA = 1;
  std::int64_t Release = 0;
};

// One result segment: P(x) = C0 + C1·x + ... + C5·x^5 is EJ·w, Q(x) =
// A0 + ... + A3·x^3 is EA·u, x measured from end A.
struct TSegmentFunctions {
  double XFrom = 0;
  double XTo = 0;
  std::array<double, 6> C{};
  std::array<double, 4> A{};
};

// The bar's free thermal deformation: additions to FrameW (F0..F3) and
// FrameU (G0, G1).
struct TFrameAdditions {
  std::array<double, 4> W{};
  std::array<double, 2> U{};
};

// What a temperature load needs of the section: the distances (m) of the
// upper (first) and lower (second) extreme fibre from the centroid and the
// four thermal coefficients: curvature per unit gradient, curvature per unit
// mean temperature, axial strain per unit mean temperature, axial strain per
// unit gradient.
struct TThermalSection {
  double D1 = 0;
  double D2 = 0;
  double C1 = 0;
  double C2 = 0;
  double C3 = 0;
  double C4 = 0;
};

// --- cutting ---

// A load position moved onto the bar: beyond the length or within the
// tolerance of it gives the length; negative or within the tolerance of 0
// gives 0.
double NormaliseLoadPosition(double x, double length);

// Ordered segment bounds [0, b1, ..., L]: splits the segment holding x unless
// x lies within the tolerance of a bound. True when a bound was added.
bool AddSegmentBound(std::vector<double>& bounds, double x);

// The load intervals of one bar while it is cut: Count intervals with bounds
// Bounds[0..Count] and the jump of the axial force at each internal bound
// d = 1..Count-1 in Jumps[d-1].
struct TLoadIntervalCuts {
  int Count = 1;
  std::array<double, kMaxLoadIntervals + 1> Bounds{};
  std::array<double, kMaxLoadIntervals - 1> Jumps{};
};

// One interval [0, length].
TLoadIntervalCuts MakeLoadIntervalCuts(double length);
// Adds a bound at x carrying the jump J; with five intervals the bound of
// the smallest jump gives way only to a larger one.
void AddLoadIntervalBound(TLoadIntervalCuts& cuts, double x, double jump);

// --- fixed-end solutions (each adds factor × its solution to the segments)

// Transverse and axial values of a force of value p at `angle` degrees.
double TransverseComponent(double p, double angleDeg, double cosA, double sinA);
double AxialComponent(double p, double angleDeg, double cosA, double sinA);

// A concentrated force at a with transverse value pt and axial value pa.
void AddConcentratedForce(const TBeamData& beam, double a, double pt, double pa, double factor,
                          std::span<TSegmentFunctions> segments);
// A concentrated moment m at a (M jumps by -m).
void AddConcentratedMoment(const TBeamData& beam, double a, double m, double factor,
                           std::span<TSegmentFunctions> segments);
// A distributed load on [a, b] with transverse intensity h0 + h1·x and axial
// intensity g0 + g1·x (x from end A); nothing when b - a is within the
// tolerance.
void AddDistributedLoad(const TBeamData& beam, double a, double b, double h0, double h1, double g0, double g1,
                        double factor, std::span<TSegmentFunctions> segments);

// The self-weight solution for q (kN/m) on every segment, replacing what the
// segments held.
void AssignSelfWeight(const TBeamData& beam, double q, std::span<TSegmentFunctions> segments);

// Temperatures t1 (upper fibre) and t2 (lower fibre): the restraint goes into
// the segments, the free deformation is returned.
TFrameAdditions AddTemperature(const TBeamData& beam, const TThermalSection& section, double t1, double t2,
                               double factor, std::span<TSegmentFunctions> segments);

// One bar load of kinds 0 to 5 with the record's values: kind, ao, bo, P1,
// P2, angle in degrees. Kind 4 is the trapezoid over the whole bar: rising
// from 0 at end A to P1 at ao, P1 up to bo, falling to 0 at end B.
void AddBarLoad(const TBeamData& beam, int kind, double ao, double bo, double p1, double p2, double angleDeg,
                double factor, std::span<TSegmentFunctions> segments);

// --- a bar load's solution without its factor ---

// Everything a bar load's pieces are made from: the bar, and the load's
// kind (0 to 5) and values as its record gives them (ao, bo, P1, P2, the
// angle in degrees). It is trivially copyable, has no padding and is
// compared whole, bit for bit (a zero's sign included): a field added here
// is part of a kept load's key by itself.
struct TBarLoadInput {
  TBeamData Beam;
  std::int64_t Kind = 0;
  double Ao = 0;
  double Bo = 0;
  double P1 = 0;
  double P2 = 0;
  double AngleDeg = 0;
  friend bool operator==(const TBarLoadInput& a, const TBarLoadInput& b);
};

// What a fixed-end solution adds to a segment before the factor, by which of
// its (at most two) regions hold the segment's middle: index bit k for
// region k, the sums taken in the order of the regions.
struct TPreparedPiece {
  std::size_t Regions = 0;
  std::array<double, 2> From{};
  std::array<double, 2> To{};
  std::array<std::array<double, 6>, 4> C{};
  std::array<std::array<double, 4>, 4> A{};
};

// The pieces of one bar load, in the order AddBarLoad adds them, and what
// they were made from.
struct TPreparedBarLoad {
  bool Made = false;
  TBarLoadInput From;
  int Pieces = 0;
  std::array<TPreparedPiece, 3> Piece{};
};

// AddBarLoad in two steps: the pieces, then factor × the pieces added to
// the segments. Together they give AddBarLoad's sums, bit for bit.
void PrepareBarLoad(const TBarLoadInput& input, TPreparedBarLoad& out);
void AddPreparedBarLoad(const TPreparedBarLoad& load, double factor, std::span<TSegmentFunctions> segments);

// The prepared loads of the bar table, kept by a caller that solves one
// frame for group set after group set: a load's pieces depend on neither
// the factor nor the cuts, and are made again whenever the input they were
// made from differs in a bit.
class TBarLoadSolutions {
 public:
  // The pieces of load `index` of bar `bar` (1-based) for this input.
  const TPreparedBarLoad& For(int bar, std::size_t index, const TBarLoadInput& input);
  // Whether the last For gave the pieces it kept rather than making them.
  bool Served() const { return served_; }
  void Clear() { bars_.clear(); }

 private:
  std::vector<std::vector<TPreparedBarLoad>> bars_;
  bool served_ = false;
};

// --- the bar table ---

// Cuts bars 1..count into result segments and load intervals at the loads
// of the active groups. False when the lists cannot be had.
[[nodiscard]] bool SplitBarsIntoSegments(int count);
// SplitBarsIntoSegments, then the load-dependent coefficients of bars
// 1..count (tapered bars are left to their sub-bars). False when memory ran out.
[[nodiscard]] bool ComputeBarSegmentFunctions(int count);
// The same with the loads' pieces taken from `kept` (nullptr: made anew).
[[nodiscard]] bool ComputeBarSegmentFunctions(int count, TBarLoadSolutions* kept);

}  // namespace framecalc::model
