/*
 * Resets the analysis library by running each part's own reset, passing null for the host and the
 * evaluator, and emptying both buckling-length tables.
 */
#include "framecalc/analysis/analysis_state.h"

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"

namespace framecalc::analysis {

void ResetAnalysisState() {
  ResetSolverState();
  SetAnalysisHost(nullptr);
  ResetEquationNumbering();
  SetCombinationEvaluator(nullptr);
  DlugosciWyboczeniowe().reset();
  DlugosciWyboczeniowePN().reset();
}

}  // namespace framecalc::analysis
