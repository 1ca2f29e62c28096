#pragma once
// What the joint page shows of the ring and notched joints, without a
// window: which of its items the kind shows or hides, the labels it gives
// them and the texts of its value and result lines. Texts are UTF-8 whose
// characters stand for the resource's Windows-1250 bytes (the dialog font
// draws some of them as Greek letters and indices).
#include <map>
#include <set>
#include <string>

#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"

namespace timbdesold {

struct JointPanelItems {
  std::set<int> Shown, Hidden;
  std::map<int, std::string> Texts;  // item → text
  std::map<int, bool> Checks;        // check box → state
  int RingTypeSelected = -1;         // the type list's selection (rings)
};

// Rings: the type list and "Po okregu" shown, the bolt's d hidden (it
// follows the type); on a circle m and s3 hidden and s1 relabelled "R:".
JointPanelItems RingPanelItems(const TPolaczPier& joint);

// Notches: the value lines (d, β, l or l1; A1, A2, l2 of the double notch)
// and the two result lines, each a stress, " > " when it reaches its limit
// else " < ", and the limit, with `digits` decimals. The double notch shows
// the face and the heel whose ratio governs (the second on equal ratios).
JointPanelItems NotchPanelItems(const TPolaczWrab& joint, int digits);

// The check box "Prostopadle" of the single notch: true when the state
// changed (the panel then recalculates).
bool ApplyPerpendicular(TPolaczWrab1& joint, bool checked);

}  // namespace timbdesold
