/*
 * Keeps one process-wide table of window addresses and turns slots into 32-bit numbers and back.
 * Registering fills the lowest empty slot, the two lookups go from number to window and from
 * window to number, and unregistering empties the slot for reuse. The process id is part of the
 * number, so replacing it changes the numbers computed afterwards.
 */
#include "framecalc/kernel/window_handles.h"

#include <unistd.h>

#include <array>

namespace framecalc::kernel {
namespace {

struct HandleRegistry {
  std::uint32_t Pid = static_cast<std::uint32_t>(::getpid());
  std::array<const void*, kWindowsPerProcess> Windows{};
};

HandleRegistry& Registry() {
  static HandleRegistry registry;
  return registry;
}

}  // namespace

std::uint32_t RegisterWindow(const void* window) {
  auto& r = Registry();
  if (const std::uint32_t known = HandleOf(window)) return known;
  // Index 0 is never handed out: with process id 5 the first window gets 5 × 1024 + 1 = 5121.
  for (std::uint32_t i = 1; i < kWindowsPerProcess; ++i)
    if (r.Windows[i] == nullptr) {
      r.Windows[i] = window;
      return WindowHandle(r.Pid, i);
    }
  return 0;
}

void UnregisterWindow(const void* window) {
  for (auto& w : Registry().Windows)
    if (w == window) w = nullptr;
}

const void* FindWindow(std::uint32_t handle) {
  const auto& r = Registry();
  if (HandleProcess(handle) != r.Pid || HandleIndex(handle) == 0) return nullptr;
  return r.Windows[HandleIndex(handle)];
}

std::uint32_t HandleOf(const void* window) {
  // Empty slots hold null as well, so without this test a null window would match the first free
  // one.
  if (window == nullptr) return 0;
  const auto& r = Registry();
  for (std::uint32_t i = 1; i < kWindowsPerProcess; ++i)
    if (r.Windows[i] == window) return WindowHandle(r.Pid, i);
  return 0;
}

void ResetWindowHandles(std::uint32_t pid) {
  auto& r = Registry();
  r.Windows.fill(nullptr);
  r.Pid = pid != 0 ? pid : static_cast<std::uint32_t>(::getpid());
}

}  // namespace framecalc::kernel
