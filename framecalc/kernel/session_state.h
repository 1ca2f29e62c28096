#pragma once
// What the windows of every subsystem read of the main window's state: its
// window number, the open task's name and the combination switch of command
// 570. The main window writes them; the result, design and print windows
// only read them, so they live below every subsystem.
#include <cstdint>
#include <string>

namespace framecalc::kernel {

struct TSessionState {
  // The main window's number (window_handles.h); names "awaryjny<n>" and
  // "Temp<n>.kvk" of this instance.
  std::uint32_t MainWindowHandle = 0;
  // The open task's file name without folder and extension.
  std::string CurrentTaskName;
  bool KombinatorykaWlaczona = false;
};

TSessionState& SessionState();
// Back to the start-up values (tests).
void ResetSessionState();

}  // namespace framecalc::kernel
