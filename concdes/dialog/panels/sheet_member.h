#pragma once
// The member, its bar groups and stirrup zones as the reinforcement sheet
// draws them, taken from the design record.
#include <optional>

#include "rcdesign/drawing/sheet/sheet_input.h"

namespace concdes {

struct DesignContext;
struct MemberContext;
struct SectionSlot;
struct ZelbetRecord;

drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record);
// The working section at x (m) rebuilt as the section window shows it
// (PrepareSectionAt: outline, bar-centre line and the present bars), which
// it leaves in the context. Nothing without a concrete section there.
std::optional<drawing::SheetSection> SheetSectionAt(MemberContext& member, SectionSlot& slot, double x);

}  // namespace concdes
