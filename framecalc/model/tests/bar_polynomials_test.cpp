/*
 * Checks how bars are cut at their loads and which polynomials the segments receive. A segment
 * carries coefficients C for bending and A for the axial part; P, Q and M pick the segment at a
 * point and differentiate them. The free functions are tried first on segments made by hand,
 * against closed formulas and end conditions. The fixture then drives the same work through the
 * shared model tables. The last tests compare the plain, prepared and kept ways of adding a load,
 * bit for bit, with the arithmetic in the namespace before.
 */
#include "framecalc/model/bar_polynomials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::model {
namespace {


// --- evaluating the segment polynomials as the result functions do ---

template <std::size_t N>
double Derivative(const std::array<double, N>& p, double x, int d) {
  // Terms below order d vanish, so the sum starts at k = d. For k = 3 and d = 2 the factor is 3 ·
  // 2 = 6 and x remains to the power 1. At x = 0 the term k = d still counts, because pow(0, 0) is
  // 1.
  double sum = 0;
  for (std::size_t k = static_cast<std::size_t>(d); k < N; ++k) {
    double f = 1;
    for (int i = 0; i < d; ++i) f *= static_cast<double>(k - static_cast<std::size_t>(i));
    sum += p[k] * f * std::pow(x, static_cast<double>(k) - d);
  }
  return sum;
}

std::vector<TSegmentFunctions> MakeSegments(const std::vector<double>& bounds) {
  // Neighbours that are equal or fall make no segment, so a load point may coincide with a bar
  // end: {0, 0, 6, 6} gives the single segment 0 to 6. The coefficients start at zero, ready to be
  // added to.
  std::vector<TSegmentFunctions> s;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    if (bounds[i + 1] > bounds[i]) s.push_back({bounds[i], bounds[i + 1], {}, {}});
  }
  return s;
}

std::vector<std::uint64_t> Bits(const std::vector<TSegmentFunctions>& segments) {
  // Taking the bit patterns makes 0 and -0 differ, which comparing the doubles would not.
  std::vector<std::uint64_t> bits;
  for (const TSegmentFunctions& s : segments) {
    for (double v : s.C) bits.push_back(std::bit_cast<std::uint64_t>(v));
    for (double v : s.A) bits.push_back(std::bit_cast<std::uint64_t>(v));
  }
  return bits;
}

// The segment holding x: at a bound, side -1 takes the one that starts
// there, side 1 the one that ends there.
const TSegmentFunctions& At(const std::vector<TSegmentFunctions>& s, double x, int side) {
  // With segments 0 to 2 and 2 to 6, x = 2 gives the second for side -1 and the first for side 1.
  // The margin of 1e-12 keeps a rounding error in x from choosing the wrong one.
  for (const TSegmentFunctions& seg : s) {
    if (side < 0 ? (x >= seg.XFrom - 1e-12 && x < seg.XTo - 1e-12) : (x > seg.XFrom + 1e-12 && x <= seg.XTo + 1e-12)) {
      return seg;
    }
  }
  // Nothing starts at the far end of the bar and nothing ends at its near end, so the outermost
  // segment answers there.
  return side < 0 ? s.back() : s.front();
}

// Bending polynomial differentiated d times: order 0 is the deflection times EJ, order 1 the slope
// times EJ, order 2 the moment, order 3 the shear and order 4 the transverse load.
double P(const std::vector<TSegmentFunctions>& s, double x, int d, int side = -1) {
  return Derivative(At(s, x, side).C, x, d);
}
// Axial counterpart of P: order 0 is the displacement along the bar times EA, order 1 the axial
// force, and order 2 the axial load with its sign turned.
double Q(const std::vector<TSegmentFunctions>& s, double x, int d, int side = -1) {
  return Derivative(At(s, x, side).A, x, d);
}
// Sagging counts as positive: under a uniform load a simply supported bar has +q·l²/8 at mid-span,
// a clamped end has -q·l²/12.
double M(const std::vector<TSegmentFunctions>& s, double x, int side = -1) { return P(s, x, 2, side); }

// The values are length, cosine, sine, EJ, EA and release. Release 0 clamps both ends, 1 hinges
// end B, 10 hinges end A, 11 hinges both, and 22 is a cable, which meets the same end conditions
// as 11.
TBeamData Horizontal(double length, int release) { return {length, 1, 0, 2000, 1e5, release}; }

// The bounds must include the points where the load starts, stops or jumps, because a segment has
// one polynomial and cannot bend differently inside. The load is added with factor 1.
std::vector<TSegmentFunctions> Solve(const TBeamData& beam, int kind, double a, double b, double p1, double p2,
                                     double angle, std::vector<double> bounds) {
  std::vector<TSegmentFunctions> s = MakeSegments(bounds);
  AddBarLoad(beam, kind, a, b, p1, p2, angle, 1.0, s);
  return s;
}

// --- cutting ---

TEST(BarCutting, LoadPositionsMoveOntoTheBar) {
  struct Case {
    double x;
    double expected;
  };
  // A position within 0.005 of an end snaps to it, and one outside the bar is moved to the nearer
  // end. So 3.998 becomes 4 while 3.994, which is 0.006 away, stays; 0.005 itself still snaps and
  // 0.0051 does not.
  for (const Case& c : std::vector<Case>{
           {3.998, 4}, {4.005, 4}, {4.5, 4}, {3.994, 3.994}, {0.005, 0}, {0.0051, 0.0051}, {-0.2, 0}, {2, 2}}) {
    EXPECT_DOUBLE_EQ(NormaliseLoadPosition(c.x, 4), c.expected) << c.x;
  }
}

TEST(BarCutting, SegmentBoundsAreAddedOncePerPoint) {
  std::vector<double> bounds{0, 4};
  EXPECT_TRUE(AddSegmentBound(bounds, 2));
  EXPECT_FALSE(AddSegmentBound(bounds, 2));      // the same position
  EXPECT_FALSE(AddSegmentBound(bounds, 2.004));  // within the tolerance
  // A position below those added earlier must be put in its place, not at the back; the list
  // compared at the end is sorted.
  EXPECT_TRUE(AddSegmentBound(bounds, 1));
  EXPECT_FALSE(AddSegmentBound(bounds, 4));
  EXPECT_FALSE(AddSegmentBound(bounds, 0.003));
  EXPECT_EQ(bounds, (std::vector<double>{0, 1, 2, 4}));
}

std::vector<double> Bounds(const TLoadIntervalCuts& c) {
  // Count is the number of intervals. There are Count + 1 bounds, with both bar ends, and Count -
  // 1 jumps, one for each inner bound.
  return {c.Bounds.begin(), c.Bounds.begin() + c.Count + 1};
}
std::vector<double> Jumps(const TLoadIntervalCuts& c) { return {c.Jumps.begin(), c.Jumps.begin() + c.Count - 1}; }

TEST(BarCutting, LoadIntervalsSplitAndAccumulateJumps) {
  // The cuts begin as one interval over the whole bar, 0 to 10, without inner bounds or jumps.
  TLoadIntervalCuts c = MakeLoadIntervalCuts(10);
  AddLoadIntervalBound(c, 6, 3);
  AddLoadIntervalBound(c, 2, -5);  // before the first bound: jumps move up
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 2, 6, 10}));
  EXPECT_EQ(Jumps(c), (std::vector<double>{-5, 3}));
  AddLoadIntervalBound(c, 6.004, 1);  // the same bound: its jump grows
  AddLoadIntervalBound(c, 0.002, 7);  // the bar's ends carry no jump
  AddLoadIntervalBound(c, 10, 7);
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 2, 6, 10}));
  EXPECT_EQ(Jumps(c), (std::vector<double>{-5, 4}));
}

TEST(BarCutting, SixthBoundReplacesTheSmallestJumpOnlyWhenLarger) {
  TLoadIntervalCuts c = MakeLoadIntervalCuts(10);
  AddLoadIntervalBound(c, 2, 4);
  AddLoadIntervalBound(c, 4, -1);
  AddLoadIntervalBound(c, 6, 1);  // ties with bound 2: the first is the smallest
  AddLoadIntervalBound(c, 8, 3);
  // Four inner bounds make five intervals, and that is the limit. From here on a bound can enter
  // only by pushing another one out, and it is the size of the jumps that is compared, not the
  // sign, so -10 beats 1.
  ASSERT_EQ(c.Count, 5);

  AddLoadIntervalBound(c, 5, 0.5);  // smaller: dropped
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(Jumps(c), (std::vector<double>{4, -1, 1, 3}));

  AddLoadIntervalBound(c, 5, -1);  // equal: dropped
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 2, 4, 6, 8, 10}));

  AddLoadIntervalBound(c, 9, 2);  // larger: the bound at 4 goes, 9 comes
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 2, 6, 8, 9, 10}));
  EXPECT_EQ(Jumps(c), (std::vector<double>{4, 1, 3, 2}));
  EXPECT_EQ(c.Count, 5);

  AddLoadIntervalBound(c, 1, -10);  // larger again: the bound at 6 goes
  EXPECT_EQ(Bounds(c), (std::vector<double>{0, 1, 2, 8, 9, 10}));
  EXPECT_EQ(Jumps(c), (std::vector<double>{-10, 4, 3, 2}));
}

