#pragma once
// The letters of a load-group set, as the design dialogs, their panels and
// the reports of concdes and concdesold write them.
#include <cstdint>
#include <string>

namespace rcdesign {

inline constexpr int kMaxLoadGroups = 24;  // letters A to X

// Letters A to X of `set` (bit n: letter n, A = 1), lower case when also
// in `lower`.
std::string GroupLetters(std::uint32_t set, std::uint32_t lower);

}  // namespace rcdesign
