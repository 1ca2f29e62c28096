/*
 * Locates the zero of a function along a bar's segments and settles small choices about stress
 * ratios and material numbers. FindNearestZero samples each segment through the caller's function,
 * hands a sign change to RefineZero and keeps the hit closest to the cursor. The material
 * functions scan an unsorted list once and wrap at its ends. Nothing here keeps state between
 * calls.
 */
#include "framecalc/results/result_searches.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace framecalc::results {

namespace {

// Bisection halves the step; after this many halvings the step is far
// below any length the windows show, so a value that never rounds to zero
// (a jump across zero) stops there.
constexpr int kZeroBisectionLimit = 80;

// x comes in as the right end of an interval of length step, leftValue as the value at its left
// end. With x 3 and step 1 the next probes are 2.5, then 2.25 or 2.75.
double RefineZero(const std::function<double(int, double)>& value, int segment, double x, double step,
                  double leftValue) {
  double current = value(segment, x);
  for (int i = 0; i < kZeroBisectionLimit && std::lround(current * 1000) != 0; ++i) {
    step /= 2;
    if (kernel::FloatSign(current) == kernel::FloatSign(leftValue)) {
      leftValue = current;
      x += step;
    } else {
      x -= step;
    }
    current = value(segment, x);
  }
  return x;
}

}  // namespace

std::optional<TZeroFound> FindNearestZero(std::span<const TSegmentSpan> segments,
                                          const std::function<double(int segment, double x)>& value, double cursor) {
  const int steps = segments.size() > 1 ? 8 : 16;
  std::optional<TZeroFound> best;
  double bestX = -1e20;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    const TSegmentSpan& span = segments[s];
    const double h = (span.S1 - span.S0) / steps;
    const int segment = static_cast<int>(s);
    double previous = value(segment, span.S0);
    for (int j = 0; j <= steps; ++j) {
      const double x = span.S0 + j * h;
      // At j = 0 this equals previous, so a segment's first point can count as a zero but not as a
      // sign change, and refinement starts no further left than the second point.
      const double v = value(segment, x);
      const bool changes = kernel::FloatSign(previous * v) < 0;
      const bool zero = kernel::FloatSign(v) == 0;
      if (changes || zero) {
        const double z = zero ? x : RefineZero(value, segment, x, h, previous);
        if (std::abs(z - cursor) < std::abs(bestX - cursor)) {
          bestX = z;
          best = TZeroFound{z, j == 0 ? -1 : 1};
        }
      }
      previous = v;
    }
  }
  return best;
}

double GoverningRatio(double r1, double r2) { return std::abs(r2) > std::abs(r1) ? r2 : r1; }

bool ExceedsReferenceLevel(double ratio, double level) { return std::abs(ratio) > level; }

int NextMaterial(std::span<const int> materials, int current) {
  int next = INT_MAX;
  int smallest = INT_MAX;
  for (const int m : materials) {
    smallest = std::min(smallest, m);
    // For materials 5, 1, 3 a current of 3 gives 5, while 5 finds nothing greater and wraps to 1.
    if (m > current) next = std::min(next, m);
  }
  // Without this an empty list would return the INT_MAX marker.
  if (materials.empty()) return 0;
  return next != INT_MAX ? next : smallest;
}

int PreviousMaterial(std::span<const int> materials, int current) {
  int previous = INT_MIN;
  int largest = INT_MIN;
  for (const int m : materials) {
    largest = std::max(largest, m);
    if (m < current) previous = std::max(previous, m);
  }
  if (materials.empty()) return 0;
  return previous != INT_MIN ? previous : largest;
}

int FirstViewMaterial(std::span<const int> materials, int windowMaterial) {
  // Subtracting one turns "greater than" into "at least", so material 5 is chosen when present; if
  // all numbers are lower, the view wraps to the smallest.
  return NextMaterial(materials, windowMaterial > 0 ? windowMaterial - 1 : 0);
}

}  // namespace framecalc::results
