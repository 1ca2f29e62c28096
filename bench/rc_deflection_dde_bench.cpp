// The stations of concdes's deflection check on an RC beam of the largest
// combination frame (156 bars, all 24 groups): the beam of storey 1, bay 1,
// a 300 × 500 section of B25. At each of its 33 stations the check asks
// framecalc for a unit force (poke "JednostkoweObcM", request
// "JednostkoweMomenty") under the characteristic and again under the
// long-term loads, as the first report of a bar does through its cracking
// and deflection chapters. Over the DDE stand-in to the design host
// (framecalc's service in this process). Part of the link's benchmark
// program (Qt).
#include <benchmark/benchmark.h>

#include <memory>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/testing/link_host.h"
#include "concdes/checks/member/testing/server_host.h"
#include "concdes/checks/member/testing/simple_span.h"
#include "designprotocol/design_items.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/model_tables.h"
#include "tests/designhost/design_host.h"

namespace {

namespace fm = framecalc::model;
namespace fd = designprotocol;

void BM_RcDeflectionStationsOverDde(benchmark::State& state) {
  const auto previous = framecalc::kernel::SetMessageBoxPresenter(
      [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
  framecalc::analysis::bench_frames::BuildLargestCombinationFrame(false);
  const int bar = framecalc::analysis::bench_frames::CombinationBeam({6, 12}, 1, 0);
  designhost::TDesignHost framecalc;
  if (!framecalc.Start()) {
    state.SkipWithError("the design host did not start");
    return;
  }
  designshell::TDdeFramecalcLink link(framecalc.Handle());
  const std::unique_ptr<designshell::TLinkConversation> conversation = link.Connect(bar);
  if (!conversation) {
    state.SkipWithError("no conversation");
    return;
  }
  concdes::testing::LinkDesignHost host(*conversation, fm::Model());
  fm::TModelTables design, allLoads, longTerm;
  if (!concdes::testing::MemberTablesFromBlock(host.Request(fd::kItemBarData), design) ||
      !concdes::testing::MemberTablesFromBlock(host.Request(fd::kItemBarDataCharacteristic), allLoads) ||
      !concdes::testing::MemberTablesFromBlock(host.Request(fd::kItemBarDataLongTerm), longTerm)) {
    state.SkipWithError("no bar data");
    return;
  }
  concdes::testing::ConcreteBeam beam;
  beam.rc.context.Member.Length = design.Bar(1).Length;
  std::size_t exchanges = 0;
  for (auto _ : state) {
    host.Log.clear();
    concdes::ServiceCheck check;
    check.Host = &host;
    check.Results = {&allLoads, &longTerm};
    beam.rc.context.Task = &design;
    concdes::BuildDeflectionStations(beam.member, check);
    concdes::ComputeStiffnessAlongMember(beam.member, check);
    exchanges = host.Log.size();
  }
  state.counters["exchanges"] = static_cast<double>(exchanges);
  framecalc::kernel::SetMessageBoxPresenter(previous);
}

}  // namespace

BENCHMARK(BM_RcDeflectionStationsOverDde)->Unit(benchmark::kMillisecond);
