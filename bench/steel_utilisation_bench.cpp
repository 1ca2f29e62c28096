// "WykorzKomb" over every bar of the largest combination frame (156 bars,
// 24 groups): steeldes's run and framecalc's design service (the design
// host, with model tables of its own) in this process, over the DDE
// stand-in. For each bar steeldes reads the member, then for each governing
// combination pokes "AktywneObc" (framecalc solves the frame for it), reads
// the bar's forces again and evaluates the member, and pokes the
// utilisation record. It belongs to the link's benchmark program (Qt).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/steel_over_host.h"
#include "designprotocol/design_items.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/steel_run.h"
#include "tests/designhost/design_host.h"

namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void BM_SteelUtilisationCombinationsOverDde(benchmark::State& state) {
  const framecalc::kernel::MessageBoxPresenter previous = framecalc::kernel::SetMessageBoxPresenter(
      [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });
  const std::filesystem::path bin = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "fc-steel-bench";
  std::filesystem::create_directories(work);
  framecalc::kernel::Parametry2D().FolderRoboczy = work.string() + "/";
  framecalc::kernel::Parametry2D().FolderProfili = (bin / "../Katalogi").lexically_normal().string() + "/";
  // framecalc's service, in this process too, reads the options again.
  framecalc::kernel::Parametry2D().SaveToRegistry();

  designhost::TDesignHost host;
  if (const char* failed = steel_bench::ServeLargestFrame(host, work)) {
    state.SkipWithError(failed);
    return;
  }
  fm::TModelTables& framecalc = fm::Model();
  const int bars = framecalc.BarCount;
  const std::string n = std::to_string(host.Handle());
  steel_bench::SteelSide steel(framecalc);
  steel_bench::CountingLink& link = steel.Link;
  long acknowledged = 0;
  for (auto _ : state) {
    link.Requests = link.Pokes = link.ActiveSets = 0;
    link.Fingerprint = steel_bench::CountingLink::kFingerprintStart;
    acknowledged = 0;
    for (int bar = 1; bar <= bars; ++bar)
      acknowledged += steel.Run.SteelDdeServerCallback("WykorzKomb " + std::to_string(bar) + " " + n + " " + n + " Rama");
  }
  long records = 0;
  for (const designhost::TPoked& p : host.Pokes())
    if (p.Item == designprotocol::kItemUtilisation && p.Data.size() == 45) ++records;
  state.counters["bars"] = bars;
  state.counters["acknowledged"] = static_cast<double>(acknowledged);
  state.counters["records"] = static_cast<double>(records);
  state.counters["candidates"] = static_cast<double>(link.ActiveSets);
  state.counters["requests"] = static_cast<double>(link.Requests);
  state.counters["pokes"] = static_cast<double>(link.Pokes);
  state.counters["messages"] = steel.Notifier.Messages;
  if (link.Fingerprinting) {
    char fingerprint[24];
    std::snprintf(fingerprint, sizeof fingerprint, "link %016llx", static_cast<unsigned long long>(link.Fingerprint));
    state.SetLabel(fingerprint);
  }
  host.Stop();
  std::filesystem::remove_all(work);
  framecalc::kernel::SetMessageBoxPresenter(previous);
}

}  // namespace

BENCHMARK(BM_SteelUtilisationCombinationsOverDde)->Unit(benchmark::kMillisecond)->Iterations(1);
