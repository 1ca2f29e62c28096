/*
 * Carries the behaviour shared by the windows that draw bar results: following model changes,
 * keys, activation with palette and menu, and opening a bar's dialog. The result source decides
 * whether a window survives a change and whether its results can be used, while derived windows
 * supply scale, search and dialogs through virtual methods. A change passes through ModelChanged
 * to UpdateData, which renews the scale before the repaint. The source is held by reference and
 * must outlive the window.
 */
#include "framecalc/results/ui/result_bar_frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TResultBarFrame::TResultBarFrame(QWidget* owner, const std::string& caption, const TResultSource& source)
    : TOknoSchPr(owner, caption), source_(source) {
  ShowLoads = false;
  GreyUnselected = true;
  HookBarFrameCommands(this, source_.ActiveLoadSet);
}

void TResultBarFrame::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  // Keeps the current bar in range after bars are removed: bar 7 in a model cut to 4 becomes 4.
  // With no bars left it becomes 1, which is why the keys still compare it with the bar count.
  if (CurrentBar > bars) CurrentBar = std::max(bars, 1);
  if (!source_.Stays(flags)) {
    CloseWithFrame(this);
    return;
  }
  if (!source_.Usable()) return;
  UpdateData();
  // Only a new task or new geometry resets the view; other changes keep the user's zoom.
  if (source_.ActiveLoadSet && (flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) {
    ZoomFit();
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  }
  Invalidate();
}

void TResultBarFrame::UpdateData() {
  if (!source_.ActiveLoadSet && model::Model().BarCount == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Without usable results the old scale stays, but the bar group and the status are still
  // renewed.
  if (source_.Usable()) ComputeScale();
  ApplyResultBarGroup();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  QApplication::restoreOverrideCursor();
}

void TResultBarFrame::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    // The display items stand in the menu only while this window is active; each activation adds
    // them anew.
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  // The active set's windows have the load scheme besides.
  if (source_.ActiveLoadSet) {
    geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmLoadScheme, ShowLoads},
                                                  {geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kCmResultValues, ShowValues},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
  } else {
    geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmNumbering, ShowNumbers},
                                                  {geometry::kCmDimensionLines, ShowDimensionLines},
                                                  {kCmResultValues, ShowValues},
                                                  {kernel::kCmZoomWindow, ZoomWindowMode}});
  }
  AddMenuItems();
  if (source_.ActiveLoadSet) {
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  } else {
    // These windows catch up with the results on activation, whereas those of the active set only
    // refresh their status.
    UpdateData();
  }
  setFocus();
}

void TResultBarFrame::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
  // Such a request is left to the base class, so the keys below must not act on it too.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  const model::TModelTables& m = model::Model();
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    // Opens at mid-length, so a bar of length 6 gives x = 3.
    if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
  } else if ((ch == '<' || ch == '>') && Multiplier() != nullptr) {
    // The reference leads to the derived window's own value, so the new step is stored there and a
    // repaint is enough.
    double& multiplier = *Multiplier();
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  } else if (source_.ActiveLoadSet && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) {
    // Sent as from no window: the main window then refreshes this one too,
    // whose results the change made invalid as well.
    if (ToggleLoadGroupLetter(static_cast<char>(ch), ShiftHeld())) PostResultChange(nullptr, kernel::kChangeActiveGroups);
  }
}

void TResultBarFrame::mouseDoubleClickEvent(QMouseEvent*) {
  const model::TModelTables& m = model::Model();
  if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
}

void TResultBarFrame::AddMenuItems() {
  if (source_.ActiveLoadSet && HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultValues, 25}, {kCmResultOptions, 26}});
  } else if (source_.ActiveLoadSet) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmLoadScheme, 23}, {geometry::kCmDimensionLines, 24},
                     {kCmResultOptions, 26}});
  } else if (HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultValues, 25},
                     {kCmResultOptions, 26}});
  } else {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultOptions, 26}});
  }
}

bool TResultBarFrame::ConfirmGroupSearch(const char* caption) {
  // The notice only informs; the result is true in every case, so a search that asks here goes on.
  NoteBarGroupSearch(caption);
  return true;
}

}  // namespace framecalc::results
