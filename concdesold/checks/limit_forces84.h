#pragma once
// The limit forces of a section at a strain plane: the resultants of the
// concrete and of the tension and compression steel with their points,
// moments and lever arms about the moment axis of the design forces, the
// depths h, h0 and x, the covers a and ac and the lever arm z, as the
// capacity panel and the report show them.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/checks/strain_state84.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

// Fills the limit forces of rec for the plane; with lambda ≤ 0 only the
// state (4) and the bar areas by side.
void ComputeCapacityForces(DesignContext& context, const StrainPlane& plane, SectionStateRec84& rec,
                           const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                           const TZCollection& bars);

}  // namespace concdesold
