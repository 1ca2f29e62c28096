// The static solver on a typical 30-bar frame (first order) and on the
// largest frame the tables hold: 156 bars with tension-only bracing cables,
// in first order and in second order with imperfections; and the buckling
// lengths of that frame by both methods.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace {

using namespace framecalc;

void BuildFrame(int bays, int storeys, int bracedBay, bool secondOrder) {
  analysis::bench_frames::BuildSolverFrame(bays, storeys, bracedBay, secondOrder);
}

void RunFrame(benchmark::State& state, int bays, int storeys, int bracedBay, bool secondOrder) {
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  BuildFrame(bays, storeys, bracedBay, secondOrder);
  state.counters["bars"] = model::Model().BarCount;
  for (auto _ : state) {
    model::Model().ResultsValid = 0;
    if (!analysis::RunStaticAnalysis(model::Model())) {
      state.SkipWithError("the analysis failed");
      break;
    }
  }
  kernel::SetMessageBoxPresenter(old);
}

// Buckling lengths of every bar, by the stability method or the code formulas.
void RunBuckling(benchmark::State& state, bool stability) {
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  BuildFrame(5, 12, 3, false);  // the same 156 bars as the largest static run
  state.counters["bars"] = model::Model().BarCount;
  for (auto _ : state) {
    analysis::DlugosciWyboczeniowe().reset();
    analysis::DlugosciWyboczeniowePN().reset();
    const bool ok = stability ? analysis::CalcBucklingLengths(model::Model(), 1, model::Model().BarCount)
                              : analysis::CalcBucklingLengthsPN(model::Model(), 1, model::Model().BarCount);
    if (!ok) {
      state.SkipWithError("the buckling lengths failed");
      break;
    }
  }
  kernel::SetMessageBoxPresenter(old);
}

void BM_BucklingLengthsStability156Bars(benchmark::State& state) { RunBuckling(state, true); }
void BM_BucklingLengthsCode156Bars(benchmark::State& state) { RunBuckling(state, false); }

// 2 bays, 6 storeys: 18 columns, 12 beams.
void BM_Typical30BarFrame(benchmark::State& state) { RunFrame(state, 2, 6, 0, false); }
// 5 bays, 12 storeys: 72 columns, 60 beams, 24 cables.
void BM_Largest156BarFrameSecondOrder(benchmark::State& state) { RunFrame(state, 5, 12, 3, true); }
void BM_Largest156BarFrameFirstOrder(benchmark::State& state) { RunFrame(state, 5, 12, 3, false); }

}  // namespace

BENCHMARK(BM_Typical30BarFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Largest156BarFrameSecondOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Largest156BarFrameFirstOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucklingLengthsStability156Bars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucklingLengthsCode156Bars)->Unit(benchmark::kMillisecond);
