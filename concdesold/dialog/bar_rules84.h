#pragma once
// The 1984 program's rules of the bar-layout and bar-list dialogs where they
// differ from the shared bar tools (rcdesign/dialog): the covers the
// list takes and the collision test of a bar group. The cover, spacing,
// tab-stop and start/end rules are the shared ones.
#include <optional>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

// A cover typed in the bar list (cm): taken from 1 cm up to below 10,1 cm.
inline constexpr double kListCoverBelowMm84 = 101;
bool ListCoverAccepted84(double cm);

// The group's bar at its place in the section lies nearer to a bar of the
// section's collection than half the sum of their diameters. Without an
// edge (the bar list) only bars of other groups count, with one only bars
// of other edges.
bool CheckBarGroupOverlap(const rcdesign::DesignContext& context, const rcdesign::TPretGlb& group, int groupIndex,
                          std::optional<int> edge);

}  // namespace concdesold
