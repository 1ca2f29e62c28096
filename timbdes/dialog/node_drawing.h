#pragma once
// The drawing of the bars at a joint's node on the design form's joint
// pages, and the bar a click on that drawing picks. No window.
#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/structure_task.h"

namespace timbdes {

using designmodule::TModelPoint;
using designmodule::TRysunek;
using designmodule::TZadanie;

// The bars at the node of one end of the designed bar, seen from the node
// (at the origin): every other bar touching it, magenta when it is
// `joinedBar`, black otherwise, with a hollow circle at a tenth of its
// length for a hinge at a node without its own hinge byte; then the
// designed bar in red; last the node, filled black, or in the window
// colour when the node's byte is set.
void MakeNodeDrawing(TRysunek& drawing, const TZadanie& task, int barIndex, bool endA, int joinedBar);

// The other bar at that end's node whose direction from the node makes the
// smallest angle with the direction to `click` (model coordinates of the
// node drawing); -1 when no other bar meets there.
int PickJoinedBar(const TZadanie& task, int barIndex, bool endA, const TModelPoint& click);

}  // namespace timbdes
