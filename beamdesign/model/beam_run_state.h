#pragma once
// What the checks of a castellated beam (cellbeam) or of a corrugated-web
// girder (wavebeam) read besides the task and their own design record: the
// bar, the buckling factor framecalc gave, the modes and the marker of the
// design form, the bar's load combinations and the status bar the checks
// report to. Each program's state adds its design record and what its
// checks keep.
#include <vector>

#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "designmodule/kernel/structure_task.h"

namespace beamdesign {

using designmodule::kTextNoCombinationResults;

struct TBeamRunState {
  designmodule::TZadanie* Task = nullptr;
  int BarIndex = 0;
  // framecalc's buckling length factor in the frame's plane ("DlugoscWyb").
  double BucklingFactor = 1.0;

  bool Komb = false;          // "Kombinatoryka obciążeń"
  bool Ekstremalne = false;   // "Wartości ekstremalne"
  double MarkerPosition = 0.5;  // 0..1 along the bar
  int MarkerSide = -1;
  std::vector<designmodule::TLoadSetPair> CombinationList;
  designmodule::TStatusBarModel Status;

  designmodule::TPret& Bar() const { return *Task->Prety.at(static_cast<std::size_t>(BarIndex)); }
  designmodule::TLoadSetPair TaskPair() const { return {Task->ActiveGroups, Task->SecondGroups}; }
};

}  // namespace beamdesign
