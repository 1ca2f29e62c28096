/*
 * Builds the drawing panel of the design dialog and copies the finished sheet to the clipboard.
 * The constructor places the controls, SetupWindow fills the sheet list, RefreshPage writes the
 * stored values into the edits, and ItemCommand takes an entry when its edit loses the focus. The
 * entries live outside the panel: in the shared Parametry2D, in the dialog's ZelbetRecord and in
 * one string of section positions. The copy functions build the sheet from the record and from
 * settings kept outside the panel and do not read the edits, so typed text counts only after the
 * focus has left its field.
 */
#include "concdesold/panels/ui/sheet_panel84_ui.h"

#include <QApplication>
#include <cstdint>
#include <string_view>

#include "concdes/drawing/sheet_input.h"
#include "concdes/drawing/ui/sheet_clipboard.h"
#include "concdes/rcmodel/zelbet_record.h"
#include "concdesold/checks/design_context.h"
#include "concdesold/dialog/panel_table84.h"
#include "concdesold/panels/drawing_sheet84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/kit_statics.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr std::uint16_t kTextPictureOnClipboard = 961;

// The drawing panel's entries are concdes's: the sheets, the scales, the
// text factor, the positions and the support offsets.
using concdes::kDrawingSheets;
using concdes::ScaleEntry;
using concdes::SectionPositionsEntry;
using concdes::SupportOffsetEntry;
using concdes::TextFactorEntry;

template <class T>
T* SheetPlace(TDialogWew84& panel, int id, int x, int y, int w, int h, std::string_view text = {}) {
  // The panel becomes the Qt parent and deletes the control; callers do not own the pointer they
  // get back.
  auto* c = new T(&panel);
  c->SetTag(id);
  c->SetText(text);
  // Positions and sizes are given in dialog units, and the panel turns them into pixels.
  c->setGeometry(panel.DialogUnits(x), panel.DialogUnits(y), panel.DialogUnits(w), panel.DialogUnits(h));
  // Qt does not show a child that is added to a parent already on screen, so it is shown here.
  c->show();
  return c;
}
void SheetLabel(TDialogWew84& p, int x, int y, int w, std::string_view text) {
  // Labels share the tag -1: they are not meant to be reached by item id.
  SheetPlace<fk::TStaticTextWS>(p, -1, x, y, w, 8, text);
}
void SheetEdit(TDialogWew84& p, int id, int x, int y, int w) { SheetPlace<fk::TEditV>(p, id, x, y, w, 12); }

}  // namespace

// The ids given here are the ones SetupWindow, RefreshPage and ItemCommand use, so a changed id
// has to be changed in all of them.
TDialogWew10::TDialogWew10(TDialogZelbet& host) : TDialogWew84(host, kDrawingPanel) {
  SheetLabel(*this, 4, 18, 56, "Arkusz:");
  SheetPlace<fk::TComboBoxWS>(*this, 210, 62, 16, 94, 12);
  SheetLabel(*this, 4, 34, 86, "Skala  1:");
  SheetEdit(*this, 220, 96, 32, 40);
  SheetLabel(*this, 4, 50, 152, "Przekroje poprzeczne:");
  SheetEdit(*this, 230, 4, 60, 152);
  SheetLabel(*this, 4, 78, 90, "Skala przekroju        1:");
  SheetEdit(*this, 240, 96, 76, 40);
  SheetLabel(*this, 4, 94, 90, "Współ. skali napisów:");
  SheetEdit(*this, 250, 96, 92, 40);
  SheetLabel(*this, 4, 110, 152, "Poza podporę:");
  SheetLabel(*this, 4, 122, 10, "A:");
  SheetEdit(*this, 261, 16, 120, 40);
  SheetLabel(*this, 62, 122, 10, "B:");
  SheetEdit(*this, 262, 74, 120, 40);
  SheetLabel(*this, 118, 122, 14, "cm");
  SheetLabel(*this, 4, 138, 152, "Krawędź podp.:");
  SheetLabel(*this, 4, 150, 10, "A:");
  SheetEdit(*this, 271, 16, 148, 40);
  SheetLabel(*this, 62, 150, 10, "B:");
  SheetEdit(*this, 272, 74, 148, 40);
  SheetLabel(*this, 118, 150, 14, "cm");
}

void TDialogWew10::SetupWindow() {
  TDialogWew84::SetupWindow();
  // Cleared first, so that a second setup does not list the sheets twice.
  ClearItemList(210);
  for (const auto sheet : kDrawingSheets) AddItemString(210, sheet);
  // The stored sheet is an index into kDrawingSheets, so the list must keep the order of that
  // table.
  SetItemSelection(210, fk::Parametry2D().ArkuszRysunku);
}

