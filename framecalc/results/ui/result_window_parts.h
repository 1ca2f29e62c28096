#pragma once
// Pieces the per-load-case result windows and the envelope windows share:
// the status item colours, the partial bar group notice, closing a window
// with its frame, and the option and reference-level dialogs whose fields
// differ only in where the values are kept.
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/ui/status_panel.h"

class QWidget;

namespace framecalc::results {

// The text colour of one panel item; nothing when the panel lacks it.
void ColourStatusItem(sections::TStatusL& panel, int id, kernel::TColor color);
// The information box of a search over a partial bar group.
void NoteBarGroupSearch(const char* caption);
// Closes the window and the frame around it.
void CloseWithFrame(QWidget* window);
// The forces options dialog on the force multiplier, the bar group and the
// given kind and side rule; on OK the values are stored and the bar group
// applied. False when cancelled.
bool EditForceOptions(QWidget* owner, int& kind, bool& globalSides);
// The stresses options dialog on the stress multiplier, the bar group and
// the given reference level; as above.
bool EditStressOptions(QWidget* owner, double& level);
// The reference level typed in a one-line dialog (0.01 to 10); unchanged
// when cancelled.
void AskStressLevel(double& level);

}  // namespace framecalc::results
