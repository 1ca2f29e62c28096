#pragma once
// Window numbers: the main window and every top-level window get a 32-bit
// number, the process id × 1024 + a window index, so the files and service
// names built from it differ between running instances and a number names
// the process that owns it.
#include <cstdint>

namespace framecalc::kernel {

inline constexpr std::uint32_t kWindowsPerProcess = 1024;

// The number of window index `index` (1..1023) in process `pid`.
constexpr std::uint32_t WindowHandle(std::uint32_t pid, std::uint32_t index) {
  return pid * kWindowsPerProcess + index;
}
constexpr std::uint32_t HandleProcess(std::uint32_t handle) { return handle / kWindowsPerProcess; }
constexpr std::uint32_t HandleIndex(std::uint32_t handle) { return handle % kWindowsPerProcess; }

// Gives `window` the lowest free index of this process; 0 when all 1023 are
// taken. The same window registered twice keeps its number.
std::uint32_t RegisterWindow(const void* window);
// Frees the window's number (nothing when it has none).
void UnregisterWindow(const void* window);
// The window of a number of this process, or null.
const void* FindWindow(std::uint32_t handle);
// The number of a registered window, or 0.
std::uint32_t HandleOf(const void* window);

// Forgets every window; `pid` replaces the process id (tests; 0: the real one).
void ResetWindowHandles(std::uint32_t pid = 0);

}  // namespace framecalc::kernel
