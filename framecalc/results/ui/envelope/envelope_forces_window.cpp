/*
 * Draws the envelopes of one force kind along the bars and leads from there to a dialog for a
 * single bar. The kind, the side rule and the scale factor are kept in the shared result settings,
 * while BaseScale belongs to the window and fits just one kind. Whatever changes the kind must
 * therefore call ComputeScale before the redraw, as both CycleForceKind and Options do. Search
 * finds the extreme bar, makes it current and opens its dialog at the place found.
 */
#include "framecalc/results/ui/envelope/envelope_forces_window.h"

#include <algorithm>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_forces_dialog.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TOknoSilyK::TOknoSilyK(QWidget* owner) : TResultBarFrame(owner, "Siły przekrojowe - Obwiednie", EnvelopeSource()) {
  setObjectName(QStringLiteral("TOknoSilyK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RF"));
  UpdateData();
}

void TOknoSilyK::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcEnvelopeForceScale(ctx, ResultSettings().RodzajSilyKomb);
}

// Points straight into the settings, so a factor written through it holds for later windows too.
double* TOknoSilyK::Multiplier() { return &ResultSettings().MnoznikSkaliSil; }

void TOknoSilyK::PaintWindow(platform::Dc& dc) {
  // The base painting comes first and is all that appears while the combination results are
  // unusable.
  TOknoSchPr::PaintWindow(dc);
  if (!CombinationResultsUsable()) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // Where two bars meet, their end values would be written over each other.
  std::vector<platform::Rect> labels;
  // The context only borrows the list, which starts empty at each paint, so labels of an earlier
  // paint do not suppress new ones.
  ctx.ValueLabels = &labels;
  const ResultWindowSettings& s = ResultSettings();
  // The user's factor multiplies the fitted scale: 0.02 with a factor of 1.5 draws at 0.03.
  geometry::DrawForceEnvelopes(ctx, &dc, dc, s.RodzajSilyKomb, s.WykresGlobalnieKomb, BaseScale * s.MnoznikSkaliSil,
                               ShowValues);
  // The current bar is drawn last so that the diagrams do not cover it.
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoSilyK::CreateStatusPanel() {
  return new geometry::TStatusGeo(
      this, "S_R_Forces_K", {1001}, [this] { CycleForceKind(); },
      [this](geometry::TStatusGeo& p) {
        UpdateEnvelopeCommonItems(p, CurrentBar, false);
        // The clamp guards the table index against a stored kind outside 0 to 2.
        p.SetItemText(120, kEnvelopeKindNames[std::clamp(ResultSettings().RodzajSilyKomb, 0, 2)]);
      });
}

void TOknoSilyK::CycleForceKind() {
  // A reference, so the step below changes the stored setting itself.
  int& kind = ResultSettings().RodzajSilyKomb;
  kind = (kind + 1) % 3;
  ComputeScale();
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

bool TOknoSilyK::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Tab is ignored for the kind while a zoom window is being chosen; the key goes on to the base
  // class in either case.
  if (key == Qt::Key_Tab && !ZoomWindowMode) CycleForceKind();
  return TResultBarFrame::KeyDown(key, mods);
}

void TOknoSilyK::Search() {
  NoteBarGroupSearch(kEnvelopeForcesCaption);
  const TEnvelopeFound found = FindEnvelopeForceAbsMax(model::CombinationArrays(), 1, model::Model().BarCount,
                                                       ResultSettings().RodzajSilyKomb, 0, EnvelopeSelection());
  // A largest absolute force that counts as zero is reported as no extreme, and no dialog opens.
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kEnvelopeForcesCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoSilyK::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The kind and side rule are passed from the settings; a false answer skips the recalculation
  // and redraw.
  if (!EditForceOptions(this, s.RodzajSilyKomb, s.WykresGlobalnieKomb)) return;
  ComputeScale();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

void TOknoSilyK::OpenBarDialog(int bar, double x, int side) {
  TDialogSilyPr dialog(this, bar, x, side, ShowValues);
  // Only a dialog closed with OK makes the window and panel refresh.
  if (dialog.exec() != kernel::kMrOk) return;
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

}  // namespace framecalc::results::envelope
