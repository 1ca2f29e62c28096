// The schematic window painting the largest model (156 bars, 1000 nodes,
// loads with their values, numbers and dimension lines) into its back
// buffer, and the feedback of picking and rubber bands, which touches the
// buffer without painting the model again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/model/testing/frame_builder.h"

namespace {

using namespace framecalc;

QApplication& WindowsBenchApp() {
  static int argc = 1;
  static char name[] = "drawing_windows_bench";
  static char* argv[] = {name, nullptr};
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

// 6 bays × 12 storeys (91 nodes, 156 bars) and free nodes up to 1000; every
// bar carries a load of each kind.
void BuildLargestWindowModel() {
  using model::testing::FrameBar;
  using model::testing::FrameLoad;
  using model::testing::FrameNode;
  using model::testing::FrameSupport;
  geometry::testing::ResetDrawingState();
  sections::testing::AddSteelPlateSection(400, 200);
  auto node = [](int column, int level) { return 1 + level * 7 + column; };
  for (int level = 0; level <= 12; ++level)
    for (int column = 0; column <= 6; ++column) FrameNode(6.0 * column, 3.5 * level);
  for (int column = 0; column <= 6; ++column) FrameSupport(node(column, 0), model::kSupportFixed, 90);
  for (int level = 1; level <= 12; ++level) {
    for (int column = 0; column <= 6; ++column) FrameBar(node(column, level - 1), node(column, level), 0);
    for (int column = 0; column < 6; ++column) FrameBar(node(column, level), node(column + 1, level), 11);
  }
  for (int i = 0; model::Model().NodeCount < model::kMaxNodes; ++i) FrameNode(40 + 0.5 * (i % 30), 0.5 * (i / 30));
  model::TModelTables& m = model::Model();
  geometry::testing::AddLoadGroup('A', model::kGroupPermanent);
  for (int b = 1; b <= m.BarCount; ++b) {
    const double l = m.Bar(b).Length;
    FrameLoad(b, model::kLoadForce, l / 2, l / 2, 10, 10, 0, 'A');
    FrameLoad(b, model::kLoadDistributed, 0, l, 4, 6, 0, 'A');
    FrameLoad(b, model::kLoadTrapezoid, l / 4, 3 * l / 4, 5, 5, 0, 'A');
    FrameLoad(b, model::kLoadMoment, l / 3, l / 3, 8, 8, 0, 'A');
    FrameLoad(b, model::kLoadTemperature, 0, 0, 20, -10, 0, 'A');
  }
  model::UpdateNodeJoints();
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
  BuildLargestWindowModel();
  BenchWindow w;
  for (auto _ : state) {
    w.window.Invalidate();
    w.window.RepaintNow();
    benchmark::DoNotOptimize(w.window.BackBuffer().constBits());
  }
}
BENCHMARK(BM_PaintLargestModelIntoBackBuffer)->Unit(benchmark::kMillisecond);

void BM_NextBarRedrawsTwoBars(benchmark::State& state) {
  WindowsBenchApp();
  BuildLargestWindowModel();
  BenchWindow w;
  for (auto _ : state) w.window.CharMessage('+', 0);
  state.counters["full_paints"] = w.window.FullPaints();
}
BENCHMARK(BM_NextBarRedrawsTwoBars)->Unit(benchmark::kMicrosecond);

void BM_RubberRectangleMove(benchmark::State& state) {
  WindowsBenchApp();
  BuildLargestWindowModel();
  BenchWindow w;
  w.window.LButtonDown(QPoint(100, 100), Qt::ShiftModifier);
  int x = 200;
  for (auto _ : state) {
    w.window.MouseMove(QPoint(x, 500), Qt::LeftButton, Qt::ShiftModifier);
    x = x == 200 ? 900 : 200;
  }
  state.counters["full_paints"] = w.window.FullPaints();
}
BENCHMARK(BM_RubberRectangleMove)->Unit(benchmark::kMicrosecond);

}  // namespace
