#pragma once
// The member, its bar groups and stirrup zones as the reinforcement sheet
// draws them, taken from the design record.
#include <optional>

#include "rcdesign/drawing/sheet/sheet_input.h"

namespace rcdesign {
struct DesignContext;
struct MemberContext;
struct SectionSlot;
struct ZelbetRecord;
}  // namespace rcdesign

namespace concdes {

rcdesign::drawing::SheetMember SheetMemberOf(const rcdesign::DesignContext& context,
                                             const rcdesign::ZelbetRecord& record);
// The working section at x (m) rebuilt as the section window shows it
// (PrepareSectionAt: outline, bar-centre line and the present bars), which
// it leaves in the context. Nothing without a concrete section there.
std::optional<rcdesign::drawing::SheetSection> SheetSectionAt(rcdesign::MemberContext& member,
                                                              rcdesign::SectionSlot& slot, double x);

}  // namespace concdes
