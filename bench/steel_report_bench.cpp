// steeldes's "Drukuj" with every chapter in the governing-combination
// variant over the largest combination frame (156 bars, 24 groups):
// steeldes's run and framecalc's design service (the design host, with
// model tables of its own) in this process, over the DDE stand-in. Every
// chapter walks every bar over its governing combinations. It belongs to
// the link's benchmark program (Qt); the progress dialog is left out.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/steel_over_host.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/report/chapter_writers.h"
#include "steeldes/report/print_driver.h"
#include "tests/designhost/design_host.h"

namespace {

namespace fm = framecalc::model;

// The run as "Drukuj" makes it, without the progress dialog.
struct BenchPrintHost final : steeldes::report::PrintHost {
  explicit BenchPrintHost(steeldes::MemberSession& session) : session_(session) {}
  void BeginRun() override {
    session_.Working.State().BatchMode = 1;
    session_.Options = steeldes::CurrentMemberOptions();
    session_.ReportRunning = true;
  }
  void EndRun() override {
    session_.ReportRunning = false;
    session_.Close();
    session_.Working.State().BatchMode = 0;
  }
  void WriteChapter(steeldes::report::SteelReportRun& run, int k, int barCount, int) override {
    steeldes::report::WriteSteelChapter(run, k, barCount, session_, progress_);
  }
  steeldes::MemberSession& session_;
  steeldes::report::ReportProgress progress_;
};

void BM_SteelReportGoverningOverDde(benchmark::State& state) {
  namespace fk = framecalc::kernel;
  const fk::MessageBoxPresenter previous =
      fk::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return fk::kIdOk; });
  const std::filesystem::path bin = QCoreApplication::applicationDirPath().toStdString();
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "fc-steel-report-bench";
  std::filesystem::create_directories(work);
  fk::Parametry2D().FolderRoboczy = work.string() + "/";
  fk::Parametry2D().FolderProfili = (bin / "../Katalogi").lexically_normal().string() + "/";
  fk::Parametry2D().FolderArkuszy = (bin / "../bin/Arkusze").lexically_normal().string() + "/";
  fk::Parametry2D().SaveToRegistry();

  designhost::TDesignHost host;
  if (const char* failed = steel_bench::ServeLargestFrame(host, work)) {
    state.SkipWithError(failed);
    return;
  }
  fm::TModelTables& framecalc = fm::Model();
  const int bars = framecalc.BarCount;
  const std::string n = std::to_string(host.Handle());
  steel_bench::SteelSide steel(framecalc);

  steeldes::report::ReportSettings settings;
  settings.BarCount = bars;
  settings.ChapterVariant = 1;
  settings.ReportHeader1 = "Rama";
  steeldes::report::PrintRangeFlags all{};
  all.fill(1);
  static_cast<void>(steeldes::report::WritePrintRange((work / steeldes::report::kPrintRangeFile).string(), all));
  // A command points the link at framecalc's instance and window.
  steel.Run.SteelDdeServerCallback("Wykorzystanie 1 " + n + " " + n + " Rama");
  BenchPrintHost print(steel.Run.Session());
  std::size_t bodyBytes = 0;
  bool written = false;
  for (auto _ : state) {
    std::ofstream(work / steeldes::report::kPrintDataFile, std::ios::binary)
        << steeldes::report::ReportSettingsBytes(settings);
    written = steeldes::report::PrintReport(work.string(), fk::Parametry2D().FolderArkuszy, print) ==
              steeldes::report::PrintResult::Written;
    bodyBytes = std::filesystem::file_size(work / steeldes::report::kPrintDataFile);
  }
  state.counters["bars"] = bars;
  state.counters["written"] = written ? 1 : 0;
  state.counters["body_bytes"] = static_cast<double>(bodyBytes);
  host.Stop();
  std::filesystem::remove_all(work);
  fk::SetMessageBoxPresenter(previous);
}

}  // namespace

BENCHMARK(BM_SteelReportGoverningOverDde)->Unit(benchmark::kMillisecond)->Iterations(1);
