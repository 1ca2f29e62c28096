/*
 * Shows the stress diagrams of the active load set on the frame and leads on to the single bar,
 * the utilisation chart and the choice of material and reference level. Material, level and scale
 * multiplier are kept in ResultSettings, so painting, status panel and searches read the same
 * values. The diagrams are drawn with BaseScale times the multiplier. The methods that change a
 * setting here then bring the panel up to date and ask for a repaint.
 */
#include "framecalc/results/ui/case_stresses_window.h"

#include <QApplication>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_stresses_dialog.h"
#include "framecalc/results/ui/case_utilisation_chart.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TOknoNaprez::TOknoNaprez(QWidget* owner) : TResultBarFrame(owner, "Naprężenia", ActiveLoadSetSource()) {
  setObjectName(QStringLiteral("TOknoNaprez"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RS"));
  // Called here because virtual calls already reach this class's overrides; from a base
  // constructor they would not.
  UpdateData();
}

// Points at the stored setting itself, so a change made through it is what the next PaintWindow
// reads.
double* TOknoNaprez::Multiplier() { return &ResultSettings().MnoznikSkaliNaprezen; }

void TOknoNaprez::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcStressDiagramScale(ctx, 0);
}

void TOknoNaprez::PaintWindow(platform::Dc& dc) {
  // The diagrams go under the schematic, which the inherited painting draws
  // over them with the current bar highlighted.
  if (model::Model().ResultsValid != 0) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const ResultWindowSettings& s = ResultSettings();
    // The product is formed at each painting: base scale 0.5 and multiplier 2 draw with 1. A new
    // multiplier therefore needs a repaint but no new BaseScale.
    geometry::DrawStressDiagrams(ctx, &dc, s.MaterialNaprezen, BaseScale * s.MnoznikSkaliNaprezen,
                                 s.PoziomOdniesienia);
  }
  TOknoSchPr::PaintWindow(dc);
}

sections::TStatusL* TOknoNaprez::CreateStatusPanel() {
  // The first function answers clicks on the panel, the second fills its items at an update. Both
  // capture this window and read the settings when they run, so they see the current values.
  return new geometry::TStatusGeo(
      this, "S_R_Stress", {1001, 1002},
      [this] {
        // The panel tells which frame was clicked through the cursor.
        QWidget* level = StatusPanel != nullptr ? StatusPanel->Item(1002) : nullptr;
        // The cursor position is in screen coordinates and must be mapped into the item before the
        // test. A click outside the level item, or a panel without that item, leads to the
        // material list.
        if (level != nullptr && level->rect().contains(level->mapFromGlobal(QCursor::pos()))) {
          AskReferenceLevel();
        } else {
          ChooseMaterial();
        }
      },
      [this](geometry::TStatusGeo& p) {
        UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
        const ResultWindowSettings& s = ResultSettings();
        // The search covers all bars and is repeated at each update, so the colour below follows
        // the material and the load set. Without valid results an empty search result takes its
        // place and no bar is searched.
        const model::TBarsStressSearch found =
            model::Model().ResultsValid != 0
                ? model::FindBarsMaxStress(s.MaterialNaprezen, 1, model::Model().BarCount, false)
                : model::TBarsStressSearch{};
        p.SetItemText(116, kernel::FloatToText(5, 2, s.PoziomOdniesienia));
        p.SetItemText(305, MaterialText(s.MaterialNaprezen));
        const kernel::Parametry2DModel& o = kernel::Parametry2D();
        ColourStatusItem(p, 116, ExceedsReferenceLevel(found.MaxRatio, s.PoziomOdniesienia) ? o.KolorWyroznione : kernel::clBlack);
      });
}

void TOknoNaprez::ChooseMaterial() {
  // The list takes its preselected material from MaterialListChoice and returns the chosen one
  // there, so the number is set before the dialog opens and read back only after OK.
  sections::MaterialListChoice().SelectedMaterialNumber = ResultSettings().MaterialNaprezen;
  QWidget* frame = StatusPanel != nullptr ? StatusPanel->Item(1001) : nullptr;
  // The list gets its left edge, width and top from the panel item in screen coordinates. Without
  // a panel these are 0, 200 and 0.
  QRect r = frame != nullptr ? QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()) : QRect(0, 0, 200, 0);
  sections::TListaMater list(kernel::ApplicationMainForm(), r.left(), r.width(), r.top(), true, true);
  if (list.exec() == kernel::kMrOk) {
    ResultSettings().MaterialNaprezen = sections::MaterialListChoice().SelectedMaterialNumber;
    Invalidate();
  }
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
}

void TOknoNaprez::AskReferenceLevel() {
  AskStressLevel(ResultSettings().PoziomOdniesienia);
  update();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
}

// Both keys are ignored while a zoom window is being drawn. The key is passed on to the frame in
// either case, after the modal chart or list has closed.
bool TOknoNaprez::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Insert && !ZoomWindowMode) OpenUtilisationChart();
  if (key == Qt::Key_M && (mods & Qt::ControlModifier) != 0 && !ZoomWindowMode) ChooseMaterial();
  return TResultBarFrame::KeyDown(key, mods);
}

void TOknoNaprez::OpenUtilisationChart() {
  TDiagram chart(this);
  chart.exec();
}

void TOknoNaprez::Search() {
  ConfirmGroupSearch(kStressSearchCaption);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TBarsStressSearch found =
      model::FindBarsMaxStress(ResultSettings().MaterialNaprezen, 1, model::Model().BarCount, true);
  // The normal cursor must be back before the message box or the bar dialog opens, or they would
  // run under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (kernel::FloatSign(found.MaxStress) == 0) {
    kernel::ShowMessageBox(kStressSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  // The bar becomes current first, so the schematic behind the modal dialog already marks the bar
  // that was found.
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoNaprez::Options() {
  ResultWindowSettings& s = ResultSettings();
  // Cancelling leaves before the scale, the panel or the picture is touched.
  if (!EditStressOptions(this, s.PoziomOdniesienia)) return;
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcStressDiagramScale(ctx, s.MaterialNaprezen);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusResults);
  Invalidate();
}

void TOknoNaprez::OpenBarDialog(int bar, double x, int side) {
  TDialogNaprezPr dialog(this, bar, x, side);
  dialog.exec();
}

}  // namespace framecalc::results