// --- closed-form beams ---

struct ClosedForm {
  std::string name;
  int release;
  int kind;
  double a, b, p1, p2;
  double x;
  // Handed to At: 1 reads the segment that ends at x, as needed at end B or just left of a load,
  // and -1 the one that starts there.
  int side;
  double moment;
};

TEST(BarPolynomials, ReproduceClosedFormBeams) {
  const double l = 6;
  const double q = 10;
  const double p = 12;  // a point force at 2
  const double m0 = 9;  // a moment at 2
  // Kind 0 is a force at a, kind 1 a load running linearly from p1 at a to p2 at b, kind 4 a
  // trapezoid that is level between a and b, and kind 5 a moment at a. The expected values follow
  // from these: the force of 12 at 2 on a length of 6 gives 12 · 2 · 4 / 6 = 16 under it.
  const std::vector<ClosedForm> cases{
      {"uniform, simply supported, mid-span", 11, 1, 0, l, q, q, 3, -1, q * l * l / 8},
      {"uniform, simply supported, end", 11, 1, 0, l, q, q, 0, -1, 0},
      {"uniform, cable", 22, 1, 0, l, q, q, 3, -1, q * l * l / 8},
      {"uniform, fixed, end A", 0, 1, 0, l, q, q, 0, -1, -q * l * l / 12},
      {"uniform, fixed, end B", 0, 1, 0, l, q, q, l, 1, -q * l * l / 12},
      {"uniform, fixed, mid-span", 0, 1, 0, l, q, q, 3, -1, q * l * l / 24},
      {"uniform, propped at B, end A", 1, 1, 0, l, q, q, 0, -1, -q * l * l / 8},
      {"uniform, propped at B, end B", 1, 1, 0, l, q, q, l, 1, 0},
      {"uniform, propped at A, end B", 10, 1, 0, l, q, q, l, 1, -q * l * l / 8},
      {"uniform, propped at A, end A", 10, 1, 0, l, q, q, 0, -1, 0},
      {"point, simply supported", 11, 0, 2, l, p, 0, 2, -1, p * 2 * 4 / l},
      {"point, fixed, end A", 0, 0, 2, l, p, 0, 0, -1, -p * 2 * 16 / (l * l)},
      {"point, fixed, end B", 0, 0, 2, l, p, 0, l, 1, -p * 4 * 4 / (l * l)},
      {"point, fixed, under the load", 0, 0, 2, l, p, 0, 2, -1, 2 * p * 4 * 16 / (l * l * l)},
      {"moment, simply supported, left of it", 11, 5, 2, l, m0, 0, 2, 1, m0 * 2 / l},
      {"moment, simply supported, right of it", 11, 5, 2, l, m0, 0, 2, -1, m0 * 2 / l - m0},
      {"triangle, simply supported", 11, 1, 0, l, 0, q, 3, -1, q * l * 3 / 6 - q * 27 / (6 * l)},
      {"triangle, fixed, end A", 0, 1, 0, l, 0, q, 0, -1, -q * l * l / 30},
      {"triangle, fixed, end B", 0, 1, 0, l, 0, q, l, 1, -q * l * l / 20},
      // Rising to q at 2, q to 4, falling to 0 at 6: reactions 20, moments
      // at 3 of the triangle 0-2 (10 at 4/3) and of the plateau 2-3.
      {"trapezoid, simply supported", 11, 4, 2, 4, q, 0, 3, -1, 20 * 3 - 10 * (3 - 4.0 / 3) - 10 * 0.5},
      {"trapezoid, simply supported, plateau to the ends", 11, 4, 0, l, q, 0, 3, -1, q * l * l / 8},
  };
  for (const ClosedForm& c : cases) {
    // The load's own points are passed along with the bar ends; where they coincide, MakeSegments
    // drops the empty pieces.
    const auto s = Solve(Horizontal(l, c.release), c.kind, c.a, c.b, c.p1, c.p2, 0, {0, c.a, c.b, l});
    EXPECT_NEAR(M(s, c.x, c.side), c.moment, 1e-9) << c.name;
  }
}

TEST(BarPolynomials, DeflectionUnderACentralForce) {
  const TBeamData beam = Horizontal(4, 11);
  const auto s = Solve(beam, 0, 2, 4, 10, 0, 0, {0, 2, 4});
  // The formula is P·L³ / (48·EJ) with P = 10 and L³ = 64. The sign is negative because a load
  // acting downwards gives a negative deflection, and the polynomial carries EJ as a factor, so it
  // is divided out first.
  EXPECT_NEAR(P(s, 2, 0) / beam.EJ, -10 * 64 / (48 * beam.EJ), 1e-12);
  // Shear: half the force either side, the jump is the force.
  EXPECT_NEAR(P(s, 1, 3), 5, 1e-12);
  EXPECT_NEAR(P(s, 3, 3), -5, 1e-12);
}

// The fixed-end moments of the trapezoid against the integral of the
// influence line x·(L-x)²/L² of a clamped beam.
TEST(BarPolynomials, TrapezoidOnAFixedBar) {
  const double l = 5;
  const double a = 1;
  const double b = 4.5;
  const double q = 8;
  const auto intensity = [&](double x) { return x < a ? q * x / a : x <= b ? q : q * (l - x) / (l - b); };
  double expectedA = 0;
  double expectedB = 0;
  const int n = 20000;
  // The midpoint sum over 20000 strips is itself an approximation, so the comparison below allows
  // 1e-4 where the closed forms are held to 1e-9.
  for (int i = 0; i < n; ++i) {
    const double x = (i + 0.5) * l / n;
    expectedA += intensity(x) * x * (l - x) * (l - x) / (l * l) * l / n;
    // End B takes the mirror image of the influence line for end A, x²·(L-x)/L².
    expectedB += intensity(x) * x * x * (l - x) / (l * l) * l / n;
  }
  const auto s = Solve(Horizontal(l, 0), 4, a, b, q, 0, 0, {0, a, b, l});
  EXPECT_NEAR(M(s, 0), -expectedA, 1e-4);
  EXPECT_NEAR(M(s, l, 1), -expectedB, 1e-4);
}

// Loads given per unit of the projection: the classic q·l²/8 over the
// horizontal span of an inclined simply supported bar.
TEST(BarPolynomials, ProjectedLoadsOnAnInclinedBar) {
  const double l = 5;
  // The bar of length 5 spans 4 horizontally and rises 3, so the two moments to be found are 10 ·
  // 16 / 8 = 20 and 10 · 9 / 8 = 11.25.
  const TBeamData beam{l, 0.8, 0.6, 2000, 1e5, 11};
  const double span = 0.8 * l;
  auto s = MakeSegments({0, l});
  AddBarLoad(beam, 3, 0, l, 10, 10, 0, 1.0, s);  // along -Y over the X projection
  EXPECT_NEAR(M(s, l / 2), 10 * span * span / 8, 1e-9);
  // Its axial part: g = -sin·|cos|·p along the bar, the ends share it.
  EXPECT_NEAR(Q(s, 0, 1), -0.6 * 0.8 * 10 * l / 2, 1e-9);

  const double rise = 0.6 * l;
  auto x = MakeSegments({0, l});
  AddBarLoad(beam, 2, 0, l, 10, 10, 90, 1.0, x);  // along +X over the Y projection
  EXPECT_NEAR(M(x, l / 2), 10 * rise * rise / 8, 1e-9);
}

