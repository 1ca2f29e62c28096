/*
 * Shows, for the current bar, the largest relative deflection found over all combinations and the
 * combination that causes it. The status panel reads both from the bar's record in the combination
 * arrays, while the search picks the worst bar of the selected group, makes it current and
 * refreshes that panel. The bar group lives in the shared result settings, so it outlasts the
 * window.
 */
#include "framecalc/results/ui/envelope/envelope_deformations_window.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

TOknoPrzemK::TOknoPrzemK(QWidget* owner) : TResultBarFrame(owner, "Deformacje - Obwiednie", EnvelopeSource()) {
  setObjectName(QStringLiteral("TOknoPrzemK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RD"));
  UpdateData();
}

// The argument is f/L and the text its reciprocal: 0.004 gives 1 / 0.004, shown as "250.0".
std::string DeflectionRatioText(double relativeDeflection) {
  // The threshold also keeps a zero deflection out of the division below.
  if (std::abs(relativeDeflection) <= 1e-20) return "∞";
  return kernel::TrimStr(kernel::FloatToText(8, 1, 1 / relativeDeflection));
}

sections::TStatusL* TOknoPrzemK::CreateStatusPanel() {
  auto* panel = new geometry::TStatusGeo(this, "S_R_Disp_K", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentBar, true);
    const model::TCombinationArrays& arrays = model::CombinationArrays();
    // Bars are numbered from 1 but Pr is indexed from 0, hence the range test and the - 1 below.
    // When the test fails, items 116 and 117 are not written here.
    if (CombinationResultsUsable() && CurrentBar >= 1 && CurrentBar <= static_cast<int>(arrays.Pr.size())) {
      const model::TKombExtreme& f = arrays.Pr[static_cast<std::size_t>(CurrentBar - 1)].MaxRelDeflection;
      p.SetItemText(116, DeflectionRatioText(f.Value));
      p.SetItemText(117, CombinationLabel(f.Tag, false));
    }
  });
  panel->OnItem(401, [this, panel](int code) {
    // The label is read back from item 117, which the refresh above fills, so the button activates
    // the combination on display.
    if (code == kernel::kBnClicked) ActivateCombinationLabel(panel->ItemText(117), this);
  });
  return panel;
}

void TOknoPrzemK::Search() {
  NoteBarGroupSearch(kEnvelopeDeformCaption);
  const TBarFound found =
      FindLargestRelDeflection(model::CombinationArrays(), model::Model().BarCount, EnvelopeSelection());
  // Bar 0 is the answer for no bar found; the current bar then stays as it is.
  if (found.Bar == 0) {
    kernel::ShowMessageBox(kEnvelopeDeformCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Bar);
  // The window can be without a panel, so the pointer is tested before each use.
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

void TOknoPrzemK::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The dialog edits the shared ParametryOpcji, so the group is copied in first and copied back
  // only after OK; cancelling leaves the stored group alone.
  ParametryOpcji().BarGroup = s.GrupaPretowWynikow;
  TParamPrzem dialog(this, kTemplateEnvelopeDeformationOptions);
  if (dialog.exec() != kernel::kMrOk) return;
  s.GrupaPretowWynikow = ParametryOpcji().BarGroup;
  // The dialog accepted only a valid group.
  static_cast<void>(model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow));
  Invalidate();
}

}  // namespace framecalc::results::envelope
