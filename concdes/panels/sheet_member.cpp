/*
 * Turns the section at one position of a member into plain drawing data for the reinforcement
 * sheet: closed outlines, the bar-centre line and the bars. The design context is shared working
 * state, so the position is prepared first and the outline and bars are then copied out of it.
 */
#include "concdes/panels/sheet_member.h"

#include <cmath>

#include "concdes/rcmodel/design_context.h"
#include "concdes/rcmodel/zelbet_record.h"
#include "concdes/rcsection/cracked_state.h"

namespace concdes {

drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record) {
  return SheetMemberOf(context, record, context.Options.DefaultCover);
}

std::optional<drawing::SheetSection> SheetSectionAt(MemberContext& member, SectionSlot& slot, double x) {
  PrepareSectionAt(member, slot, x);
  const DesignContext& context = member.Design;
  if (slot.Section == nullptr) return std::nullopt;
  const OutlineState& outline = context.Outline;
  drawing::SheetSection s;
  // Each run of edges of one part joined end to start is one closed outline;
  // the bar-centre line follows the outer one.
  int part = -1, next = -1;
  for (const auto& e : outline.OutlineEdgesList) {
    if (!e) continue;
    // Part 0 with vertices 0 to 3 stays one outline; a following edge of part 1, or vertex 5 where
    // 4 is expected, opens another.
    if (e->Part != part || e->Vertex != next) s.Outlines.emplace_back();
    part = e->Part;
    next = e->Vertex + 1;
    const Point2& p = outline.OutlineVertices[e->Vertex];
    s.Outlines.back().push_back({p.x, p.y});
    if (e->Part == 0) s.StirrupLine.push_back({outline.BarLineVertices[e->Vertex].x, outline.BarLineVertices[e->Vertex].y});
  }
  for (int i = 0; i < context.SectionBars.Count(); ++i) {
    const TPretZbr& bar = context.SectionBars[i];
    if (bar.Present != 0) s.Bars.push_back({{bar.Centre.x, bar.Centre.y}, bar.Diameter, bar.Group});
  }
  // Without an outline there is nothing to draw, even if bars were collected.
  if (s.Outlines.empty()) return std::nullopt;
  return s;
}

}  // namespace concdes
