#pragma once
// The member evaluated for the load state framecalc has active, and the
// walk over the combinations that govern the bar's extreme forces
// ("WykorzKomb"): each is made active in framecalc, the forces read again
// and the member evaluated; the first largest utilisation is reported.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "framecalc/model/combination_results.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/link/member_requests.h"
#include "steeldes/link/utilisation_record.h"

namespace steeldes {

struct MemberEvaluation {
  double Utilisation = 0;
  double X = 0;  // m
  int Side = 1;
  int K = -1;    // the engine's governing check after the evaluation
  bool LtbUnchecked = false;  // φL = 1 taken without a lateral buckling check
};

// The working section `data` is bound to (std::logic_error without one),
// made for the current forces of bar 1 (a copy of its section, or the
// section between its two at mid-length), the check options, the evaluation
// at mid-length, then the length scan of `check` (the deflection check at
// x = 0 only).
MemberEvaluation EvaluateMemberAtCombination(CheckFunction check, MemberRecord& record, CheckData& data);

// How a combination walk evaluates the member (EvaluateMemberAtCombination
// with the governing check in the program; tests count).
using MemberEvaluator = std::function<MemberEvaluation(MemberRecord& record, CheckData& data)>;

inline constexpr std::size_t kMaxCandidates = 11;

using CandidateList = std::vector<UtilisationRecord>;

// Adds a combination unless one with the same first set is there already
// (the second set is not compared); at most kMaxCandidates.
void AddCandidateCombination(const framecalc::model::GroupTag& first, const framecalc::model::GroupTag& second,
                             CandidateList& candidates);

// The candidates of a bar: its extremes in the order maximum stress,
// largest M, smallest M, largest |T|, largest N, smallest N, largest
// deflection; then the end nodes' largest |ux| (start, end) and largest |uy|
// (start, end). A missing node record adds nothing.
CandidateList BarCandidates(const framecalc::model::TKombPrRec& bar, const framecalc::model::TKombPrzemWzRec* startNode,
                            const framecalc::model::TKombPrzemWzRec* endNode);

// The walk over the bar's candidates on the session's open conversation,
// when combination results are there: "AktywneObc" poked, the forces
// refreshed and the member evaluated for each; the result is the first
// candidate with the strictly largest utilisation above 0 (k -1 and
// utilisation 0 when none). framecalc keeps the last candidate active; the
// model's active sets become the result's.
UtilisationRecord EvaluateGoverningCombinations(const MemberEvaluator& evaluate, MemberSession& session,
                                                MemberRecord& record, CheckData& data);

}  // namespace steeldes
