/*
 * Ties the drawing panel's controls to the shared options and to the support offsets of the design
 * record. Setup fills the sheet list, ShowDrawingPanel writes the current values into the edits,
 * and DrawingPanelCommand carries an entry back and reports what it changed. The positions string
 * belongs to the caller and is replaced through the reference.
 */
#include "rcdesign/drawing/sheet/ui/drawing_panel.h"

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "rcdesign/drawing/sheet/sheet_input.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

void SetupDrawingPanel(fk::TResDialog& panel) {
  panel.ClearItemList(210);
  for (const auto sheet : kDrawingSheets) panel.AddItemString(210, sheet);
  panel.SetItemSelection(210, fk::Parametry2D().ArkuszRysunku);
}

void ShowDrawingPanel(fk::TResDialog& panel, const ZelbetRecord& r, const std::string& positions) {
  const auto& p = fk::Parametry2D();
  const DrawingSettings settings{p.SkalaEksportu, p.SkalaEksportuPrzek, p.wspSkaliEksportu, r.OverhangA,
                                 r.OverhangB,     r.SupportEdgeA,       r.SupportEdgeB};
  for (const auto& [id, text] : DrawingSettingsTexts(settings, positions)) panel.SetItemText(id, text);
}

DrawingPanelEdit DrawingPanelCommand(fk::TResDialog& panel, int id, int notifyCode, ZelbetRecord& r,
                                     std::string& positions) {
  auto& p = fk::Parametry2D();
  if (id == 210) {
    // A negative selection means no sheet is chosen; the options then keep the former index.
    if (notifyCode == fk::kCbnSelChange && panel.ItemSelection(210) >= 0) p.ArkuszRysunku = panel.ItemSelection(210);
    return DrawingPanelEdit::None;
  }
  // Edits are taken over on losing focus, so a half-typed number never reaches the options or the
  // record.
  if (notifyCode != fk::kEnKillFocus) return DrawingPanelEdit::None;
  switch (id) {
    case 220:
      p.SkalaEksportu = ScaleEntry(panel.ItemText(220), p.SkalaEksportu);
      return DrawingPanelEdit::Stored;
    case 240:
      p.SkalaEksportuPrzek = ScaleEntry(panel.ItemText(240), p.SkalaEksportuPrzek);
      return DrawingPanelEdit::Stored;
    case 250:
      p.wspSkaliEksportu = TextFactorEntry(panel.ItemText(250), p.wspSkaliEksportu);
      return DrawingPanelEdit::Stored;
    case 230:
      positions = SectionPositionsEntry(panel.ItemText(230));
      return DrawingPanelEdit::Stored;
    case 261:
    case 262:
    case 271:
    case 272: {
      // The reference lets one call serve four members of the record: 262, for example, binds
      // OverhangB. The result of SupportOffsetEntry decides whether the caller hears OffsetChanged
      // or just Stored.
      double& field = id == 261 ? r.OverhangA : id == 262 ? r.OverhangB : id == 271 ? r.SupportEdgeA : r.SupportEdgeB;
      return SupportOffsetEntry(field, panel.ItemText(id)) ? DrawingPanelEdit::OffsetChanged : DrawingPanelEdit::Stored;
    }
    default:
      return DrawingPanelEdit::None;
  }
}

}  // namespace rcdesign
