#include "concdes/dialog/panels/sheet_member.h"

#include <cmath>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"
#include "rcdesign/checks/section/cracked_state.h"

namespace concdes {

using rcdesign::AddSheetOutlines;
using rcdesign::DesignContext;
using rcdesign::MemberContext;
using rcdesign::PrepareSectionAt;
using rcdesign::SectionSlot;
using rcdesign::SheetMemberOf;
using rcdesign::TPretZbr;
using rcdesign::ZelbetRecord;

rcdesign::drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record) {
  return SheetMemberOf(context, record, context.Options.DefaultCover);
}

std::optional<rcdesign::drawing::SheetSection> SheetSectionAt(MemberContext& member, SectionSlot& slot, double x) {
  PrepareSectionAt(member, slot, x);
  const DesignContext& context = member.Design;
  if (slot.Section == nullptr) return std::nullopt;
  rcdesign::drawing::SheetSection s;
  AddSheetOutlines(context.Outline, s);
  for (int i = 0; i < context.SectionBars.Count(); ++i) {
    const TPretZbr& bar = context.SectionBars[i];
    if (bar.Present != 0) s.Bars.push_back({{bar.Centre.x, bar.Centre.y}, bar.Diameter, bar.Group});
  }
  if (s.Outlines.empty()) return std::nullopt;
  return s;
}

}  // namespace concdes
