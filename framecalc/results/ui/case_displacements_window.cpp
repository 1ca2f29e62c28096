/*
 * Draws the deformed shape under the active load set over the schematic and lets the user search,
 * set options and open a bar's dialog. ComputeScale stores a base scale, and PaintWindow
 * multiplies it by the user's multiplier from the shared result settings. Search picks a bar,
 * makes it current and hands it to OpenBarDialog. After an accepted dialog the window is repainted
 * and the status panel updated.
 */
#include "framecalc/results/ui/case_displacements_window.h"

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/results/ui/case_displacements_dialog.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results {

TOknoPrzem::TOknoPrzem(QWidget* owner) : TResultBarFrame(owner, "Przemieszczenia", ActiveLoadSetSource()) {
  setObjectName(QStringLiteral("TOknoPrzem"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RD"));
  UpdateData();
}

// Hands out the address of the setting itself, so a write through it changes the scale at the next
// paint.
double* TOknoPrzem::Multiplier() { return &ResultSettings().MnoznikSkaliPrzemieszczen; }

void TOknoPrzem::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcDisplacementScale(ctx);
}

void TOknoPrzem::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  // Without valid results only the schematic is shown.
  if (model::Model().ResultsValid == 0) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  geometry::DrawDeformedShape(ctx, &dc, BaseScale * ResultSettings().MnoznikSkaliPrzemieszczen);
  // Drawn last, so that the deformed shape does not cover the current bar.
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoPrzem::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Disp", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateLoadCaseItems(p, CurrentBar, kStatusAll);
    // The displacement panels show item 604 the other way round.
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    ColourStatusItem(p, 604, model::Model().DesignLoads != 0 ? o.KolorWyroznione : o.KolorTekst);
  });
}

void TOknoPrzem::Search() {
  ConfirmGroupSearch(kDisplacementSearchCaption);
  const model::TBarsSearch found = model::FindBarsMaxRelDeflection(1, model::Model().BarCount, true);
  // A zero deflection counts as no extreme: the message appears and the current bar stays.
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kDisplacementSearchCaption, kNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoPrzem::Options() {
  ResultWindowSettings& s = ResultSettings();
  TParametryOpcji& o = ParametryOpcji();
  // The dialog works on the shared option fields, so the settings are copied in first and copied
  // back only after OK; a cancel leaves them unchanged.
  o.Scale = s.MnoznikSkaliPrzemieszczen;
  o.BarGroup = s.GrupaPretowWynikow;
  TParamPrzem dialog(this);
  if (dialog.exec() != kernel::kMrOk) return;
  s.MnoznikSkaliPrzemieszczen = o.Scale;
  s.GrupaPretowWynikow = o.BarGroup;
  // The dialog accepted only a valid group.
  static_cast<void>(model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow));
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

// Position and side are ignored, as this dialog takes only the bar.
void TOknoPrzem::OpenBarDialog(int bar, double, int) {
  TDialogPrzemPr dialog(this, bar);
  if (dialog.exec() == kernel::kMrOk) {
    Invalidate();
    if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  }
}

}  // namespace framecalc::results
