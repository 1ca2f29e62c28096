/*
 * Shows four stress values and their combinations for the cursor point of one bar. The drawing
 * owns the point, and Refresh looks the envelope up again from its bar, position and side. The
 * label items also serve as input: a row button reads its label back and activates that
 * combination.
 */
#include "framecalc/results/ui/envelope_stresses_dialog.h"

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope_combinations.h"
#include "framecalc/results/ui/envelope_stresses_drawing.h"
#include "framecalc/results/ui/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::komb {

TDialogNaprPr::TDialogNaprPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateStressBarK) {
  setObjectName(QStringLiteral("TDialogNaprPr"));
  // Side and x change places here compared with the constructor's own parameters.
  Drawing = new TRysPretaNap(this, bar, side, x);
}

void TDialogNaprPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  // The cast relies on the constructor having stored a drawing derived from TRysPretaZP.
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  const auto rows = EnvelopeStressesAtPoint(model::Model(), model::CombinationArrays(), d.Bar, d.CursorX, d.CursorSide);
  for (std::size_t row = 0; row < 4; ++row) {
    const int offset = static_cast<int>(row);
    // When the lookup gives no rows, values and labels are blanked, so nothing from the previous
    // point stays visible.
    SetItemText(kItemStressValues + offset, rows ? EnvelopeNumber((*rows)[row].Value, 10, 3) : "");
    SetItemText(kItemStressLabels + offset, rows ? (*rows)[row].Label : "");
  }
  if ((bits & geometry::kRefreshLabels) != 0) {
    setWindowTitle(QString::fromStdString("Naprężenia - Pręt: " + kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogNaprPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked && id >= kItemActivateStress && id < kItemActivateStress + 4) {
    // Buttons and labels are numbered in the same row order, so the button's distance from the
    // first button, 0 to 3, also picks the label.
    ActivateCombinationLabel(ItemText(kItemStressLabels + id - kItemActivateStress), this);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results::komb
