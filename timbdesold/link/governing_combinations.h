#pragma once
// The combinations that may govern a bar ("WykorzKomb"): those that set the
// bar's extreme forces and its end nodes' displacements, each a pair of
// three-byte group sets, de-duplicated on the first set. Each is made
// active in framecalc in turn and the member evaluated; the first with the
// largest utilisation above 0 is reported.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framecalc/model/combination_results.h"
#include "timbdesold/model/utilisation_block.h"

namespace timbdesold {

inline constexpr std::size_t kMaxGoverningCandidates = 11;

struct GoverningCandidate {
  framecalc::model::GroupTag First{}, Second{};
};

// Appends the pair unless its first set is listed already.
void AddGoverningCombination(std::vector<GoverningCandidate>& list, const framecalc::model::TKombTag& tag);

// The bar's candidates: its extremes of largest stress, largest and
// smallest M, largest |T|, largest and smallest N and largest deflection,
// then the largest |ux| of end A and of end B, then their largest |uy|.
// A missing node record adds nothing.
std::vector<GoverningCandidate> BarGoverningCandidates(const framecalc::model::TKombPrRec& bar,
                                                      const framecalc::model::TKombPrzemWzRec* nodeA,
                                                      const framecalc::model::TKombPrzemWzRec* nodeB);

// What one evaluation gives.
struct MemberUtilisation {
  std::int32_t Panel = -1;
  std::int32_t Side = 1;
  double Utilisation = 0;
  double X = 0;
};

// Makes a candidate's two sets active (in framecalc and in the forces) and
// evaluates the member; false when that failed.
using CandidateEvaluator = std::function<bool(const GoverningCandidate&, MemberUtilisation&)>;

// The block of the first candidate whose utilisation is the largest above
// 0; with no candidate above 0 the block of no check (panel -1, side 1,
// utilisation 0, no sets), marked not checked.
WykorzystanieData EvaluateGoverningCombinations(const std::vector<GoverningCandidate>& candidates,
                                                const CandidateEvaluator& evaluate);

// The block poked when a utilisation command cannot work one out (no usable
// bar, no combination results): marked as not checked, panel -1,
// utilisation 0 (label "?"), zeros elsewhere; never a verdict.
WykorzystanieData NotCheckedUtilisation();

// The active sets of a block as framecalc keeps them: bits 0..23 from the
// three bytes, bit 24 with bit 0.
std::array<std::uint32_t, 2> ActiveGroupsOf(const WykorzystanieData& block);

}  // namespace timbdesold
