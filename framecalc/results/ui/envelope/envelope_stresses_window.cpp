/*
 * Draws the stress envelopes of the bars over the structure and gives access to the largest
 * stress. ComputeScale sets a base scale from the results, and painting multiplies it by the
 * user's multiplier from the result settings. The reference level is shared by the drawing, the
 * status panel and the options, so a change to it has to refresh both the picture and the panel.
 * Search and the bar dialog meet in OpenBarDialog, which opens at a given point of a bar.
 */
#include "framecalc/results/ui/envelope/envelope_stresses_window.h"

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_stresses_dialog.h"
#include "framecalc/results/ui/envelope/envelope_utilisation_chart.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TOknoNaprezK::TOknoNaprezK(QWidget* owner) : TResultBarFrame(owner, "Naprężenia - Obwiednie", EnvelopeSource()) {
  setObjectName(QStringLiteral("TOknoNaprezK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RS"));
  UpdateData();
}

void TOknoNaprezK::ComputeScale() {
  geometry::DrawingContext ctx;
  double largest = 0;
  // The call also reports the largest value, which is not needed here. The user's multiplier is
  // kept out of BaseScale, so changing it needs a repaint but no new calculation.
  BaseScale = geometry::CalcEnvelopeStressScale(ctx, largest);
}

// Returns the address of the setting itself, so a change made through the pointer stays in the
// result settings.
double* TOknoNaprezK::Multiplier() { return &ResultSettings().MnoznikSkaliNaprezen; }

void TOknoNaprezK::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  if (!CombinationResultsUsable()) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  geometry::DrawStressEnvelopes(ctx, &dc, BaseScale * ResultSettings().MnoznikSkaliNaprezen, PoziomOdniesieniaKomb());
  // The current bar is drawn last so that the envelopes do not cover it.
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoNaprezK::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Stress_K", {1002}, [this] { AskReferenceLevel(); },
                                  [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentBar, false);
    p.SetItemText(116, kernel::FloatToText(5, 2, PoziomOdniesieniaKomb()));
    const double largest = FindEnvelopeMaxStress(model::CombinationArrays(), 1, model::Model().BarCount, {}).Value;
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    // The level is highlighted only when the largest ratio exceeds it: with level 1.00, a ratio of
    // 1.05 is highlighted and exactly 1.00 is not.
    ColourStatusItem(p, 116, std::abs(largest) > PoziomOdniesieniaKomb() ? o.KolorWyroznione : o.KolorTekst);
  });
}

bool TOknoNaprezK::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Insert is ignored in zoom window mode. The key goes on to the frame in both cases, after the
  // modal chart has closed if one was opened.
  if (key == Qt::Key_Insert && !ZoomWindowMode) OpenUtilisationChart();
  return TResultBarFrame::KeyDown(key, mods);
}

void TOknoNaprezK::AskReferenceLevel() {
  AskStressLevel(PoziomOdniesieniaKomb());
  update();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

void TOknoNaprezK::OpenUtilisationChart() {
  TDiagram chart(this);
  chart.exec();
}

void TOknoNaprezK::Search() {
  NoteBarGroupSearch(kEnvelopeStressCaption);
  const TEnvelopeFound found =
      FindEnvelopeMaxStress(model::CombinationArrays(), 1, model::Model().BarCount, EnvelopeSelection());
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kEnvelopeStressCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoNaprezK::Options() {
  // A false result skips the refresh of the panel and the drawing.
  if (!EditStressOptions(this, PoziomOdniesieniaKomb())) return;
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  Invalidate();
}

void TOknoNaprezK::OpenBarDialog(int bar, double x, int side) {
  TDialogNaprPr dialog(this, bar, x, side);
  dialog.exec();
}

}  // namespace framecalc::results::envelope
