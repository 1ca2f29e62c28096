/*
 * Joins the envelope windows to the global model and combination arrays, and keeps the one
 * reference level they share.
 */
#include "framecalc/results/ui/envelope/envelope_combinations.h"

#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::envelope {

double& PoziomOdniesieniaKomb() {
  // Starts at 1.0 and is handed out by reference, so a value written by one caller is seen by the
  // next until the program ends.
  static double level = 1.0;
  return level;
}

bool CombinationResultsUsable() { return EnvelopeResultsUsable(model::Model(), model::CombinationArrays()); }

void ActivateCombinationLabel(const std::string& label, QWidget* sender) {
  // The model is changed before the message is posted, so the main form finds the new combination
  // active when it handles it.
  ActivateCombinationText(model::Model(), label);
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), kernel::kChangeActiveGroups);
}

}  // namespace framecalc::results::envelope
