#pragma once
// Pieces that the design forms of timbdes, cellbeam and wavebeam share.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QString;
class QWidget;

namespace designmodule {

class TPret;
class TPretControl;

// The bar control set to the bar: its end joints, direction and length,
// and the options' colours of the marker and the dimensions.
void ShowBarIn(TPretControl& control, const TPret& bar);

// The status bar's second panel showing `text` in its look (red with "!",
// blue otherwise, bold).
void ShowStatusPanel1Text(QLabel& panel, const QString& text);

// printview's request for the report: the report language stored, then the
// text `build` makes under the wait cursor (no `build`: no form is
// previewed, no text); a failure is shown and leaves no text.
void RenderReportText(std::int32_t language, std::string& rtf, const std::function<std::string()>& build);

// The program's windows brought up over framecalc's, which an activation
// raised: the front, then the design form when they are shown, then the
// dialogs and the open box over them (a refusal shown before any form),
// which no window manager keeps above. In the order they are raised.
std::vector<QWidget*> OwnWindowsToRaise(QWidget* front, QWidget* form);
void RaiseOwnWindows(QWidget* front, QWidget* form);

// The program's message box presenter: the box comes to the front when it
// shows and again a little later, when framecalc, waiting for the command,
// may have put a window of its own over it (no window manager keeps a
// program's box above another's).
int ExecMessageBoxOnTop(const std::string& caption, const std::string& text, unsigned flags);
// When the box is brought up again after it shows, in milliseconds.
inline constexpr int kBoxRaiseAgainMs[] = {300, 1000, 2500};

}  // namespace designmodule
