#pragma once
// Cutting a bar's loads onto a part of the bar: shared by the analysis,
// which divides a tapered bar into sub-bars, and by the bars window, which
// divides a bar by a new node.
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::model {

// Positions closer than this to a part's end count as at the end.
inline constexpr double kLoadCutTolerance = 0.005;

// -1, 0 or 1; |d| <= kLoadCutTolerance gives 0.
int LoadCutSign(double d);

// The loads of a bar of length `length` that fall on the part from `from`
// to `to` (of length `partLength`, as its caller computed it), measured from
// that part's start: positions rounded to 0.01 (unless within 0.01 of the
// part's end), distributed loads clipped with their values interpolated, a
// trapezoid split into its pieces. `lastPart` keeps a point load at the
// bar's end B.
std::vector<TObcPretaRec> CutLoadsOnPart(const TLoadList& loads, double length, double from, double to,
                                         double partLength, bool lastPart);

}  // namespace framecalc::model
