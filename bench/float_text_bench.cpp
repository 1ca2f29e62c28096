// Throughput of number formatting: every value shown in a table, report or
// dialog goes through the FloatToText family.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"

namespace {

// Each call replays the same recurrence from 0.000123, so every benchmark here works on identical
// inputs. The next magnitudes are 0.000123 * 7.31 + 0.917 = 0.9179 and then about 7.627. x itself
// stays non-negative and below 123456; the sign is applied only to the stored copy, at indices 0,
// 3, 6 and so on.
std::vector<double> SampleValues() {
  std::vector<double> values;
  values.reserve(1000);
  double x = 0.000123;
  for (int i = 0; i < 1000; ++i) {
    values.push_back((i % 3 == 0 ? -x : x));
    x = std::fmod(x * 7.31 + 0.917, 123456.0);
  }
  return values;
}

void BM_FloatToTextFixed(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a conversion whose result is otherwise
    // unused.
    for (const double v : values) benchmark::DoNotOptimize(framecalc::kernel::FloatToText(10, 3, v));
  }
  // One iteration converts the whole list, so the item count is iterations times 1000 and the
  // reported rate is per value.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FloatToTextFixed);

void BM_FloatToTextExponent(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  for (auto _ : state) {
    for (const double v : values) benchmark::DoNotOptimize(framecalc::kernel::FloatToText(11, -1, v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FloatToTextExponent);

void BM_FormatGeneral(benchmark::State& state) {
  const std::vector<double> values = SampleValues();
  for (auto _ : state) {
    for (const double v : values) benchmark::DoNotOptimize(framecalc::kernel::FormatGeneral(v, 15, 0));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_FormatGeneral);

void BM_ParseFloatText(benchmark::State& state) {
  std::vector<std::string> texts;
  // The texts are made before the timed loop, so the formatting cost stays out of the parsing
  // figure.
  for (const double v : SampleValues()) texts.push_back(framecalc::kernel::FloatToText(12, 4, v));
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(framecalc::kernel::ParseFloatText(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseFloatText);

}  // namespace
