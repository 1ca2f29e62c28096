#pragma once
// The non-finite doubles the number tests feed to parsers and formatters.
#include <limits>

namespace framecalc::kernel::testing {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

}  // namespace framecalc::kernel::testing
