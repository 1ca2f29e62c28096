// concdes's "Dokument" for one bar: the design dialog on bar 12 of the
// design host's row of concrete beams (a 6 m beam, 300 × 500 mm, 5 kN/m),
// with bars along the bottom and stirrups, the governing position searched
// on every panel, builds the whole report from the Polish template, its
// pictures drawn, each time with the checks' lists not yet built (as the
// first "Dokument" finds them: the deflection check then asks framecalc
// for a unit force at each of its stations under both load states); and
// the preview's text of it. framecalc is the design host, a second process
// over the DDE stand-in, as in the dialog's tests. A program of its own (Qt).
//
//   build/bench/fc_concdes_report_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "concdes/dialog/ui/dialog_zelbet.h"
#include "concdes/shell/testing/concrete_bar_task.h"
#include "concdes/ui/dde_window.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/section.h"
#include "platform/qt/embedded_resources.h"
#include "platform/testing/temp_dir.h"

namespace {

class BenchWindow final : public concdes::TDDEWindow {
 public:
  using TDDEWindow::TDDEWindow;
  void EndProgram() override {}
};

void ReportOfOneBar(benchmark::State& state, concdes::TDialogZelbet& dialog) {
  std::size_t size = 0;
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
  const concdes::testing::ConcreteBarTask task(framecalc::sections::kRodzajBeton, true, 'B', 200);
  const platform::testing::TempDir dir;
  QProcess host;
  // framecalc's own model of the beam row: it answers the unit forces of
  // the deflection check as framecalc does.
  const QStringList args{"--fixture", "concrete-beam-12", "--log",
                         QString::fromStdString((dir.Path() / "host.log").string())};
  host.start(QStringLiteral(FC_DESIGNHOST), args);
  if (!host.waitForStarted(10000)) return 1;
  while (!host.canReadLine() && host.state() == QProcess::Running) host.waitForReadyRead(100);
  const QByteArray line = host.readLine().trimmed();
  if (!line.startsWith("ready ")) return 1;
  const std::uint32_t n = line.mid(6).toUInt();

  concdes::ZelbetState zelbet;
  zelbet.InstanceNumber = zelbet.HostWindow = n;
  zelbet.OwnVersion = 0x0A09;
  zelbet.Context.Materials = concdes::RcMaterialsOfLibrary();
  concdes::ZelbetDesignDialog dialog;
  auto window = std::make_unique<BenchWindow>(zelbet);
  window->SetDesignDialog(&dialog);
  dialog.Script = [](concdes::TDialogZelbet& d) {
    const int edge = d.Member().Design.Outline.OutlineEdgesList.front()->Vertex;
    for (const double p : {0.0, 0.5, 1.0})
      d.Record().BarGroups.push_back(std::make_unique<concdes::TPretGlb>(edge, 16, p, 30, 30, 30));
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
