#pragma once
// One combination of a combination run: its static solution and its merge
// into the four envelope arrays of combination_results.h, each extreme with
// the identifier of the combination that produced it.
//
// In first order without cables the frame is linear: the run solves the
// load of each group once (unit factor) and the group-free load (self
// weight, settlements) once, and a combination's displacements are the sum
// of those solutions with the combination's group factors, which is what a
// fresh solution would give, without a factorisation per combination. With
// second order or cables every combination is solved on its own; in first
// order the cable states are solved against one factor of the run with a
// correction for the slack cables (load_state_solution.h), and a combination
// met again in a run is merged once.
#include <cstdint>
#include <memory>

#include "framecalc/model/combination_results.h"

namespace framecalc::analysis {

// The 6-byte identifier of the current combination: ActiveGroups and
// MinFactorGroups, "X" (bit 24) carried in bit 0.
model::TKombTag CurrentCombinationTag();

// How a combination run solves its combinations; the defaults are the fast
// paths, the others are there for tests and benchmarks to compare.
struct TCombinationOptions {
  // Linear runs combine the group solutions; off, every combination is
  // solved on its own.
  bool CombineGroupSolutions = true;
  // Combining also sums the groups' bar polynomials and starting node
  // resultants, rather than building them from each combination's loads.
  bool CombineBarPolynomials = true;
};

struct TGroupSolutions;

// What one combination run keeps from its first evaluation to its end: the
// options it was asked for, the group solutions of a linear run and the
// envelopes' merge keys. The run owns it and hands it to every evaluation.
class TCombinationEvaluation {
 public:
  explicit TCombinationEvaluation(const TCombinationOptions& options = {});
  ~TCombinationEvaluation();
  TCombinationEvaluation(const TCombinationEvaluation&) = delete;
  TCombinationEvaluation& operator=(const TCombinationEvaluation&) = delete;

 private:
  friend bool EvaluateCombination(TCombinationEvaluation& evaluation);
  std::unique_ptr<TGroupSolutions> solutions_;
};

// Solves the frame for ActiveGroups and MinFactorGroups on the assembled
// rows and merges the results into CombinationArrays(), with what the run's
// earlier evaluations kept. False: the solution failed (its message shown)
// and the arrays are unchanged.
[[nodiscard]] bool EvaluateCombination(TCombinationEvaluation& evaluation);

// The merge alone, from the static results in the model tables, outside a
// run (nothing kept from other merges).
void MergeCombinationResults(const model::TKombTag& tag);

// One reaction (H, V, M) into a record of the reactions envelope.
void MergeReaction(model::TKombReakRec& rec, double h, double v, double m, const model::TKombTag& tag);

// One point of a result segment: forces M, T, N and the stress ratios at
// the two extreme fibres (hasRatios false: no section, ratios untouched).
void MergeSegmentPoint(model::TKombPrzedzRec& rec, int k, double m, double t, double n, bool hasRatios, double r1,
                       double r2, const model::TKombTag& tag);

}  // namespace framecalc::analysis
