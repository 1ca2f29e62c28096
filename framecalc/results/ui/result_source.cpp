/*
 * Binds the two kinds of results to the functions that test them; each record is a static made at
 * its first use, so windows may hold a reference to it.
 */
#include "framecalc/results/ui/result_source.h"

#include "framecalc/model/model_tables.h"
#include "framecalc/results/ui/case_window_helpers.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_window_helpers.h"

namespace framecalc::results {

const TResultSource& ActiveLoadSetSource() {
  static const TResultSource source{[] { return model::Model().ResultsValid != 0; }, ResultsUsable, true};
  return source;
}

const TResultSource& EnvelopeSource() {
  static const TResultSource source{envelope::CombinationResultsUsable, envelope::EnvelopeWindowStays, false};
  return source;
}

}  // namespace framecalc::results
