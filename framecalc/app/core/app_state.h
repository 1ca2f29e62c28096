#pragma once
// framecalc's application library (framecalc/app/core): what the main window
// decides without a window. Entry points: the process-wide state of the main
// window here; message 1127 in model_change.h; window numbers in
// framecalc/kernel/window_handles.h; the task's family of files, the emergency copy, the
// working-folder clean-ups and the task reset in task_family.h.
#include <array>
#include <cstdint>
#include <string>

namespace framecalc::app {

struct TAppState {
  // Set by geometry changes, cleared by reading a task or a new task.
  bool GeometryChanged = false;
  // The open task: its path without extension, empty for an unnamed task
  // (its file name is kernel::SessionState().CurrentTaskName).
  std::string TaskPath;
  // What the task reset puts back.
  std::array<double, 4> DiagramScales{1.0, 1.0, 1.0, 1.0};
  std::string GrupaPretowWynikow = "1-N";
  int OstatniPret = 1;
  // Another framecalc ran when this one started.
  bool OtherInstance = false;
  // Design programs found in the program folder at start.
  bool SteeldesPresent = false;
  bool ConcdesPresent = false;
};

TAppState& AppState();
// Back to the start-up values (tests).
void ResetAppState();

}  // namespace framecalc::app
