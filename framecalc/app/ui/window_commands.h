#pragma once
// The commands of the main window that open other libraries' windows and
// dialogs (sections, materials, buckling lengths, the load schedule, the
// about and project boxes), bound to one main window at start.

namespace framecalc::app {

class TOkno2D;

void InstallWindowCommands(TOkno2D& window);

}  // namespace framecalc::app
