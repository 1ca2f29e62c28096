// Load combinations with their envelopes: a typical 30-bar frame with four
// groups and the largest frame the tables hold (156 bars) with all 24 group
// letters, relations and three criteria. Each is run with the group
// solutions combined (the default) and with every combination solved on its
// own, to show what combining saves; a braced variant with tension-only
// cables must solve every combination.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/envelopes.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace {

using namespace framecalc;

void TypicalFrame() { analysis::bench_frames::BuildTypicalCombinationFrame(); }
void LargestFrame(bool braced) { analysis::bench_frames::BuildLargestCombinationFrame(braced); }

void Run(benchmark::State& state, void (*build)(), bool combine) {
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  build();
  // The estimate shown by the run: criterion 1 and every criterion with a
  // text; no criteria at all make every group optional.
  const model::LogKombType& criteria = model::Model().CombinationCriteria;
  std::int64_t candidates = 0;
  bool any = false;
  for (const model::LogKombRec& c : criteria) any |= !c.Always.empty() || !c.Optional.empty();
  if (!any) {
    candidates = analysis::EstimateCombinations({"", model::GroupLettersText()});
  } else {
    for (std::size_t i = 0; i < criteria.size(); ++i) {
      if (i == 0 || !criteria[i].Always.empty() || !criteria[i].Optional.empty())
        candidates += analysis::EstimateCombinations(criteria[i]);
    }
  }
  state.counters["bars"] = model::Model().BarCount;
  state.counters["groups"] = model::Model().GroupCount;
  state.counters["candidates"] = static_cast<double>(candidates);
  for (auto _ : state) {
    model::Model().CombinationResultsValid = 0;
    if (!analysis::RunCombinations(model::Model(), {.CombineGroupSolutions = combine})) {
      state.SkipWithError("the combination run failed");
      break;
    }
  }
  kernel::SetMessageBoxPresenter(old);
}

void BM_CombinationsTypical30Bars(benchmark::State& state) { Run(state, TypicalFrame, true); }
void BM_CombinationsTypical30BarsSolvedEach(benchmark::State& state) { Run(state, TypicalFrame, false); }
void BM_CombinationsLargest156Bars24Groups(benchmark::State& state) {
  Run(state, [] { LargestFrame(false); }, true);
}
void BM_CombinationsLargest156Bars24GroupsSolvedEach(benchmark::State& state) {
  Run(state, [] { LargestFrame(false); }, false);
}
void BM_CombinationsLargest156Bars24GroupsCables(benchmark::State& state) {
  Run(state, [] { LargestFrame(true); }, true);
}

}  // namespace

BENCHMARK(BM_CombinationsTypical30Bars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinationsTypical30BarsSolvedEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinationsLargest156Bars24Groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinationsLargest156Bars24GroupsSolvedEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombinationsLargest156Bars24GroupsCables)->Unit(benchmark::kMillisecond);
