#pragma once
// What the corrugated-web girder checks read besides the task: the bar, its
// design record, the buckling factor framecalc gave, the modes and the
// marker of the design form, the section values and steels, and the status
// bar the checks report to. The design form edits this model, so the
// checks never read a widget.
#include <vector>

#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "designmodule/kernel/structure_task.h"
#include "wavebeam/checks/girder_resistances.h"
#include "wavebeam/checks/stal_sin_block.h"

namespace wavebeam {

using timbdes::TStatusBarModel;
using timbdes::TZadanie;

struct TGirderState {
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

  TGirderSection Section;
  double E = 205000;          // MPa, of the flange steel
  double Fyk1 = 0, Fyk2 = 0;  // MPa, of the two flanges
  // The MII the flange forces add while they are evaluated; 0 when the
  // form opens, then what the last evaluation left.
  double SecondOrderMoment = 0;

  timbdes::TPret& Bar() const { return *Task->Prety.at(static_cast<std::size_t>(BarIndex)); }
  TLoadSetPair TaskPair() const { return {Task->ActiveGroups, Task->SecondGroups}; }
};

}  // namespace wavebeam