// Every load kind with every release: the solution must satisfy the beam
// equation in every segment, the jumps at the load points and the end
// conditions, which fixes it uniquely.
TEST(BarPolynomials, EveryLoadKindMeetsTheEndConditionsOfEveryRelease) {
  const double l = 5;
  const double cosA = 0.8;
  const double sinA = 0.6;
  const double a = 1.5;
  const double b = 3.5;
  const double angle = 30;
  const double p1 = 7;
  const double p2 = -3;
  // The angle is measured from the downward vertical. On a horizontal bar, 0 gives a transverse
  // part of -1 and an axial part of 0, and 90 gives 0 and 1. At 30 degrees on this slope neither
  // part vanishes, so both polynomials are put to the test.
  const double transverse = -(std::cos(angle * kernel::kDegToRad) * cosA + std::sin(angle * kernel::kDegToRad) * sinA);
  const double axial = std::sin(angle * kernel::kDegToRad) * cosA - std::cos(angle * kernel::kDegToRad) * sinA;
  // Intensity along the bar of the distributed kinds.
  const auto intensity = [&](int kind, double x) -> double {
    // Kinds 2 and 3 are given over a projection, so their intensity along the bar shrinks with the
    // sine or the cosine. As p1 is 7 and p2 is -3, the load also changes sign within its range.
    const auto linear = [&](double scale) { return (x < a || x > b) ? 0 : scale * (p1 + (p2 - p1) * (x - a) / (b - a)); };
    switch (kind) {
      case 1: return linear(1);
      case 2: return linear(sinA);
      case 3: return linear(cosA);
      // The trapezoid covers the whole bar, whatever a and b are, and makes no use of p2.
      case 4: return x < a ? p1 * x / a : x <= b ? p1 : p1 * (l - x) / (l - b);
      default: return 0;
    }
  };
  for (int release : {0, 1, 10, 11, 22}) {
    for (int kind : {0, 1, 2, 3, 4, 5}) {
      const TBeamData beam{l, cosA, sinA, 2000, 1e5, release};
      const auto s = Solve(beam, kind, a, b, p1, p2, angle, {0, a, b, l});
      const std::string what = "release " + std::to_string(release) + " kind " + std::to_string(kind);
      // End conditions.
      EXPECT_NEAR(P(s, 0, 0), 0, 1e-9) << what;
      EXPECT_NEAR(P(s, l, 0, 1), 0, 1e-9) << what;
      // A clamped end has no slope, which is order 1, and a hinged end no moment, which is order
      // 2. End A is clamped for releases 0 and 1, end B for 0 and 10.
      EXPECT_NEAR(P(s, 0, release == 0 || release == 1 ? 1 : 2), 0, 1e-9) << what;
      EXPECT_NEAR(P(s, l, release == 0 || release == 10 ? 1 : 2, 1), 0, 1e-9) << what;
      EXPECT_NEAR(Q(s, 0, 0), 0, 1e-9) << what;
      EXPECT_NEAR(Q(s, l, 0, 1), 0, 1e-9) << what;
      // The beam equation inside the segments: P'''' = h, Q'' = -g.
      for (double x : {0.7, 2.5, 4.2}) {
        EXPECT_NEAR(P(s, x, 4), transverse * intensity(kind, x), 1e-9) << what << " x " << x;
        EXPECT_NEAR(Q(s, x, 2), -axial * intensity(kind, x), 1e-9) << what << " x " << x;
      }
      // Jumps at the load points; everything else continuous.
      for (double x : {a, b}) {
        // Only the concentrated kinds jump, and only at a. A force shows in the third derivative
        // of P and the first of Q, a moment in the second derivative of P; distributed loads
        // change nothing abruptly in these orders.
        const bool here = x == a && (kind == 0 || kind == 5);
        EXPECT_NEAR(P(s, x, 0, -1) - P(s, x, 0, 1), 0, 1e-9) << what;
        EXPECT_NEAR(P(s, x, 1, -1) - P(s, x, 1, 1), 0, 1e-9) << what;
        EXPECT_NEAR(P(s, x, 2, -1) - P(s, x, 2, 1), here && kind == 5 ? -p1 : 0, 1e-9) << what;
        EXPECT_NEAR(P(s, x, 3, -1) - P(s, x, 3, 1), here && kind == 0 ? transverse * p1 : 0, 1e-9) << what;
        EXPECT_NEAR(Q(s, x, 0, -1) - Q(s, x, 0, 1), 0, 1e-9) << what;
        EXPECT_NEAR(Q(s, x, 1, -1) - Q(s, x, 1, 1), here && kind == 0 ? -axial * p1 : 0, 1e-9) << what;
      }
    }
  }
}

TEST(BarPolynomials, AxialForceOfAConcentratedForce) {
  // Along the bar (angle 90 on a horizontal bar): Pa = P.
  const auto s = Solve(Horizontal(4, 0), 0, 1, 4, 8, 0, 90, {0, 1, 4});
  // The force divides between the ends in inverse proportion to its distance from them: 8 · 3/4 =
  // 6 before the force and 6 - 8 = -2 beyond it.
  EXPECT_NEAR(Q(s, 0.5, 1), 8 * (1 - 1.0 / 4), 1e-12);
  EXPECT_NEAR(Q(s, 2, 1), -8 * 1.0 / 4, 1e-12);
  // Beyond the force the polynomial is 8 - 2·x: at x = 2 it is 4, and taking away slope times x,
  // which is -4, leaves 8. It reaches 0 at the far end, x = 4, where the bar is held.
  EXPECT_NEAR(Q(s, 2, 0) - Q(s, 2, 1) * 2, 8 * 1.0, 1e-12);  // constant Pa·a from a on
}

TEST(BarPolynomials, LoadsAtTheEndsAndEmptyLoadsLeaveNoTrace) {
  for (int release : {0, 1, 10, 11}) {
    const TBeamData beam = Horizontal(4, release);
    auto s = MakeSegments({0, 4});
    AddBarLoad(beam, 0, 0, 4, 10, 0, 0, 1.0, s);        // force at end A
    AddBarLoad(beam, 0, 3.998, 4, 10, 0, 0, 1.0, s);    // force moved onto end B
    AddBarLoad(beam, 1, 2, 2.004, 10, 10, 0, 1.0, s);   // zero length
    // The three loads pile up in the same segments, and the coefficients themselves are examined,
    // so the polynomial must vanish everywhere and not just at some points.
    for (const auto& seg : s) {
      for (double c : seg.C) EXPECT_NEAR(c, 0, 1e-9) << release;
      for (double c : seg.A) EXPECT_NEAR(c, 0, 1e-9) << release;
    }
  }
}

// --- the coefficient tables ---

TEST(BarPolynomials, SelfWeightTable) {
  const double q = 3;
  const double l = 5;
  const double cosA = 0.8;
  const double sinA = 0.6;
  // Only the part across the bar bends it, 3 · 0.8 = 2.4; the part along it goes into the
  // coefficients A.
  const double qc = q * cosA;
  struct Row {
    int release;
    double shearA, momentA, slopeA;
  };
  // Values at end A for each release, with EJ left in the slope. With one end clamped, the clamped
  // end carries 5/8 of the load and the hinged one 3/8. The slope is zero where A is clamped and
  // the moment is zero where A is hinged.
  const std::vector<Row> table{
      {0, qc * l / 2, -qc * l * l / 12, 0},
      {1, 0.625 * qc * l, -qc * l * l / 8, 0},
      {10, 0.375 * qc * l, 0, -qc * l * l * l / 48},
      {11, qc * l / 2, 0, -qc * l * l * l / 24},
      {22, qc * l / 2, 0, -qc * l * l * l / 24},
  };
  for (const Row& r : table) {
    const TBeamData beam{l, cosA, sinA, 2000, 1e5, r.release};
    auto s = MakeSegments({0, 2, l});
    s[1].C[0] = 99;  // assigned, not added
    AssignSelfWeight(beam, q, s);
    for (const auto& seg : s) {
      // A coefficient of x^k is the k-th derivative at end A divided by k!, hence the moment over
      // 2, the shear over 6 and the constant load over 24. The result must be the same in both
      // segments, since no load point separates them.
      const std::array<double, 6> c{0, r.slopeA, r.momentA / 2, r.shearA / 6, -qc / 24, 0};
      const std::array<double, 4> a{0, -q * sinA * l / 2, q * sinA / 2, 0};
      for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(seg.C[i], c[i], 1e-12) << r.release << " C" << i;
      for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(seg.A[i], a[i], 1e-12) << r.release << " A" << i;
    }
    // The same as a uniform load q acting downwards on the whole bar.
    auto general = MakeSegments({0, 2, l});
    AddBarLoad(beam, 1, 0, l, q, q, 0, 1.0, general);
    for (std::size_t k = 0; k < s.size(); ++k) {
      for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(general[k].C[i], s[k].C[i], 1e-9) << r.release;
      for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(general[k].A[i], s[k].A[i], 1e-9) << r.release;
    }
  }
}

