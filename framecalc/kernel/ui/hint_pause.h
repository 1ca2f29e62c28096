#pragma once
// How long a control's hint (tooltip) stays up when the pointer rests on
// it: the application's hint hide pause. A control that sets a duration of
// its own keeps it.
class QCoreApplication;

namespace framecalc::kernel {

// Ten minutes: the pause the design programs set at start.
inline constexpr int kLongHintHidePauseMs = 600000;

// Sets the pause (ms) for every control of the application; a later call
// replaces it.
void SetHintHidePause(QCoreApplication& app, int milliseconds);
// The pause set, or -1 when none is (the toolkit's own, which grows with
// the text).
int HintHidePause(const QCoreApplication& app);

}  // namespace framecalc::kernel
