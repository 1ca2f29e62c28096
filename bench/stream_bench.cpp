// Throughput of the record primitives that every file reader leans on.
#include <benchmark/benchmark.h>

#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"

static void BM_Real48RoundTrip(benchmark::State& state) {
  double x = 1.0;
  for (auto _ : state) {
    platform::BufferWriter w;
    // The values run from 0.125 to 999.125 in steps of one, so none is zero.
    for (int i = 0; i < 1000; ++i) w.Real48(x * i + 0.125);
    platform::BufferReader r(w.Data());
    double sum = 0;
    for (int i = 0; i < 1000; ++i) sum += r.Real48();
    benchmark::DoNotOptimize(sum);
  }
  // One item is a write and its read back together, 1000 per iteration.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Real48RoundTrip);

static void BM_Cp1250ToUtf8(benchmark::State& state) {
  std::string text;
  // The 4096 bytes hold each of the 256 byte values 16 times, zero included.
  for (int i = 0; i < 4096; ++i) text += static_cast<char>(i & 0xFF);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Cp1250ToUtf8(text));
  // Counts the CP1250 input bytes, not the UTF-8 output.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Cp1250ToUtf8);
