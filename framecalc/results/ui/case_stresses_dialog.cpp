/*
 * Shows the stresses of one bar at a movable cursor, as numbers beside a bar drawing and a section
 * view. The bar drawing holds the bar, side and position. Refresh reads them, gets forces and
 * stresses from StressesAtPoint, and passes that one result to the text items and then to the
 * section view. ItemCommand handles the material button and the maximum search by changing this
 * state and calling Refresh again. The material number is kept in the section view, and the
 * numbers are calculated for it too.
 */
#include "framecalc/results/ui/case_stresses_dialog.h"

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/case_section_stress_view.h"
#include "framecalc/results/ui/case_stresses_drawing.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TDialogNaprezPr::TDialogNaprezPr(QWidget* owner, int bar, double x, int side)
    : TDialogPretaZ(owner, kTemplateStressBar), SectionView(nullptr) {
  setObjectName(QStringLiteral("TDialogNaprezPr"));
  Drawing = new TRysPretaNaprez(this, bar, side, x);
  const model::TModelTables& m = model::Model();
  // A bar number outside 1 to BarCount gives section 0 at both ends instead of a read beyond the
  // table: with 5 bars, bar 6 gives 0 and 0.
  const int a = bar >= 1 && bar <= m.BarCount ? m.Bar(bar).SectionA : 0;
  const int b = bar >= 1 && bar <= m.BarCount ? m.Bar(bar).SectionB : 0;
  SectionView = new TRysPrzekNap(this, a, b);
}

// The first list entry with the number supplies the name. A number that is not in the list still
// gives a usable text with an empty name, so 7 becomes "7 - ".
std::string ViewMaterialText(int number) {
  std::string text = std::to_string(number) + " - ";
  for (const auto& material : sections::MaterialList().Items()) {
    if (material->FNumer == number) return text + kernel::TrimStr(material->FNazwa);
  }
  return text;
}

// The template's placeholder item only lends its rectangle to the view. ZoomFit comes last, so
// that the view already has its final size; if the placeholder is absent, the view keeps the
// geometry it had.
void TDialogNaprezPr::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  if (QWidget* place = Item(kItemSectionViewPlace)) SectionView->setGeometry(place->geometry());
  SectionView->show();
  SectionView->ZoomFit();
}

// The numbers and stress lines are renewed on each call; bits only adds work. kRefreshLabels
// rewrites title, section names and units and reloads the section view, while kRefreshMaterial
// rewrites just the button text. When StressesAtPoint gives no value, the section lines are
// cleared and this method writes no texts.
void TDialogNaprezPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  // The cast holds because the constructor puts a TRysPretaNaprez into Drawing, and that class
  // derives from TRysPretaZP.
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  const std::optional<TStressesAtPoint> at = StressesAtPoint(d.Bar, d.CursorSide, d.CursorX, ViewMaterial());
  if (at) {
    const int digits = ResultDigits();
    // Stresses and ratios are written only where there is a section; the forces below do not need
    // one.
    if (at->HasSection) {
      SetItemText(kItemSigmaTop, kernel::FloatToText(12, digits, at->SigmaTop));
      SetItemText(kItemSigmaBottom, kernel::FloatToText(12, digits, at->SigmaBottom));
      SetItemText(kItemRatioTop, kernel::FloatToText(12, 3, at->RatioTop));
      SetItemText(kItemRatioBottom, kernel::FloatToText(12, 3, at->RatioBottom));
      SetItemText(kItemStressRatio, kernel::FloatToText(12, 3, at->Ratio));
    }
    SetItemText(kItemStressM, kernel::FloatToText(12, digits, at->M));
    SetItemText(kItemStressT, kernel::FloatToText(12, digits, at->T));
    SetItemText(kItemStressN, kernel::FloatToText(12, digits, at->N));
    if ((bits & geometry::kRefreshLabels) != 0) {
      const model::TPretRec& bar = model::Model().Bar(d.Bar);
      setWindowTitle(QString::fromStdString("Naprężenia - Pręt: " + kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
      SetItemText(kItemBarSections, CutToCharacters(BarSectionsText(d.Bar), kShortTextLength));
      for (const int id : kItemRatioUnits) SetItemText(id, "* Ro");
      SectionView->Reinitialise(bar.SectionA, bar.SectionB);
      SectionView->ZoomFit();
      // The button steps through the materials of section A, so with a single material there is
      // nothing to step to.
      EnableItem(kItemViewMaterial, SectionMaterials(bar.SectionA).size() > 1);
    }
    if ((bits & kRefreshMaterial) != 0 || (bits & geometry::kRefreshLabels) != 0) {
      SetItemText(kItemViewMaterial, ViewMaterialText(ViewMaterial()));
    }
    SectionView->ShowAt(d.Bar, d.CursorX, at->N, at->M);
    SectionView->Invalidate();
  } else {
    SectionView->Clear();
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogNaprezPr::ItemCommand(int id, int notifyCode) {
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  if (id == kItemViewMaterial && notifyCode == kernel::kBnClicked) {
    // ViewMaterial returns a reference, so the assignment changes the section view's own number,
    // which Refresh then uses for the new stresses.
    ViewMaterial() = results::NextMaterial(SectionMaterials(model::Model().Bar(d.Bar).SectionA), ViewMaterial());
    Refresh(0, kRefreshMaterial);
    return;
  }
  if (id == kItemFindMaximum && notifyCode == kernel::kBnClicked) {
    // The same number as first and last bar keeps the search on this bar.
    const model::TBarsStressSearch found = model::FindBarsMaxStress(ResultSettings().MaterialNaprezen, d.Bar, d.Bar, false);
    // A zero maximum means there is no extreme to go to; the cursor stays where it was.
    if (kernel::FloatSign(found.MaxStress) == 0) {
      kernel::ShowMessageBox(kStressSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
      return;
    }
    d.CursorX = found.X;
    d.CursorSide = found.Side;
    d.Invalidate();
    // Zero bits are enough here: only the cursor has moved, and bar and material are unchanged.
    Refresh(0, 0);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results
