#pragma once
// What the design dialog's own edits store in the member record. Each
// returns whether the record changed (then the dialog refreshes and tells
// framecalc); a value within FloatSign's tolerance of the stored one
// changes nothing.
#include <string_view>

#include "steeldes/checks/member_record.h"

namespace steeldes {

// Edit "a" [mm]: the magnitude, at least 100 and at most 1000·L (L in m).
// DistA1 follows when it equalled DistA, and never stays above it (a bounds a1).
bool ApplyDistA(MemberRecord& record, std::string_view text, double lengthM);
// Edit "b1" [mm]: the magnitude, at most `limit` (h − tf − r of the first
// profile of the working section).
bool ApplyDistB1(MemberRecord& record, std::string_view text, double limit);

}  // namespace steeldes
