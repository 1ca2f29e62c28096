#pragma once
// What the corrugated-web girder checks read besides the task: the state
// both beam programs share, the bar's design record, the section values and
// steels. The design form edits this model, so the checks never read a
// widget.
#include "beamdesign/model/beam_run_state.h"
#include "wavebeam/checks/girder_resistances.h"
#include "wavebeam/checks/stal_sin_block.h"

namespace wavebeam {

using designmodule::TStatusBarModel;
using designmodule::TZadanie;

struct TGirderState : beamdesign::TBeamRunState {
  TDane* Dane = nullptr;

  TGirderSection Section;
  double E = 205000;          // MPa, of the flange steel
  double Fyk1 = 0, Fyk2 = 0;  // MPa, of the two flanges
  // The MII the flange forces add while they are evaluated; 0 when the
  // form opens, then what the last evaluation left.
  double SecondOrderMoment = 0;
};

}  // namespace wavebeam
