// The sweep of the forces in an RC beam's longitudinal bars over every load
// combination of the beam (envelope mode) on the largest combination frame
// (156 bars, all 24 groups): the beam of storey 1, bay 1, designed as a
// 300 × 500 section of B25. Each combination is poked as "AktywneObc" and
// the bar data requested again, so framecalc solves the frame once per
// combination, as it does for a design program: over the DDE stand-in to
// the design host (framecalc's service in this process), and to that
// service without the transport; and through a fake host that hands back
// the bar data of each combination solved beforehand, which leaves the
// design program's own share. Part of the link's benchmark program (Qt).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/member/testing/link_host.h"
#include "concdes/checks/member/testing/server_host.h"
#include "concdes/checks/shear/shear_sections.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/checks/member/testing/fake_design_host.h"
#include "rcdesign/model/testing/rc_fixtures.h"
#include "tests/designhost/design_host.h"

namespace {

namespace fm = framecalc::model;
using rcdesign::LoadSetPair;

// The frame with its combination results, the designed beam's tables and
// its combinations, and the concrete beam over them.
struct SweepSetup {
  SweepSetup() {
    previous = framecalc::kernel::SetMessageBoxPresenter(
        [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
    framecalc::analysis::bench_frames::BuildLargestCombinationFrame(false);
    const framecalc::analysis::bench_frames::TCombinationFrame frame{6, 12};
    bar = framecalc::analysis::bench_frames::CombinationBeam(frame, 1, 0);
    ok = framecalc::analysis::RunCombinations(fm::Model());
    rcdesign::CollectBarCombinations(rc.context, bar, &fm::CombinationArrays());
    rc.context.Combinations = &fm::CombinationArrays();
    rc.context.Member.Length = fm::Model().Bar(bar).Length;
    rc.context.ActiveLoadSet = {fm::Model().ActiveGroups, fm::Model().MinFactorGroups};
    member.Fcd = 13.3;
    member.Bar = 1;
    rc.record.Cover = 0.05;
    rc.record.StirrupDiameterIndex = 4;
    for (double p : {0.0, 0.5, 1.0}) {
      rc.record.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 20, p, 30, 30, 30));
      rc.record.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(3, 16, p, 30, 30, 30));
    }
  }
  ~SweepSetup() { framecalc::kernel::SetMessageBoxPresenter(previous); }
  SweepSetup(const SweepSetup&) = delete;
  SweepSetup& operator=(const SweepSetup&) = delete;

  // The shear sections over the design tables, outside envelope mode.
  void BuildSections(concdes::ShearCheck& check) {
    rc.context.Options.EnvelopeMode = 0;
    concdes::BuildShearSections(member, check);
    concdes::ComputeShearAlongMember(member, check);
  }

  framecalc::kernel::MessageBoxPresenter previous;
  int bar = 0;
  bool ok = false;
  rcdesign::testing::MemberFixture rc{rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300})};
  rcdesign::SectionStateRec state;
  rcdesign::MemberContext member{rc.context, rc.record, state};
};

void Report(benchmark::State& state, const SweepSetup& s, const concdes::ShearCheck& check, std::size_t exchanges) {
  state.counters["combinations"] = static_cast<double>(s.rc.context.BarCombinations.size());
  state.counters["sections"] = static_cast<double>(check.Sections->size());
  state.counters["exchanges"] = static_cast<double>(exchanges);
  // The bottom bars' largest envelope value (kN), to show the sweep found forces.
  double largest = 0;
  for (const auto& section : *check.Sections) largest = std::max(largest, *section->BottomEnvelope);
  state.counters["maxFsBottom"] = largest;
}

// The timed sweeps over the design tables; `host` logs its exchanges.
template <class Host>
void TimeSweeps(benchmark::State& state, SweepSetup& s, fm::TModelTables& design, Host& host) {
  s.rc.context.Task = &design;
  concdes::ShearCheck check;
  s.BuildSections(check);
  std::size_t exchanges = 0;
  for (auto _ : state) {
    s.rc.context.Options.EnvelopeMode = 1;
    host.Log.clear();
    concdes::ComputeLongitudinalForces(s.member, check, &host, {});
    exchanges = host.Log.size();
  }
  Report(state, s, check, exchanges);
}

void BM_RcBarForceSweepOverDde(benchmark::State& state) {
  SweepSetup s;
  if (!s.ok) {
    state.SkipWithError("the combination run failed");
    return;
  }
  designhost::TDesignHost framecalc;
  if (!framecalc.Start()) {
    state.SkipWithError("the design host did not start");
    return;
  }
  designshell::TDdeFramecalcLink link(framecalc.Handle());
  const std::unique_ptr<designshell::TLinkConversation> conversation = link.Connect(s.bar);
  if (!conversation) {
    state.SkipWithError("no conversation");
    return;
  }
  concdes::testing::LinkDesignHost host(*conversation, fm::Model());
  std::unique_ptr<fm::TModelTables> design = std::make_unique<fm::TModelTables>();
  if (!concdes::testing::MemberTablesFromBlock(host.Request(designprotocol::kItemBarData), *design)) {
    state.SkipWithError("no bar data");
    return;
  }
  host.Design = design.get();
  TimeSweeps(state, s, *design, host);
}

void BM_RcBarForceSweepFramecalcService(benchmark::State& state) {
  SweepSetup s;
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
  TimeSweeps(state, s, *design, host);
}

void BM_RcBarForceSweepFakeHost(benchmark::State& state) {
  SweepSetup s;
  if (!s.ok) {
    state.SkipWithError("the combination run failed");
    return;
  }
  // Every combination's bar data, solved once.
  concdes::testing::ServerDesignHost server(fm::Model(), s.bar);
  std::map<std::pair<std::uint32_t, std::uint32_t>, fm::TModelTables*> tables;
  for (const LoadSetPair& set : s.rc.context.BarCombinations) {
    platform::BufferWriter out;
    out.U32(set.Id1);
    out.U32(set.Id2);
    (void)server.Poke(designprotocol::kItemActiveGroups, out.Data());
    tables[{set.Id1, set.Id2}] = server.Tables(designprotocol::kItemBarData);
  }
  std::unique_ptr<fm::TModelTables> design = std::make_unique<fm::TModelTables>();
  if (server.Tables(designprotocol::kItemBarData, design.get()) == nullptr) {
    state.SkipWithError("no bar data");
    return;
  }
  tables[{s.rc.context.ActiveLoadSet.Id1, s.rc.context.ActiveLoadSet.Id2}] = design.get();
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
  TimeSweeps(state, s, *design, host);
}

}  // namespace

BENCHMARK(BM_RcBarForceSweepOverDde)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcBarForceSweepFramecalcService)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcBarForceSweepFakeHost)->Unit(benchmark::kMillisecond);
