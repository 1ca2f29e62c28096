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
  TAnalysisHost host;
  SetAnalysisHost(&host);
  SolverState().ObliczeniaDDE = true;
  SolverState().MaxIterations = 2;
  NumeracjaWezlow()[1] = 5;
  SzerokoscPolpasma() = 42;
  CombineGroupSolutions() = false;
  CombineBarPolynomials() = false;
  SetCombinationEvaluator([] { return true; });
  PrecomputeBucklingTerms() = false;
  EnsureBucklingTable(DlugosciWyboczeniowe());
  EnsureBucklingTable(DlugosciWyboczeniowePN());

  ResetAnalysisState();

  EXPECT_NE(&AnalysisHost(), &host);
  EXPECT_FALSE(SolverState().ObliczeniaDDE);
  EXPECT_EQ(SolverState().MaxIterations, TSolverState{}.MaxIterations);
  EXPECT_EQ(NumeracjaWezlow()[1], 0);
  EXPECT_EQ(SzerokoscPolpasma(), 0);
  EXPECT_TRUE(CombineGroupSolutions());
  EXPECT_TRUE(CombineBarPolynomials());
  EXPECT_FALSE(SetCombinationEvaluator(nullptr));
  EXPECT_TRUE(PrecomputeBucklingTerms());
  EXPECT_FALSE(DlugosciWyboczeniowe());
  EXPECT_FALSE(DlugosciWyboczeniowePN());
}

}  // namespace
}  // namespace framecalc::analysis
