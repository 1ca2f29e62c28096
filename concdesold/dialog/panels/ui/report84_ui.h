#pragma once
// The 1984-code report of the design dialog: the panels 0 to 9 selected in
// turn, each filling its block of the template "zb84" of the print
// language, and the preview in printview through "Do&kument".
#include <string>

namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace concdesold {

class TDialogZelbet;

// The report text of the dialog's bar in the print language; empty when the
// template cannot be read (text 4 with its path shown).
std::string BuildReport84(TDialogZelbet& dialog);
// True while a report of the dialog is being built (the panels then draw for it).
bool ReportRunning84(TDialogZelbet& dialog);
// "Do&kument" (152) previews the report; on panel 10 it hands the drawing
// sheet over instead; the preview goes through the program's `printview`.
void InstallReport84(TDialogZelbet& dialog, designshell::TPrintviewBinding& printview);

}  // namespace concdesold
