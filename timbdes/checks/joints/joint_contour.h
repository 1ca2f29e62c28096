#pragma once
// The joint drawing: each bar at the node as the edge lines of its section
// seen in the frame's plane, cut where it meets the other bar, with its
// axis, its far break line, the neighbours when asked for and the
// section's name; and the designed bar's section beside it.
#include <cstdint>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "timbdes/checks/joints/joint_base.h"

namespace timbdes {

using designmodule::TColor;
using designmodule::TModelPoint;
using designmodule::TRysunek;

inline constexpr TColor kJointGrey = 12632256;

// The edge lines of `bar`'s section at `node`; the edges at yMax and yMin
// hand their directions to edgeMax and edgeMin.
void BuildContour(const TJointContext& ctx, std::int32_t bar, std::int32_t node, double yMax, double yMin,
                  TModelPoint& edgeMax, TModelPoint& edgeMin, const TModelPoint& dir, std::vector<TKonturPr>& list);

// The plan of the two bars at the node; the kinds add their parts after it.
void BuildConnectionViewBase(const TJointContext& ctx, TPolacz0& joint, TJointState& state, TRysunek& drawing,
                             bool showNeighbours);
// Deletes the lines and ellipses that repeat an earlier one (within 2
// units) drawn with a solid pen or the same pen style (and colour or black).
void RemoveRepeatedLines(TRysunek& drawing);
// The designed bar's section at the joint end cut at `angle` degrees from
// the perpendicular, standing on the bar's axis beyond its drawn length.
void BuildSectionView(const TJointContext& ctx, const TPolacz0& joint, const TJointState& state,
                      TRysunek& drawing, double angle);

}  // namespace timbdes
