/*
 * Shows the largest and smallest force of one kind at a cursor on a single bar, each with the
 * combination it comes from. The bar, cursor and force kind are held by the drawing, not by the
 * dialog; commands change them there, invalidate the drawing and call Refresh, which looks the
 * values up again. The label items double as input, since the activation buttons pass their text
 * on as the combination to activate.
 */
#include "framecalc/results/ui/envelope/envelope_forces_dialog.h"

#include <algorithm>

#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_forces_drawing.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TDialogSilyPr::TDialogSilyPr(QWidget* owner, int bar, double x, int side, bool showValues)
    : TDialogPretaZ(owner, kTemplateForceBarK) {
  setObjectName(QStringLiteral("TDialogSilyPrK"));
  // The kind starts from the window's setting; later steps change only the drawing's own Kind, so
  // the setting keeps its value.
  auto* drawing = new TRysPretaSily(this, bar, side, x, ResultSettings().RodzajSilyKomb);
  drawing->ShowValues = showValues;
  // Sily() casts this pointer back without a check, so Drawing must hold a TRysPretaSily.
  Drawing = drawing;
}

void TDialogSilyPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  TRysPretaSily& d = *Sily();
  // Keeps the kind within 0 to 2, as it serves both as an index into the name tables and as an
  // offset to the caption items.
  const int kind = std::clamp(d.Kind, 0, 2);
  const auto columns =
      EnvelopeForcesAtPoint(model::Model(), model::CombinationArrays(), d.Bar, d.CursorX, d.CursorSide, kind);
  const int digits = kernel::Parametry2D().IloscCyfr;
  for (std::size_t column = 0; column < 2; ++column) {
    const int values = column == 0 ? kItemMaxValues : kItemMinValues;
    const int label = column == 0 ? kItemMaxLabel : kItemMinLabel;
    // Without results for this point both columns are blanked, so that figures of an earlier point
    // do not linger.
    if (!columns) {
      for (int i = 0; i < 3; ++i) SetItemText(values + i, "");
      SetItemText(label, "");
      continue;
    }
    const TEnvelopeForceColumn& c = (*columns)[column];
    for (std::size_t i = 0; i < 3; ++i) {
      // A component not marked as shown is written as empty text, which also removes its former
      // value.
      SetItemText(values + static_cast<int>(i), c.Shown[i] ? EnvelopeNumber(c.Values[i], 12, digits) : "");
    }
    SetItemText(label, c.Label);
  }
  if ((bits & geometry::kRefreshLabels) != 0) {
    // Only the captions of the preceding kind are cleared, which suffices because the button steps
    // by one: on reaching kind 0 it clears offset 2, on reaching 1 it clears offset 0. A jump
    // between kinds would need more clearing.
    const int previous = kind == 0 ? 2 : kind - 1;
    SetItemText(kItemMaxCaptions + previous, "");
    SetItemText(kItemMinCaptions + previous, "");
    SetItemText(kItemMaxCaptions + kind, "max");
    SetItemText(kItemMinCaptions + kind, "min");
    setWindowTitle(QString::fromStdString(std::string(kEnvelopeKindNames[kind]) + " - Pręt: " +
                                          kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
    SetItemText(kItemForceKind, kEnvelopeKindButtons[kind]);
  }
  TDialogPretaZ::Refresh(w, bits);
}

bool TDialogSilyPr::MoveToExtreme(bool maximum) {
  TRysPretaSily& d = *Sily();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  // Giving the same bar as first and last confines the search to this bar.
  const TEnvelopeFound found = maximum ? FindEnvelopeForceMax(arrays, d.Bar, d.Bar, d.Kind, {})
                                       : FindEnvelopeForceMin(arrays, d.Bar, d.Bar, d.Kind, {});
  // Values at or beyond 1e29 in size on the losing side mean that the search met no candidate; the
  // cursor then stays put and the result is false.
  if ((maximum && found.Value <= -1e29) || (!maximum && found.Value >= 1e29)) {
    kernel::ShowMessageBox(kEnvelopeForcesCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  d.CursorX = found.X;
  d.CursorSide = found.Side;
  d.Invalidate();
  // With no refresh bits the values and labels are renewed, but the captions and title stay, as
  // the kind has not changed.
  Refresh(0, 0);
  return true;
}

void TDialogSilyPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked) {
    switch (id) {
      case kItemForceKind:
        // The kinds run in a ring, 0, 1, 2 and back to 0, and the label bit below is needed to
        // move the captions along.
        Sily()->Kind = (Sily()->Kind + 1) % 3;
        Sily()->Invalidate();
        Refresh(0, geometry::kRefreshLabels);
        return;
      case kItemFindMaximum:
      case kItemFindMinimum:
        MoveToExtreme(id == kItemFindMaximum);
        return;
      case kItemActivateMax:
      case kItemActivateMin:
        ActivateCombinationLabel(ItemText(id == kItemActivateMax ? kItemMaxLabel : kItemMinLabel), this);
        return;
      default:
        break;
    }
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results::envelope