void TDialogWew10::RefreshPage() {
  const auto& p = fk::Parametry2D();
  const concdes::ZelbetRecord& r = Dialog().Record();
  SetItemText(220, fk::FloatToText(8, 0, p.SkalaEksportu));
  SetItemText(240, fk::FloatToText(8, 0, p.SkalaEksportuPrzek));
  SetItemText(250, fk::FloatToText(8, 2, p.wspSkaliEksportu));
  SetItemText(230, SectionPositions84());
  // The record holds the four support offsets in metres and the panel shows centimetres with one
  // decimal: 0.15 appears as 15,0.
  SetItemText(261, fk::FloatToText(8, 1, r.OverhangA * 100));
  SetItemText(262, fk::FloatToText(8, 1, r.OverhangB * 100));
  SetItemText(271, fk::FloatToText(8, 1, r.SupportEdgeA * 100));
  SetItemText(272, fk::FloatToText(8, 1, r.SupportEdgeB * 100));
  ApplyPanelStyles();
}

void TDialogWew10::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  auto& p = fk::Parametry2D();
  concdes::ZelbetRecord& r = Dialog().Record();
  if (id == 210) {
    // A negative selection means that no entry is chosen; the stored index is then kept.
    if (code == fk::kCbnSelChange && ItemSelection(210) >= 0) p.ArkuszRysunku = ItemSelection(210);
    return;
  }
  if (code != fk::kEnKillFocus) return;
  switch (id) {
    case 220:
      p.SkalaEksportu = ScaleEntry(ItemText(220), p.SkalaEksportu);
      break;
    case 240:
      p.SkalaEksportuPrzek = ScaleEntry(ItemText(240), p.SkalaEksportuPrzek);
      break;
    case 250:
      p.wspSkaliEksportu = TextFactorEntry(ItemText(250), p.wspSkaliEksportu);
      break;
    case 230:
      SectionPositions84() = SectionPositionsEntry(ItemText(230));
      break;
    case 261:
    case 262:
    case 271:
    case 272: {
      // The reference picks the record's field by id, so one branch serves all four offsets.
      double& field = id == 261 ? r.OverhangA : id == 262 ? r.OverhangB : id == 271 ? r.SupportEdgeA : r.SupportEdgeB;
      // SupportOffsetEntry stands first in the condition, so the entry is handled even without a
      // link. framecalc is told only when it reports true; the scales, the text factor and the
      // positions are not posted at all.
      if (SupportOffsetEntry(field, ItemText(id)) && Dialog().Session().Link != nullptr)
        Dialog().Session().Link->PostToHost(reinterpret_cast<std::intptr_t>(&Dialog()), kDesignDataChanged);
      break;
    }
    default:
      return;
  }
  // Writes all edits again from the stored values, so the field shows what was taken and not what
  // was typed.
  RefreshPage();
}

std::string& SectionPositions84() {
  // One string for the whole process: the positions outlast the panel and the dialog and are
  // shared by all members. It starts empty, and ItemCommand writes through the returned reference.
  static std::string positions;
  return positions;
}

concdes::drawing::SheetMember SheetMember84(TDialogZelbet& dialog) {
  return SheetMemberOf84(dialog.Context(), dialog.Record());
}

concdes::drawing::SheetSettings SheetSettings84() { return concdes::SheetSettingsOf(SectionPositions84()); }

void CopySheetToClipboard84(TDialogZelbet& dialog, platform::WmfMapMode mapping) {
  // Qt stacks override cursors, so each set needs its restore; a return put between the two would
  // leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  concdes::drawing::CopyReinforcementSheetToClipboard(SheetMember84(dialog), SheetSettings84(), mapping);
  QApplication::restoreOverrideCursor();
}

void SheetHandOff84(TDialogZelbet& dialog) {
  // The editor may stretch the picture it takes.
  CopySheetToClipboard84(dialog, platform::WmfMapMode::Anisotropic);
  // No word processor is driven here: the picture waits on the clipboard.
  const std::string text = fk::LoadResText(kTextPictureOnClipboard);
  // A dialog with its own ShowMessage takes the text; the message box opens only when none is set.
  if (dialog.ShowMessage) dialog.ShowMessage(fk::Program().ApplicationTitle, text);
  else fk::ShowMessageBox(fk::Program().ApplicationTitle, text, fk::kMbOk | fk::kMbIconInformation);
}

void InstallSheet84(TDialogZelbet& dialog) {
  // The handler is kept by the dialog it refers to, so the captured reference is used while that
  // dialog exists.
  dialog.OnItem(kItemClipboard, [&dialog](int code) {
    // The click counts only while the drawing panel is shown. LoMetric fixes the unit at 0.1 mm,
    // so the picture keeps its true size, unlike the stretchable one of SheetHandOff84.
    if (code == fk::kBnClicked && dialog.CurrentPanel() == kDrawingPanel) CopySheetToClipboard84(dialog, platform::WmfMapMode::LoMetric);
  });
}

}  // namespace concdesold