TEST(BarPolynomials, TemperatureTable) {
  const double l = 4;
  const double ej = 5000;
  const double ea = 2e6;
  // An unsymmetric section: upper fibre 0.05 above, lower 0.15 below.
  const TThermalSection section{0.05, 0.15, 1.2e-5, 2e-6, 1.1e-5, 3e-7};
  const double t1 = 5;
  const double t2 = 25;
  // The temperature runs linearly between the fibres, so at the centroid it is (5 · 0.05 + 25 ·
  // 0.15) / 0.2 = 20. The gradient is 20 / 0.2 = 100.
  const double mean = (t1 * 0.05 + t2 * 0.15) / 0.2;
  const double gradient = (t2 - t1) / 0.2;
  // In an unsymmetric section an even warming also bends and a gradient also stretches, which is
  // what C2 and C4 stand for in these two formulas. The curvature is 1.2e-3 - 4e-5 = 1.16e-3 and
  // the strain 2.2e-4 - 3e-5 = 1.9e-4.
  const double kappa = gradient * section.C1 - mean * section.C2;
  const double strain = mean * section.C3 - gradient * section.C4;
  // A factor other than 1 shows that the returned additions and the segment coefficients are both
  // scaled by it.
  const double f = 1.5;
  struct Row {
    int release;
    double s, m0, v;
  };
  // The columns are the coefficients of x, x² and x³. For release 1 the moment at A is 2 · (-0.75)
  // = -1.5 times EJ·κ, and the cubic term adds 6/4 of it by end B, so the hinge there is free of
  // moment. A bar hinged at both ends bows without resistance, hence the zeros.
  const std::vector<Row> table{
      {0, ej * kappa * l / 2, -ej * kappa / 2, 0},
      {1, ej * kappa * l / 2, -0.75 * ej * kappa, ej * kappa / (4 * l)},
      {10, ej * kappa * l / 4, 0, -ej * kappa / (4 * l)},
      {11, 0, 0, 0},
      {22, 0, 0, 0},
  };
  for (const Row& r : table) {
    const TBeamData beam{l, 1, 0, ej, ea, r.release};
    auto s = MakeSegments({0, 1, l});
    const TFrameAdditions free = AddTemperature(beam, section, t1, t2, f, s);
    // The returned W is the shape the bar would take if nothing held it, without EJ. Its linear
    // part is chosen so that both ends stay in place: -κ·l/2 · l + κ/2 · l² = 0.
    EXPECT_NEAR(free.W[2], f * kappa / 2, 1e-15) << r.release;
    EXPECT_NEAR(free.W[1], -f * kappa * l / 2, 1e-15) << r.release;
    EXPECT_EQ(free.W[0], 0);
    EXPECT_EQ(free.W[3], 0);
    EXPECT_NEAR(free.U[1], f * strain, 1e-15) << r.release;
    for (const auto& seg : s) {
      EXPECT_NEAR(seg.C[1], f * r.s, 1e-12) << r.release;
      EXPECT_NEAR(seg.C[2], f * r.m0, 1e-12) << r.release;
      EXPECT_NEAR(seg.C[3], f * r.v, 1e-12) << r.release;
      // The bar is held lengthwise at both ends for all the releases tried here, so the force does
      // not depend on r.release.
      EXPECT_NEAR(seg.A[1], -f * ea * strain, 1e-9) << r.release;
    }
    // The total deflection F(x) + P(x)/EJ meets the end conditions: no
    // displacement at the ends, no rotation at rigid ends, no moment at hinges.
    const auto w = [&](double x, int d) { return Derivative(free.W, x, d) + P(s, x, d, 1) / ej; };
    EXPECT_NEAR(w(0, 0), 0, 1e-12) << r.release;
    EXPECT_NEAR(w(l, 0), 0, 1e-12) << r.release;
    if (r.release == 0 || r.release == 1) EXPECT_NEAR(w(0, 1), 0, 1e-12) << r.release;
    else EXPECT_NEAR(P(s, 0, 2), 0, 1e-9) << r.release;
    if (r.release == 0 || r.release == 10) EXPECT_NEAR(w(l, 1), 0, 1e-12) << r.release;
    else EXPECT_NEAR(P(s, l, 2, 1), 0, 1e-9) << r.release;
    // The axial displacement is held at both ends.
    EXPECT_NEAR(free.U[1] * l + Q(s, l, 0, 1) / ea, 0, 1e-12) << r.release;
  }
}

TEST(BarPolynomials, TemperatureOnAFixedAndAFreeBar) {
  const double alpha = 1.2e-5;
  const TThermalSection plate{0.1, 0.1, alpha, 0, alpha, 0};
  const double l = 6;
  const double ej = 8000;
  const double ea = 4e6;
  // Uniform: axial force -EA·ε and no bending.
  auto fixed = MakeSegments({0, l});
  AddTemperature({l, 1, 0, ej, ea, 0}, plate, 20, 20, 1.0, fixed);
  // -4e6 · 1.2e-5 · 20 = -960: the warmed bar cannot lengthen and is pressed together.
  EXPECT_NEAR(Q(fixed, 2, 1), -ea * alpha * 20, 1e-9);
  EXPECT_NEAR(M(fixed, 2), 0, 1e-12);
  // Warmer underneath: a fixed bar takes -EJ·κ, a simply supported one bows
  // freely, down by κ·L²/8 at mid-span.
  const double kappa = alpha * 20 / 0.2;
  auto clamped = MakeSegments({0, l});
  AddTemperature({l, 1, 0, ej, ea, 0}, plate, 0, 20, 1.0, clamped);
  // The moment does not vary along the bar, so both points give -8000 · 1.2e-3 = -9.6.
  EXPECT_NEAR(M(clamped, 1), -ej * kappa, 1e-9);
  EXPECT_NEAR(M(clamped, 5), -ej * kappa, 1e-9);
  auto free = MakeSegments({0, l});
  const TFrameAdditions bow = AddTemperature({l, 1, 0, ej, ea, 11}, plate, 0, 20, 1.0, free);
  EXPECT_NEAR(M(free, 3), 0, 1e-12);
  // The bow comes from the returned shape alone, as the segment polynomial stays zero here:
  // -1.2e-3 · 36 / 8 = -5.4e-3.
  EXPECT_NEAR(Derivative(bow.W, 3, 0) + P(free, 3, 0) / ej, -kappa * l * l / 8, 1e-12);
}

// --- the bar table ---

class BarTableTest : public ::testing::Test {
 protected:
  // Group letter with its working factor, active.
  static void AddGroup(char letter, double factor) {
    // Groups are numbered from 1, so the count is raised before the record is reached. Setting the
    // letter's bit makes the group active; a test that needs an inactive group just leaves out
    // this call.
    TModelTables& m = Model();
    m.GroupCount = static_cast<std::uint8_t>(m.GroupCount + 1);
    TGrupaObcRec& g = m.Group(m.GroupCount);
    g.Letter = letter;
    g.Factor = factor;
    m.ActiveGroups |= GroupLetterBit(letter);
  }

  static TPretRec& AddHorizontalBar(double length, int release, int section = 1) {
    TModelTables& m = Model();
    // Bars are numbered from 1 as well, and both counters must cover the new bar before its record
    // is used. Tests hold on to the returned reference while adding a second bar, so the records
    // have to stay in place.
    ++m.BarCount;
    m.BarRecordCount = m.BarCount;
    TPretRec& bar = m.Bar(m.BarCount);
    bar.NodeA = 1;
    bar.NodeB = 2;
    bar.Release = release;
    // The same section at both ends makes the bar uniform. A test that wants a tapered bar sets
    // SectionB to another number afterwards.
    bar.SectionA = bar.SectionB = section;
    bar.CosA = 1;
    bar.SinA = 0;
    bar.Length = length;
    bar.EJ = 2000;
    bar.EA = 1e5;
    return bar;
  }

  static TObcPretaRec Load(std::uint8_t kind, double ao, double bo, double p1, double p2 = 0, char group = 'A',
                           double angle = 0) {
    TObcPretaRec load;
    load.Kind = kind;
    load.Ao = ao;
    load.Bo = bo;
    load.P1 = p1;
    load.P2 = p2;
    load.Group = group;
    load.Angle = angle;
    return load;
  }

  // A steel plate 200 mm high and 100 mm wide: 1.57 kN/m, fibres 0.1 m
  // from the centroid, E 210000 MPa, αT 1.2e-5.
  static int AddPlateSection() { return sections::testing::AddSteelPlateSection(200, 100); }

  static std::vector<TSegmentFunctions> Functions(const TPretRec& bar) {
    // Copies the bar's segments into the type used by the free functions, so that P, Q, M and Bits
    // serve both.
    std::vector<TSegmentFunctions> out;
    for (const auto& s : bar.Segments) out.push_back({s.XFrom, s.XTo, s.C, s.A});
    return out;
  }
};

std::vector<double> SegmentBounds(const TPretRec& bar) {
  std::vector<double> b;
  // The segments follow one another without gaps, so their starts and the end of the last one are
  // all the bounds. A bar that has not been cut gives an empty list.
  for (const auto& s : bar.Segments) b.push_back(s.XFrom);
  if (!bar.Segments.empty()) b.push_back(bar.Segments.back().XTo);
  return b;
}

