// The corrugated-web girder checks against framecalc's service in the
// design host: a 6 m simple span with a permanent and three variable groups.
// Every shear deflection asks framecalc for a unit-force solution (a poke
// and a request), so a recompute with the extremes on solves the frame once
// per x the searches sample; the scan does that for each of the eight pairs
// and remembers the unit states across them. Part of the link's benchmark
// program (Qt).
#include <benchmark/benchmark.h>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/testing/glued_beam.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "tests/designhost/design_host.h"
#include "wavebeam/checks/beam_checks.h"
#include "wavebeam/link/framecalc_exchanges.h"

namespace {

namespace fm = framecalc::model;
namespace items = designprotocol;
using wavebeam::TLoadSetPair;

constexpr int kGroups = 4;

bool BuildGirder() {
  if (!designmodule::testing::BuildGluedBeamFrame()) return false;
  fm::TModelTables& m = fm::Model();
  m.GroupCount = kGroups;
  m.UsedGroups = 0;
  for (int g = 1; g <= kGroups; ++g) {
    const char letter = static_cast<char>('A' + g - 1);
    m.Group(g) = fm::TGrupaObcRec{};
    m.Group(g).Letter = letter;
    m.Group(g).Kind = g == 1 ? fm::kGroupPermanent : fm::kGroupVariable;
    fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, 6, 0.2 * g, 0.2 * g, 0, letter);
    m.UsedGroups |= fm::GroupLetterBit(letter);
  }
  m.ActiveGroups = m.UsedGroups;
  return true;
}

struct TGirderSetup {
  TGirderSetup() {
    previous = framecalc::kernel::SetMessageBoxPresenter(
        [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
    ok = BuildGirder() && host.Start() &&
         client.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host.Handle()), "1");
    // The sections first, as the program reads them: the model's bars are
    // checked against them.
    if (ok) {
      const std::optional<platform::Bytes> sections = client.RequestBinary(std::string(items::kItemAllSections));
      ok = sections && designmodule::ReadPrzekrojeBlock(task, *sections) && exchanges.FetchModel();
    }
    if (!ok) return;
    dane = wavebeam::DefaultDane(task.Prety[0]->L);
    dane.Rozdzial = {wavebeam::TRozdzial{.X = 0}, wavebeam::TRozdzial{.X = task.Prety[0]->L}};
    state.Task = &task;
    state.BarIndex = 0;
    state.Dane = &dane;
    state.Section = wavebeam::GirderSection(1000, 200, 10, 200, 10, 2);
    state.Fyk1 = state.Fyk2 = 235;
    state.Ekstremalne = true;
    for (std::uint32_t subset = 0; subset < (1u << (kGroups - 1)); ++subset) {
      std::uint32_t set = fm::GroupLetterBit('A');
      for (int k = 0; k < kGroups - 1; ++k) {
        if (subset >> k & 1u) set |= fm::GroupLetterBit(static_cast<char>('B' + k));
      }
      state.CombinationList.push_back({set, 0});
    }
  }
  ~TGirderSetup() {
    client.CloseLink();
    framecalc::kernel::SetMessageBoxPresenter(previous);
  }
  TGirderSetup(const TGirderSetup&) = delete;
  TGirderSetup& operator=(const TGirderSetup&) = delete;

  framecalc::kernel::MessageBoxPresenter previous;
  designhost::TDesignHost host;
  designmodule::TDdeClientConvPrv client;
  wavebeam::TZadanie task;
  wavebeam::TDane dane;
  wavebeam::TGirderState state;
  double buckling = 1;
  wavebeam::TGirderFramecalcExchanges exchanges{client, task, buckling, 0};
  bool ok = false;
};

void RunGirder(benchmark::State& s, bool scan) {
  TGirderSetup setup;
  if (!setup.ok) {
    s.SkipWithError("the design host did not serve the girder");
    return;
  }
  setup.state.Komb = scan;
  wavebeam::TShearDeflection shear(setup.exchanges, nullptr);
  wavebeam::TGirderEffects effects(setup.state, shear);
  wavebeam::TGirderChecks checks(setup.state, effects, &setup.exchanges);
  const wavebeam::TGirderResistances r = wavebeam::ComputeResistances(setup.state, 235);
  for (auto _ : s) checks.Recompute(r);
  s.counters["unit_solutions_per_recompute"] =
      static_cast<double>(shear.Solutions()) / static_cast<double>(s.iterations());
  s.counters["pairs"] = scan ? static_cast<double>(setup.state.CombinationList.size()) : 1;
}

void BM_GirderRecomputeOverDde(benchmark::State& s) { RunGirder(s, false); }
void BM_GirderCombinationScanOverDde(benchmark::State& s) { RunGirder(s, true); }

}  // namespace

BENCHMARK(BM_GirderRecomputeOverDde)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GirderCombinationScanOverDde)->Unit(benchmark::kMillisecond);
