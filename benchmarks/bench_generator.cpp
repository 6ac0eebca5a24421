// The cost of a new task at each level, the uniqueness check included, and of
// the solver alone. Besides the mean per task that the library reports, the
// counters give the median and the 90th percentile of single tasks (a task
// takes a varying number of attempts) and the mean number of attempts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/headless/bench.h"
#include "rules/game_state.h"
#include "rules/generator.h"
#include "rules/solver.h"

namespace {

double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  auto at = values.begin() + static_cast<long>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void BM_GenerateTask(benchmark::State& state) {
  bench::Reset();
  const Difficulty savedLevel = Level;
  Level = static_cast<Difficulty>(state.range(0));
  std::vector<double> micros;
  micros.reserve(1 << 16);
  uint64_t attempts = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    GenerateTask();
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    attempts += TaskAttempts;
  }
  state.counters["attempts"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p90_us"] = Percentile(micros, 0.9);
  state.counters["max_us"] = micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
  state.SetLabel(std::string(LevelName[Level]));
  Level = savedLevel;
}
BENCHMARK(BM_GenerateTask)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The uniqueness check on its own, over generated puzzles as they come.
void BM_CountSolutions(benchmark::State& state) {
  bench::Reset();
  std::vector<SymbolGrid> grids;
  while (grids.size() < 4096) {
    GeneratePuzzle();
    if (std::none_of(Grid.begin() + 1, Grid.end(), [](int16_t v) { return v < 0; })) grids.push_back(GridText);
  }
  std::size_t next = 0;
  uint64_t several = 0;
  for (auto _ : state) {
    uint32_t count = CountSolutions(grids[next], 2);
    benchmark::DoNotOptimize(count);
    several += count > 1;
    next = (next + 1) % grids.size();
  }
  state.counters["non_unique"] =
      benchmark::Counter(static_cast<double>(several), benchmark::Counter::kAvgIterations);
  GameState = NoTask;
}
BENCHMARK(BM_CountSolutions)->Unit(benchmark::kMicrosecond);

}  // namespace