std::vector<double> IntervalBounds(const TPretRec& bar) {
  std::vector<double> b;
  for (const auto& s : bar.LoadIntervals) b.push_back(s.XFrom);
  if (!bar.LoadIntervals.empty()) b.push_back(bar.LoadIntervals.back().XTo);
  return b;
}

TEST_F(BarTableTest, SplittingMovesLoadsOntoTheBarAndCutsAtEachPointOnce) {
  AddGroup('A', 1);
  TPretRec& bar = AddHorizontalBar(4, 0);
  bar.Loads.push_back(Load(kLoadForce, 3.998, 4, 10));
  bar.Loads.push_back(Load(kLoadForce, 1.5, 4, 10));
  bar.Loads.push_back(Load(kLoadMoment, 1.5, 4, 3));
  bar.Loads.push_back(Load(kLoadDistributed, -0.3, 2.5, 1, 2));
  bar.Loads.push_back(Load(kLoadForce, 3, 4, 10, 0, 'B'));  // inactive group
  bar.Loads.push_back(Load(kLoadTemperature, 2, 3, 10, 20));
  // The force at 3.998 moves to the end 4 and cuts nothing, the two loads at 1.5 share a cut, and
  // the distributed load is pulled in to 0 and ends at 2.5. The inactive force at 3 and the
  // temperature load leave no cut.
  EXPECT_TRUE(SplitBarsIntoSegments(1));
  EXPECT_DOUBLE_EQ(bar.Loads[0].Ao, 4);
  EXPECT_DOUBLE_EQ(bar.Loads[3].Ao, 0);
  EXPECT_DOUBLE_EQ(bar.Loads[5].Ao, 2);  // temperature loads are not touched
  EXPECT_EQ(SegmentBounds(bar), (std::vector<double>{0, 1.5, 2.5, 4}));
  // First order: one load interval.
  EXPECT_EQ(IntervalBounds(bar), (std::vector<double>{0, 4}));
}

TEST_F(BarTableTest, SecondOrderCutsLoadIntervalsAtAxialForces) {
  AddGroup('A', 1);
  // Without this flag the bar would keep a single load interval, as in the test before.
  Model().SecondOrder = 1;
  TPretRec& bar = AddHorizontalBar(12, 0);
  // Along the bar: the axial part is the force itself.
  for (double x : {2.0, 4.0, 6.0, 8.0}) bar.Loads.push_back(Load(kLoadForce, x, 12, x == 4 ? 1 : 5, 0, 'A', 90));
  bar.Loads.push_back(Load(kLoadForce, 10, 12, 3, 0, 'A', 0));  // transverse only: no interval
  bar.Loads.push_back(Load(kLoadForce, 7, 12, 0.5, 0, 'A', 90));  // sixth, smaller than 1: dropped
  EXPECT_TRUE(SplitBarsIntoSegments(1));
  EXPECT_EQ(IntervalBounds(bar), (std::vector<double>{0, 2, 4, 6, 8, 12}));
  bar.Loads.push_back(Load(kLoadForce, 11, 12, -2, 0, 'A', 90));  // larger: replaces the bound at 4
  // Splitting again works the cuts out afresh from the loads, so the new force competes with all
  // the earlier ones.
  EXPECT_TRUE(SplitBarsIntoSegments(1));
  EXPECT_EQ(IntervalBounds(bar), (std::vector<double>{0, 2, 6, 8, 11, 12}));
  // Segments have no such limit: each load point keeps its cut, also those at 4, 7 and 10 that are
  // no bounds of a load interval.
  EXPECT_EQ(SegmentBounds(bar), (std::vector<double>{0, 2, 4, 6, 7, 8, 10, 11, 12}));
}

TEST_F(BarTableTest, SegmentFunctionsSumTheActiveLoadsWithTheirGroupFactors) {
  AddGroup('A', 1.5);
  AddGroup('B', 0.9);
  TPretRec& bar = AddHorizontalBar(6, 0, 0);
  bar.Loads.push_back(Load(kLoadDistributed, 0, 6, 10, 10, 'A'));
  bar.Loads.push_back(Load(kLoadForce, 2, 6, 12, 0, 'B'));
  bar.Loads.push_back(Load(kLoadMoment, 4, 6, 5, 0, 'C'));  // not active
  // Leftovers of an earlier solution, put here so that the checks at the end can see them cleared.
  bar.W1 = {1, 2, 3, 4};
  bar.FrameU = {1, 1};
  ASSERT_TRUE(ComputeBarSegmentFunctions(1));

  const TBeamData beam = Horizontal(6, 0);
  // There is no cut at 4, because the moment there belongs to a group that is not active.
  auto expected = MakeSegments({0, 2, 6});
  AddBarLoad(beam, kLoadDistributed, 0, 6, 10, 10, 0, 1.5, expected);
  AddBarLoad(beam, kLoadForce, 2, 6, 12, 0, 0, 0.9, expected);
  const auto got = Functions(bar);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[k].C[i], expected[k].C[i], 1e-9);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[k].A[i], expected[k].A[i], 1e-9);
  }
  // The uniform load gives -1.5 · 10 · 36 / 12 = -45 and the force -0.9 · 12 · 2 · 16 / 36 = -9.6,
  // together -54.6.
  EXPECT_NEAR(M(got, 0), -1.5 * 10 * 36 / 12 - 0.9 * 12 * 2 * 16 / 36, 1e-9);
  // The solver's sets start from zero.
  EXPECT_EQ(bar.W1, (std::array<double, 4>{}));
  EXPECT_EQ(bar.FrameU, (std::array<double, 2>{}));
}

// The factor of a load is that of the first group of its letter: a later
// group of the same letter, a group past the count and an active letter
// without a group add nothing of their own.
TEST_F(BarTableTest, EachLoadTakesTheFactorOfTheFirstGroupOfItsLetter) {
  AddGroup('B', 0.9);
  AddGroup('A', 1.5);
  AddGroup('B', 7);
  AddGroup('D', 3);
  Model().GroupCount = 3;  // D is past the count
  Model().ActiveGroups |= GroupLetterBit('E');
  TPretRec& bar = AddHorizontalBar(6, 0, 0);
  struct Case {
    char group;
    double factor;
  };
  const Case cases[] = {{'A', 1.5}, {'B', 0.9}, {'D', 0}, {'E', 0}, {'B', 0.9}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    bar.Loads.push_back(Load(kLoadForce, 0.5 + static_cast<double>(i), 6, 3 + static_cast<double>(i), 0, cases[i].group));
  }
  ASSERT_TRUE(ComputeBarSegmentFunctions(1));
  // The loads of D and E at 2.5 and 3.5 add nothing, yet they cut the bar, since their letters are
  // in the active set.
  auto expected = MakeSegments({0, 0.5, 1.5, 2.5, 3.5, 4.5, 6});
  // The expected sums begin from an assigned self weight of zero, because the comparison is by
  // bits and the sign of a zero in the starting coefficients would show.
  AssignSelfWeight(Horizontal(6, 0), 0, expected);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    AddBarLoad(Horizontal(6, 0), kLoadForce, 0.5 + static_cast<double>(i), 6, 3 + static_cast<double>(i), 0, 0,
               cases[i].factor, expected);
  }
  EXPECT_EQ(Bits(Functions(bar)), Bits(expected));
}

TEST_F(BarTableTest, SelfWeightFromTheSection) {
  const int plate = AddPlateSection();
  ASSERT_EQ(plate, 1);
  // The 0.01 turns the table's mass per metre into kN per metre: 157 gives 1.57.
  const double q = 0.01 * sections::SectionTable().At(1).Mass;
  ASSERT_NEAR(q, 1.57, 1e-9);
  Model().SelfWeight = 1;
  Model().DesignLoads = 1;
  Model().SelfWeightFactor = 1.1;
  TPretRec& beam = AddHorizontalBar(5, 11);
  TPretRec& cable = AddHorizontalBar(5, kReleaseCable);

  // With this option off a cable takes no self weight at all, neither in bending nor along its
  // axis, so exact zeros are expected.
  kernel::Parametry2D().ZginanieCiegien.SetChecked(false);
  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  EXPECT_NEAR(beam.Segments[0].C[4], -1.1 * q / 24, 1e-12);
  for (double c : cable.Segments[0].C) EXPECT_EQ(c, 0);
  for (double c : cable.Segments[0].A) EXPECT_EQ(c, 0);

  kernel::Parametry2D().ZginanieCiegien.SetChecked(true);
  // Without design loads the factor 1.1 is dropped, so the cable, now allowed to bend, gets plain
  // -q/24 where the beam above had -1.1·q/24.
  Model().DesignLoads = 0;
  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  EXPECT_NEAR(cable.Segments[0].C[4], -q / 24, 1e-12);

  // Computing again must also wipe what the earlier runs left in the segments once the self weight
  // is switched off.
  Model().SelfWeight = 0;
  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  for (double c : beam.Segments[0].C) EXPECT_EQ(c, 0);
}

