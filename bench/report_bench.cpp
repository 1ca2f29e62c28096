// framecalc's report of the largest model (156 bars, 1000 nodes, every
// load kind) with every chapter and picture: its assembly, its scaling for
// the preview's zoom, and its loading into the preview's text document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>

#include "framecalc/geometry/testing/largest_frame.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_build.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_text.h"
#include "framecalc/results/ui/print_dialog.h"
#include "platform/qt/rtf_reader.h"

namespace {

using namespace framecalc;

QApplication& ReportBenchApp() {
  static int argc = 1;
  static char name[] = "report_bench";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

// The largest model, every chapter and picture, the sheets the build wrote.
void PrepareLargestReport() {
  ReportBenchApp();
  geometry::testing::BuildLargestFrame(true);
  model::ResetTaskState();
  results::ResetReportState();
  results::ResetPrintChoices();
  results::PrintChoices().Chapters.fill(true);
  for (int i = 8; i < results::kChapterCount; ++i) results::PrintChoices().Chapters[static_cast<std::size_t>(i)] = false;
  for (int b = 1; b <= model::Model().BarCount; ++b) model::Model().Bar(b).SwayImperfection = 1.0 / 300;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  kernel::Parametry2D().FolderArkuszy = (exe.parent_path().parent_path() / "bin" / "Arkusze").string();
  // The hooks of the print dialog, without its progress dialog (the bench
  // carries no dialog templates).
  results::InstallReportHooks(nullptr);
  results::ReportHooks().OpenProgress = {};
  results::ReportHooks().CloseProgress = {};
  results::SetReportProgressHooks({});
}

void BM_AssembleLargestReport(benchmark::State& state) {
  PrepareLargestReport();
  for (auto _ : state) {
    if (!results::BuildReportText()) state.SkipWithError("no report: are the sheets built?");
    benchmark::DoNotOptimize(results::Report().Buffer.data());
  }
  state.counters["bytes"] = static_cast<double>(results::Report().Buffer.size());
}
BENCHMARK(BM_AssembleLargestReport)->Unit(benchmark::kMillisecond);

void BM_ScaleLargestReportForZoom(benchmark::State& state) {
  PrepareLargestReport();
  if (!results::BuildReportText()) state.SkipWithError("no report");
  const std::string text = results::Report().Buffer;
  for (auto _ : state) {
    kernel::FindSymbolFontTag(text);
    kernel::Kernel().RtfZoomPercent = 75;
    kernel::Kernel().RtfLastZoom = 0;
    benchmark::DoNotOptimize(kernel::ScaleRtfText(text));
  }
}
BENCHMARK(BM_ScaleLargestReportForZoom)->Unit(benchmark::kMillisecond);

void BM_LoadLargestReportIntoPreview(benchmark::State& state) {
  PrepareLargestReport();
  if (!results::BuildReportText()) state.SkipWithError("no report");
  const std::string text = results::Report().Buffer;
  for (auto _ : state) {
    QTextDocument doc;
    platform::ReadRtf(text, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_LoadLargestReportIntoPreview)->Unit(benchmark::kMillisecond);

// The preview's whole round: assembly, zoom scaling and loading.
void BM_RenderCallbackAndPreview(benchmark::State& state) {
  PrepareLargestReport();
  for (auto _ : state) {
    std::string rtf;
    results::ReportRenderCallback(100, 0, 0, rtf);
    QTextDocument doc;
    platform::ReadRtf(rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_RenderCallbackAndPreview)->Unit(benchmark::kMillisecond);

}  // namespace
