#pragma once

namespace jointdes::checks {

// What a results line shows for a check that was not made.
inline constexpr const char* kResultNotCheckedText = "nie sprawdzono";

}  // namespace jointdes::checks
