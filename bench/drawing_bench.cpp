// Drawing the largest model the tables hold (156 bars, 1000 nodes, loads of
// every kind with their values, numbers, section labels and dimension
// chains) in draw mode on a device that paints nothing, and in extent mode;
// and the moment envelopes of all bars.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/testing/largest_frame.h"
#include "platform/core/measuring_dc.h"

namespace {

using namespace framecalc;

// The largest frame with made-up moment envelopes, two intervals a bar.
void BuildLargestDrawing() {
  geometry::testing::BuildLargestFrame(true);
  model::TModelTables& m = model::Model();
  model::TCombinationArrays& arrays = model::CombinationArrays();
  // Bars count from 1 but this table from 0, so bar b has its record at b - 1.
  arrays.Pr.assign(static_cast<std::size_t>(m.BarCount), {});
  // The intervals of all bars lie in one list in bar order, so leftovers from an earlier build
  // would shift every bar's share.
  arrays.Przedz.clear();
  for (int b = 1; b <= m.BarCount; ++b) {
    // This count must equal the number of records the loop over k appends for the bar.
    arrays.Pr[static_cast<std::size_t>(b - 1)].SegmentCount = 2;
    // The same 50 that the maximum row has at its first sample.
    arrays.Pr[static_cast<std::size_t>(b - 1)].MaxAbsM.Value = 50;
    const double l = m.Bar(b).Length;
    for (int k = 0; k < 2; ++k) {
      model::TKombPrzedzRec rec;
      // The two intervals meet at mid-bar: a length of 6 gives 0 to 3 and 3 to 6.
      rec.XFrom = k * l / 2;
      rec.XTo = (k + 1) * l / 2;
      for (std::size_t j = 0; j < model::kSegmentSamples; ++j) {
        // Both rows fall by 1 a sample, so sample 3 has 47 as maximum and -13 as minimum. Only
        // Values[0] is filled.
        rec.Forces[model::kRowMaxM][j].Values[0] = 50.0 - static_cast<double>(j);
        rec.Forces[model::kRowMinM][j].Values[0] = -10.0 - static_cast<double>(j);
      }
      arrays.Przedz.push_back(rec);
    }
  }
}

void MapForScreen(geometry::DrawingContext& ctx) { ctx.Mapping = {-2, 12, 45, 12, 1}; }

geometry::StructureFlags Everything() {
  geometry::StructureFlags flags;
  flags.Nodes = flags.DimensionLines = flags.NodeNumbers = flags.BarNumbers = true;
  flags.Loads = flags.LoadValues = true;
  return flags;
}

void BM_DrawLargestModel(benchmark::State& state) {
  BuildLargestDrawing();
  platform::MeasuringDc device;
  for (auto _ : state) {
    // A fresh context for each pass keeps whatever one drawing leaves in it out of the next, so it
    // needs its mapping again.
    geometry::DrawingContext ctx;
    MapForScreen(ctx);
    geometry::DrawStructure(ctx, &device, device, Everything());
    geometry::DrawBarSectionLabels(ctx, &device, device);
    benchmark::DoNotOptimize(device.Extent());
  }
  // The model lives in shared tables that outlast the function, and the library may call a
  // benchmark several times, so each call builds and resets its own, outside the timed loop.
  geometry::testing::ResetDrawingState();
}

void BM_ExtentOfLargestModel(benchmark::State& state) {
  BuildLargestDrawing();
  platform::MeasuringDc measure;
  for (auto _ : state) {
    geometry::DrawingContext ctx;
    MapForScreen(ctx);
    ctx.ResetExtent();
    // The null device pointer is what makes this extent mode. The second device still serves for
    // measuring, and the result is read from the context instead of the device.
    geometry::DrawStructure(ctx, nullptr, measure, Everything());
    geometry::DrawBarSectionLabels(ctx, nullptr, measure);
    benchmark::DoNotOptimize(ctx.DrawnExtent);
  }
  geometry::testing::ResetDrawingState();
}

void BM_MomentEnvelopesOfAllBars(benchmark::State& state) {
  BuildLargestDrawing();
  platform::MeasuringDc device;
  for (auto _ : state) {
    geometry::DrawingContext ctx;
    MapForScreen(ctx);
    // The scale is worked out inside the loop, so its cost counts too, and for the same index 0
    // that is drawn next.
    const double scale = geometry::CalcEnvelopeForceScale(ctx, 0);
    geometry::DrawForceEnvelopes(ctx, &device, device, 0, false, scale, true);
    benchmark::DoNotOptimize(device.Extent());
  }
  geometry::testing::ResetDrawingState();
}

}  // namespace

BENCHMARK(BM_DrawLargestModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtentOfLargestModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MomentEnvelopesOfAllBars)->Unit(benchmark::kMillisecond);
