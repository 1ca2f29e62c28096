/*
 * Finds the shear deflection at a point by summing, over the girder bars, real shear times
 * unit-force shear over web stiffness. The designed bar is summed in steps on both sides of the
 * point; each other bar has one unit shear for its whole length and needs only the integral of its
 * own shear. Unit answers are cached by x, and a failure blocks further requests until Reset.
 */
#include "wavebeam/checks/shear_deflection.h"

#include <cmath>

namespace wavebeam {

using designmodule::FunTnaca;
using designmodule::TWynikiPreta;

namespace {

// The girder's shear at ξ: the mean of the two sides, so a step in the
// shear under a force counts half on each side.
double MeanShear(const TWynikiPreta& r, double xi) {
  return (r.ValueAt(FunTnaca, -1, 0, xi) + r.ValueAt(FunTnaca, 1, 0, xi)) / 2;
}

}  // namespace

// Within an interval the shear is the polynomial 6 (c + A[3]) + 24 A[4] x + 60 A[5] x², integrated
// exactly between its ends; c is common to all intervals.
double ShearIntegral(const TWynikiPreta& r) {
  double sum = 0;
  const double c = r.C1[3];
  for (const designmodule::TPdChar& p : r.Intervals) {
    const double x1 = p.Xs, x2 = p.Xe;
    sum += 6 * (c + p.A[3]) * (x2 - x1) + 12 * p.A[4] * (x2 * x2 - x1 * x1) +
           20 * p.A[5] * (x2 * x2 * x2 - x1 * x1 * x1);
  }
  return sum;
}

std::optional<double> TShearDeflection::At(const TZadanie& task, int barIndex, double gaw, double x) {
  if (failed_) return std::nullopt;
  auto known = cache_.find(x);
  if (known == cache_.end()) {
    if (!source_.PokeUnitForce(x)) {
      failed_ = true;
      return std::nullopt;
    }
    std::optional<TUnitShears> asked = source_.RequestUnitShears();
    if (!asked) {
      failed_ = true;
      return std::nullopt;
    }
    ++solutions_;
    known = cache_.emplace(x, std::move(*asked)).first;
  }
  const TUnitShears* unit = &known->second;
  const TPret& bar = *task.Prety.at(static_cast<std::size_t>(barIndex));
  const TWynikiPreta& r = *bar.CurrentResults;
  const double L = bar.L;
  const double step = L / kShearDeflectionSteps;
  // Whole steps are fitted to each side so that the two sums meet exactly at x: L = 10 and x = 3.1
  // give a step of 0.25, n = 12 and m = 28.
  const long n = step > 0 ? std::lround(x / step) : 0;
  const long m = step > 0 ? std::lround((L - x) / step) : 0;
  double p = 0;
  if (n > 0) {
    const double s1 = x / static_cast<double>(n);
    for (long i = 1; i <= n; ++i) p += s1 * MeanShear(r, s1 * (static_cast<double>(i) - 0.5)) * unit->U0;
  }
  if (m > 0) {
    const double s2 = (L - x) / static_cast<double>(m);
    for (long j = 1; j <= m; ++j) p += s2 * MeanShear(r, x + s2 * (static_cast<double>(j) - 0.5)) * unit->U1;
  }
  const double w = gaw > 0 ? -p / gaw : 0;

  double q = 0;
  for (std::size_t k = 0; k < task.Prety.size(); ++k) {
    if (static_cast<int>(k) == barIndex || k >= unit->Bars.size()) continue;
    const TPret& other = *task.Prety[k];
    // Tapered bars and bars without results add nothing to the deflection.
    if (other.IsTapered() || !other.CurrentResults || !otherBars_) continue;
    const double gawK = otherBars_(other);
    if (gawK <= 0) continue;
    q += ShearIntegral(*other.CurrentResults) * unit->Bars[k] / gawK;
  }
  return w - q;
}

}  // namespace wavebeam
