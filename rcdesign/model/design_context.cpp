/*
 * Hands out the run's model tables and combination results, resets what the design sections cache,
 * and gathers the load set pairs that govern one bar. The clearing functions act on the sections,
 * on the segment lists and on the caller's working record. CollectBarCombinations hands its pairs
 * to AddCombination through ActiveLoadSet, and BarCombinations holds the outcome without
 * duplicates.
 */
#include "rcdesign/model/design_context.h"

#include <algorithm>
#include <stdexcept>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"

namespace rcdesign {

framecalc::model::TModelTables& DesignContext::TaskTables() const {
  // A context without its run's tables would read whatever framecalc's
  // process model holds.
  if (Task == nullptr) throw std::logic_error("design run without a task");
  return *Task;
}

const framecalc::model::TPretRec& DesignContext::TaskBar(int n) const { return TaskTables().Bar(n); }

const framecalc::model::TWezelRec& DesignContext::TaskNode(int n) const { return TaskTables().Node(n); }

const framecalc::model::TCombinationArrays& DesignContext::CombinationResults() const {
  // Static because the function returns a reference: the empty arrays must outlive the call, and
  // contexts without results share them.
  static const framecalc::model::TCombinationArrays kNone;
  return Combinations != nullptr ? *Combinations : kNone;
}

void ClearRequiredEnvelope(DesignContext& context) {
  for (auto& section : context.DesignSections) {
    section->ReqCount = 0;
    section->ReqTop = {};
    section->ReqTotal = {};
    section->ReqBottom = {};
  }
}

void ClearCapacityEnvelope(DesignContext& context) {
  for (auto& section : context.DesignSections) {
    section->CapCount = 0;
    section->CapM1 = {};
    section->CapM2 = {};
    section->CapN1 = {};
    section->CapN2 = {};
  }
}

namespace {

void ClearSectionStateLists(DesignContext& context, SectionStateRec& state) {
  // Trimming to 0 moves the segments to the spare store up to its limit, so the next solution can
  // reuse them instead of allocating.
  TrimSegments(context.SpareSegments, context.ZoneSegments, 0);
  TrimSegments(context.SpareSegments, context.ZoneSegments2, 0);
  TrimSegments(context.SpareSegments, context.OutlineSegments, 0);
  state.Lambda = -2;
  state.EccKind = 4;
}

}  // namespace

void ClearCapacityResults(DesignContext& context, SectionStateRec& state) {
  ClearSectionStateLists(context, state);
  for (auto& section : context.DesignSections) section->CapacityResult.reset();
}

void ClearRequiredResults(DesignContext& context, SectionStateRec& state) {
  ClearSectionStateLists(context, state);
  for (auto& section : context.DesignSections) section->RequiredResult.reset();
}

void ClearAllResults(DesignContext& context, SectionStateRec& state) {
  ClearCapacityResults(context, state);
  ClearRequiredResults(context, state);
  // An empty std::function throws when called, so the call is skipped until a check has
  // registered.
  if (context.FreeMemberCheckLists) context.FreeMemberCheckLists();
}

void AddCombination(DesignContext& context) {
  const auto& list = context.BarCombinations;
  if (std::find(list.begin(), list.end(), context.ActiveLoadSet) == list.end()) {
    context.BarCombinations.push_back(context.ActiveLoadSet);
  }
}

void CollectBarCombinations(DesignContext& context, int bar, const framecalc::model::TCombinationArrays* results) {
  namespace fm = framecalc::model;
  context.BarCombinations.clear();
  // The list is already empty here, so null results or a bar out of range leave nothing of the
  // previous bar behind.
  if (results == nullptr || bar < 1 || static_cast<std::size_t>(bar) > results->Pr.size()) return;
  const LoadSetPair saved = context.ActiveLoadSet;
  std::size_t first = 0;
  // Przedz holds the intervals of the bars one after another. With segment counts 3, 2 and 4, bar
  // 3 starts at index 5 and reads 5 to 8; a negative count is taken as 0.
  for (int b = 1; b < bar; ++b) first += static_cast<std::size_t>(std::max(results->Pr[b - 1].SegmentCount, 0));
  const std::size_t count = static_cast<std::size_t>(std::max(results->Pr[bar - 1].SegmentCount, 0));
  // Largest M, smallest M, largest N, smallest N: the rows whose sets govern the bar.
  constexpr fm::TKombPrzedzForceRow kRows[] = {fm::kRowMaxM, fm::kRowMinM, fm::kRowMaxN, fm::kRowMinN};
  for (std::size_t r = first; r < first + count && r < results->Przedz.size(); ++r) {
    const fm::TKombPrzedzRec& interval = results->Przedz[r];
    // Points 1..16; point 0 is not read.
    for (int j = 1; j < fm::kSegmentSamples; ++j) {
      for (fm::TKombPrzedzForceRow row : kRows) {
        const fm::TKombTag& tag = interval.Forces[row][static_cast<std::size_t>(j)].Tag;
        // AddCombination takes its input from ActiveLoadSet, so the field is overwritten for each
        // tag and put back after the loops.
        context.ActiveLoadSet = {fm::TagToGroupSet(tag.Groups), fm::TagToGroupSet(tag.MinFactorGroups)};
        AddCombination(context);
      }
    }
  }
  context.ActiveLoadSet = saved;
}

}  // namespace rcdesign
