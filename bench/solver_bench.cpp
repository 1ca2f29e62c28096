// The static solver on a typical 30-bar frame (first order) and on the
// largest frame the tables hold: 156 bars, second order with tension-only
// bracing cables and imperfections.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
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

// A steel plate 300 × 150 mm as the one section of every bar.
void PlateSection() { sections::testing::AddSteelPlateSection(300, 150); }

int AddNode(double x, double y) { return model::testing::FrameNode(x, y); }

int AddBar(int a, int b, std::int32_t type) {
  const int n = model::testing::FrameBar(a, b, type);
  if (n > 0) {
    model::Model().Bar(n).SwayImperfection = 1.0 / 300;
    model::Model().Bar(n).BowImperfection = 1.0 / 500;
  }
  return n;
}

void AddLoad(int bar, std::uint8_t kind, double a, double b, double p, double angle) {
  model::testing::FrameLoad(bar, kind, a, b, p, p, angle, 'A');
}

// A frame of `bays` bays of 6 m and `storeys` storeys of 3.5 m on fixed
// bases, the beams under 20 kN/m, wind of 5 kN at every left column top,
// and, when `bracedBay` > 0, crossed cables in that bay.
void BuildFrame(int bays, int storeys, int bracedBay, bool secondOrder) {
  model::ResetModel();
  sections::ResetSectionTable();
  sections::ResetMaterialState();
  kernel::ResetParametry2D();
  analysis::ResetSolverState();
  PlateSection();
  model::TModelTables& m = model::Model();
  m.GroupCount = 1;
  m.Group(1).Letter = 'A';
  m.ActiveGroups = m.UsedGroups = model::GroupLetterBit('A');
  m.DesignLoads = 0;
  m.SecondOrder = secondOrder ? 1 : 0;
  m.Imperfections = secondOrder ? 1 : 0;
  auto node = [&](int column, int level) { return 1 + level * (bays + 1) + column; };
  for (int level = 0; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) AddNode(6.0 * column, 3.5 * level);
  }
  for (int column = 0; column <= bays; ++column) {
    auto support = std::make_shared<model::TPodporaRec>();
    support->Kind = model::kSupportFixed;
    m.Node(node(column, 0)).Support = support;
  }
  for (int level = 1; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) {
      const int b = AddBar(node(column, level - 1), node(column, level), model::kReleaseRigidRigid);
      if (column == 0) AddLoad(b, model::kLoadForce, 3.5, 3.5, 5, 90);
    }
    for (int column = 0; column < bays; ++column) {
      const int b = AddBar(node(column, level), node(column + 1, level), model::kReleaseRigidRigid);
      AddLoad(b, model::kLoadDistributed, 0, 6, 20, 0);
    }
    if (bracedBay > 0) {
      AddBar(node(bracedBay - 1, level - 1), node(bracedBay, level), model::kReleaseCable);
      AddBar(node(bracedBay, level - 1), node(bracedBay - 1, level), model::kReleaseCable);
    }
  }
  model::UpdateNodeJoints();
}

void RunFrame(benchmark::State& state, int bays, int storeys, int bracedBay, bool secondOrder) {
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  BuildFrame(bays, storeys, bracedBay, secondOrder);
  state.counters["bars"] = model::Model().BarCount;
  for (auto _ : state) {
    model::Model().ResultsValid = 0;
    if (!analysis::RunStaticAnalysis()) {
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
    const bool ok = stability ? analysis::CalcBucklingLengths(1, model::Model().BarCount)
                              : analysis::CalcBucklingLengthsPN(1, model::Model().BarCount);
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

}  // namespace

BENCHMARK(BM_Typical30BarFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Largest156BarFrameSecondOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucklingLengthsStability156Bars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucklingLengthsCode156Bars)->Unit(benchmark::kMillisecond);
