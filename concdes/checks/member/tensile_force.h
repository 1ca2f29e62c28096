#pragma once
// The tensile force in the main bars with the shear shift: the forces of
// the top and bottom bars at a position raised by ΔFtd and limited by
// their envelope, against the resistance of the bars there; the position
// that governs along the member and the diagram along the member view.
#include "concdes/checks/shear/shear_sections.h"
#include "platform/core/dc.h"

namespace concdes {

// Fsd, Fsg, ΔFtd, Asg, Asd, both limits and cot α at x into the state; all
// 0 without a shear section or a segment there.
void ComputeTensileForceAt(rcdesign::MemberContext& member, const ShearCheck& check, int side, double x);

// The position of the largest ratio Ftd / (As·fyd); the state ends with
// the values there.
struct TensileForceSearchResult {
  double X = 0;
  double Ratio = 0;
  int Side = 1;
};
TensileForceSearchResult FindGoverningTensileForce(rcdesign::MemberContext& member, const ShearCheck& check);

// The six lines of the diagram (bending forces, Ftd, resistances); nothing
// while another long computation runs, without the lists or without a
// stirrup-zone list. textScale: the member view's text scale.
void DrawTensileForceLine(platform::Dc& dc, rcdesign::MemberContext& member, const ShearCheck& check, double textScale);

}  // namespace concdes
