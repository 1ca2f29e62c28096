#pragma once
// The bar-group tools on the design dialog's left edge, free of widgets:
// a bend toward end A or B at the cursor, and the group's start or end cut
// off at the cursor. Each answers what the dialog does next.
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

enum class BarToolResult {
  kNothing,  // the cursor is off the group: no sound, no change
  kBeep,     // refused
  kChanged,
};

struct BendToolInput {
  int End = -1;        // -1: toward end A (801), +1: toward end B (802)
  double P = 0;        // the cursor's relative position
  double Angle = 0;    // radians
  bool Ctrl = false;   // both sides
  bool Shift = false;  // the position lies on the bent part, not on the main one
};
// 801 and 802.
BarToolResult BendTool(const rcdesign::DesignContext& context, rcdesign::TPretGlb& group, const BendToolInput& input);

// 803: the group's start returns to 0 or moves to the cursor.
BarToolResult CutStartTool(rcdesign::TPretGlb& group, double p);
// 804: the group's end returns to 1 or moves to the cursor.
BarToolResult CutEndTool(rcdesign::TPretGlb& group, double p);

// What the buttons show pushed.
struct BarToolButtons {
  bool Enabled = false;  // 801 to 804
  bool BendA = false, BendB = false, CutStart = false, CutEnd = false;
};
BarToolButtons BarToolButtonsOf(const rcdesign::TPretGlb* selected, bool circular);

}  // namespace concdes
