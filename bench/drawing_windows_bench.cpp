// The schematic window painting the largest model (156 bars, 1000 nodes,
// loads with their values, numbers and dimension lines) into its back
// buffer, and the feedback of picking and rubber bands, which touches the
// buffer without painting the model again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "framecalc/geometry/testing/largest_frame.h"
#include "framecalc/geometry/ui/schematic_windows.h"

namespace {

using namespace framecalc;

// Times a schematic window over the largest frame: full paints into the back buffer, steps from
// bar to bar, and moves of a rubber rectangle. Each benchmark first calls this function, since Qt
// widgets need an application object, then builds the model, then makes the window, whose
// constructor already paints it. The application is static and shared by all of them.
QApplication& WindowsBenchApp() {
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "drawing_windows_bench";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

struct BenchWindow {
  BenchWindow() : window(nullptr, "Schemat") {
    window.ShowLoads = window.ShowLoadValues = window.ShowDimensionLines = window.ShowNumbers = true;
    window.resize(1200, 800);
    window.show();
    window.RepaintNow();
  }
  geometry::TOknoSchPrMs window;
};

void BM_PaintLargestModelIntoBackBuffer(benchmark::State& state) {
  WindowsBenchApp();
  geometry::testing::BuildLargestFrame(false);
  BenchWindow w;
  for (auto _ : state) {
    // Marking the window invalid first makes the repaint do the whole painting again.
    w.window.Invalidate();
    w.window.RepaintNow();
    benchmark::DoNotOptimize(w.window.BackBuffer().constBits());
  }
}
BENCHMARK(BM_PaintLargestModelIntoBackBuffer)->Unit(benchmark::kMillisecond);

void BM_NextBarRedrawsTwoBars(benchmark::State& state) {
  WindowsBenchApp();
  geometry::testing::BuildLargestFrame(false);
  BenchWindow w;
  for (auto _ : state) w.window.CharMessage('+', 0);
  // A figure that stays put however many iterations run shows that the steps did not repaint the
  // model.
  state.counters["full_paints"] = w.window.FullPaints();
}
BENCHMARK(BM_NextBarRedrawsTwoBars)->Unit(benchmark::kMicrosecond);

void BM_RubberRectangleMove(benchmark::State& state) {
  WindowsBenchApp();
  geometry::testing::BuildLargestFrame(false);
  BenchWindow w;
  // The press comes before the loop, so only the moves of the open rectangle are timed.
  w.window.LButtonDown(QPoint(100, 100), Qt::ShiftModifier);
  int x = 200;
  for (auto _ : state) {
    w.window.MouseMove(QPoint(x, 500), Qt::LeftButton, Qt::ShiftModifier);
    // The corner swings between x = 200 and x = 900, so every move changes the rectangle.
    x = x == 200 ? 900 : 200;
  }
  state.counters["full_paints"] = w.window.FullPaints();
}
BENCHMARK(BM_RubberRectangleMove)->Unit(benchmark::kMicrosecond);

}  // namespace
