/*
 * Collects what the envelope windows share: number text, the bar selection, the common status
 * items and the test of whether a window may stay open. The functions keep no state and read the
 * current model on each call.
 */
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"

#include <algorithm>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

std::string EnvelopeNumber(double value, int width, int decimals) { return kernel::FloatToText(width, decimals, value); }

std::span<const std::uint8_t> EnvelopeSelection() {
  const model::TModelTables& m = model::Model();
  // The span is a view of the model's table, not a copy. The clamp turns a negative count into an
  // empty span and stops at kMaxBars.
  return {m.BarSelected.data(), static_cast<std::size_t>(std::clamp(m.BarCount, 0, model::kMaxBars))};
}

void UpdateEnvelopeCommonItems(sections::TStatusL& panel, int current, bool reversed) {
  const model::TModelTables& m = model::Model();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  panel.SetItemText(110, kernel::TrimStr(kernel::FloatToText(4, 0, current)));
  panel.SetItemText(604, LoadKindText(m.DesignLoads != 0, m.LongTermPart != 0));
  panel.SetItemText(603, PermanentLoadsText(m));
  panel.SetItemText(113, TheoryText(m.SecondOrder != 0, m.Imperfections != 0));
  // Without design loads the item is highlighted when reversed is false and plain when it is true;
  // with design loads it is the other way round.
  const bool highlight = (m.DesignLoads == 0) != reversed;
  ColourStatusItem(panel, 604, highlight ? o.KolorWyroznione : o.KolorTekst);
}

// One failed condition is enough to close: no bars, a failed analysis, stopped combinations,
// unusable results, a new task or changed geometry.
bool EnvelopeWindowStays(std::intptr_t flags) {
  return model::Model().BarCount > 0 &&
         (flags & (kernel::kChangeAnalysisFailed | kernel::kChangeCombinationsStopped)) == 0 &&
         CombinationResultsUsable() && (flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) == 0;
}

}  // namespace framecalc::results::envelope
