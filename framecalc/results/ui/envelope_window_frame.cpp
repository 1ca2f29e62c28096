/*
 * Provides the common behaviour of the combination bar windows; derived windows supply the scale,
 * search, bar dialog, palette and multiplier. A model change first corrects the current bar, then
 * either closes the window or updates and repaints it. Activation puts up the palette and menu
 * items and updates the data, and deactivation takes the menu items away. Keys and double clicks
 * lead to the search, the bar dialog or a new scale multiplier.
 */
#include "framecalc/results/ui/envelope_window_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/analysis/division_forces.h"
#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/envelope_combinations.h"
#include "framecalc/results/ui/envelope_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::komb {

TOknoKombPr::TOknoKombPr(QWidget* owner, const std::string& caption) : TOknoSchPr(owner, caption) {
  ShowLoads = false;
  GreyUnselected = true;
  HookBarFrameCommands(this, false);
}

void TOknoKombPr::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  // Keeps the current bar in range when bars were removed: bar 9 of 6 becomes 6. With no bars left
  // it becomes 1, so code that uses it still has to check the count.
  if (CurrentBar > bars) CurrentBar = std::max(bars, 1);
  if (!EnvelopeWindowStays(flags)) {
    CloseWithFrame(this);
    // Returning here keeps the update and repaint from running on a window that is being closed.
    return;
  }
  UpdateData();
  Invalidate();
}

void TOknoKombPr::UpdateData() {
  if (model::Model().BarCount == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // With unusable results the old scale is kept, but the bar group and status panel are still
  // brought up to date.
  if (CombinationResultsUsable()) ComputeScale();
  ApplyResultBarGroup();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  QApplication::restoreOverrideCursor();
}

void TOknoKombPr::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmNumbering, ShowNumbers},
                                                {geometry::kCmDimensionLines, ShowDimensionLines},
                                                {kCmResultValues, ShowValues},
                                                {kernel::kCmZoomWindow, ZoomWindowMode}});
  // The values command gets a menu entry only in windows that support it; the other entries are
  // the same in both lists.
  if (HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultValues, 25},
                     {kCmResultOptions, 26}});
  } else {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultOptions, 26}});
  }
  UpdateData();
  setFocus();
}

void TOknoKombPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
  // The base class has already received the character. Stopping here keeps a request to select an
  // element from also being taken as a command.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  const model::TModelTables& m = model::Model();
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    // Enter opens the dialog at mid-length, for example at 2.5 on a bar of length 5, with side 1.
    if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
  } else if ((ch == '<' || ch == '>') && Multiplier() != nullptr) {
    // The reference changes the window's stored multiplier directly. Windows that return null have
    // no scale to change and ignore both keys.
    double& multiplier = *Multiplier();
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  }
}

void TOknoKombPr::mouseDoubleClickEvent(QMouseEvent*) {
  const model::TModelTables& m = model::Model();
  if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
}

}  // namespace framecalc::results::komb
