// Speed of the equation of state, quoted as a ratio to one std::pow latency
// measured in the same run (BM_PowLatency).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The figure the target is stated in: the median over the grid's states of
// the time of one call, in pow latencies. A chain of dependent pows is timed
// right after each state, so that the load of the machine weighs on both
// figures alike.
void BM_LeveltSengers_GridMedianInPowLatencies(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::vector<State> states = gridStates();
  constexpr int Repeats = 16;
  constexpr int PowChain = 64;
  std::vector<double> perCall(states.size());
  std::vector<double> perPow(states.size());
  double x = 0.7;
  for (auto _ : state) {
    for (std::size_t i = 0; i < states.size(); ++i) {
      const auto start = Clock::now();
      for (int k = 0; k < Repeats; ++k) benchmark::DoNotOptimize(Globals::Levelt_Sengers(0, states[i].T, states[i].V));
      const auto middle = Clock::now();
      for (int k = 0; k < PowChain; ++k) {
        x = std::pow(x + 0.5, 0.325);
        benchmark::DoNotOptimize(x);
      }
      const auto end = Clock::now();
      perCall[i] = std::chrono::duration<double, std::nano>(middle - start).count() / Repeats;
      perPow[i] = std::chrono::duration<double, std::nano>(end - middle).count() / PowChain;
    }
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double medianNs = median(perCall);
  const double powNs = median(perPow);
  state.counters["median_ns"] = medianNs;
  state.counters["pow_ns"] = powNs;
  state.counters["pow_latencies_per_call"] = medianNs / powNs;
}
BENCHMARK(BM_LeveltSengers_GridMedianInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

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
