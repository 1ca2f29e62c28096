/*
 * Keeps loads tied to schedule records in step with those records. A refresh reads the schedule
 * through the supplied library, matches records to loads by three ids, stores the fresh record in
 * the load and then derives the load's values from it. A load whose record is not found loses its
 * link but keeps its values. The functions share one walk over the bars of the global model, which
 * are numbered from 1.
 */
#include "framecalc/analysis/linked_loads.h"

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"

namespace framecalc::analysis {
namespace {

bool SameScheduleRecord(const model::TZestaw& a, const model::TZestaw& b) {
  return a.Id(0) == b.Id(0) && a.Id(1) == b.Id(1) && a.Id(2) == b.Id(2);
}

// Calls `visit` for every load of the user bars; sub-bars are not visited.
template <typename Visit>
void ForEachUserLoad(Visit visit) {
  model::TModelTables& m = model::Model();
  for (int n = 1; n <= m.BarCount; ++n) {
    for (model::TObcPretaRec& load : m.Bar(n).Loads) visit(load);
  }
}

}  // namespace

bool HasLinkedCatalogLoads() {
  bool linked = false;
  ForEachUserLoad([&](const model::TObcPretaRec& load) { linked = linked || load.ScheduleEntry.IsLinked(); });
  return linked;
}

void UnlinkCatalogLoads() {
  // Only the first id is overwritten; the other ids and both values stay.
  ForEachUserLoad([](model::TObcPretaRec& load) { load.ScheduleEntry.SetId(0, -1); });
}

void RecalcLinkedLoad(model::TObcPretaRec& load) {
  if (!load.ScheduleEntry.IsLinked()) return;
  const std::optional<double> value = LoadFormulaValue(load.Kind, load.ScheduleEntry.Jednostka_ID(),
                                                       load.ScheduleEntry.Qk(), load.ScheduleFactors);
  // Clearing P2 first leaves 0 for forces and moments; a formula without a value gives 0 for both.
  load.P2 = 0;
  load.P1 = value.value_or(0.0);
  // Distributed and temperature loads come out uniform: pb = pa, Td = Tg.
  if (load.Kind != model::kLoadForce && load.Kind != model::kLoadMoment) load.P2 = load.P1;
}

bool RefreshLinkedLoads(ScheduleLibrary* library, const std::string& folder) {
  if (library == nullptr) return false;
  TZestawArray schedule;
  // A missing export returns quietly below, while a reported 0 or an empty array can warn.
  const std::optional<int> result = library->PobierzWszystkie(folder + kScheduleName, schedule);
  if (!result) return false;
  // An unreadable schedule says nothing about which records are gone: the
  // links must survive a missing file or a locked database.
  if (*result == 0 || schedule.empty()) {
    if (HasLinkedCatalogLoads()) {
      kernel::AppMessageBox(kernel::ResText(kTextScheduleDataMissing), kernel::kMbOk | kernel::kMbIconWarning);
    }
    return false;
  }
  bool changed = false;
  bool unlinked = false;
  ForEachUserLoad([&](model::TObcPretaRec& load) {
    if (!load.ScheduleEntry.IsLinked()) return;
    bool matched = false;
    for (const model::TZestaw& entry : schedule) {
      if (!SameScheduleRecord(entry, load.ScheduleEntry)) continue;
      matched = true;
      // The record must be stored before the recalculation, which reads Qk from it. The loop runs
      // on after a match, so of several records with equal ids the last one decides.
      load.ScheduleEntry = entry;
      const double old1 = load.P1;
      const double old2 = load.P2;
      RecalcLinkedLoad(load);
      if (kernel::FloatSign(load.P1 - old1) != 0 || kernel::FloatSign(load.P2 - old2) != 0) changed = true;
    }
    if (!matched) {
      load.ScheduleEntry.SetId(0, -1);
      unlinked = true;
    }
  });
  if (unlinked) kernel::AppMessageBox(kernel::ResText(kTextScheduleDataMissing), kernel::kMbOk);
  return changed;
}

}  // namespace framecalc::analysis
