// The envelope of the required reinforcement of an RC beam over every load
// combination of the beam, at its 51 design sections: the beam of storey 1,
// bay 1 of the largest combination frame (156 bars, all 24 groups), a
// 300 × 500 section of B25 with bars at both faces. Each combination is
// poked as "AktywneObc" and the bar data requested again: through a fake
// host that hands back the bar data of each combination solved beforehand
// (the design program's own share), and through framecalc's service in
// this process (framecalc solves the frame once per combination).
//
// A program of its own: it counts the heap allocations of the section
// computations (the design of one section for one combination) and of the
// whole run per combination.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include "concdes/checks/envelope/envelope.h"
#include "concdes/checks/member/testing/server_host.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/allocation_count.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/testing/fake_design_host.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace {

namespace fm = framecalc::model;
using rcdesign::LoadSetPair;

struct EnvelopeSetup {
  EnvelopeSetup() {
    previous = framecalc::kernel::SetMessageBoxPresenter(
        [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
    framecalc::analysis::bench_frames::BuildLargestCombinationFrame(false);
    bar = framecalc::analysis::bench_frames::CombinationBeam({6, 12}, 1, 0);
    ok = framecalc::analysis::RunCombinations(fm::Model());
    rcdesign::CollectBarCombinations(rc.context, bar, &fm::CombinationArrays());
    rc.context.Combinations = &fm::CombinationArrays();
    rc.context.CombinationFileRead = true;
    rc.context.Member.Length = fm::Model().Bar(bar).Length;
    rc.context.ActiveLoadSet = {fm::Model().ActiveGroups, fm::Model().MinFactorGroups};
    rc.context.Options.DesignSectionCount = 51;
    member.Fcd = 13.3;
    member.Bar = 1;
    rc.record.Cover = 0.05;
    for (double p : {0.0, 0.5, 1.0}) {
      rc.record.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 20, p, 30, 30, 30));
      rc.record.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(3, 16, p, 30, 30, 30));
    }
  }
  ~EnvelopeSetup() { framecalc::kernel::SetMessageBoxPresenter(previous); }
  EnvelopeSetup(const EnvelopeSetup&) = delete;
  EnvelopeSetup& operator=(const EnvelopeSetup&) = delete;

  framecalc::kernel::MessageBoxPresenter previous;
  int bar = 0;
  bool ok = false;
  rcdesign::testing::MemberFixture rc{rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300})};
  rcdesign::SectionStateRec state;
  rcdesign::MemberContext member{rc.context, rc.record, state};
};

// The timed runs over the design tables: every iteration starts from
// empty envelopes, so every section is designed for every combination.
template <class Host>
void TimeRuns(benchmark::State& state, EnvelopeSetup& s, fm::TModelTables& design, Host& host) {
  s.rc.context.Task = &design;
  rcdesign::BuildDesignSections(s.member);
  concdes::EnvelopeEnvironment env;
  env.Host = &host;
  // The section computation, with the allocations it makes; those of the
  // first combination apart (the run starts from lists that the end of the
  // previous run freed).
  long long solveAllocations = 0, solves = 0, laterAllocations = 0;
  const auto sections = static_cast<long long>(s.rc.context.DesignSections.Count());
  env.Solvers.DetermineRequiredReinforcement =
      [&](rcdesign::MemberContext& m, const framecalc::sections::TPrzekroj& section, rcdesign::SectionStateRec& st,
          const rcdesign::OutlinePoints& points, const rcdesign::TEdgeList& edges, const rcdesign::TZCollection& bars) {
        const long long before = platform::testing::AllocationsSoFar();
        const bool done = rcdesign::DetermineRequiredReinforcement(m, section, st, points, edges, bars);
        solveAllocations += platform::testing::AllocationsSoFar() - before;
        if (solves >= sections) laterAllocations += platform::testing::AllocationsSoFar() - before;
        ++solves;
        return done;
      };
  long long runAllocations = 0;
  std::size_t exchanges = 0;
  rcdesign::TPrzekWym* governing = nullptr;
  for (auto _ : state) {
    rcdesign::ClearRequiredEnvelope(s.rc.context);
    host.Log.clear();
    solveAllocations = solves = laterAllocations = 0;
    const long long before = platform::testing::AllocationsSoFar();
    (void)concdes::EnvelopeRequiredReinforcement(s.member, env, governing, true, concdes::kEnvelopeTopAndBottom);
    runAllocations = platform::testing::AllocationsSoFar() - before;
    exchanges = host.Log.size();
  }
  const double combinations = static_cast<double>(s.rc.context.BarCombinations.size());
  state.counters["combinations"] = combinations;
  state.counters["sections"] = s.rc.context.DesignSections.Count();
  state.counters["exchanges"] = static_cast<double>(exchanges);
  state.counters["allocsPerSolve"] = solves > 0 ? static_cast<double>(solveAllocations) / solves : 0;
  state.counters["allocsLaterSolves"] = static_cast<double>(laterAllocations);
  state.counters["allocsPerComb"] = combinations > 0 ? static_cast<double>(runAllocations) / combinations : 0;
  state.counters["maxReqTotal"] =
      governing != nullptr ? governing->ReqTotal.ReqBottom + governing->ReqTotal.ReqTop : 0;
}

void BM_RcEnvelopeFakeHost(benchmark::State& state) {
  EnvelopeSetup s;
  if (!s.ok) {
    state.SkipWithError("the combination run failed");
    return;
  }
  // Every combination's bar data, solved once.
  concdes::testing::ServerDesignHost server(fm::Model(), s.bar);
  std::map<std::pair<std::uint32_t, std::uint32_t>, fm::TModelTables*> tables;
  for (const LoadSetPair& set : s.rc.context.BarCombinations) {
    (void)rcdesign::PokeActiveLoadSet(server, set);
    tables[{set.Id1, set.Id2}] = server.Tables(designprotocol::kItemBarData);
  }
  std::unique_ptr<fm::TModelTables> design = std::make_unique<fm::TModelTables>();
  (void)rcdesign::PokeActiveLoadSet(server, s.rc.context.ActiveLoadSet);
  if (server.Tables(designprotocol::kItemBarData, design.get()) == nullptr) {
    state.SkipWithError("no bar data");
    return;
  }
  const fm::TPretRec active = design->Bar(1);
  rcdesign::testing::FakeDesignHost host;
  std::pair<std::uint32_t, std::uint32_t> poked{};
  host.OnPoke = [&](std::string_view, std::span<const std::uint8_t> data) {
    platform::BufferReader in(data);
    poked.first = in.U32();
    poked.second = in.U32();
    return true;
  };
  host.OnRefresh = [&] {
    const auto it = tables.find(poked);
    design->Bar(1) = it != tables.end() && it->second != nullptr ? it->second->Bar(1) : active;
  };
  TimeRuns(state, s, *design, host);
}

void BM_RcEnvelopeFramecalcService(benchmark::State& state) {
  EnvelopeSetup s;
  if (!s.ok) {
    state.SkipWithError("the combination run failed");
    return;
  }
  concdes::testing::ServerDesignHost host(fm::Model(), s.bar);
  std::unique_ptr<fm::TModelTables> design = std::make_unique<fm::TModelTables>();
  if (host.Tables(designprotocol::kItemBarData, design.get()) == nullptr) {
    state.SkipWithError("no bar data");
    return;
  }
  host.Design = design.get();
  TimeRuns(state, s, *design, host);
}

}  // namespace

BENCHMARK(BM_RcEnvelopeFakeHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcEnvelopeFramecalcService)->Unit(benchmark::kMillisecond);
