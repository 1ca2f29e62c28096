#pragma once
// Bends of a bar group at its start (end -1) and its end (+1): whether
// there is one, taking it off, and its angles worked out from the group's
// shape (the stored record keeps no angles).
#include "concdes/rcmodel/design_context.h"
#include "concdes/rcmodel/reinforcement_records.h"

namespace concdes {

bool GroupHasBend(const TPretGlb& group, int end);
// The bend's limits return to those of a straight group; the bent part's
// cover goes to 0 when no bend is left.
void RemoveGroupBend(TPretGlb& group, int end);
// StartBendAngle and EndBendAngle from the group's shape along the member.
void UpdateBendAngles(const DesignContext& context, TPretGlb& group);

}  // namespace concdes
