#pragma once
// What the castellated beam checks read besides the task: the bar, its
// design record, the buckling factor framecalc gave, the modes and the
// marker of the design form, the bar's load combinations and the status
// bar the checks report to. The design form edits this model, so the
// checks never read a widget.
#include <cstdint>
#include <vector>

#include "cellbeam/checks/stal_azur_block.h"
#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "designmodule/kernel/structure_task.h"

namespace cellbeam {

using timbdes::TPret;
using timbdes::TPrzekroj;
using timbdes::TStatusBarModel;
using timbdes::TZadanie;

struct TBeamState {
  TZadanie* Task = nullptr;
  int BarIndex = 0;
  TDane* Dane = nullptr;
  // framecalc's buckling length factor in the frame's plane ("DlugoscWyb").
  double BucklingFactor = 1.0;

  bool Komb = false;          // "Kombinatoryka obciążeń"
  bool Ekstremalne = false;   // "Wartości ekstremalne"
  double MarkerPosition = 0.5;  // 0..1 along the bar
  int MarkerSide = -1;
  std::vector<TLoadSetPair> CombinationList;
  TStatusBarModel Status;

  TPret& Bar() const { return *Task->Prety.at(static_cast<std::size_t>(BarIndex)); }
  TPrzekroj& Section() const { return *Task->Przekroje.GetItem(Bar().SectionA); }
  TLoadSetPair TaskPair() const { return {Task->ActiveGroups, Task->SecondGroups}; }
};

}  // namespace cellbeam
