#pragma once
// The bending page of a single solid profile: whether lateral stability
// must be checked for the section's proportions, and the conditions as the
// page shows them (" < " at equality).
#include <string>

namespace timbdesold::pages {

// Bent about x with 4·b < h, or about y with 4·h < b (b and h in mm): a
// section exactly four times as deep as wide needs no stability check.
bool StabilityApplies(bool bendingX, bool bendingY, double b, double h);

// σ, " < " when it is at most the limit, else " > ", then the limit, both
// with the digit count.
std::string BendingConditionText(double sigma, double limit, int digits);

}  // namespace timbdesold::pages
