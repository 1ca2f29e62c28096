/*
 * Edits one bar group in answer to a click at relative position p, where 0 is the bar's start and
 * 1 its end. Each tool asks BarPartAt which part of the group lies under p, then either undoes the
 * bend or cut already on that side or makes a new one at p, so a button works as a toggle.
 * BendTool works on a copy and writes it back on success; the cut tools write straight into the
 * group. BarToolButtonsOf reads the same fields back for the pushed state of the buttons.
 */
#include "concdes/dialog/bar_tools.h"

#include "framecalc/kernel/float_text.h"
#include "rcdesign/model/bar_groups.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

namespace {

bool Bend(const rc::DesignContext& context, rc::TPretGlb& g, int end, double p, double angle, bool shift) {
  return rc::SetGroupBend(context, g, end, !shift, angle, g.BentCover, p);
}

}  // namespace

BarToolResult BendTool(const rc::DesignContext& context, rc::TPretGlb& g, const BendToolInput& in) {
  const int part = rc::BarPartAt(g, in.P);
  if (part < 1 || part > 6) return BarToolResult::kNothing;
  // Removal comes before the position checks, so a click on parts 1 to 6 removes an existing bend
  // wherever it falls, ignoring its angle.
  if (rc::GroupHasBend(g, in.End)) {
    rc::RemoveGroupBend(g, in.End);
    if (in.Ctrl) rc::RemoveGroupBend(g, -in.End);
    return BarToolResult::kChanged;
  }
  // The bend must lie before the other side's bend (or the group's far end).
  if (in.End < 0) {
    // With EndBendEnd at 0.8, a click at 0.8 or beyond is refused. The negated comparison refuses
    // a NaN position as well.
    const double limit = rc::GroupHasBend(g, 1) ? g.EndBendEnd : 1;
    if (!(in.P < limit)) return BarToolResult::kBeep;
  } else {
    const double limit = rc::GroupHasBend(g, -1) ? g.StartBendBegin : 0;
    if (!(in.P > limit)) return BarToolResult::kBeep;
  }
  // A refused bend leaves g untouched, whatever happened to the copy.
  rc::TPretGlb trial = g;
  if (!Bend(context, trial, in.End, in.P, in.Angle, in.Shift)) return BarToolResult::kBeep;
  // Ctrl mirrors the bend about mid-bar: toward A at 0.2 also gives one toward B at 0.8. At 0.7
  // nothing is mirrored, since 0.3 would put the two in the wrong order.
  const bool otherSide = in.Ctrl && (in.End < 0 ? in.P < 0.5 : in.P > 0.5);
  if (otherSide) static_cast<void>(Bend(context, trial, -in.End, 1 - in.P, in.Angle, in.Shift));
  g = trial;
  return BarToolResult::kChanged;
}

BarToolResult CutStartTool(rc::TPretGlb& g, double p) {
  const int part = rc::BarPartAt(g, p);
  const bool onGroup = part >= 1 && part <= 4;
  // Restoring goes first: a start already cut returns to 0, and a second click is needed to cut it
  // elsewhere.
  if (fk::FloatSign(g.StartPos) != 0 && onGroup) {
    const bool straight = !rc::GroupHasBend(g, -1);
    g.StartPos = 0;
    if (straight) g.StartBendBegin = g.MainBegin = 0;
    return BarToolResult::kChanged;
  }
  // Clicks in the first twentieth of the bar are refused: 0.04 beeps, 0.06 cuts.
  if (onGroup && p > 0.05) {
    g.StartPos = p;
    // On parts 3 and 4 the cut also clears the start bend; on part 2 only StartPos moves.
    if (part == 3 || part == 4) {
      g.StartBendBegin = g.MainBegin = 0;
      g.StartBendAngle = 0;
    } else if (part == 1) {
      // A straight start: its bend points stay at the bar's start.
      g.StartBendBegin = g.MainBegin = 0;
    }
    return BarToolResult::kChanged;
  }
  return BarToolResult::kBeep;
}

BarToolResult CutEndTool(rc::TPretGlb& g, double p) {
  const int part = rc::BarPartAt(g, p);
  const bool onGroup = part == 1 || (part >= 4 && part <= 6);
  // Mirror of CutStartTool: the uncut value here is 1, and new cuts must lie below 0.95.
  if (fk::FloatSign(g.EndPos - 1) != 0 && onGroup) {
    const bool straight = !rc::GroupHasBend(g, 1);
    g.EndPos = 1;
    if (straight) g.EndBendEnd = g.MainEnd = 1;
    return BarToolResult::kChanged;
  }
  if (onGroup && p < 0.95) {
    g.EndPos = p;
    if (part == 4 || part == 5) {
      g.EndBendEnd = g.MainEnd = 1;
      g.EndBendAngle = 0;
    } else if (part == 1) {
      // A straight end: its bend points stay at the bar's end.
      g.EndBendEnd = g.MainEnd = 1;
    }
    return BarToolResult::kChanged;
  }
  return BarToolResult::kBeep;
}

BarToolButtons BarToolButtonsOf(const rc::TPretGlb* g, bool circular) {
  BarToolButtons b;
  if (g == nullptr || circular) return b;
  b.Enabled = true;
  b.BendA = rc::GroupHasBend(*g, -1);
  b.BendB = rc::GroupHasBend(*g, 1);
  b.CutStart = fk::FloatSign(g->StartPos) > 0;
  b.CutEnd = fk::FloatSign(g->EndPos - 1) < 0;
  return b;
}

}  // namespace concdes
