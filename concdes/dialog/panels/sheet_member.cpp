/*
 * Supplies the reinforcement sheet with its input: the member comes from the rcdesign function of
 * the same name, a cross-section from the working section that is rebuilt in the shared context
 * and then copied out.
 */
#include "concdes/dialog/panels/sheet_member.h"

#include <cmath>

#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdes {

namespace rc = rcdesign;

rcdesign::drawing::SheetMember SheetMemberOf(const rc::DesignContext& context, const rc::ZelbetRecord& record) {
  return rc::SheetMemberOf(context, record, context.Options.DefaultCover);
}

std::optional<rcdesign::drawing::SheetSection> SheetSectionAt(rc::MemberContext& member, rc::SectionSlot& slot, double x) {
  // Must come first: slot.Section, the outline and the bars read below are what this call leaves
  // behind.
  rc::PrepareSectionAt(member, slot, x);
  const rc::DesignContext& context = member.Design;
  if (slot.Section == nullptr) return std::nullopt;
  rcdesign::drawing::SheetSection s;
  rc::AddSheetOutlines(context.Outline, s);
  for (int i = 0; i < context.SectionBars.Count(); ++i) {
    const rc::TPretZbr& bar = context.SectionBars[i];
    if (bar.Present != 0) s.Bars.push_back({{bar.Centre.x, bar.Centre.y}, bar.Diameter, bar.Group});
  }
  if (s.Outlines.empty()) return std::nullopt;
  return s;
}

}  // namespace concdes
