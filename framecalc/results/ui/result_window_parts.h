#pragma once
// Pieces the per-load-case result windows and the envelope windows share:
// the status item colours, the partial bar group notice, closing a window
// with its frame, and the option and reference-level dialogs whose fields
// differ only in where the values are kept.
#include <cstdint>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/sections/ui/status_panel.h"
#include "platform/qt/window_messages.h"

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

// Message 1127 from any other window refreshes `w`; its own posts do not.
template <class Window>
void ListenForModelChanges(Window* w) {
  w->MessageHandlers().On(platform::kMsgModelChanged, [w](std::intptr_t sender, std::intptr_t flags) {
    if (sender != reinterpret_cast<std::intptr_t>(w)) w->ModelChanged(flags);
  });
}

// The commands of a bar result frame: the search, the options and, where
// the window has it, the values toggle; `rememberValues` keeps the toggle
// for the windows opened later.
template <class Frame>
void HookBarFrameCommands(Frame* w, bool rememberValues) {
  ListenForModelChanges(w);
  w->MessageHandlers().On(platform::CommandMessage(kCmResultSearch), [w](std::intptr_t, std::intptr_t) { w->Search(); });
  w->MessageHandlers().On(platform::CommandMessage(kCmResultOptions),
                          [w](std::intptr_t, std::intptr_t) { w->Options(); });
  w->MessageHandlers().On(platform::CommandMessage(kCmResultValues), [w, rememberValues](std::intptr_t, std::intptr_t) {
    if (!w->HasValuesCommand()) return;
    w->ShowValues = !w->ShowValues;
    if (rememberValues) ResultSettings().ShowValues = w->ShowValues;
    kernel::SetPaletteToolState(kCmResultValues, w->ShowValues);
    w->Invalidate();
  });
}

}  // namespace framecalc::results
