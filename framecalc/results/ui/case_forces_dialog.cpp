/*
 * Shows one internal force of one bar at a cursor and moves that cursor to an extreme or a zero.
 * The state lives in the drawing: Refresh reads its bar, kind, cursor position and side and writes
 * the value text, and the two Move methods change the cursor, repaint the drawing and then call
 * Refresh. ItemCommand maps the buttons to these steps and passes other commands to the base
 * dialog.
 */
#include "framecalc/results/ui/case_forces_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/ui/bar_drawings.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_forces_drawing.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TDialogSilyPr::TDialogSilyPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateForceBar) {
  setObjectName(QStringLiteral("TDialogSilyPr"));
  // The drawing starts with the force kind from the settings; later changes of kind stay in the
  // drawing and do not alter the setting.
  Drawing = new TRysPretaSily(this, bar, side, x, ResultSettings().RodzajSily);
}

void TDialogSilyPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  TRysPretaSily& d = *Sily();
  // The kind indexes the tables of names, buttons and functions, so one out of range is pulled to
  // 0 or 2.
  const int kind = std::clamp(d.Kind, 0, 2);
  SetItemText(kItemForceValue,
              kernel::FloatToText(12, ResultDigits(), ForceAtPoint(d.Bar, kind, d.CursorSide, d.CursorX)));
  // Caption, title and button text depend on the bar and kind, not on the cursor, so the cursor
  // moves pass no label bit and skip them.
  if ((bits & geometry::kRefreshLabels) != 0) {
    SetItemText(kItemForceValueCaption, std::string("Wartość: ") + ForceUnit(kind));
    setWindowTitle(QString::fromStdString(std::string(kForceKindNames[kind]) + " - Pręt: " +
                                          kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
    SetItemText(kItemForceKind, kForceKindButtons[kind]);
  }
  TDialogPretaZ::Refresh(w, bits);
}

bool TDialogSilyPr::MoveToExtreme(bool maximum) {
  TRysPretaSily& d = *Sily();
  const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(d.Kind, 0, 2))];
  const model::TBarExtreme e = maximum ? model::BarMaxOf(fn, d.Bar) : model::BarMinOf(fn, d.Bar);
  // A search without a result is recognised by a huge value, -1e29 or less for a maximum and 1e29
  // or more for a minimum; the cursor then stays where it is.
  if ((maximum && e.Value <= -1e29) || (!maximum && e.Value >= 1e29)) {
    kernel::ShowMessageBox(kForcesSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  d.CursorX = e.X;
  d.CursorSide = e.Side;
  d.Invalidate();
  Refresh(0, 0);
  return true;
}

bool TDialogSilyPr::MoveToZero() {
  TRysPretaSily& d = *Sily();
  const model::TModelTables& m = model::Model();
  if (d.Bar < 1 || d.Bar > m.BarCount) return false;
  const model::TPretRec& bar = m.Bar(d.Bar);
  std::vector<TSegmentSpan> spans;
  for (const model::TPrzedzialRec& s : bar.Segments) spans.push_back({s.XFrom, s.XTo});
  const auto fn = model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(d.Kind, 0, 2))];
  const int barNumber = d.Bar;
  const auto value = [&spans, fn, barNumber](int segment, double x) {
    // At a boundary between segments the value is asked for with side -1 as the start of one and
    // side 1 as the end of the other, so a jump there can keep both values. For spans 0 to 2 and 2
    // to 5, x = 2 gives side 1 in segment 0 and -1 in segment 1.
    const bool atStart = std::abs(x - spans[static_cast<std::size_t>(segment)].S0) <= 1e-12;
    return model::BarValueAt(fn, barNumber, atStart ? -1 : 1, x);
  };
  const auto zero = FindNearestZero(spans, value, d.CursorX);
  // Unlike the search for an extreme, a failed search for a zero shows no message.
  if (!zero) return false;
  d.CursorX = zero->X;
  d.CursorSide = zero->Side;
  d.Invalidate();
  Refresh(0, 0);
  return true;
}

void TDialogSilyPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked) {
    switch (id) {
      case kItemForceKind:
        Sily()->Kind = (Sily()->Kind + 1) % 3;
        Sily()->Invalidate();
        Refresh(0, geometry::kRefreshLabels);
        return;
      case kItemFindMaximum:
      case kItemFindMinimum:
        MoveToExtreme(id == kItemFindMaximum);
        return;
      case kItemFindZero:
        MoveToZero();
        return;
      default:
        break;
    }
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results