TEST_F(BarTableTest, TemperatureUsesTheSectionFibresAndCoefficients) {
  AddPlateSection();
  AddGroup('A', 1);
  TPretRec& bar = AddHorizontalBar(6, 0);
  bar.Loads.push_back(Load(kLoadTemperature, 0, 6, 0, 20));  // 20 degrees warmer underneath
  bar.Loads.push_back(Load(kLoadTemperature, 0, 6, 10, 10));
  EXPECT_TRUE(ComputeBarSegmentFunctions(1));
  const double alpha = 1.2e-5;
  const double kappa = alpha * 20 / 0.2;
  // Both loads have a mean of 10 and stretch the bar, giving 1.2e-5 · 20 = 2.4e-4. Only the first
  // has a difference between the fibres, so it alone makes up the curvature.
  const double strain = alpha * (10 + 10);  // means of 10 and 10
  EXPECT_NEAR(bar.FrameW[2], kappa / 2, 1e-15);
  EXPECT_NEAR(bar.FrameW[1], -kappa * 6 / 2, 1e-15);
  EXPECT_NEAR(bar.FrameU[1], strain, 1e-15);
  EXPECT_NEAR(bar.Segments[0].A[1], -bar.EA * strain, 1e-9);
  EXPECT_NEAR(bar.Segments[0].C[2], -bar.EJ * kappa / 2, 1e-12);
}

TEST_F(BarTableTest, ImperfectionsAndTaperedBars) {
  AddGroup('A', 1);
  TPretRec& bar = AddHorizontalBar(4, 0, 0);
  bar.BowImperfection = 0.002;
  bar.SwayImperfection = 0.004;
  TPretRec& tapered = AddHorizontalBar(4, 0, 1);
  tapered.SectionB = 2;
  tapered.Loads.push_back(Load(kLoadDistributed, 0, 4, 10, 10));

  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  // The bar has both imperfections set, but a first order analysis leaves them out.
  EXPECT_EQ(bar.ImperfectionW, (std::array<double, 3>{}));
  // Tapered bars are cut, but their sub-bars carry the results.
  ASSERT_EQ(tapered.Segments.size(), 1u);
  for (double c : tapered.Segments[0].C) EXPECT_EQ(c, 0);

  Model().SecondOrder = 1;
  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  // On a length of 4 the coefficients are 0.008 + 0.004 = 0.012 and -0.002. At the far end the bow
  // cancels itself, 4 · 0.008 - 16 · 0.002 = 0, and only the sway is left.
  EXPECT_NEAR(bar.ImperfectionW[1], 4 * 0.002 + 0.004, 1e-15);
  EXPECT_NEAR(bar.ImperfectionW[2], -4 * 0.002 / 4, 1e-15);
  // A parabola of rise Wo/L·L at mid-span: I(L/2) - sway·L/2 = 0.002·4.
  const double mid = bar.ImperfectionW[1] * 2 + bar.ImperfectionW[2] * 4;
  EXPECT_NEAR(mid - 0.004 * 2, 0.002 * 4, 1e-15);

  // This switch wins over the second order setting, and the shape from the run before must be
  // cleared.
  Model().Imperfections = 0;
  EXPECT_TRUE(ComputeBarSegmentFunctions(2));
  EXPECT_EQ(bar.ImperfectionW, (std::array<double, 3>{}));
}

// --- the loads' pieces against the arithmetic they replace ---

// The fixed-end solutions as they were worked out before the orders were
// fixed at compile time and the pieces kept apart from the factor: every
// operation in its old order, so a faster path is held to the same bits.
namespace before {

using PolyP = std::array<double, 6>;
using PolyQ = std::array<double, 4>;
// Derivatives take the model's PolynomialDerivative of a run-time order,
// whose loop is the old one.

template <std::size_t N>
void AddShiftedPower(std::array<double, N>& p, double coef, double a, int n) {
  // Adds coef · (x - a)^n written out in powers of x. For n = 3 and coef 1 the terms are -a³,
  // 3·a²·x, -3·a·x² and x³, with binom stepping through 1, 3, 3, 1. The powers are built by
  // repeated multiplication, since pow could differ in the last bit.
  double binom = 1;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(n) && k < N; ++k) {
    double power = 1;
    for (std::size_t i = k; i < static_cast<std::size_t>(n); ++i) power *= -a;
    p[k] += coef * binom * power;
    binom = binom * static_cast<double>(static_cast<std::size_t>(n) - k) / static_cast<double>(k + 1);
  }
}

template <std::size_t N>
std::array<double, N> Taylor(const std::array<double, N>& p, double c, int m) {
  // Builds the polynomial of degree m that shares the value and the first m derivatives of p at c,
  // still written in powers of x. Distributed uses it twice: subtracted, it makes a solution start
  // from nothing at c; on its own, it carries a solution on past c without load.
  std::array<double, N> t{};
  double factorial = 1;
  for (int k = 0; k <= m; ++k) {
    if (k > 0) factorial *= k;
    AddShiftedPower(t, PolynomialDerivative(p, c, k) / factorial, c, k);
  }
  return t;
}

template <std::size_t N>
std::array<double, N> Minus(std::array<double, N> a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i) a[i] -= b[i];
  return a;
}

// A piece of a particular solution, valid from From up to but not including To and zero elsewhere.
// A To of 1e300 stands for no end, so that the piece still counts at the far end of the bar.
struct Region {
  double From = 0;
  double To = 0;
  PolyP P{};
  PolyQ Q{};
};

double SumP(const std::vector<Region>& regions, double x, int d) {
  double s = 0;
  for (const Region& r : regions) {
    // The interval is open at its end, so where one region stops and the next begins exactly one
    // of them is summed.
    if (x >= r.From && x < r.To) s += PolynomialDerivative(r.P, x, d);
  }
  return s;
}
double SumQ(const std::vector<Region>& regions, double x) {
  double s = 0;
  for (const Region& r : regions) {
    if (x >= r.From && x < r.To) s += PolynomialDerivative(r.Q, x, 0);
  }
  return s;
}

bool Solve4(std::array<std::array<double, 4>, 4> m, std::array<double, 4> r, std::array<double, 4>& c) {
  for (std::size_t col = 0; col < 4; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < 4; ++row) {
      // Taking the largest entry of the column is a necessity here: the row for a hinge at end A
      // has zeros in its first two places and could not serve as the second pivot.
      if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
    }
    // A column with nothing but zeros has no unique solution; c is left as it was and Apply then
    // adds nothing.
    if (m[pivot][col] == 0) return false;
    std::swap(m[pivot], m[col]);
    std::swap(r[pivot], r[col]);
    for (std::size_t row = col + 1; row < 4; ++row) {
      const double f = m[row][col] / m[col][col];
      for (std::size_t k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
      r[row] -= f * r[col];
    }
  }
  for (std::size_t i = 4; i-- > 0;) {
    double s = r[i];
    for (std::size_t k = i + 1; k < 4; ++k) s -= m[i][k] * c[k];
    c[i] = s / m[i][i];
  }
  return true;
}

