/*
 * Shows and edits the settings of the reinforcement drawing sheet and puts the sheet on the
 * clipboard. The panel lays out its fields and leaves filling and reading them to the shared
 * rcdesign functions, which work on the bar's record, the section positions in the design context
 * and the global parameters. Both clipboard routes gather the bar and settings afresh at the
 * click, so they draw what was last accepted, and differ in the metafile's mapping mode and in the
 * message shown.
 */
#include "concdesold/dialog/panels/ui/sheet_panel84_ui.h"

#include <cstdint>

#include "concdesold/checks/design_context.h"
#include "concdesold/dialog/panel_table84.h"
#include "concdesold/dialog/panels/drawing_sheet84.h"
#include "concdesold/dialog/panels/ui/panel_controls84.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "rcdesign/drawing/sheet/sheet_input.h"
#include "rcdesign/drawing/sheet/ui/drawing_panel.h"
#include "rcdesign/drawing/sheet/ui/sheet_clipboard.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextPictureOnClipboard = 961;

}  // namespace

// The item numbers are the contract with the shared drawing-panel functions, which get this window
// and the number of the edited item; renumbering a field here would cut it off from its setting.
// Positions are x, y and width, with an edit placed 2 units above its label, as 32 against 34.
TDialogWew10::TDialogWew10(TDialogZelbet& host) : TDialogWew84(host, kDrawingPanel) {
  Label(*this, 4, 18, 56, "Arkusz:");
  Combo(*this, 210, 62, 16, 94);
  Label(*this, 4, 34, 86, "Skala  1:");
  Edit(*this, 220, 96, 32, 40);
  Label(*this, 4, 50, 152, "Przekroje poprzeczne:");
  Edit(*this, 230, 4, 60, 152);
  Label(*this, 4, 78, 90, "Skala przekroju        1:");
  Edit(*this, 240, 96, 76, 40);
  Label(*this, 4, 94, 90, "Współ. skali napisów:");
  Edit(*this, 250, 96, 92, 40);
  Label(*this, 4, 110, 152, "Poza podporę:");
  Label(*this, 4, 122, 10, "A:");
  // The offsets come in pairs for the ends A and B: 261 and 262 beyond the support, 271 and 272
  // for its edge. They are typed in centimetres and kept in metres, so 20 becomes 0.2.
  Edit(*this, 261, 16, 120, 40);
  Label(*this, 62, 122, 10, "B:");
  Edit(*this, 262, 74, 120, 40);
  Label(*this, 118, 122, 14, "cm");
  Label(*this, 4, 138, 152, "Krawędź podp.:");
  Label(*this, 4, 150, 10, "A:");
  Edit(*this, 271, 16, 148, 40);
  Label(*this, 62, 150, 10, "B:");
  Edit(*this, 272, 74, 148, 40);
  Label(*this, 118, 150, 14, "cm");
}

void TDialogWew10::SetupWindow() {
  TDialogWew84::SetupWindow();
  rcdesign::SetupDrawingPanel(*this);
}

void TDialogWew10::RefreshPage() {
  rcdesign::ShowDrawingPanel(*this, Dialog().Record(), Dialog().Context().Shared.SectionPositions);
  ApplyPanelStyles();
}

void TDialogWew10::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  const rcdesign::DrawingPanelEdit edit =
      rcdesign::DrawingPanelCommand(*this, id, code, Dialog().Record(), Dialog().Context().Shared.SectionPositions);
  if (edit == rcdesign::DrawingPanelEdit::None) return;
  // The host is told of changed offsets only, and only when the session has a link; other accepted
  // edits just refresh the panel.
  if (edit == rcdesign::DrawingPanelEdit::OffsetChanged && Dialog().Session().Link != nullptr)
    Dialog().Session().Link->PostToHost(reinterpret_cast<std::intptr_t>(&Dialog()), kDesignDataChanged);
  // Writing the fields again shows the value as it was stored, for example trimmed or limited, in
  // place of what was typed.
  RefreshPage();
}

rcdesign::drawing::SheetMember SheetMember84(TDialogZelbet& dialog) {
  return SheetMemberOf84(dialog.Context(), dialog.Record());
}

void CopySheetToClipboard84(TDialogZelbet& dialog, platform::WmfMapMode mapping) {
  rcdesign::drawing::CopyReinforcementSheetToClipboard(
      SheetMember84(dialog), rcdesign::SheetSettingsOf(dialog.Context().Shared.SectionPositions), mapping);
}

void SheetHandOff84(TDialogZelbet& dialog) {
  // The editor may stretch the picture it takes.
  CopySheetToClipboard84(dialog, platform::WmfMapMode::Anisotropic);
  // No word processor is driven here: the picture waits on the clipboard.
  const std::string text = fk::LoadResText(kTextPictureOnClipboard);
  // The message follows the copy, so the picture has already been sent to the clipboard when the
  // user is told to paste it.
  if (dialog.ShowMessage) dialog.ShowMessage(fk::Program().ApplicationTitle, text);
  else fk::ShowMessageBox(fk::Program().ApplicationTitle, text, fk::kMbOk | fk::kMbIconInformation);
}

void InstallSheet84(TDialogZelbet& dialog) {
  dialog.OnItem(kItemClipboard, [&dialog](int code) {
    // The panel is checked here as well as the click, so the command does nothing on other panels.
    // LoMetric keeps the sheet at its true size, unlike the stretchable picture of the document
    // button.
    if (code == fk::kBnClicked && dialog.CurrentPanel() == kDrawingPanel) CopySheetToClipboard84(dialog, platform::WmfMapMode::LoMetric);
  });
}

}  // namespace concdesold
