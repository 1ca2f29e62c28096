#pragma once
// The process-wide state of the analysis library as one thing to reset.
namespace framecalc::analysis {

// Puts every process-wide object of the analysis library back to its
// start-up state (tests): the solver state, the analysis host (the default
// one), the equation order, the combination switches, evaluator and group
// solutions, the buckling runs' switch and both buckling-length tables.
void ResetAnalysisState();

}  // namespace framecalc::analysis
