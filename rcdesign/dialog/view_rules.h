#pragma once
// Rules of the design dialog's member view and section window, free of
// widgets: the design section a click or a key moves the cursor to, the
// scale of the force diagram, the current outline edge stepped by PageUp
// and PageDown, and a bar picked in the section.
#include <cstdint>
#include <optional>

#include "rcdesign/model/design_context.h"

namespace rcdesign {

// Design sections lying within `tolerance` (relative) of p: the nearest, or null.
const TPrzekWym* NearestDesignSection(const TPCollection& sections, double p, double tolerance);
// The design section after (direction +1) or before (-1) p, more than
// 0.001 (relative) away from it: the nearest such, or null.
const TPrzekWym* NeighbourDesignSection(const TPCollection& sections, double p, int direction);
// Shift+arrows move along the member's direction on the screen: the
// direction along the bar for a key pointing `keyDx` (+1 right, -1 left)
// or `keyDy` (+1 up, -1 down) on a bar of direction (cosA, sinA); 0 when
// the member has no extent that way (Left and Right on a column).
int DirectionAlongBar(int keyDx, int keyDy, double cosA, double sinA);

// A letter typed in the member view: without Shift the group's bit of the
// first set turns over, with Shift that of the second set, only for an
// active group. Only the letters of the groups in `available` count (bit
// n: the letter of code 64 + n, upper and lower case alike). False: nothing changed.
bool ToggleLoadGroupLetter(LoadSetPair& set, int key, bool shift, std::uint32_t available);

// The resize cursor over a zone boundary by the member's angle (degrees):
// 0 west-east, 1 north-east/south-west, 2 north-west/south-east, 3 north-south.
int ZoneResizeCursor(double angleDeg);
// A zone boundary dragged to a: kept between the member's ends.
inline double ClampZoneBoundary(double a, double length) { return a < 0 ? 0 : a > length ? length : a; }

// World units per kN or kNm of the diagram: 0.3 L over the largest value,
// 0 when that is below 0.001.
double DiagramScale(double length, double largestAbs);

// The outer edges are 0..lastOuter; PageDown steps on, PageUp back, both
// wrapping over the outer edges.
int StepEdge(int current, int lastOuter, int direction);
// The last index of an outer edge (Part 0); -1 without one.
int LastOuterEdgeIndex(const TEdgeList& edges);

// The bar whose circle holds (x, y) (mm), or within `tolerance` mm of its
// rim: its index in `bars`, or none.
std::optional<int> PickBar(const TZCollection& bars, double x, double y, double tolerance);
// The bars whose centres lie in the rectangle dragged from (x1, y1) to
// (x2, y2); a rectangle dragged up and to the left selects nothing.
std::vector<int> BarsInBand(const TZCollection& bars, double x1, double y1, double x2, double y2);
// Two bars overlap or touch (their circles closer than the sum of radii plus `gap` mm).
bool BarCollides(const TPretZbr& a, const TPretZbr& b, double gap = 0);
// The first outline edge whose line lies within `tolerance` mm of (x, y)
// with the point inside the circle that has the edge as its diameter; none
// beyond its end points.
std::optional<int> PickEdge(const OutlinePoints& points, const TEdgeList& edges, double x, double y,
                            double tolerance);

}  // namespace rcdesign
