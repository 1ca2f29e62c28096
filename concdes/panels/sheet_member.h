#pragma once
// The member, its bar groups and stirrup zones as the reinforcement sheet
// draws them, taken from the design record, and the sheet settings of the
// options.
#include "concdes/drawing/reinforcement_sheet.h"

namespace concdes {

struct DesignContext;
struct ZelbetRecord;

drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record);
// Panel 11's settings with the options' colours and the positions text.
drawing::SheetSettings SheetSettingsNow();

}  // namespace concdes
