// concdes's "Dokument" for one bar: the design dialog on bar 12 of the
// design host's row of concrete beams (a 6 m beam, 300 × 500 mm, 5 kN/m),
// with bars along the bottom and stirrups, the governing position searched
// on every panel, builds the whole report from the Polish template, its
// pictures drawn, each time with the checks' lists not yet built (as the
// first "Dokument" finds them: the deflection check then asks framecalc
// for a unit force at each of its stations under both load states); and
// the preview's text of it. framecalc is the design host, a second process
// over the DDE stand-in, as in the dialog's tests. A program of its own (Qt).
// The counter "exchanges" is the number of requests and pokes framecalc
// answered per report (from the host's journal): the report's time over a
// slower link grows with it.
//
//   build/bench/fc_concdes_report_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "concdes/ui/dde_window.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/sections/section.h"
#include "platform/qt/embedded_resources.h"
#include "platform/testing/temp_dir.h"
#include "rcdesign/link/testing/concrete_bar_task.h"
#include "rcdesign/model/design_context.h"

namespace {

class BenchWindow final : public concdes::TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override {}
};

// The host's journal: one line per request or poke it answered.
std::filesystem::path& HostLog() {
  static std::filesystem::path path;
  return path;
}

std::int64_t HostExchanges() {
  std::ifstream in(HostLog());
  std::int64_t n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("request ") || line.starts_with("poke ")) ++n;
  return n;
}

// The requests and pokes of one report, as a counter.
class ExchangeCount {
 public:
  explicit ExchangeCount(benchmark::State& state) : state_(state), before_(HostExchanges()) {}
  ~ExchangeCount() {
    const auto n = static_cast<double>(HostExchanges() - before_);
    state_.counters["exchanges"] = state_.iterations() > 0 ? n / static_cast<double>(state_.iterations()) : 0;
  }
  ExchangeCount(const ExchangeCount&) = delete;
  ExchangeCount& operator=(const ExchangeCount&) = delete;

 private:
  benchmark::State& state_;
  std::int64_t before_;
};

