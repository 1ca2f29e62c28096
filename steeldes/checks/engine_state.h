#pragma once
// The engine's state of one run: what the last evaluation built (the wall
// models, the web list and its results), what it keeps (its kept results),
// the governing check and the run's warnings. The run owns it (its
// MemberWorkingSection holds it) and the checks reach it through the check
// data bound to the run.
#include <cstdint>
#include <vector>

#include "designkernel/design_warning.h"
#include "designkernel/wall_elements.h"
#include "steeldes/checks/member_notifier.h"
#include "steeldes/checks/scan_reuse.h"
#include "steeldes/checks/web_panels.h"

namespace steeldes {

// The engine's lists describe the section of the last evaluation.
struct EngineState {
  designkernel::TSciankaList WallModel;
  designkernel::TSciankaList ShearWallModel;
  designkernel::TSrodnikList WebList;
  // The check results of WebList's panels, index for index.
  std::vector<WebPanelResult> WebResults;
  // The run's kept results.
  ScanReuse Kept;
  int GoverningCheckIndex = -1;  // -1: no check governs
  std::uint8_t Warned58 = 0;

  // The wall-slenderness message is shown once per bar: the shell names
  // the bar being designed (CurrentBar) and resets WallWarnedBar when it
  // requests a bar's data. In BatchMode the message only sets
  // SlendernessWarningWall. Without a notifier the application's message
  // box shows it. The member-slenderness message works the same way with
  // BarWarnedBar and SlendernessWarningBar.
  MemberNotifier* Notifier = nullptr;
  std::uint8_t BatchMode = 0;
  std::uint8_t SlendernessWarningWall = 0;
  int CurrentBar = 0;
  int WallWarnedBar = 0;
  std::uint8_t SlendernessWarningBar = 0;
  int BarWarnedBar = 0;
  // The gate of the kernel's own slenderness messages. No element is ever
  // begun on it, so each shows at most once while the state lives; the
  // program's run lives as long as the program.
  designkernel::DesignWarningGate KernelWarnings;
};

}  // namespace steeldes
