#pragma once
// Panel 10 of the 1984-code design dialog: the settings of the member's
// reinforcement drawing sheet (concdes's sheet and its settings), and the
// sheet put on the clipboard by button 151 and by the document button.
#include <string>

#include "concdesold/dialog/ui/dialog_zelbet84.h"
#include "platform/core/wmf_writer.h"
#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

namespace concdesold {

class TDialogWew10 : public TDialogWew84 {
  Q_OBJECT

 public:
  explicit TDialogWew10(TDialogZelbet& host);
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void RefreshPage() override;
};

// The designed bar as the sheet draws it, with concdesold's cover and its
// own cross-sections (the dialog must outlive it).
rcdesign::drawing::SheetMember SheetMember84(TDialogZelbet& dialog);
// Replaces the clipboard contents with the sheet of the dialog's bar, its
// metafile in fixed 0.1 mm units or stretchable.
void CopySheetToClipboard84(TDialogZelbet& dialog, platform::WmfMapMode mapping);
// The document button on panel 10: the sheet goes to the clipboard and the
// user is told to paste it into the word processor (no editor is started).
void SheetHandOff84(TDialogZelbet& dialog);
// Button 151 (shown on panel 10 only) puts the sheet on the clipboard.
void InstallSheet84(TDialogZelbet& dialog);

}  // namespace concdesold
