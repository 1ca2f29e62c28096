#pragma once
// Forces between the 17 stored points of an envelope interval: the bar
// dialog of the force envelope window shows the largest and the smallest
// force at any cursor position along the bar.
#include <array>
#include <utility>

#include "framecalc/model/combination_results.h"

namespace framecalc::analysis {

// One force row of an interval record: the entries of points k = 0..16.
using TForceBlock = std::array<model::TKombForce, model::kSegmentSamples>;

// Whether the two three-byte sets are equal.
bool SameCombinationId(const model::GroupTag& a, const model::GroupTag& b);

// Linear interpolation between point k (0..15) and point k + 1 at the
// relative position t (0..1): M, T and N interpolated, the combination of
// point k + 1 when t > 0.5, else of point k. `Differ` tells whether the two
// points come from different combinations (group set or minimum-factor set
// differs). k and t outside their ranges are brought into them.
struct TInterpolatedForce {
  model::TKombForce Entry;
  bool Differ = false;
};
[[nodiscard]] TInterpolatedForce InterpolateBarForces(const TForceBlock& block, double t, int k);

// The interval of `bar` in CombinationArrays().Przedz that holds x: strictly
// inside; at a boundary the one that starts there (side -1) or ends there
// (side +1); the first for x = 0; the bar's last when none fits. -1 when the
// bar has no intervals.
int FindBarInterval(int bar, double x, int side);
// The same in `arrays` (a design run's own combination results).
int FindBarInterval(const model::TCombinationArrays& arrays, int bar, double x, int side);

// The left point k (0..15) and the relative position t of x between the
// points k and k + 1 of the interval.
std::pair<int, double> DivisionPointAt(const model::TKombPrzedzRec& interval, double x);

}  // namespace framecalc::analysis
