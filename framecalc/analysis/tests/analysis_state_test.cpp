/*
 * Dirties the analysis library's process-wide state, resets it once and reads it back, then checks
 * that default-built option structs have their fast-path switches on.
 */
#include "framecalc/analysis/analysis_state.h"

#include <gtest/gtest.h>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/envelopes.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"

namespace framecalc::analysis {
namespace {

TEST(AnalysisState, OneResetCoversEveryProcessWideObject) {
  // The host lives on this test's stack, so the reset must also detach it before the test returns.
  TAnalysisHost host;
  SetAnalysisHost(&host);
  SolverState().ObliczeniaDDE = true;
  SolverState().MaxIterations = 2;
  NumeracjaWezlow()[1] = 5;
  SzerokoscPolpasma() = 42;
  SetCombinationEvaluator([] { return true; });
  EnsureBucklingTable(DlugosciWyboczeniowe());
  EnsureBucklingTable(DlugosciWyboczeniowePN());

  ResetAnalysisState();

  EXPECT_NE(&AnalysisHost(), &host);
  EXPECT_FALSE(SolverState().ObliczeniaDDE);
  // Compared with a freshly built state rather than a number, so a changed default needs no edit
  // here.
  EXPECT_EQ(SolverState().MaxIterations, TSolverState{}.MaxIterations);
  EXPECT_EQ(NumeracjaWezlow()[1], 0);
  EXPECT_EQ(SzerokoscPolpasma(), 0);
  // The setter hands back the evaluator it replaces, so this call reads the current one: an empty
  // result means the lambda set above is gone.
  EXPECT_FALSE(SetCombinationEvaluator(nullptr));
  EXPECT_FALSE(DlugosciWyboczeniowe());
  EXPECT_FALSE(DlugosciWyboczeniowePN());
}

// The solver's paths are options a caller passes, no longer state a reset
// puts back: a caller that passes none gets the fast paths.
TEST(AnalysisState, RunsWithoutOptionsTakeTheFastPaths) {
  EXPECT_TRUE(TCombinationOptions{}.CombineGroupSolutions);
  EXPECT_TRUE(TCombinationOptions{}.CombineBarPolynomials);
  EXPECT_TRUE(TBucklingOptions{}.PrecomputeTerms);
  EXPECT_TRUE(TBucklingOptions{}.CommonFactor);
}

}  // namespace
}  // namespace framecalc::analysis
