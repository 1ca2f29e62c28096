/*
 * Carries the common behaviour of the per-load-case result windows and leaves scale, search and
 * dialogs to the virtual methods of the derived window. ModelChanged decides from the change flags
 * whether the window closes, waits or refreshes; a refresh goes through UpdateData, which renews
 * scale, bar group and status panel. Keys and double clicks end in Search, OpenBarDialog or a new
 * Multiplier. MdiActivate puts up the window's palette and menu when it becomes active and takes
 * the menu away afterwards.
 */
#include "framecalc/results/ui/case_window_frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

// ComputeScale is pure virtual in this class, so the scale cannot be filled from here; that has to
// wait until the derived constructor runs.
TOknoWynikPr::TOknoWynikPr(QWidget* owner, const std::string& caption) : TOknoSchPr(owner, caption) {
  ShowLoads = false;
  GreyUnselected = true;
  HookBarFrameCommands(this, true);
}

void TOknoWynikPr::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  // Comes before everything else, so that the refresh does not work with a bar that is gone:
  // current bar 10 with 7 bars left becomes 7, and with no bars left it becomes 1.
  if (CurrentBar > bars) CurrentBar = std::max(bars, 1);
  // The return follows at once, so that no refresh runs on a window that is closing.
  if (!ResultsUsable(flags)) {
    CloseWithFrame(this);
    return;
  }
  // The window may stay open while there are no valid results; it then waits for a later message
  // and is not refreshed now.
  if (model::Model().ResultsValid == 0) return;
  UpdateData();
  // Only new results or geometry fit the view again; after other changes the user's zoom is kept.
  if ((flags & (kChangeResults | kChangeGeometry)) != 0) {
    ZoomFit();
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  }
  Invalidate();
}

void TOknoWynikPr::UpdateData() {
  // Qt stacks override cursors, so each set needs its restore. A return added between the two
  // would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only the scale depends on valid results; bar group and panel are renewed without them too.
  if (model::Model().ResultsValid != 0) ComputeScale();
  ApplyResultBarGroup();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  QApplication::restoreOverrideCursor();
}

void TOknoWynikPr::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  // The palette gets the present state of each switch, so its buttons match this window and not
  // the one that was active before.
  geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmLoadScheme, ShowLoads},
                                                {geometry::kCmNumbering, ShowNumbers},
                                                {geometry::kCmDimensionLines, ShowDimensionLines},
                                                {kCmResultValues, ShowValues},
                                                {kernel::kCmZoomWindow, ZoomWindowMode}});
  // The menu offers the values command only in windows that support it.
  if (HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultValues, 25}, {kCmResultOptions, 26}});
  } else {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultOptions, 26}});
  }
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  setFocus();
}

void TOknoWynikPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  // While a zoom window is being drawn, characters are dropped before even the inherited handling
  // sees them.
  if (ZoomWindowMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
  // A character that belongs to an element selection stops here, or it would also count as a
  // command below.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  // Ctrl+Enter arrives as character 10 and Enter as 13. Enter opens the dialog at the middle of
  // the current bar, so at 3 for a length of 6.
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    OpenBarDialog(CurrentBar, model::Model().Bar(CurrentBar).Length / 2, 1);
  } else if (ch == '<' || ch == '>') {
    // Multiplier returns a reference, so the assignment changes the derived window's own value.
    // BaseScale stays valid and a repaint is enough.
    Multiplier() = ch == '<' ? MultiplierDown(Multiplier()) : MultiplierUp(Multiplier());
    Invalidate();
  } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
    // The change is announced only if the toggle reports one, which spares the windows a needless
    // refresh.
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(this, kChangeActiveSet);
  }
}

// The click position is not used: the dialog opens at the middle of the current bar. The range
// check must come before the bar's length is read.
void TOknoWynikPr::mouseDoubleClickEvent(QMouseEvent*) {
  const model::TModelTables& m = model::Model();
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
}

// The answer is true in every case, so the note informs the user but does not hold back the
// search.
bool TOknoWynikPr::ConfirmGroupSearch(const char* caption) {
  NoteBarGroupSearch(caption);
  return true;
}

}  // namespace framecalc::results
