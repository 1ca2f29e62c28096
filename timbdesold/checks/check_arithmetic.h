#pragma once
// Small arithmetic the member checks share.
#include <cmath>
#include <limits>

namespace timbdesold {

// The utilisation of a check that cannot hold.
inline constexpr double kCheckFailed = std::numeric_limits<double>::infinity();

// A stress over a section value that may have vanished (a net area or
// modulus of a section weakened to nothing): none without a load (zero by
// the sign test, so that the rounding left of a zero moment is no load),
// else unbounded.
inline double StressOver(double load, double sectionValue) {
  if (sectionValue > 0) return load / sectionValue;
  return std::fabs(load) <= 1e-5 ? 0 : kCheckFailed;
}

// Steps of the scans along the bar: over its one result interval, or over
// each of several.
inline constexpr int kSamplesOneInterval = 16;
inline constexpr int kSamplesPerInterval = 8;

inline double Square(double x) { return x * x; }

}  // namespace timbdesold
