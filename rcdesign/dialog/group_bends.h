#pragma once
// Bends of a bar group at its start (end -1) and its end (+1): whether
// there is one, taking it off, and its angles worked out from the group's
// shape (the stored record keeps no angles).
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

bool GroupHasBend(const TPretGlb& group, int end);
// The bend's limits return to those of a straight group; the bent part's
// cover goes to 0 when no bend is left.
void RemoveGroupBend(TPretGlb& group, int end);
// StartBendAngle and EndBendAngle from the group's shape along the member.
void UpdateBendAngles(const DesignContext& context, TPretGlb& group);

// Delete as the keys ask: with Ctrl every group and bar, with Shift the
// bars of the current edge, else the selected bars and the selected group.
// True when the section's bar count changed.
bool DeleteBarsByKeys(DesignContext& context, ZelbetRecord& record, const TPretGlb* selected, bool ctrl, bool shift);

}  // namespace rcdesign