// Adds to each segment the particular solution and the cubic that corrects it at the ends. The
// cubic's four conditions are no deflection at either end and, according to the release, no slope
// or no moment there; each right side is the particular part's own value with its sign turned.
void Apply(const TBeamData& beam, const std::vector<Region>& part, double factor,
           std::vector<TSegmentFunctions>& segments) {
  const double l = beam.Length;
  // Written as a negation so that a length that is not a number is refused along with zero and
  // negative ones. The beam of length 0 tried below depends on it.
  if (!(l > 0)) return;
  const bool rigidA = beam.Release == 0 || beam.Release == 1;
  const bool rigidB = beam.Release == 0 || beam.Release == 10;
  std::array<std::array<double, 4>, 4> m{};
  std::array<double, 4> r{};
  m[0] = {1, 0, 0, 0};
  r[0] = -SumP(part, 0, 0);
  if (rigidA) {
    m[1] = {0, 1, 0, 0};
    r[1] = -SumP(part, 0, 1);
  } else {
    m[1] = {0, 0, 2, 0};
    r[1] = -SumP(part, 0, 2);
  }
  m[2] = {1, l, l * l, l * l * l};
  r[2] = -SumP(part, l, 0);
  if (rigidB) {
    m[3] = {0, 1, 2 * l, 3 * l * l};
    r[3] = -SumP(part, l, 1);
  } else {
    m[3] = {0, 0, 2, 6 * l};
    r[3] = -SumP(part, l, 2);
  }
  std::array<double, 4> cubic{};
  if (!Solve4(m, r, cubic)) return;
  // Lengthwise a straight line is enough for the correction: q0 brings the displacement to zero at
  // the near end and q1 does so at the far end.
  const double q0 = -SumQ(part, 0);
  const double q1 = (-SumQ(part, l) - q0) / l;
  for (TSegmentFunctions& s : segments) {
    // The middle of the segment decides which regions cover it, so rounding at the bounds plays no
    // part. That gives the true solution when no region starts or stops inside the segment.
    const double mid = (s.XFrom + s.XTo) / 2;
    PolyP p{};
    PolyQ q{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = cubic[i];
    q[0] = q0;
    q[1] = q1;
    for (const Region& reg : part) {
      if (mid >= reg.From && mid < reg.To) {
        for (std::size_t i = 0; i < 6; ++i) p[i] += reg.P[i];
        for (std::size_t i = 0; i < 4; ++i) q[i] += reg.Q[i];
      }
    }
    // The factor is applied to the finished sum. Scaling the parts earlier could round
    // differently, and the tests compare bits.
    for (std::size_t i = 0; i < 6; ++i) s.C[i] += factor * p[i];
    for (std::size_t i = 0; i < 4; ++i) s.A[i] += factor * q[i];
  }
}

void Distributed(const TBeamData& beam, double a, double b, double h0, double h1, double g0, double g1, double factor,
                 std::vector<TSegmentFunctions>& segments) {
  // A range no longer than the tolerance adds nothing, and neither does a reversed one.
  if (!(b - a > kBarPositionTolerance)) return;
  PolyP h{};
  // Four derivatives of h0·x⁴/24 + h1·x⁵/120 give the load h0 + h1·x. Lengthwise two derivatives
  // of -g0·x²/2 - g1·x³/6 give the load with its sign turned.
  h[4] = h0 / 24;
  h[5] = h1 / 120;
  PolyQ g{};
  g[2] = -g0 / 2;
  g[3] = -g1 / 6;
  Region inside;
  inside.From = a;
  inside.To = b;
  inside.P = Minus(h, Taylor(h, a, 3));
  inside.Q = Minus(g, Taylor(g, a, 1));
  Region after;
  after.From = b;
  after.To = 1e300;
  // Past b no load acts, so the solution goes on as a cubic that takes over deflection, slope,
  // moment and shear at b; lengthwise a straight line takes over displacement and force.
  after.P = Taylor(inside.P, b, 3);
  after.Q = Taylor(inside.Q, b, 1);
  Apply(beam, {inside, after}, factor, segments);
}

void BarLoad(const TBeamData& beam, int kind, double ao, double bo, double p1, double p2, double angleDeg,
             double factor, std::vector<TSegmentFunctions>& segments) {
  const double l = beam.Length;
  const double a = NormaliseLoadPosition(ao, l);
  const double b = NormaliseLoadPosition(bo, l);
  const double t = angleDeg * kernel::kDegToRad;
  const double transverse = -(std::cos(t) * beam.CosA + std::sin(t) * beam.SinA);
  const double axial = std::sin(t) * beam.CosA - std::cos(t) * beam.SinA;
  const auto linear = [&](double x0, double x1, double pa, double pb) {
    if (!(x1 - x0 > kBarPositionTolerance)) return;
    // Rewrites the load as p0 + slope·x, counted from the start of the bar: 2 at 1 and 6 at 3 give
    // slope 2 and p0 = 0. The check before this line also keeps the division away from a zero
    // length.
    const double slope = (pb - pa) / (x1 - x0);
    const double p0 = pa - slope * x0;
    Distributed(beam, x0, x1, transverse * p0, transverse * slope, axial * p0, axial * slope, factor, segments);
  };
  switch (kind) {
    case 0: {
      Region r;
      r.From = a;
      r.To = 1e300;
      // A cubic that starts at a and is divided by 6 makes the third derivative jump there by the
      // transverse part of the force. The linear term in Q does the same for the axial force.
      AddShiftedPower(r.P, TransverseComponent(p1, angleDeg, beam.CosA, beam.SinA) / 6, a, 3);
      AddShiftedPower(r.Q, -AxialComponent(p1, angleDeg, beam.CosA, beam.SinA), a, 1);
      Apply(beam, {r}, factor, segments);
      break;
    }
    case 1:
      linear(a, b, p1, p2);
      break;
    case 2:
      linear(a, b, p1 * std::abs(beam.SinA), p2 * std::abs(beam.SinA));
      break;
    case 3:
      linear(a, b, p1 * std::abs(beam.CosA), p2 * std::abs(beam.CosA));
      break;
    case 4: {
      // If b lies before a the level part is empty, and the load falls from its peak at a straight
      // to the end of the bar.
      const double plateauEnd = std::max(a, b);
      linear(0, a, 0, p1);
      linear(a, plateauEnd, p1, p1);
      linear(plateauEnd, l, p1, 0);
      break;
    }
    case 5: {
      Region r;
      r.From = a;
      r.To = 1e300;
      // The square starting at a makes the second derivative jump by -p1. A moment has no
      // direction in the plane, so the angle is not used and nothing is added lengthwise.
      AddShiftedPower(r.P, -p1 / 2, a, 2);
      Apply(beam, {r}, factor, segments);
      break;
    }
    default:
      break;
  }
}

}  // namespace before

TEST(BarLoadPieces, DerivativesOfAFixedOrderAreThoseOfARunTimeOrder) {
  const std::array<double, 6> p{0.3, -1.7, 2.9, -0.11, 4.3e-3, -7.7e-5};
  const std::array<double, 4> q{-2.5, 0.75, 1.0 / 3, -0.2};
  // Both zeros are among the points, because the sign of a zero can come through in the bits of
  // the result.
  for (double x : {0.0, -0.0, 1e-7, 0.37, 2.5, 7.125, -3.3}) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PolynomialDerivative<0>(p, x)),
              std::bit_cast<std::uint64_t>(PolynomialDerivative(p, x, 0)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PolynomialDerivative<1>(p, x)),
              std::bit_cast<std::uint64_t>(PolynomialDerivative(p, x, 1)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PolynomialDerivative<2>(p, x)),
              std::bit_cast<std::uint64_t>(PolynomialDerivative(p, x, 2)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PolynomialDerivative<3>(p, x)),
              std::bit_cast<std::uint64_t>(PolynomialDerivative(p, x, 3)));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(PolynomialDerivative<1>(q, x)),
              std::bit_cast<std::uint64_t>(PolynomialDerivative(q, x, 1)));
    // Six coefficients reach up to degree 5, so the sixth derivative has no terms left.
    EXPECT_EQ(PolynomialDerivative<6>(p, x), 0.0);
  }
}

