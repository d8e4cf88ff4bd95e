// Speed of the equation of state, quoted as a ratio to one std::pow latency
// measured in the same run (BM_PowLatency).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/Globals.h"

namespace {

// The states of 630 to 700 K x 30 to 110 cm3/mol in steps of 0.5.
struct State {
  double T;
  double V;
};

std::vector<State> gridStates() {
  std::vector<State> states;
  for (int i = 0; i <= 140; ++i) {
    for (int j = 0; j <= 160; ++j) states.push_back({630.0 + 0.5 * i, 30.0 + 0.5 * j});
  }
  return states;
}

bool isTwoPhase(const State& s) { return Globals::Levelt_Sengers(0, s.T, s.V)[2] == 1.0; }

std::vector<State> gridStates(bool twoPhase) {
  std::vector<State> picked;
  for (const State& s : gridStates()) {
    if (isTwoPhase(s) == twoPhase) picked.push_back(s);
  }
  return picked;
}

// One pow whose argument depends on the previous result: a latency, not a throughput.
void BM_PowLatency(benchmark::State& state) {
  double x = 0.7;
  for (auto _ : state) {
    x = std::pow(x + 0.5, 0.325);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_PowLatency);

void runOver(benchmark::State& state, const std::vector<State>& states) {
  std::size_t i = 0;
  for (auto _ : state) {
    const State& s = states[i];
    benchmark::DoNotOptimize(Globals::Levelt_Sengers(0, s.T, s.V));
    if (++i == states.size()) i = 0;
  }
}

void BM_LeveltSengers_OnePhaseGrid(benchmark::State& state) {
  static const std::vector<State> states = gridStates(false);
  runOver(state, states);
}
BENCHMARK(BM_LeveltSengers_OnePhaseGrid);

void BM_LeveltSengers_TwoPhaseGrid(benchmark::State& state) {
  static const std::vector<State> states = gridStates(true);
  runOver(state, states);
}
BENCHMARK(BM_LeveltSengers_TwoPhaseGrid);

// Every state of the grid, each call timed on its own, so that the median
// over repetitions of this benchmark reflects a typical call.
void BM_LeveltSengers_WholeGrid(benchmark::State& state) {
  static const std::vector<State> states = gridStates();
  runOver(state, states);
}
BENCHMARK(BM_LeveltSengers_WholeGrid);

void BM_RTheta(benchmark::State& state) {
  double x = 0.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Globals::RTheta(0, 0.0, 0.0, x, 0.01));
    benchmark::DoNotOptimize(Globals::RTheta(1, 0.0, 0.0, x, 0.01));
    x = x == 0.2 ? 0.21 : 0.2;
  }
}
BENCHMARK(BM_RTheta);

void BM_Saturation(benchmark::State& state) {
  double T = 640.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Globals::Saturation(T));
    T = T == 640.0 ? 645.0 : 640.0;
  }
}
BENCHMARK(BM_Saturation);

void BM_Temperature(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Globals::Temperature(25.0, 55.81322147110397));
}
BENCHMARK(BM_Temperature);

void BM_Volume(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Globals::Volume(640.0, 25.0, 0));
}
BENCHMARK(BM_Volume);

}  // namespace

BENCHMARK_MAIN();
