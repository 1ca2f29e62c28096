/*
 * Shows the displacements at the drawing's cursor as numbers and can send the cursor to the
 * largest deflection. Bar and cursor position live in the drawing and not in the dialog, so each
 * refresh reads them from there. Whoever changes them must call Refresh afterwards, or the numbers
 * stay behind the picture.
 */
#include "framecalc/results/ui/case_displacements_dialog.h"

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_deformed_bar_drawing.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TDialogPrzemPr::TDialogPrzemPr(QWidget* owner, int bar) : TDialogPretaZ(owner, kTemplateDisplacementBar) {
  setObjectName(QStringLiteral("TDialogPrzemPr"));
  // The dialog is passed as owner because the drawing looks it up through its parent when the page
  // keys change the bar.
  Drawing = new TRysPretaPrzem(this, bar);
}

void TDialogPrzemPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  geometry::TRysPretaZ& d = *Drawing;
  // Without a result at this point the fields keep their former texts, but the base refresh still
  // runs.
  if (const std::optional<TDisplacementsAtPoint> at = DisplacementsAtPoint(d.Bar, d.CursorX)) {
    // The bar number changes less often than the cursor, so the title is rewritten only on
    // request.
    if ((bits & geometry::kRefreshLabels) != 0) {
      setWindowTitle(QString::fromStdString("Deformacja pręta nr: " + kernel::FloatToText(4, 0, d.Bar)));
    }
    SetItemText(kItemDeflection, kernel::FloatToText(9, 4, at->Deflection));
    SetItemText(kItemAxialDisplacement, kernel::FloatToText(9, 4, at->AxialDisplacement));
    SetItemText(kItemSlope, kernel::FloatToText(9, 3, at->SlopeDegrees));
    SetItemText(kItemSpanToDeflection, kernel::FloatToText(9, 2, at->SpanToDeflection));
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogPrzemPr::ItemCommand(int id, int notifyCode) {
  if (id == kItemFindMaximum && notifyCode == kernel::kBnClicked) {
    geometry::TRysPretaZ& d = *Drawing;
    const model::TBarExtreme e = model::BarMaxAbsOf(model::BarDeflectionAt, d.Bar);
    // A bar without deflection has no maximum to go to; the user gets a message and the cursor
    // stays where it was.
    if (kernel::FloatSign(e.Value) == 0) {
      kernel::ShowMessageBox("Przemieszczenia", kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
      return;
    }
    // The position must be stored before Refresh, which computes the numbers from it.
    d.CursorX = e.X;
    d.Invalidate();
    Refresh(0, 0);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results
