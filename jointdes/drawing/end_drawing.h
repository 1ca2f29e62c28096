#pragma once
// The section and elevation drawings of the welded end connection and the
// bolted end plate.
#include "platform/core/dc.h"

namespace jointdes::checks {
struct EndWeld;
class TPolaczDSpaw;
class TPolaczDSrub;
}  // namespace jointdes::checks

namespace jointdes::drawing {

// A weld reaches its throat: a throat that is not zero and a length (twice
// the throat for a ring weld) of at least the throat.
bool WeldLongEnough(const checks::EndWeld& weld);

// The joints in the section plane and in elevation, after the connection
// base's views.
void BuildSectionViewDSpaw(checks::TPolaczDSpaw& conn, platform::Dc& dc, double angle);
void BuildConnectionViewDSpaw(checks::TPolaczDSpaw& conn);
void BuildSectionViewDSrub(checks::TPolaczDSrub& conn, platform::Dc& dc, double angle);
void BuildConnectionViewDSrub(checks::TPolaczDSrub& conn);

}  // namespace jointdes::drawing
