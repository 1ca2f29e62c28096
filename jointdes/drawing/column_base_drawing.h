#pragma once
// The drawings of both column-base kinds: the plan of the base (the section
// view) and its elevation with the anchor bolts (the connection view),
// appended to the node's drawing list.
#include <cstddef>

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::drawing {

// The plan: plate, column, trapezoid plates and ribs, anchors, channels of
// bracket bases, dimension chains and weld labels.
void BuildPlanViewPS(checks::TPolaczPS& connection);
void BuildPlanViewPSo(checks::TPolaczPSo& connection);

// The elevation; `start` is the number of objects the list held before the
// connection base drew the column, whose wall lines the trapezoid plates
// partly hide.
void BuildElevationPS(std::size_t start, checks::TPolaczPS& connection);
void BuildElevationPSo(std::size_t start, checks::TPolaczPSo& connection);

}  // namespace jointdes::drawing
