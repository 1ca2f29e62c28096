#pragma once
// The analysis library (framecalc/analysis): the plane-frame solver and what
// it leaves in the model. RunStaticAnalysis here is the entry point of the
// static solver: it prepares the model, assembles and solves the current load
// state in first or second order with tension-only cables, and leaves the
// results in the model tables. Beside it: model preparation
// (model_preparation.h), load states and their vectors, buckling lengths,
// combinations and envelopes, the model block for the design programs;
// ResetAnalysisState (analysis_state.h) resets it for tests.
#include <cstdint>
#include <functional>

namespace framecalc::model {
struct TModelTables;
}

namespace framecalc::analysis {

class TKeptFactor;

inline constexpr std::uint16_t kTextBadSectionGeometry = 134;  // "Zła geometria przekroju nr: "

// Solves `tables` (the windows pass model::Model(); the design server its
// own copies): Model() answers it for the run.
// True: the results are in the model tables and valid (WynikiAktualne set),
// also when the user stopped the second-order iterations: what they reached
// is the result. False: the analysis failed (its message shown) or was
// stopped, or another analysis is running (refused without a message);
// message 1127 with flag 4096 has gone to the main window, except on a
// refusal.
// A kept factor (a caller that solves the same frame for many load states)
// spares the factorisation of rows equal to those it last solved.
[[nodiscard]] bool RunStaticAnalysis(model::TModelTables& tables, TKeptFactor* kept = nullptr);

// The preparation chain of every run on the model tables: CheckBarSections,
// SubdivideVaryingBars, NumberNodes, ComputeBarStiffness, `beforeAssembly`
// (when given), then AssembleStiffness into the solver state's working and
// assembled rows. False at the first step that fails, its message shown.
// A kept factor (RunStaticAnalysis's) may answer the assembly (AssembleStiffness).
[[nodiscard]] bool PrepareAnalysisModel(const std::function<void()>& beforeAssembly = {}, TKeptFactor* kept = nullptr);

// Whether every section that a user bar uses has valid properties; text 134
// with the first bad section's number otherwise.
[[nodiscard]] bool CheckBarSections();

// The larger of the spans in x and in y of the user's nodes.
double FrameExtent();

}  // namespace framecalc::analysis
