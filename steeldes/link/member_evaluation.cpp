/*
 * Evaluates the bar for one load state and searches the combinations behind its extreme forces for
 * the one that uses the member most. BarCandidates turns the stored extremes into a short list
 * without repeated first sets; EvaluateGoverningCombinations then makes each entry active over the
 * open conversation, reads the forces again and calls the evaluator on them. The steps share the
 * session's tables and the member record, so an evaluation is valid only for the forces read just
 * before it. Results are written into the candidate slots first and compared only after the walk.
 */
#include "steeldes/link/member_evaluation.h"

#include "designprotocol/design_items.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/working_section.h"

namespace steeldes {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

MemberEvaluation EvaluateMemberAtCombination(CheckFunction check, MemberRecord& record, CheckData& data) {
  const fm::TPretRec& bar = TablesOf(data).Bar(1);
  const bool tapered = bar.SectionA != bar.SectionB;
  MemberWorkingSection& run = WorkingSectionOf(data);
  // The bar's forces stay as they are from the evaluation at mid-length to
  // the end of the scan: the scan's reuse covers both.
  const ScanReuseScope reuse(&run.Reuse());
  fs::TPrzekroj& working = run.At(bar.Length / 2);
  SetCheckOptions(working, tapered, record, data);
  // The value at mid-length is dropped; the call matters for what it leaves behind. The lateral
  // buckling question on the next line is asked about this evaluation, before the scan moves on.
  CheckUtilisation(1, 1, working, bar.Length / 2, record, data);
  MemberEvaluation result;
  result.LtbUnchecked = LateralBucklingUnchecked(working, record, data, bar.Length);
  // The deflection check is called once and not scanned, so X stays 0 and Side stays 1 in its
  // result.
  if (check == &DeflectionCheckAt) {
    result.Utilisation = check(1, 1, working, 0, record, data);
  } else {
    const LengthScan scan = ScanMemberLength(check, 1, 0, record, data);
    result.Utilisation = scan.Max;
    result.X = scan.X;
    if (scan.Side) result.Side = *scan.Side;
  }
  // Read last, so that the index is the one left by the check or the scan and not by the
  // mid-length evaluation.
  result.K = run.State().GoverningCheckIndex;
  return result;
}

void AddCandidateCombination(const fm::GroupTag& first, const fm::GroupTag& second, CandidateList& candidates) {
  for (const UtilisationRecord& c : candidates)
    if (c.FirstSet == first) return;
  // BarCandidates offers at most 7 bar extremes and 4 node values, 11 in all, so its own list just
  // fits under the limit.
  if (candidates.size() >= kMaxCandidates) return;
  UtilisationRecord slot;
  slot.FirstSet = first;
  slot.SecondSet = second;
  candidates.push_back(slot);
}

CandidateList BarCandidates(const fm::TKombPrRec& bar, const fm::TKombPrzemWzRec* startNode,
                            const fm::TKombPrzemWzRec* endNode) {
  CandidateList candidates;
  auto add = [&](const fm::TKombExtreme& e) {
    AddCandidateCombination(e.Tag.Groups, e.Tag.MinFactorGroups, candidates);
  };
  for (const fm::TKombExtreme* e :
       {&bar.MaxStress, &bar.MaxM, &bar.MinM, &bar.MaxAbsT, &bar.MaxN, &bar.MinN, &bar.MaxRelDeflection})
    add(*e);
  // Two loops keep the order ux start, ux end, uy start, uy end. The order counts, because the
  // earlier of two equal utilisations is reported and the earlier of two equal first sets is kept.
  for (const fm::TKombPrzemWzRec* node : {startNode, endNode})
    if (node != nullptr) add(node->MaxAbsUx);
  for (const fm::TKombPrzemWzRec* node : {startNode, endNode})
    if (node != nullptr) add(node->MaxAbsUy);
  return candidates;
}

UtilisationRecord EvaluateGoverningCombinations(const MemberEvaluator& evaluate, MemberSession& session,
                                                MemberRecord& record, CheckData& data) {
  UtilisationRecord result;
  // Until a combination has been evaluated, the result is no verdict.
  result.NotChecked = true;
  fm::TModelTables& m = session.Tables();
  const fm::TCombinationArrays& arrays = session.Combinations;
  const int bar = session.Bar;
  // Leaves before anything is poked, so framecalc's active sets and the model's tables are
  // unchanged and the result still says it was not checked.
  if (m.CombinationResultsValid == 0 || bar < 1 || static_cast<std::size_t>(bar) > arrays.Pr.size()) return result;
  auto node = [&](int n) -> const fm::TKombPrzemWzRec* {
    return n >= 1 && static_cast<std::size_t>(n) <= arrays.PrzemWz.size() ? &arrays.PrzemWz[n - 1] : nullptr;
  };
  const fm::TKombPrRec barExtremes = arrays.Pr[bar - 1];
  CandidateList candidates = BarCandidates(barExtremes, node(session.StartNode), node(session.EndNode));

  for (UtilisationRecord& slot : candidates) {
    if (!session.Conversation) break;
    const platform::Bytes sets = PackAktywneObc(slot.FirstSet, slot.SecondSet);
    static_cast<void>(session.Conversation->Poke(designprotocol::kItemActiveGroups, sets));
    // A failed refresh has already told the user and closed the conversation. The walk stops, but
    // the candidates evaluated so far still compete below.
    if (!RefreshMemberForces(session, &record)) break;
    const MemberEvaluation e = evaluate(record, data);
    slot.K = e.K;
    slot.Utilisation = e.Utilisation;
    slot.X = e.X;
    slot.Side = e.Side;
    slot.LtbUnchecked = e.LtbUnchecked;
    // The slot takes the sets the refreshed tables report, so it names the state the forces belong
    // to rather than the one asked for.
    slot.FirstSet = LowSetBytes(m.ActiveGroups);
    slot.SecondSet = LowSetBytes(m.MinFactorGroups);
    slot.Label = UtilisationLabel(e.K, e.Utilisation, data);
    result.NotChecked = false;
  }

  double largest = 0;
  bool ltbUnchecked = false;
  for (const UtilisationRecord& slot : candidates) {
    ltbUnchecked = ltbUnchecked || slot.LtbUnchecked;
    // Strictly larger, so with 0.62, 0.91 and 0.91 the second candidate is reported. A utilisation
    // of 0 never replaces the initial result.
    if (slot.Utilisation > largest) {
      largest = slot.Utilisation;
      result = slot;
      result.NotChecked = false;
    }
  }
  // Any combination that bent the member without the check leaves the
  // result on that assumption too: its own value may be the larger one.
  result.LtbUnchecked = ltbUnchecked;
  // The tables still carry the sets of the last refreshed candidate. Only the sets are put back
  // here; the forces are not read again.
  m.ActiveGroups = fm::TagToGroupSet(result.FirstSet);
  m.MinFactorGroups = fm::TagToGroupSet(result.SecondSet);
  return result;
}

}  // namespace steeldes
