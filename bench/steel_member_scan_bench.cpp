// The member check engine over the 156-bar fixture frame: every bar, in
// both result sets, handed over as framecalc hands it, prepared (working
// section, evaluation at mid-length) and scanned with the governing check
// at every scan point, as "Wykorzystanie" and each report chapter do. The
// counters give the scan points and the heap allocations per scan point
// (counted by this program's operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/allocation_count.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/tools/member_task.h"

namespace {

const steeldes::tools::FixtureTask* Fixture() {
  static steeldes::tools::FixtureTask task;
  static const bool ok = [] {
    static_cast<void>(framecalc::kernel::SetMessageBoxPresenter(
        [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; }));
    return steeldes::tools::BuildFixtureTask(task);
  }();
  return ok ? &task : nullptr;
}

void BM_SteelMemberScanAllBars(benchmark::State& state) {
  const steeldes::tools::FixtureTask* task = Fixture();
  if (task == nullptr) {
    state.SkipWithError("the fixture frame could not be solved");
    return;
  }
  const int bars = static_cast<int>(task->First.size());
  long long points = 0;
  long long scanAllocations = 0;
  double largest = 0;
  // The run's tables, refilled for each member as the link refills them.
  steeldes::MemberTables tables;
  for (auto _ : state) {
    points = 0;
    scanAllocations = 0;
    for (int bar = 1; bar <= bars; ++bar) {
      for (bool second : {false, true}) {
        steeldes::tools::LoadFixtureMember(*task, bar, tables, second);
        steeldes::MemberRecord record = steeldes::tools::PlainMemberRecord(tables.Current.Bar(1).Length);
        steeldes::CheckData data;
        steeldes::MemberWorkingSection working(tables);
        working.State().BatchMode = 1;
        working.State().CurrentBar = bar;
        steeldes::tools::PrepareMember(working, record, data);
        const long long before = platform::testing::AllocationsSoFar();
        const steeldes::LengthScan scan = steeldes::ScanMemberLength(steeldes::GoverningCheck, 1, 0, record, data);
        const double max = scan.Max;
        scanAllocations += platform::testing::AllocationsSoFar() - before;
        points += scan.Points;
        largest = std::max(largest, max);
        benchmark::DoNotOptimize(max);
      }
    }
  }
  state.counters["bars"] = bars;
  state.counters["scanPoints"] = static_cast<double>(points);
  state.counters["allocsPerPoint"] = points != 0 ? static_cast<double>(scanAllocations) / points : 0;
  state.counters["maxUtilisation"] = largest;
  state.counters["pointRate"] =
      benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

// The scan alone, over bar 1's member as the report repeats it per chapter.
void BM_SteelMemberScanOneBar(benchmark::State& state) {
  const steeldes::tools::FixtureTask* task = Fixture();
  if (task == nullptr) {
    state.SkipWithError("the fixture frame could not be solved");
    return;
  }
  steeldes::MemberTables tables;
  steeldes::tools::LoadFixtureMember(*task, 1, tables, false);
  steeldes::MemberRecord record = steeldes::tools::PlainMemberRecord(tables.Current.Bar(1).Length);
  steeldes::CheckData data;
  steeldes::MemberWorkingSection working(tables);
  working.State().BatchMode = 1;
  steeldes::tools::PrepareMember(working, record, data);
  long long scanAllocations = 0;
  int points = 0;
  for (auto _ : state) {
    const long long before = platform::testing::AllocationsSoFar();
    const steeldes::LengthScan scan = steeldes::ScanMemberLength(steeldes::GoverningCheck, 1, 0, record, data);
    scanAllocations = platform::testing::AllocationsSoFar() - before;
    points = scan.Points;
    benchmark::DoNotOptimize(scan.Max);
  }
  state.counters["scanPoints"] = points;
  state.counters["allocsPerPoint"] = points != 0 ? static_cast<double>(scanAllocations) / points : 0;
}

}  // namespace

BENCHMARK(BM_SteelMemberScanAllBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SteelMemberScanOneBar)->Unit(benchmark::kMicrosecond);
