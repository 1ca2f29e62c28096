/*
 * Shows the envelope stresses at one point of a bar in four rows, each with a stress ratio, its
 * value in MPa and the combination that gives it. The point is kept in the drawing, as a bar, a
 * cursor position and a side, and Refresh reads it from there each time. MoveToExtreme moves that
 * cursor and refreshes, and the row buttons activate the combination named in their row.
 */
#include "framecalc/results/ui/envelope/envelope_stresses_dialog.h"

#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_stresses_drawing.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TDialogNaprPr::TDialogNaprPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateStressBarK) {
  setObjectName(QStringLiteral("TDialogNaprPr"));
  // The drawing takes side before x, the reverse of this constructor. Both orders would compile,
  // because int and double convert to each other.
  Drawing = new TRysPretaNap(this, bar, side, x);
}

void TDialogNaprPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  const auto rows = EnvelopeStressesAtPoint(model::Model(), model::CombinationArrays(), d.Bar, d.CursorX, d.CursorSide);
  // A section of several materials has no one strength: no stresses in MPa.
  const std::optional<double> ro = BarStrengthRo(model::Model(), d.Bar);
  const int digits = kernel::Parametry2D().IloscCyfr;
  for (std::size_t row = 0; row < 4; ++row) {
    const int offset = static_cast<int>(row);
    SetItemText(kItemStressValues + offset, rows ? EnvelopeNumber((*rows)[row].Value, 9, 3) : "");
    // The stored value is a ratio to the strength: 0.8 with a strength of 200 shows as 160 MPa.
    // The text is cleared when there are no rows or no single strength.
    SetItemText(kItemStressMPa + offset,
                rows && ro ? "(" + EnvelopeNumber((*rows)[row].Value * *ro, 12, digits) + " MPa)" : "");
    SetItemText(kItemStressLabels + offset, rows ? (*rows)[row].Label : "");
  }
  // Title and unit texts do not depend on the cursor, so they are rewritten only when the caller
  // asks for labels.
  if ((bits & geometry::kRefreshLabels) != 0) {
    setWindowTitle(QString::fromStdString("Naprężenia - Pręt: " + kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
    for (int id = kItemStressUnits; id < kItemStressUnits + 4; ++id) SetItemText(id, "* Ro");
  }
  TDialogPretaZ::Refresh(w, bits);
}

bool TDialogNaprPr::MoveToExtreme() {
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  // Giving the same bar as first and last keeps the search on this bar.
  const TEnvelopeFound found = FindEnvelopeMaxStress(model::CombinationArrays(), d.Bar, d.Bar, {});
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kEnvelopeStressCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  d.CursorX = found.X;
  d.CursorSide = found.Side;
  d.Invalidate();
  // The cursor fields must be set first, since Refresh takes the point from them. Zero bits leave
  // the title and units as they are.
  Refresh(0, 0);
  return true;
}

void TDialogNaprPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked && id == kItemStressExtreme) {
    MoveToExtreme();
    return;
  }
  if (notifyCode == kernel::kBnClicked && id >= kItemActivateStress && id < kItemActivateStress + 4) {
    // The combination is read back from the row's label item. Button 402 gives 231 + 402 - 401 =
    // 232, the label of the second row.
    ActivateCombinationLabel(ItemText(kItemStressLabels + id - kItemActivateStress), this);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results::envelope
