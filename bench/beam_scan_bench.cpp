// The scans of the second generation's kernel along one bar, which the
// design programs' checks run at every point: a bare result function, a
// callable that carries its caller's state (as the engines hand theirs),
// and the castellated beam's scans of all its checks (cellbeam), over a
// 10 m beam under a uniform load and a point load, its results in 1 or 4
// intervals (17 or 36 points a scan).
//
// A program of its own: it counts the heap allocations of the scans, which
// must not grow with the points sampled.
#include <benchmark/benchmark.h>

#include "cellbeam/checks/tests/beam_fixture.h"
#include "designmodule/kernel/structure_task.h"
#include "platform/testing/allocation_count.h"

namespace {

namespace dm = designmodule;

// The beam with its results in `intervals` equal intervals of the same
// polynomials, and its section set up by a first recompute.
struct TBeamSetup {
  explicit TBeamSetup(int intervals) {
    f.SetAll(20);
    f.SplitResults(intervals);
    f.AddPointLoad(4, 30);
    f.dane.DeflectionFromChord = true;
    f.state.Ekstremalne = true;
    checks.PrepareSection();
    checks.Recompute();
  }
  const dm::TWynikiPreta& Results() { return *f.Bar().TaskResults; }
  // The points one scan samples.
  long long PointsPerScan() {
    long long points = 0;
    const auto count = [&points](const dm::TPret&, const dm::TWynikiPreta&, int, int, int, double) {
      ++points;
      return 0.0;
    };
    double x = 0;
    int side = 0;
    Results().MaxAbsValue(count, 0, 0, 0, x, side);
    return points;
  }

  cellbeam::testing::TBeamFixture f;
  cellbeam::TBeamChecks checks{f.state};
};

void Report(benchmark::State& s, long long allocations, long long pointsPerIteration) {
  const double iterations = static_cast<double>(s.iterations());
  const double points = static_cast<double>(pointsPerIteration);
  s.counters["points"] = points;
  s.counters["allocs_per_iteration"] = static_cast<double>(allocations) / iterations;
  s.counters["allocs_per_point"] = static_cast<double>(allocations) / iterations / points;
  s.counters["per_point"] =
      benchmark::Counter(iterations * points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_KernelScanBareFunction(benchmark::State& s) {
  TBeamSetup setup(static_cast<int>(s.range(0)));
  const dm::TWynikiPreta& r = setup.Results();
  const long long before = platform::testing::AllocationsSoFar();
  for (auto _ : s) {
    double x = 0;
    int side = 0;
    benchmark::DoNotOptimize(r.MaxAbsValue(dm::FunMoment, 0, 0, 0, x, side));
  }
  Report(s, platform::testing::AllocationsSoFar() - before, setup.PointsPerScan());
}

void BM_KernelScanCallableWithState(benchmark::State& s) {
  TBeamSetup setup(static_cast<int>(s.range(0)));
  const dm::TWynikiPreta& r = setup.Results();
  // The caller's state: a factor and the last value, as an engine's record.
  struct TCaller {
    double Factor = 1.5;
    double Last = 0;
  } caller;
  const auto scaled = [&caller](const dm::TPret& bar, const dm::TWynikiPreta& res, int i, int extra, int j,
                                double x) {
    caller.Last = caller.Factor * dm::FunMoment(bar, res, i, extra, j, x);
    return caller.Last;
  };
  const long long before = platform::testing::AllocationsSoFar();
  for (auto _ : s) {
    double x = 0;
    int side = 0;
    benchmark::DoNotOptimize(r.MaxAbsValue(scaled, 0, 0, 0, x, side));
  }
  Report(s, platform::testing::AllocationsSoFar() - before, setup.PointsPerScan());
}

void BM_CastellatedScansOfAllChecks(benchmark::State& s) {
  TBeamSetup setup(static_cast<int>(s.range(0)));
  const long long before = platform::testing::AllocationsSoFar();
  for (auto _ : s) setup.checks.CheckExtremes();
  // Five checks on the task results and the deflection on the current ones,
  // over the same intervals.
  Report(s, platform::testing::AllocationsSoFar() - before, 6 * setup.PointsPerScan());
}

}  // namespace

BENCHMARK(BM_KernelScanBareFunction)->Arg(1)->Arg(4);
BENCHMARK(BM_KernelScanCallableWithState)->Arg(1)->Arg(4);
BENCHMARK(BM_CastellatedScansOfAllChecks)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
