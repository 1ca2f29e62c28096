// Round trips of the link between programs: requests between two processes
// for the largest item (65535 bytes) and for a small one, and a utilisation
// run over the largest frame (156 bars) with the stand-in design program.
// The peer process is this program started again with --dde-peer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>

#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/design/ui/design_windows.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/window_handles.h"
#include "platform/qt/dde_link.h"
#include "platform/testing/temp_dir.h"

namespace {

using platform::Bytes;

// Times the link between two processes, and a whole utilisation run through a design program. main
// starts this same program again as the peer, where this handler answers requests through a
// TServer until it is killed. The first process keeps the peer's process id in g_peer and waits
// until a probe connects; only then do the benchmarks run, as their own clients try to connect
// just once.
class BenchPeer final : public platform::dde::TServiceHandler {
 public:
  std::optional<Bytes> Request(const platform::dde::TConversation&, const std::string& item) override {
    // The reply is built from a member, so copying the 65535 bytes is part of each round trip. An
    // item of another name gets no value.
    if (item == "Duzy") return big_;
    if (item == "Maly") return Bytes(8, 1);
    return std::nullopt;
  }

 private:
  Bytes big_ = Bytes(65535, 0x5A);
};

std::uint32_t g_peer = 0;

void BM_RequestLargestItem(benchmark::State& state) {
  platform::dde::TClient client;
  // An error set before the loop leaves it no iterations, so nothing is requested without a peer.
  if (!client.Connect("BenchPeer", "1", g_peer)) state.SkipWithError("no peer");
  for (auto _ : state) benchmark::DoNotOptimize(client.Request("Duzy"));
  // The factor must match the size of the peer's big_, or the reported throughput is wrong.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 65535);
}
BENCHMARK(BM_RequestLargestItem)->Unit(benchmark::kMicrosecond);

void BM_RequestSmallItem(benchmark::State& state) {
  platform::dde::TClient client;
  if (!client.Connect("BenchPeer", "1", g_peer)) state.SkipWithError("no peer");
  for (auto _ : state) benchmark::DoNotOptimize(client.Request("Maly"));
}
BENCHMARK(BM_RequestSmallItem)->Unit(benchmark::kMicrosecond);

void BM_UtilisationRunOverLargestFrame(benchmark::State& state) {
  using namespace framecalc;
  platform::testing::TempDir programs, work;
  const std::filesystem::path fake =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../fake_design/fake_design";
  // The link lets the fake program be found under the name steeldes in a folder of its own.
  // canonical throws when the target does not exist, so fake_design must be built first.
  std::filesystem::create_symlink(std::filesystem::canonical(fake), programs / "steeldes");
  kernel::Program().ProgramFolder = programs.Path().string() + "/";
  // The provider refers to the local folder, so it has to be taken back before this function
  // returns.
  kernel::SetWorkingFolderProvider([&work] { return work.Path().string() + "/"; });
  analysis::bench_frames::BuildSolverFrame(5, 12, 3, false);

  QMainWindow main;
  auto* area = new QMdiArea(&main);
  main.setCentralWidget(area);
  kernel::SetApplicationMainForm(&main);
  kernel::SessionState().MainWindowHandle = kernel::RegisterWindow(&main);
  if (!design::StartDesignService(kernel::SessionState().MainWindowHandle)) state.SkipWithError("no design service");
  design::TOknoWymStali* window = design::CmDesignSteel(area);
  // With the error set the loop below has no iterations, so the null window is never used, and the
  // cleanup still runs.
  if (window == nullptr) state.SkipWithError("no design program");
  for (auto _ : state) {
    const design::TUtilisationRun run = window->RunUtilisation(design::kCmUtilisationSearch, false);
    if (!run.Completed || run.Bars.size() != 156) state.SkipWithError("incomplete run");
  }
  // The windows close while the service is still running. The main form and the provider are
  // cleared last, as both lead to locals that die on return.
  area->closeAllSubWindows();
  design::StopDesignService();
  kernel::SetApplicationMainForm(nullptr);
  kernel::SetWorkingFolderProvider(nullptr);
}
// The count is fixed at three, so the library does not repeat this long run to fill its minimum
// time.
BENCHMARK(BM_UtilisationRunOverLargestFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The peer branches off before the benchmark library sees the arguments, and stays in the event
  // loop, which serves the requests.
  if (argc > 1 && std::string(argv[1]) == "--dde-peer") {
    BenchPeer peer;
    platform::dde::TServer server;
    if (!server.Start("BenchPeer", &peer)) return 3;
    return QApplication::exec();
  }
  QProcess peer;
  peer.start(QCoreApplication::applicationFilePath(), {"--dde-peer"});
  if (!peer.waitForStarted(5000)) return 2;
  g_peer = static_cast<std::uint32_t>(peer.processId());
  {
    // A started process need not have its service up yet, so the probe retries. Its scope ends the
    // connection before anything is timed.
    platform::dde::TClient probe;
    if (!probe.ConnectWithRetry("BenchPeer", "1", g_peer, 10000)) return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  peer.kill();
  // Waiting after the kill lets the process end before its QProcess is destroyed.
  peer.waitForFinished(3000);
  return 0;
}
