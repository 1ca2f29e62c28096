// Cost of the drawing-device layer itself: a structure picture is a few
// thousand lines and polygons, drawn for every paint and every fit.
#include <benchmark/benchmark.h>

#include "platform/core/measuring_dc.h"
#include "platform/core/recording_dc.h"

namespace {

// Measures three costs of the device layer: drawing into a device that only measures, drawing into
// one that records, and hit tests on a ring-shaped region. This function gives both device
// benchmarks the same load, one line and one filled triangle for each bar, with coordinates that
// vary by bar.
void DrawFrame(platform::Dc& dc, int bars) {
  dc.SelectPen(platform::Pen::Solid(2, platform::RGB(0, 0, 0)));
  dc.SelectBrush(platform::Brush::Solid(platform::RGB(200, 200, 255)));
  for (int i = 0; i < bars; ++i) {
    dc.MoveTo({i * 7, (i * 13) % 500});
    dc.LineTo({i * 7 + 40, (i * 17) % 500});
    const platform::PointList arrow = {{i, 0}, {i + 5, 10}, {i - 5, 10}};
    dc.Polygon(arrow);
  }
}

void BM_MeasuringDcFrame(benchmark::State& state) {
  platform::MeasuringDc dc;
  for (auto _ : state) {
    // One device serves every pass, so it is cleared here before the next frame is measured.
    dc.Reset();
    DrawFrame(dc, 1000);
    benchmark::DoNotOptimize(dc.Extent());
  }
  // A frame of 1000 bars makes 1000 lines and 1000 polygons, hence 2000 items.
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_MeasuringDcFrame);

void BM_RecordingDcFrame(benchmark::State& state) {
  for (auto _ : state) {
    platform::RecordingDc dc;
    DrawFrame(dc, 1000);
    benchmark::DoNotOptimize(dc.Records().size());
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_RecordingDcFrame);

void BM_TubeRegionHitTest(benchmark::State& state) {
  const platform::Region tube = platform::Region::FromEllipse({0, 0, 400, 400})
                                    .Difference(platform::Region::FromEllipse({40, 40, 360, 360}));
  int x = 0;
  for (auto _ : state) {
    // The points wander over all cases: x = 30 tests (30, 210) in the ring, x = 100 tests (100,
    // 300) in the hole.
    benchmark::DoNotOptimize(tube.Contains({x % 400, (x * 7) % 400}));
    ++x;
  }
}
BENCHMARK(BM_TubeRegionHitTest);

}  // namespace