// Every kind on every release, at awkward places (the ends, reversed and
// zero-length ranges, a load beyond the bar), on an inclined bar cut at other
// loads' points: the plain path, the prepared pieces and a kept piece used
// for a second factor all give the old sums to the bit.
TEST(BarLoadPieces, EveryKindGivesTheOldSumsBitForBit) {
  struct Place {
    double a, b;
  };
  // The last two places are within the tolerance of the ends: -1 and 0.002 both become 0 and leave
  // an empty range, while 0.003 and 5.298 become the whole bar.
  const Place places[] = {{1.37, 3.91}, {0, 5.3}, {0, 0}, {2.2, 2.2}, {4.1, 1.3}, {5.3, 9}, {-1, 0.002}, {0.003, 5.298}};
  TBarLoadSolutions kept;
  int bar = 0;
  // The beams go through the five releases, each with a direction cosine and sine of unit length;
  // the last one has length 0, and nothing may be added to its segments.
  for (const TBeamData& beam : {TBeamData{5.3, 0.8, 0.6, 2100, 4.2e5, 0}, TBeamData{5.3, 0.8, 0.6, 2100, 4.2e5, 1},
                                TBeamData{5.3, -0.6, 0.8, 2100, 4.2e5, 10}, TBeamData{5.3, 1, 0, 2100, 4.2e5, 11},
                                TBeamData{5.3, 0, -1, 2100, 4.2e5, 22}, TBeamData{0, 1, 0, 2100, 4.2e5, 0}}) {
    ++bar;
    std::size_t index = 0;
    // Kind 6 meets the default case of the old code, so the new paths must leave the segments
    // alone too.
    for (int kind = 0; kind <= 6; ++kind) {
      for (const Place& at : places) {
        // The start of the load is a cut, but its end may fall inside a segment, as 3.91 does
        // between 2.6 and 4.4. What is compared is the arithmetic of the paths on equal segments,
        // not the behaviour of a beam.
        const std::vector<double> bounds{0, 0.7, std::clamp(at.a, 0.0, 5.3), 2.6, 4.4, 5.3};
        std::vector<double> sorted = bounds;
        std::sort(sorted.begin(), sorted.end());
        std::vector<TSegmentFunctions> old = MakeSegments(sorted);
        for (TSegmentFunctions& s : old) s.C[2] = 0.125;  // something there already
        std::vector<TSegmentFunctions> plain = old, prepared = old, fromKept = old;
        const double p1 = 7.3, p2 = -2.9, angle = 33;
        before::BarLoad(beam, kind, at.a, at.b, p1, p2, angle, 1.35, old);
        before::BarLoad(beam, kind, at.a, at.b, p1, p2, angle, 0.9, old);
        AddBarLoad(beam, kind, at.a, at.b, p1, p2, angle, 1.35, plain);
        AddBarLoad(beam, kind, at.a, at.b, p1, p2, angle, 0.9, plain);
        TPreparedBarLoad load;
        const TBarLoadInput input{beam, kind, at.a, at.b, p1, p2, angle};
        PrepareBarLoad(input, load);
        // One prepared piece serves both factors in turn, which works only if no factor has gone
        // into the piece itself.
        AddPreparedBarLoad(load, 1.35, prepared);
        AddPreparedBarLoad(load, 0.9, prepared);
        // The first request fills the slot and the second finds it filled. The index grows with
        // each case, so no two cases of a bar share a slot.
        AddPreparedBarLoad(kept.For(bar, index, input), 1.35, fromKept);
        AddPreparedBarLoad(kept.For(bar, index, input), 0.9, fromKept);
        ++index;
        const std::string what = "release " + std::to_string(beam.Release) + " length " +
                                 std::to_string(beam.Length) + " kind " + std::to_string(kind) + " at " +
                                 std::to_string(at.a) + ".." + std::to_string(at.b);
        EXPECT_EQ(Bits(plain), Bits(old)) << what;
        EXPECT_EQ(Bits(prepared), Bits(old)) << what;
        EXPECT_EQ(Bits(fromKept), Bits(old)) << what;
      }
    }
  }
}

// A kept piece answers only for the values it was made from: any value of
// the bar or the load that differs in a bit (a zero's sign included) makes
// it again.
TEST(BarLoadPieces, KeptPiecesFollowEveryChangeOfTheBarAndTheLoad) {
  const TBeamData beam{4.5, 0.6, 0.8, 2100, 4.2e5, 0};
  struct Change {
    const char* what;
    TBeamData beam;
    int kind;
    double a, b, p1, p2, angle;
  };
  const Change start{"start", beam, 1, 0.5, 3.5, 4, 2, 0};
  std::vector<Change> changes{start};
  auto with = [&](const char* what, auto edit) {
    // Each entry begins again from the start values, so the changes do not build on one another.
    Change c = start;
    c.what = what;
    edit(c);
    changes.push_back(c);
  };
  with("length", [](Change& c) { c.beam.Length = 4.75; });
  with("direction", [](Change& c) { c.beam.CosA = 0.8, c.beam.SinA = 0.6; });
  with("release", [](Change& c) { c.beam.Release = 10; });
  with("kind", [](Change& c) { c.kind = 2; });
  with("start", [](Change& c) { c.a = 0.75; });
  with("end", [](Change& c) { c.b = 3.25; });
  with("value", [](Change& c) { c.p1 = 5; });
  with("second value", [](Change& c) { c.p2 = -2; });
  with("angle", [](Change& c) { c.angle = 15; });
  with("zero", [](Change& c) { c.p2 = 0; });
  with("negative zero", [](Change& c) { c.p2 = -0.0; });
  TBarLoadSolutions kept;
  // Each change after the start and back again, on one kept slot.
  for (const Change& c : changes) {
    // The slot is made to follow the change and then the way back, so a stale piece from either
    // state would show in the sums.
    for (const Change& now : {c, start}) {
      std::vector<TSegmentFunctions> want = MakeSegments({0, 1, 2.5, now.beam.Length});
      std::vector<TSegmentFunctions> got = want;
      before::BarLoad(now.beam, now.kind, now.a, now.b, now.p1, now.p2, now.angle, 1.5, want);
      AddPreparedBarLoad(kept.For(3, 0, {now.beam, now.kind, now.a, now.b, now.p1, now.p2, now.angle}), 1.5, got);
      EXPECT_EQ(Bits(got), Bits(want)) << c.what;
    }
  }
  // Zero after negative zero: the same value, other bits in the sums.
  for (double zero : {0.0, -0.0, 0.0}) {
    std::vector<TSegmentFunctions> want = MakeSegments({0, 1, 2.5, beam.Length});
    std::vector<TSegmentFunctions> got = want;
    before::BarLoad(beam, 1, 0.5, 3.5, zero, zero, 0, 1.5, want);
    AddPreparedBarLoad(kept.For(3, 0, {beam, 1, 0.5, 3.5, zero, zero, 0}), 1.5, got);
    EXPECT_EQ(Bits(got), Bits(want)) << zero;
  }
}

// The kept pieces are keyed on their whole input: the same input is served
// from what is kept, and any one field of it changed, in a bit only (a
// zero's sign), is made again; so is a slot of another bar or load.
TEST(BarLoadPieces, KeptPiecesAreServedForTheirWholeInputAlone) {
  // P2 is a plain zero so that one of the edits can turn its sign bit and nothing else.
  const TBarLoadInput start{{4.5, 0.6, 0.8, 2100, 4.2e5, 0}, 1, 0.5, 3.5, 4, 0.0, 30};
  struct Change {
    const char* what;
    void (*edit)(TBarLoadInput&);
  };
  const Change changes[] = {
      {"length", [](TBarLoadInput& in) { in.Beam.Length = 4.75; }},
      {"cosine", [](TBarLoadInput& in) { in.Beam.CosA = 0.8; }},
      {"sine", [](TBarLoadInput& in) { in.Beam.SinA = 0.6; }},
      {"bending stiffness", [](TBarLoadInput& in) { in.Beam.EJ = 2200; }},
      {"axial stiffness", [](TBarLoadInput& in) { in.Beam.EA = 4.3e5; }},
      {"release", [](TBarLoadInput& in) { in.Beam.Release = 10; }},
      {"kind", [](TBarLoadInput& in) { in.Kind = 2; }},
      {"start", [](TBarLoadInput& in) { in.Ao = 0.75; }},
      {"end", [](TBarLoadInput& in) { in.Bo = 3.25; }},
      {"value", [](TBarLoadInput& in) { in.P1 = 5; }},
      {"second value's sign of zero", [](TBarLoadInput& in) { in.P2 = -0.0; }},
      {"angle", [](TBarLoadInput& in) { in.AngleDeg = 15; }},
  };
  for (const Change& change : changes) {
    TBarLoadSolutions kept;
    static_cast<void>(kept.For(3, 0, start));
    // Served tells how the latest request was met: false when the piece had to be made, true when
    // it was already there.
    EXPECT_FALSE(kept.Served()) << change.what;
    static_cast<void>(kept.For(3, 0, start));
    EXPECT_TRUE(kept.Served()) << change.what;
    TBarLoadInput changed = start;
    change.edit(changed);
    // For the edit to -0.0 this needs an equality that looks at the bits, since as doubles the two
    // zeros compare equal.
    ASSERT_FALSE(changed == start) << change.what;
    const TPreparedBarLoad& made = kept.For(3, 0, changed);
    EXPECT_FALSE(kept.Served()) << change.what;
    EXPECT_TRUE(made.From == changed) << change.what;
    static_cast<void>(kept.For(3, 0, changed));
    EXPECT_TRUE(kept.Served()) << change.what;
    // A slot holds one piece. The changed input has displaced the start, so asking for the start
    // again has to make it anew.
    static_cast<void>(kept.For(3, 0, start));
    EXPECT_FALSE(kept.Served()) << change.what;
  }
  TBarLoadSolutions kept;
  static_cast<void>(kept.For(3, 0, start));
  static_cast<void>(kept.For(3, 1, start));
  EXPECT_FALSE(kept.Served()) << "another load of the bar";
  static_cast<void>(kept.For(4, 0, start));
  EXPECT_FALSE(kept.Served()) << "another bar";
  // Slots go by bar and load index, so filling those of load 1 and of bar 4 has left the first one
  // as it was.
  static_cast<void>(kept.For(3, 0, start));
  EXPECT_TRUE(kept.Served()) << "the first slot again";
}

}  // namespace
}  // namespace framecalc::model
