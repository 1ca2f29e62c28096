/*
 * Turns a cursor position on a bar into an interpolated envelope force. FindBarInterval picks the
 * index of a record in Przedz, DivisionPointAt converts x within that record to k and t, and
 * InterpolateBarForces blends two neighbouring samples of one force row. An index of -1 must be
 * ruled out before the record is read.
 */
#include "framecalc/analysis/division_forces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "framecalc/model/bar_results.h"

namespace framecalc::analysis {

namespace {

constexpr int kSteps = model::kSegmentSamples - 1;

}  // namespace

bool SameCombinationId(const model::GroupTag& a, const model::GroupTag& b) { return a == b; }

TInterpolatedForce InterpolateBarForces(const TForceBlock& block, double t, int k) {
  TInterpolatedForce out;
  model::TKombForce& entry = out.Entry;
  // Stopping at kSteps - 1 keeps k + 1 inside the block.
  k = std::clamp(k, 0, kSteps - 1);
  t = std::clamp(t, 0.0, 1.0);
  const model::TKombForce& left = block[static_cast<std::size_t>(k)];
  const model::TKombForce& right = block[static_cast<std::size_t>(k + 1)];
  for (std::size_t i = 0; i < entry.Values.size(); ++i) {
    entry.Values[i] = (1 - t) * left.Values[i] + t * right.Values[i];
  }
  entry.Tag = t > 0.5 ? right.Tag : left.Tag;
  out.Differ = !(SameCombinationId(left.Tag.Groups, right.Tag.Groups) &&
                 SameCombinationId(left.Tag.MinFactorGroups, right.Tag.MinFactorGroups));
  return out;
}

int FindBarInterval(int bar, double x, int side) { return FindBarInterval(model::CombinationArrays(), bar, x, side); }

int FindBarInterval(const model::TCombinationArrays& arrays, int bar, double x, int side) {
  if (bar < 1 || bar > static_cast<int>(arrays.Pr.size())) return -1;
  int first = 0;
  // Przedz holds the bars' intervals back to back in bar order: with counts 2 and 3 before it, bar
  // 3 starts at index 5.
  for (int b = 1; b < bar; ++b) first += arrays.Pr[static_cast<std::size_t>(b - 1)].SegmentCount;
  const int count = arrays.Pr[static_cast<std::size_t>(bar - 1)].SegmentCount;
  if (count <= 0 || first + count > static_cast<int>(arrays.Przedz.size())) return -1;
  for (int i = first; i < first + count; ++i) {
    const model::TKombPrzedzRec& s = arrays.Przedz[static_cast<std::size_t>(i)];
    const bool inside = x > s.XFrom + model::kSameX && x < s.XTo - model::kSameX;
    const bool atStart = std::abs(x - s.XFrom) <= model::kSameX && side == -1;
    const bool atEnd = std::abs(x - s.XTo) <= model::kSameX && side == 1;
    // Ignores side, because no interval ends at the bar's start.
    const bool atZero = std::abs(x) <= model::kSameX;
    if (inside || atStart || atEnd || atZero) return i;
  }
  return first + count - 1;
}

std::pair<int, double> DivisionPointAt(const model::TKombPrzedzRec& interval, double x) {
  const double step = (interval.XTo - interval.XFrom) / kSteps;
  // An interval without length would divide by zero below.
  if (step <= 0) return {0, 0.0};
  int k = static_cast<int>(std::floor(kSteps * (x - interval.XFrom) / (interval.XTo - interval.XFrom)));
  // At x = XTo the floor gives kSteps; clamping makes that the last step with t = 1. For 0 to 8
  // and x = 3.2, k = 6 and t = 0.4.
  k = std::clamp(k, 0, kSteps - 1);
  const double xk = interval.XFrom + k * step;
  return {k, (x - xk) / step};
}

}  // namespace framecalc::analysis
