/*
 * Gathers the load combinations behind a bar's stored extremes and picks the one with the highest
 * utilisation through an evaluator supplied by the caller. Group tags pass unchanged from the list
 * into the reported block, and become bit sets only when ActiveGroupsOf converts them.
 */
#include "timbdesold/link/governing_combinations.h"

#include <algorithm>

namespace timbdesold {

namespace fm = framecalc::model;

void AddGoverningCombination(std::vector<GoverningCandidate>& list, const fm::TKombTag& tag) {
  // Seven bar extremes plus two for each of two nodes make 11, so the limit cuts nothing from
  // BarGoverningCandidates; another source would need it raised.
  if (list.size() >= kMaxGoverningCandidates) return;
  const bool listed =
      std::any_of(list.begin(), list.end(), [&](const GoverningCandidate& c) { return c.First == tag.Groups; });
  if (!listed) list.push_back({tag.Groups, tag.MinFactorGroups});
}

std::vector<GoverningCandidate> BarGoverningCandidates(const fm::TKombPrRec& bar, const fm::TKombPrzemWzRec* nodeA,
                                                      const fm::TKombPrzemWzRec* nodeB) {
  std::vector<GoverningCandidate> list;
  for (const fm::TKombExtreme* e : {&bar.MaxStress, &bar.MaxM, &bar.MinM, &bar.MaxAbsT, &bar.MaxN, &bar.MinN,
                                    &bar.MaxRelDeflection}) {
    AddGoverningCombination(list, e->Tag);
  }
  for (const auto member : {&fm::TKombPrzemWzRec::MaxAbsUx, &fm::TKombPrzemWzRec::MaxAbsUy}) {
    for (const fm::TKombPrzemWzRec* node : {nodeA, nodeB}) {
      if (node != nullptr) AddGoverningCombination(list, (node->*member).Tag);
    }
  }
  return list;
}

WykorzystanieData EvaluateGoverningCombinations(const std::vector<GoverningCandidate>& candidates,
                                                const CandidateEvaluator& evaluate) {
  WykorzystanieData best;
  best.Panel = -1;
  best.Side = 1;
  for (const GoverningCandidate& c : candidates) {
    MemberUtilisation u;
    if (!evaluate(c, u)) continue;
    // The strict comparison keeps the earlier candidate on a tie: 0.8, 0.9, 0.9 reports the
    // second.
    if (u.Utilisation > best.Utilisation) {
      best.Panel = u.Panel;
      best.Side = u.Side;
      best.Utilisation = u.Utilisation;
      best.X = u.X;
      best.Groups = c.First;
      best.SecondGroups = c.Second;
    }
  }
  // No candidate, or none that any check gave a ratio: no verdict.
  best.NotChecked = best.Panel < 0;
  return best;
}

WykorzystanieData NotCheckedUtilisation() {
  WykorzystanieData d;
  d.Panel = -1;
  d.Side = 0;
  d.Utilisation = 0;
  d.X = 0;
  d.NotChecked = true;
  return d;
}

std::array<std::uint32_t, 2> ActiveGroupsOf(const WykorzystanieData& block) {
  return {fm::TagToGroupSet(block.Groups), fm::TagToGroupSet(block.SecondGroups)};
}

}  // namespace timbdesold
