/*
 * Holds the state and actions that the combination windows have in common: one reference stress
 * level, the test of the results against the current model, and the switch to a combination picked
 * by its label. The switch changes the model first and then posts a change message to the main
 * form.
 */
#include "framecalc/results/ui/envelope_combinations.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/analysis/division_forces.h"
#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_settings.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "platform/core/dc.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::komb {

// Returns a reference to a single static value, so a caller that assigns to it changes the level
// for every later call. It starts at 1.0 in each program run.
double& PoziomOdniesieniaKomb() {
  static double level = 1.0;
  return level;
}

bool CombinationResultsUsable() { return EnvelopeResultsUsable(model::Model(), model::CombinationArrays()); }

void ActivateCombinationLabel(const std::string& label, QWidget* sender) {
  ActivateCombinationText(model::Model(), label);
  // The message carries the sender's address as an integer and kChangeActiveSet as the kind of
  // change. It is posted after the model has been changed, so whoever handles it finds the new
  // set.
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), kChangeActiveSet);
}

}  // namespace framecalc::results::komb
