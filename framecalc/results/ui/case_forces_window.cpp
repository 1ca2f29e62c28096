/*
 * Draws the diagrams of one force kind for the model and lets the user change the kind, search for
 * the largest value and open a bar's dialog. The kind lives in the shared result settings, and the
 * base scale is computed for that kind, so a change of kind is followed by ComputeScale before the
 * repaint. Search passes its bar, position and side to OpenBarDialog, which hands them to the
 * dialog as its starting point.
 */
#include "framecalc/results/ui/case_forces_window.h"

#include <QApplication>
#include <algorithm>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_forces_dialog.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TOknoSily::TOknoSily(QWidget* owner) : TResultBarFrame(owner, "Siły przekrojowe", ActiveLoadSetSource()) {
  setObjectName(QStringLiteral("TOknoSily"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RF"));
  // Starts from the last used choice, which the reactions window also writes.
  ShowValues = ResultSettings().ShowValues;
  UpdateData();
}

double* TOknoSily::Multiplier() { return &ResultSettings().MnoznikSkaliSil; }

void TOknoSily::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcForceDiagramScale(ctx, ResultSettings().RodzajSily);
}

void TOknoSily::PaintWindow(platform::Dc& dc) {
  // The diagrams go under the schematic, which the inherited painting draws
  // over them with the current bar highlighted.
  if (model::Model().ResultsValid == 0) {
    // Without valid results the schematic is painted alone.
    TOknoSchPr::PaintWindow(dc);
    return;
  }
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // Where two bars meet, their end values would be written over each other.
  std::vector<platform::Rect> labels;
  // The context holds only a pointer, so the list has to outlive the drawing calls; being local,
  // it starts empty at each paint.
  ctx.ValueLabels = &labels;
  const ResultWindowSettings& s = ResultSettings();
  geometry::DrawForceDiagrams(ctx, &dc, dc, s.RodzajSily, s.WykresGlobalnie, BaseScale * s.MnoznikSkaliSil, ShowValues);
  TOknoSchPr::PaintWindow(dc);
}

sections::TStatusL* TOknoSily::CreateStatusPanel() {
  return new geometry::TStatusGeo(
      this, "S_R_Forces", {1001}, [this] { CycleForceKind(); },
      [this](geometry::TStatusGeo& p) {
        UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
        p.SetItemText(120, kForceKindNames[std::clamp(ResultSettings().RodzajSily, 0, 2)]);
      });
}

void TOknoSily::CycleForceKind() {
  int& kind = ResultSettings().RodzajSily;
  // The reference changes the setting itself; from kind 2 the remainder leads back to 0.
  kind = (kind + 1) % 3;
  ComputeScale();
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

bool TOknoSily::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Tab switches the kind except in zoom window mode; the key goes on to the inherited handler in
  // either case.
  if (key == Qt::Key_Tab && !ZoomWindowMode) CycleForceKind();
  return TResultBarFrame::KeyDown(key, mods);
}

void TOknoSily::Search() {
  ConfirmGroupSearch(kForcesSearchCaption);
  const model::TModelTables& m = model::Model();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TBarsSearch found =
      model::FindBarsMaxAbsOf(model::kBarForceFunctions[static_cast<std::size_t>(ResultSettings().RodzajSily)], 1,
                              m.BarCount, true);
  // The cursor is restored before the message or the dialog opens, so the user does not face a
  // wait cursor there.
  QApplication::restoreOverrideCursor();
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kForcesSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoSily::Options() {
  ResultWindowSettings& s = ResultSettings();
  if (!EditForceOptions(this, s.RodzajSily, s.WykresGlobalnie)) return;
  // The kind may have changed, and the old base scale belongs to the old kind.
  ComputeScale();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

void TOknoSily::OpenBarDialog(int bar, double x, int side) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The wait cursor covers only the building of the dialog, not its use.
  TDialogSilyPr dialog(this, bar, x, side);
  QApplication::restoreOverrideCursor();
  if (dialog.exec() != kernel::kMrOk) return;
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

}  // namespace framecalc::results
