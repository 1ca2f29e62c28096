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
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace {

using namespace framecalc;

int AddNode(double x, double y) { return model::testing::FrameNode(x, y); }

int AddBar(int a, int b, std::int32_t type) { return model::testing::FrameBar(a, b, type); }

void AddLoad(int bar, std::uint8_t kind, double a, double b, double p, double angle, char group) {
  model::testing::FrameLoad(bar, kind, a, b, p, p, angle, group);
}

void AddGroup(char letter, std::uint8_t kind, int rank, double gammaMax, double gammaMin) {
  model::TModelTables& m = model::Model();
  model::TGrupaObcRec& g = m.Group(++m.GroupCount);
  g = {};
  g.Letter = letter;
  g.Kind = kind;
  g.Rank = rank;
  g.GammaMax = gammaMax;
  g.GammaMin = gammaMin;
  m.UsedGroups |= model::GroupLetterBit(letter);
}

// Position of a group in the table (letters are added in order from A).
int GroupPosition(char letter) { return letter - 'A' + 1; }

// `bays` bays of 6 m, `storeys` storeys of 3.5 m on fixed bases; A (the
// dead load on every beam) is permanent with two factors.
struct Frame {
  int bays;
  int storeys;
  int Node(int column, int level) const { return 1 + level * (bays + 1) + column; }
};

Frame BuildSkeleton(int bays, int storeys, bool braced) {
  model::ResetModel();
  sections::ResetSectionTable();
  sections::ResetMaterialState();
  kernel::ResetParametry2D();
  analysis::ResetSolverState();
  sections::testing::AddSteelPlateSection(400, 200);
  model::TModelTables& m = model::Model();
  m.DesignLoads = 1;
  m.SecondOrder = 0;
  m.Imperfections = 0;
  for (int i = 1; i <= model::kMaxGroups; ++i)
    for (int j = 1; j <= model::kMaxGroups; ++j) m.Relation(i, j) = model::kRelationNone;
  const Frame f{bays, storeys};
  for (int level = 0; level <= storeys; ++level)
    for (int column = 0; column <= bays; ++column) AddNode(6.0 * column, 3.5 * level);
  for (int column = 0; column <= bays; ++column) {
    auto support = std::make_shared<model::TPodporaRec>();
    support->Kind = model::kSupportFixed;
    m.Node(f.Node(column, 0)).Support = support;
  }
  for (int level = 1; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) AddBar(f.Node(column, level - 1), f.Node(column, level), 0);
    for (int column = 0; column < bays; ++column) {
      const int b = AddBar(f.Node(column, level), f.Node(column + 1, level), 0);
      AddLoad(b, model::kLoadDistributed, 0, 6, 15, 0, 'A');
    }
    if (braced) {
      AddBar(f.Node(0, level - 1), f.Node(1, level), model::kReleaseCable);
      AddBar(f.Node(1, level - 1), f.Node(0, level), model::kReleaseCable);
    }
  }
  AddGroup('A', model::kGroupPermanent, 1, 1.35, 1.0);
  return f;
}

// The beams of storey `level`, and the columns of the left (right) side.
int BeamOf(const Frame& f, int level, int bay) {
  // Bars per storey: columns then beams (and two cables when braced).
  (void)f;
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    if (bar.NodeA == f.Node(bay, level) && bar.NodeB == f.Node(bay + 1, level)) return b;
  }
  return 0;
}
int ColumnBelow(const Frame& f, int level, int column) {
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    if (bar.NodeA == f.Node(column, level - 1) && bar.NodeB == f.Node(column, level)) return b;
  }
  return 0;
}

