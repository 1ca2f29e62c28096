#pragma once
// The drawing panel's items, the same in concdes and concdesold: the sheet
// list 210, the scales 220 (member) and 240 (sections), the positions 230,
// the text factor 250 and the support offsets 261, 262 (past the supports)
// and 271, 272 (support edges), over the options and the design record.
#include <string>

namespace framecalc::kernel {
class TResDialog;
}

namespace rcdesign {

struct ZelbetRecord;

// The sheet list with the options' sheet selected.
void SetupDrawingPanel(framecalc::kernel::TResDialog& panel);
// The values into the edits; `positions` the section positions the run keeps.
void ShowDrawingPanel(framecalc::kernel::TResDialog& panel, const ZelbetRecord& record, const std::string& positions);

// What a command of the panel's items did: nothing to show again (another
// item or notification, or the sheet chosen), an edit stored, or an edit
// that changed a support offset of the record (framecalc is to be told).
enum class DrawingPanelEdit { None, Stored, OffsetChanged };
DrawingPanelEdit DrawingPanelCommand(framecalc::kernel::TResDialog& panel, int id, int notifyCode,
                                     ZelbetRecord& record, std::string& positions);

}  // namespace rcdesign
