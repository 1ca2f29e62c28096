#pragma once
// The reinforcement lines of the main reinforcement design: the steel is
// smeared along straight lines at the level of the bar centres, one or two
// on the tension side and one or two on the compression side of the design
// moments (every edge of a round section).
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

// Refills `lines`: part 0 the tension-side lines, part 1 the compression-side
// ones (every line of a round section part 0).
void BuildDesignReinforcementLines(const DesignContext& context, const rcdesign::OutlinePoints& vertices,
                                   const rcdesign::TEdgeList& edges, const SectionStateRec84& rec, bool round,
                                   rcdesign::TOdcinekList& lines);

// Shortens the neighbour of a main line so that its first moment about the
// m-axis matches the main line's; a neighbour left shorter than 1 mm leaves
// `lines`. m is the unit direction of the design moments.
void TrimLinePair(TOdcinek& main, TOdcinek& neighbour, const rcdesign::Point2& m, rcdesign::TOdcinekList& lines);

}  // namespace concdesold
