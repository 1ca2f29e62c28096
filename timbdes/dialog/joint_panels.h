#pragma once
// What a joint's page of the design form shows for the joint's kind: its
// four condition lines (the symbol captions either side and the relation
// between), which of its controls may be used and its small results. The
// dowel joint's panel also drops side plates that a built-up section at
// either bar cannot take. No Qt: the form only puts these on its controls.
#include <array>
#include <cstdint>
#include <string>

#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"

namespace timbdes {

using designmodule::TZadanie;

struct TJointPanelLine {
  bool Visible = false;
  std::string Left;     // symbol-label markup before the relation
  std::string Caption;  // "value relation limit"
  std::string Right;    // symbol-label markup after it
  double Ratio = 0;     // for the hint
};

struct TJointPanel {
  // LabelWar, LabelWar1, LabelWar2, LabelWar3 with their captions.
  std::array<TJointPanelLine, 4> Lines;
  // The dowel joint's controls.
  bool SteelPlatesEnabled = false, PlywoodEnabled = false;
  bool PlateThicknessEnabled = false, PlatePlaceEnabled = false;
  bool DoubleShearEnabled = false, NotchedEnabled = false;
  bool NeighboursEnabled = false, AlongAxisEnabled = false;
  std::array<std::string, 4> MinSpacings;  // a1 .. a4
  // The notch's "Podwójny".
  bool DoubleNotchEnabled = false;
  // The plate joint's "Wzdłuż osi".
  bool PlateAlongEnabled = false;
};

// Clears the side plates of a joint at a built-up section (either bar).
TJointPanel DowelPanel(TPolaczTrzpien& joint, const TZadanie& task, const TJointState& state, int digits);
TJointPanel NotchPanel(const TPolaczWrab& joint, const TJointState& state, int digits);
// Sets "Wzdłuż osi" where the angle leaves no choice.
TJointPanel PlatePanel(TPolaczPlytkiKol& joint, const TJointState& state, int digits);

}  // namespace timbdes
