#pragma once
// Texts of the first-generation design programs' shell (res/designshell.rc).
#include <cstdint>

namespace designshell {

inline constexpr std::uint16_t kTextFileMissing = 2;          // "Brak zbioru: " + path
inline constexpr std::uint16_t kTextStandalone = 121;         // started without framecalc's two numbers
inline constexpr std::uint16_t kTextTooManyBars = 160;        // "Za dużo prętów."
inline constexpr std::uint16_t kTextServerRegistration = 393;  // the program's service cannot be registered
inline constexpr std::uint16_t kTextDdeInit = 395;
inline constexpr std::uint16_t kTextDdeConnect = 396;         // framecalc's service cannot be reached
inline constexpr std::uint16_t kTextDdeBroken = 397;          // framecalc ended a conversation

// The exit code of a start without framecalc's two numbers: the program
// ends as it would have ended its run, not as a failure.
inline constexpr int kExitStandalone = 0;

}  // namespace designshell
