#pragma once
// What the castellated beam checks read besides the task: the state both
// beam programs share and the bar's design record. The design form edits
// this model, so the checks never read a widget.
#include "beamdesign/model/beam_run_state.h"
#include "cellbeam/checks/stal_azur_block.h"
#include "designmodule/checks/combination_host.h"
#include "designmodule/checks/status_bar.h"
#include "designmodule/kernel/structure_task.h"

namespace cellbeam {

using designmodule::TPret;
using designmodule::TPrzekroj;
using designmodule::TZadanie;

struct TBeamState : beamdesign::TBeamRunState {
  TDane* Dane = nullptr;

  TPrzekroj& Section() const { return *Task->Przekroje.GetItem(Bar().SectionA); }
};

}  // namespace cellbeam
