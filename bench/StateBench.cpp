// Cost of the whole thermodynamic state (every function of state and every
// exact derivative) against one call of the evaluator, over the states of the
// equation's range. Target: at most 1.5 times one Levelt_Sengers call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/properties/Transport.h"

namespace {

struct Point {
  double T;
  double V;
};

// 643 to 695 K x 200 to 420 kg/m3: one-phase states and mixtures alike.
std::vector<Point> rangeGrid() {
  std::vector<Point> points;
  for (int i = 0; i <= 52; ++i) {
    for (int j = 0; j <= 44; ++j) points.push_back({643.0 + 1.0 * i, 18015.28 / (200.0 + 5.0 * j)});
  }
  return points;
}

const std::vector<Point>& grid() {
  static const std::vector<Point> points = rangeGrid();
  return points;
}

void BM_LeveltSengers_RangeGrid(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = grid()[i];
    benchmark::DoNotOptimize(Globals::Levelt_Sengers(0, p.T, p.V));
    if (++i == grid().size()) i = 0;
  }
}
BENCHMARK(BM_LeveltSengers_RangeGrid);

void BM_State_RangeGrid(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = grid()[i];
    benchmark::DoNotOptimize(Globals::state(p.T, p.V));
    if (++i == grid().size()) i = 0;
  }
}
BENCHMARK(BM_State_RangeGrid);

// The transport properties of a state already computed: what a row of the
// state's columns adds to the state itself.
void BM_Transport_RangeGrid(benchmark::State& state) {
  static const std::vector<Globals::ThermodynamicState> states = [] {
    std::vector<Globals::ThermodynamicState> all;
    for (const Point& p : grid()) all.push_back(Globals::state(p.T, p.V));
    return all;
  }();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Transport::of(states[i]));
    if (++i == states.size()) i = 0;
  }
}
BENCHMARK(BM_Transport_RangeGrid);

// The target's figure: for each state, the time of state() over the time of
// one Levelt_Sengers call, both timed back to back so that the load of the
// machine weighs on both alike; the median over the grid, and the ratio of
// the totals.
double medianRatio = 0.0;
double totalRatio = 0.0;

void BM_StateOverOneEvaluation(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int Repeats = 16;
  const std::vector<Point>& points = grid();
  std::vector<double> ratios(points.size());
  double evaluatorTotal = 0.0;
  double stateTotal = 0.0;
  for (auto _ : state) {
    evaluatorTotal = 0.0;
    stateTotal = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Point& p = points[i];
      const auto start = Clock::now();
      for (int k = 0; k < Repeats; ++k) benchmark::DoNotOptimize(Globals::Levelt_Sengers(0, p.T, p.V));
      const auto middle = Clock::now();
      for (int k = 0; k < Repeats; ++k) benchmark::DoNotOptimize(Globals::state(p.T, p.V));
      const auto end = Clock::now();
      const double evaluator = std::chrono::duration<double>(middle - start).count();
      const double whole = std::chrono::duration<double>(end - middle).count();
      ratios[i] = whole / evaluator;
      evaluatorTotal += evaluator;
      stateTotal += whole;
    }
  }
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
  medianRatio = ratios[ratios.size() / 2];
  totalRatio = stateTotal / evaluatorTotal;
  state.counters["median_ratio"] = medianRatio;
  state.counters["total_ratio"] = totalRatio;
}
BENCHMARK(BM_StateOverOneEvaluation)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "\nstate(T, V) / one Levelt_Sengers call over 643-695 K x 200-420 kg/m3: median %.3f, totals %.3f "
      "(target at most 1.5)\n",
      medianRatio, totalRatio);
  return 0;
}
