#include "rcdesign/dialog/group_bends.h"

#include <array>

#include "framecalc/kernel/float_text.h"
#include "rcdesign/model/bar_groups.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

bool GroupHasBend(const TPretGlb& g, int end) {
  return end < 0 ? fk::FloatSign(g.StartBendBegin - g.MainBegin) != 0 : fk::FloatSign(g.EndBendEnd - g.MainEnd) != 0;
}

// A straight end keeps its bend points at 0 (start) and 1 (end), as the
// record holds them; points left at the bar's own start inside the span
// would read as a bend of no length.
void RemoveGroupBend(TPretGlb& g, int end) {
  if (end < 0) {
    g.StartBendBegin = g.MainBegin = 0;
    g.StartBendAngle = 0;
  } else {
    g.EndBendEnd = g.MainEnd = 1;
    g.EndBendAngle = 0;
  }
}

void UpdateBendAngles(const DesignContext& context, TPretGlb& g) {
  if (!GroupHasBend(g, -1)) g.StartBendAngle = 0;
  if (!GroupHasBend(g, 1)) g.EndBendAngle = 0;
  if (!GroupHasBend(g, -1) && !GroupHasBend(g, 1)) return;
  std::array<Point2, 6> points{};
  BarShapeAlongMember(context, g, points);
}

bool DeleteBarsByKeys(DesignContext& context, ZelbetRecord& record, const TPretGlb* selected, bool ctrl, bool shift) {
  const int before = context.SectionBars.Count();
  if (ctrl) {
    record.BarGroups.clear();
    context.SectionBars.Clear();
  } else if (shift) {
    DeleteBarsOnCurrentEdge(context, record);
  } else {
    const TPretGlb* current = selected;
    DeleteSelectedBars(context, record, current);
  }
  return before != context.SectionBars.Count();
}

}  // namespace rcdesign
