/*
 * Rebuilds the position list from the bar's length and loads on each call; of the stored list only
 * the widths survive, matched by distance along the bar.
 */
#include "beamdesign/model/force_positions.h"

#include <cmath>

#include "designmodule/kernel/number_geometry.h"

namespace beamdesign {

namespace {

using designmodule::SignEps;

double BarAngle(const designmodule::TPret& bar) { return designmodule::VectorAngleDeg(bar.Cos, bar.Sin); }

bool Within(double a, double b) { return SignEps(5, std::fabs(a - b) - kForcePositionTolerance) <= 0; }

}  // namespace

std::vector<TForcePosition> RebuildForcePositions(const designmodule::TPret& bar, const std::vector<TForcePosition>& stored) {
  std::vector<TForcePosition> list{TForcePosition{.X = 0}, TForcePosition{.X = bar.L}};
  const double angle = BarAngle(bar);
  for (const designmodule::TObciazenie& load : bar.Loads) {
    if (load.Kind != 0) continue;
    const double x = load.Value1;
    const double across = load.Value3 * std::cos((angle - load.Value5) * M_PI / 180);
    bool shared = false;
    // A load failing this test skips the lookup and gets an entry of its own: on a 6 m bar one at
    // 0.02 m stands beside the end at 0.
    if (SignEps(5, x - kForcePositionTolerance) > 0 && SignEps(5, bar.L - x - kForcePositionTolerance) > 0 &&
        SignEps(5, across) != 0) {
      for (const TForcePosition& e : list)
        if (Within(e.X, x)) shared = true;
    }
    if (!shared) list.push_back(TForcePosition{.X = x});
  }
  // The inner loop does not stop at a match: with 1.97 and then 2.04 stored, an entry at 2.00
  // takes the widths of 2.04. Without a match they stay 0.
  for (TForcePosition& e : list) {
    for (const TForcePosition& s : stored) {
      if (!Within(e.X, s.X)) continue;
      e.Width1 = s.Width1;
      e.Width2 = s.Width2;
    }
  }
  return list;
}

}  // namespace beamdesign
