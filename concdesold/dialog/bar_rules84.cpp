/*
 * Answers two yes-or-no questions for bar dialogs: whether a typed cover is accepted, and whether
 * a group's bar would run into bars already in the section.
 */
#include "concdesold/dialog/bar_rules84.h"

#include <cmath>

#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

bool ListCoverAccepted84(double cm) {
  const double mm = cm * 10;
  return mm >= 10 - 1e-9 && mm < kListCoverBelowMm84 - 1e-9;
}

bool CheckBarGroupOverlap(const rcdesign::DesignContext& context, const rcdesign::TPretGlb& group, int groupIndex,
                          std::optional<int> edge) {
  const rcdesign::OutlineState& o = context.Outline;
  rcdesign::Point2 start{}, end{}, p{};
  if (!rcdesign::InsetEdgeEnds(group, o.OutlineVertices, o.OutlineOrientation, start, end, p, o.OutlineEdgesList)) {
    return false;
  }
  for (const auto& bar : context.SectionBars) {
    if (edge ? bar->Edge == *edge : bar->Group == groupIndex) continue;
    const double dx = bar->Centre.x - p.x;
    const double dy = bar->Centre.y - p.y;
    // Bars that just touch pass: diameters 16 and 20 need 18 between centres, and exactly 18 is no
    // overlap.
    if (std::sqrt(dx * dx + dy * dy) < (std::abs(bar->Diameter) + group.Diameter) / 2 - 1e-9) return true;
  }
  return false;
}

}  // namespace concdesold
