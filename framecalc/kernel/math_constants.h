#pragma once
// The one home of π and the degree conversions. Callers keep their own
// arithmetic order (x * kPi / 180 is not always x * kDegToRad to the last bit),
// so byte-exact outputs stay as they were.
#include <numbers>

namespace framecalc::kernel {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

}  // namespace framecalc::kernel
