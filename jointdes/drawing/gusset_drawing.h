#pragma once
// The drawing of a bar on a gusset plate: the plate itself once per node,
// the plate's outline cut where the bar covers it, the bar's butt weld and
// the weld labels.
#include "platform/core/dc.h"

namespace jointdes::checks {
class TPolaczBlWz;
}  // namespace jointdes::checks

namespace jointdes::drawing {

// The gusset bar's views, after the connection base's.
void BuildSectionViewBlWz(checks::TPolaczBlWz& conn, platform::Dc& dc, double angle);
void BuildConnectionViewBlWz(checks::TPolaczBlWz& conn);

// Cuts the outline lines of the plate where this bar's edges cross them:
// the part under the bar is drawn hidden.
void SplitOutlineAtBar(checks::TPolaczBlWz& conn);

}  // namespace jointdes::drawing