// 2 bays, 6 storeys (30 bars): A dead load, B imposed loads, C and D wind
// from the left and from the right (never together); no criteria: every
// group optional.
void TypicalFrame() {
  const Frame f = BuildSkeleton(2, 6, false);
  AddGroup('B', model::kGroupVariable, 1, 1.5, 1.5);
  AddGroup('C', model::kGroupVariable, 2, 1.5, 1.5);
  AddGroup('D', model::kGroupVariable, 2, 1.5, 1.5);
  for (int level = 1; level <= 6; ++level) {
    for (int bay = 0; bay < 2; ++bay) AddLoad(BeamOf(f, level, bay), model::kLoadDistributed, 0, 6, 10, 0, 'B');
    AddLoad(ColumnBelow(f, level, 0), model::kLoadForce, 3.5, 3.5, 8, 90, 'C');
    AddLoad(ColumnBelow(f, level, 2), model::kLoadForce, 3.5, 3.5, 8, -90, 'D');
  }
  model::Model().Relation(GroupPosition('C'), GroupPosition('D')) = model::kRelationExclude;
}

// 6 bays, 12 storeys (156 bars; with bracing 5 bays and 24 cables): A dead
// load; B..M imposed load of storey 1..12; N..S a force at mid-span of bay
// 1..6 of every storey; T, U wind from either side (exclusive); V a force on
// the columns; W an accidental impact at the ground storey (with A only
// through its criterion); X a second imposed load of the roof. N and O act
// together.
void LargestFrame(bool braced) {
  const int bays = braced ? 5 : 6;
  const Frame f = BuildSkeleton(bays, 12, braced);
  for (char g = 'B'; g <= 'M'; ++g) AddGroup(g, model::kGroupVariable, 1, 1.5, 1.5);
  for (char g = 'N'; g <= 'S'; ++g) AddGroup(g, model::kGroupVariable, 2, 1.5, 1.5);
  AddGroup('T', model::kGroupVariable, 3, 1.5, 1.5);
  AddGroup('U', model::kGroupVariable, 3, 1.5, 1.5);
  AddGroup('V', model::kGroupVariable, 2, 1.3, 1.3);
  AddGroup('W', model::kGroupAccidental, 1, 1.0, 1.0);
  AddGroup('X', model::kGroupVariable, 4, 1.5, 1.5);
  for (int level = 1; level <= 12; ++level) {
    for (int bay = 0; bay < bays; ++bay) {
      const int beam = BeamOf(f, level, bay);
      AddLoad(beam, model::kLoadDistributed, 0, 6, 8, 0, static_cast<char>('B' + level - 1));
      AddLoad(beam, model::kLoadForce, 3, 3, 20, 0, static_cast<char>('N' + bay % 6));
      if (level == 12) AddLoad(beam, model::kLoadDistributed, 1, 5, 4, 0, 'X');
    }
    AddLoad(ColumnBelow(f, level, 0), model::kLoadForce, 3.5, 3.5, 6, 90, 'T');
    AddLoad(ColumnBelow(f, level, bays), model::kLoadForce, 3.5, 3.5, 6, -90, 'U');
    AddLoad(ColumnBelow(f, level, 1), model::kLoadForce, 1.75, 1.75, 10, 0, 'V');
  }
  AddLoad(ColumnBelow(f, 1, 2), model::kLoadForce, 1.0, 1.0, 50, 90, 'W');
  model::TModelTables& m = model::Model();
  m.Relation(GroupPosition('T'), GroupPosition('U')) = model::kRelationExclude;
  m.Relation(GroupPosition('N'), GroupPosition('N')) = model::kRelationNone;
  m.Relation(GroupPosition('N'), GroupPosition('O')) = model::kRelationTogether;
  m.CombinationCriteria[0] = {"A", "B/C/D+N+O+T/U"};
  m.CombinationCriteria[1] = {"A+W", "Q+R+S+V+X"};
  m.CombinationCriteria[2] = {"A", "E/F/G/H/I/J/K/L/M+P+Q+T/U"};
}

void Run(benchmark::State& state, void (*build)(), bool combine) {
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdOk; });
  build();
  analysis::CombineGroupSolutions() = combine;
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
    if (!analysis::RunCombinations()) {
      state.SkipWithError("the combination run failed");
      break;
    }
  }
  analysis::CombineGroupSolutions() = true;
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
