#pragma once
// The force positions of a castellated beam's or a corrugated-web girder's
// design form: the concentrated-force check walks them, each with the two
// distribution widths the user gives.
#include <vector>

#include "designmodule/kernel/structure_task.h"

namespace beamdesign {

// Force positions closer than this share a position (m).
inline constexpr double kForcePositionTolerance = 0.05;

struct TForcePosition {
  double X = 0;       // m from node A
  double Width1 = 0;  // mm
  double Width2 = 0;  // mm
};

// The two ends, then a position per point load of the bar (one with a
// component across the bar, away from the ends, shares a position within
// 0.05 m), each taking the widths of the stored position within 0.05 m (the
// later one when two are).
std::vector<TForcePosition> RebuildForcePositions(const designmodule::TPret& bar, const std::vector<TForcePosition>& stored);

}  // namespace beamdesign
