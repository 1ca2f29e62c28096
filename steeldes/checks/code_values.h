#pragma once
// Values the steel code's formulas share across the checks.
#include "designkernel/property_functions.h"

namespace steeldes {

// The strength the code's plate and member limits are written for, MPa.
inline constexpr double kReferenceFd = 215;

// A factor rounded to 0.001 (halves to even), as the checks store them.
inline double Round3(double v) { return designkernel::RoundHalfEven(v * 1000) / 1000; }

}  // namespace steeldes