void ReportOfOneBar(benchmark::State& state, concdes::TDialogZelbet& dialog) {
  std::size_t size = 0;
  const ExchangeCount exchanges(state);
  for (auto _ : state) {
    // The checks' lists as the first "Dokument" finds them: not built.
    state.PauseTiming();
    dialog.Member().Design.FreeMemberCheckLists();
    state.ResumeTiming();
    const std::string rtf = dialog.BuildReport();
    size = rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

// The same report over the member's combinations ("Obwiednia" ticked), as
// far as the dialog runs it: the tension panel's bar forces sweep every
// combination, framecalc switched to each ("AktywneObc") and the bar's data
// requested again. Each time from what a first "Dokument" finds: no envelope
// computed, the checks' lists not built.
void EnvelopeReportOfOneBar(benchmark::State& state, concdes::TDialogZelbet& dialog, int combinations) {
  rcdesign::DesignContext& c = dialog.Run().State().Context;
  const auto mode = c.Options.EnvelopeMode;
  const bool read = c.CombinationFileRead;
  const std::vector<rcdesign::LoadSetPair> sets = c.BarCombinations;
  const rcdesign::LoadSetPair active = c.ActiveLoadSet;
  c.Options.EnvelopeMode = 1;
  c.CombinationFileRead = true;
  c.BarCombinations.clear();
  // Group A (the fixture's only group) with a different set of minimum
  // factors each: distinct sets, each switched to and asked for.
  for (int i = 0; i < combinations; ++i)
    c.BarCombinations.push_back({1, i == 0 ? 0u : 1u << (i % 31)});
  const auto clear = [&c] {
    c.FreeMemberCheckLists();
    rcdesign::ClearRequiredEnvelope(c);
    rcdesign::ClearCapacityEnvelope(c);
  };
  std::size_t size = 0;
  const auto run = [&] {
    const ExchangeCount exchanges(state);
    for (auto _ : state) {
      state.PauseTiming();
      clear();
      state.ResumeTiming();
      const std::string rtf = dialog.BuildReport();
      size = rtf.size();
      benchmark::DoNotOptimize(rtf.data());
    }
  };
  run();
  state.counters["bytes"] = static_cast<double>(size);
  clear();
  c.Options.EnvelopeMode = mode;
  c.CombinationFileRead = read;
  c.BarCombinations = sets;
  c.ActiveLoadSet = active;
}

// What the preview's callback does with it: the report at a zoom of 75 %.
void PreviewTextOfOneBar(benchmark::State& state, concdes::TDialogZelbet& dialog) {
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string rtf = dialog.BuildReport();
    framecalc::kernel::Kernel().RtfLastZoom = 0;
    framecalc::kernel::Kernel().RtfZoomPercent = 75;
    framecalc::kernel::FindSymbolFontTag(rtf);
    const std::string scaled = framecalc::kernel::ScaleRtfText(rtf);
    size = scaled.size();
    benchmark::DoNotOptimize(scaled.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::LoadEmbeddedResources();
  benchmark::Initialize(&argc, argv);
  const auto previous = framecalc::kernel::SetMessageBoxPresenter(
      [](const std::string&, const std::string&, unsigned) { return framecalc::kernel::kIdOk; });

  // The concrete programs' materials in this process, as in the dialog's tests.
  const rcdesign::testing::ConcreteBarTask task(framecalc::sections::kRodzajBeton, true, 'B', 200);
  const platform::testing::TempDir dir;
  QProcess host;
  // framecalc's own model of the beam row: it answers the unit forces of
  // the deflection check as framecalc does.
  HostLog() = dir.Path() / "host.log";
  const QStringList args{"--fixture", "concrete-beam-12", "--log", QString::fromStdString(HostLog().string())};
  host.start(QStringLiteral(FC_DESIGNHOST), args);
  if (!host.waitForStarted(10000)) return 1;
  while (!host.canReadLine() && host.state() == QProcess::Running) host.waitForReadyRead(100);
  const QByteArray line = host.readLine().trimmed();
  if (!line.startsWith("ready ")) return 1;
  const std::uint32_t n = line.mid(6).toUInt();

  rcdesign::ZelbetState zelbet;
  zelbet.InstanceNumber = zelbet.HostWindow = n;
  zelbet.OwnVersion = 0x0A09;
  zelbet.Context.Materials = rcdesign::RcMaterialsOfLibrary();
  concdes::ZelbetDesignDialog dialog;
  auto window = std::make_unique<BenchWindow>(zelbet);
  window->SetDesignDialog(&dialog);
  dialog.Script = [](concdes::TDialogZelbet& d) {
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.0, 0.5, 1.0})
      d.Record().BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(edge, 16, p, 30, 30, 30));
    d.Record().StirrupsOn = 1;
    d.SendRefresh(concdes::kNoEnvelopeRun);
    d.CheckItem(concdes::kItemAutoSearch, 1);
    framecalc::kernel::Parametry2D().FolderArkuszy = FC_REPORT_SHEETS;
    framecalc::kernel::Parametry2D().JezykWydrukow = 0;
    benchmark::RegisterBenchmark("BM_ConcdesReportOfOneBar",
                                 [&d](benchmark::State& state) { ReportOfOneBar(state, d); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ConcdesPreviewTextOfOneBar",
                                 [&d](benchmark::State& state) { PreviewTextOfOneBar(state, d); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ConcdesEnvelopeReportOfOneBar",
                                 [&d](benchmark::State& state) {
                                   EnvelopeReportOfOneBar(state, d, static_cast<int>(state.range(0)));
                                 })
        ->Arg(8)
        ->Arg(24)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
  };
  const std::string ns = std::to_string(n);
  const bool designed = window->Run().ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 " + ns + " " + ns + " Hala");
  window.reset();
  host.kill();
  host.waitForFinished(5000);
  framecalc::kernel::SetMessageBoxPresenter(previous);
  benchmark::Shutdown();
  return designed ? 0 : 1;
}
