// The combination search of the timber checks: a 6 m glued beam of 100 ×
// 200 mm with a permanent group and seven variable groups, checked over the
// 128 pairs that hold the permanent group with any of the variable ones.
// Each pair is poked as "AktywneObc" and the model fetched again (three
// requests and two more pokes), so framecalc solves the frame for every
// exchange: over the DDE stand-in to the design host (framecalc's service in
// this process), and through a fake host that hands back each pair's
// results fetched beforehand, which leaves the checks' own share. Part of
// the link's benchmark program (Qt).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/testing/glued_beam.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "tests/designhost/design_host.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/link/framecalc_exchanges.h"

namespace {

namespace fm = framecalc::model;
namespace items = designprotocol;
using designmodule::TLoadSetPair;

constexpr int kVariableGroups = 7;

// The beam in framecalc's model with its groups and loads; false when its
// section cannot be made.
bool BuildBeam() {
  if (!designmodule::testing::BuildGluedBeamFrame()) return false;
  using namespace fm::testing;
  fm::TModelTables& m = fm::Model();
  m.GroupCount = kVariableGroups + 1;
  m.UsedGroups = 0;
  for (int g = 1; g <= m.GroupCount; ++g) {
    const char letter = static_cast<char>('A' + g - 1);
    m.Group(g) = fm::TGrupaObcRec{};
    m.Group(g).Letter = letter;
    m.Group(g).Kind = g == 1 ? fm::kGroupPermanent : fm::kGroupVariable;
    // A uniform load and a force, each group its own.
    FrameLoad(1, fm::kLoadDistributed, 0, 6, 0.05 * g, 0.05 * g, 0, letter);
    FrameLoad(1, fm::kLoadForce, 0.5 * g, 0.5 * g, 0.05 * g, 0.05 * g, 0, letter);
    m.UsedGroups |= fm::GroupLetterBit(letter);
  }
  m.ActiveGroups = m.UsedGroups;
  return true;
}

// The permanent group with every set of the variable ones.
std::vector<TLoadSetPair> AllPairs() {
  std::vector<TLoadSetPair> list;
  for (std::uint32_t subset = 0; subset < (1u << kVariableGroups); ++subset) {
    std::uint32_t set = fm::GroupLetterBit('A');
    for (int k = 0; k < kVariableGroups; ++k) {
      if (subset >> k & 1u) set |= fm::GroupLetterBit(static_cast<char>('B' + k));
    }
    designmodule::AddCombinationSetPair(list, {set, 0});
  }
  return list;
}

struct TBeamSetup {
  TBeamSetup() {
    previous = framecalc::kernel::SetMessageBoxPresenter(
        [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
    state.Task = &task;
    state.Dane = &dane;
    ok = BuildBeam() && host.Start();
    if (!ok) return;
    ok = client.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host.Handle()), "1");
    const std::optional<platform::Bytes> sections = client.RequestBinary(std::string(items::kItemAllSections));
    ok = ok && sections && designmodule::ReadPrzekrojeBlock(task, *sections) && exchanges.FetchModel();
    if (!ok) return;
    timbdes::SetDaneDefaults(dane, task.Prety[0]->L, 20, 20);
    dane.KlasaTrwania = 2;
    dane.Q = 0.4;
    dane.Mtor = 0.1;
    state.Pages = timbdes::SingleSectionPages();
    state.Pages.WezelA = state.Pages.WezelB = -1;
    state.CombinationList = AllPairs();
    state.Komb = state.Ekstremalne = true;
  }
  ~TBeamSetup() {
    client.CloseLink();
    framecalc::kernel::SetMessageBoxPresenter(previous);
  }
  TBeamSetup(const TBeamSetup&) = delete;
  TBeamSetup& operator=(const TBeamSetup&) = delete;

  void Report(benchmark::State& s, const timbdes::TCheckEngine& engine) const {
    s.counters["pairs"] = static_cast<double>(state.CombinationList.size());
    s.counters["governing"] = engine.Results().GoverningUtilisation;
    s.counters["kind"] = engine.Results().GoverningKind;
  }

  framecalc::kernel::MessageBoxPresenter previous;
  designhost::TDesignHost host;
  designmodule::TDdeClientConvPrv client;
  designmodule::TZadanie task;
  timbdes::TDane dane;
  timbdes::TDesignState state;
  timbdes::TDdeFramecalcExchanges exchanges{client, state, 0};
  bool ok = false;
};

void BM_TimberCombinationsOverDde(benchmark::State& s) {
  TBeamSetup setup;
  if (!setup.ok) {
    s.SkipWithError("the design host did not serve the beam");
    return;
  }
  timbdes::TCheckEngine engine(setup.state, &setup.exchanges);
  for (auto _ : s) engine.Recompute();
  setup.Report(s, engine);
}

// framecalc's answers of every pair, fetched once, handed back on each poke.
class TRecordedHost final : public designmodule::TCombinationHost {
 public:
  explicit TRecordedHost(TBeamSetup& setup) : setup_(setup) {
    for (const TLoadSetPair& pair : setup.state.CombinationList) {
      if (!setup.exchanges.PokeActiveGroups(pair) || !setup.exchanges.FetchModel()) continue;
      const designmodule::TPret& fresh = *setup.task.Prety[0];
      results_[{pair.First, pair.Second}] = {Copy(*fresh.TaskResults), Copy(*fresh.CurrentResults),
                                             Copy(*fresh.KeptResults)};
    }
  }
  bool PokeActiveGroups(const TLoadSetPair& pair) override {
    poked_ = pair;
    return true;
  }
  bool FetchModel() override {
    const auto it = results_.find({poked_.First, poked_.Second});
    if (it == results_.end()) return false;
    designmodule::TPret& bar = *setup_.task.Prety[0];
    setup_.task.ActiveGroups = poked_.First;
    setup_.task.SecondGroups = poked_.Second;
    for (auto [to, from] : {std::pair{bar.TaskResults.get(), it->second.Model.get()},
                            std::pair{bar.CurrentResults.get(), it->second.Current.get()},
                            std::pair{bar.KeptResults.get(), it->second.Kept.get()}}) {
      *to = *from;
      to->Owner = &bar;
    }
    return true;
  }
  void PostModelChanged(std::intptr_t) override {}

 private:
  struct TSaved {
    std::unique_ptr<designmodule::TWynikiPreta> Model, Current, Kept;
  };
  // Kept without an owner: the bar that had them goes with the next fetch.
  static std::unique_ptr<designmodule::TWynikiPreta> Copy(const designmodule::TWynikiPreta& r) {
    auto copy = std::make_unique<designmodule::TWynikiPreta>(r);
    copy->Owner = nullptr;
    return copy;
  }

  TBeamSetup& setup_;
  TLoadSetPair poked_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, TSaved> results_;
};

void BM_TimberCombinationsFakeHost(benchmark::State& s) {
  TBeamSetup setup;
  if (!setup.ok) {
    s.SkipWithError("the design host did not serve the beam");
    return;
  }
  TRecordedHost host(setup);
  timbdes::TCheckEngine engine(setup.state, &host);
  for (auto _ : s) engine.Recompute();
  setup.Report(s, engine);
}

}  // namespace

BENCHMARK(BM_TimberCombinationsOverDde)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimberCombinationsFakeHost)->Unit(benchmark::kMillisecond);
