// Speed of the equation of state, quoted as a ratio to one std::pow latency
// measured in the same run (BM_PowLatency).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/properties/Thermodynamics.h"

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

// The figures the targets are stated in: the median over a grid of states of
// the time of one call, in pow latencies. A chain of dependent pows is timed
// right after each state, so that the load of the machine weighs on both
// figures alike.
struct Ratio {
  const char* name;
  double target;
  double powLatencies = 0.0;
  double powNs = 0.0;
};
std::vector<Ratio>& ratios() {
  static std::vector<Ratio> all;
  return all;
}

template <class Call>
void medianInPowLatencies(benchmark::State& state, const char* name, double target, std::size_t count, int repeats,
                          Call&& call) {
  using Clock = std::chrono::steady_clock;
  constexpr int PowChain = 64;
  std::vector<double> perCall(count);
  std::vector<double> perPow(count);
  double x = 0.7;
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      const auto start = Clock::now();
      for (int k = 0; k < repeats; ++k) benchmark::DoNotOptimize(call(i));
      const auto middle = Clock::now();
      for (int k = 0; k < PowChain; ++k) {
        x = std::pow(x + 0.5, 0.325);
        benchmark::DoNotOptimize(x);
      }
      const auto end = Clock::now();
      perCall[i] = std::chrono::duration<double, std::nano>(middle - start).count() / repeats;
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
  ratios().push_back({name, target, medianNs / powNs, powNs});
}

void BM_LeveltSengers_GridMedianInPowLatencies(benchmark::State& state) {
  const std::vector<State> states = gridStates();
  medianInPowLatencies(state, "Levelt_Sengers, median over 630-700 K x 30-110 cm3/mol", 25.0, states.size(), 16,
                       [&](std::size_t i) { return Globals::Levelt_Sengers(0, states[i].T, states[i].V); });
}
BENCHMARK(BM_LeveltSengers_GridMedianInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

// One state timed many times: the median of its calls.
void BM_Volume640K25MPaLiquidInPowLatencies(benchmark::State& state) {
  medianInPowLatencies(state, "Volume(640 K, 25 MPa, liquid)", 300.0, 400, 2,
                       [](std::size_t) { return Globals::Volume(640.0, 25.0, 0); });
}
BENCHMARK(BM_Volume640K25MPaLiquidInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

// 643 to 695 K in steps of 1 K x 20 to 40 MPa in steps of 1 MPa, on the side
// the forms choose.
void BM_Volume_GridMedianInPowLatencies(benchmark::State& state) {
  struct Search {
    double T;
    double P;
    std::int64_t phase;
  };
  std::vector<Search> searches;
  for (int i = 0; i <= 52; ++i) {
    for (int j = 0; j <= 20; ++j) {
      const double T = 643.0 + i;
      const double P = 20.0 + j;
      searches.push_back({T, P, Thermodynamics::phaseChoice(T, P)});
    }
  }
  medianInPowLatencies(state, "Volume, median over 643-695 K x 20-40 MPa", 300.0, searches.size(), 1,
                       [&](std::size_t i) { return Globals::Volume(searches[i].T, searches[i].P, searches[i].phase); });
}
BENCHMARK(BM_Volume_GridMedianInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Temperature25MPaCriticalVolumeInPowLatencies(benchmark::State& state) {
  medianInPowLatencies(state, "Temperature(25 MPa, critical molar volume)", 150.0, 400, 2,
                       [](std::size_t) { return Globals::Temperature(25.0, Globals::Constants::CriticalMolarVolume); });
}
BENCHMARK(BM_Temperature25MPaCriticalVolumeInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pressures of 643 to 695 K in steps of 2 K x 200 to 420 kg/m3 in steps of
// 20 kg/m3: every search has a root.
void BM_Temperature_GridMedianInPowLatencies(benchmark::State& state) {
  struct Search {
    double P;
    double V;
  };
  std::vector<Search> searches;
  for (int i = 0; i <= 26; ++i) {
    for (int j = 0; j <= 11; ++j) {
      const double V = Globals::Constants::MolarFactor / (200.0 + 20.0 * j);
      searches.push_back({Globals::Levelt_Sengers(0, 643.0 + 2.0 * i, V)[0], V});
    }
  }
  medianInPowLatencies(state, "Temperature, median over 643-695 K x 200-420 kg/m3", 150.0, searches.size(), 1,
                       [&](std::size_t i) { return Globals::Temperature(searches[i].P, searches[i].V); });
}
BENCHMARK(BM_Temperature_GridMedianInPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

// The state from two of its properties, over the states of 643-695 K in steps
// of 4 K x 200-420 kg/m3 in steps of 20 kg/m3 (two-phase states included):
// each pair's values computed from the state, then the solver timed on them.
template <InputPair::Quantity A, InputPair::Quantity B>
void inputPairMedian(benchmark::State& state, const char* name, double target) {
  using InputPair::Quantity;
  std::vector<std::pair<InputPair::Input, InputPair::Input>> pairs;
  for (int i = 0; i <= 13; ++i) {
    for (int j = 0; j <= 11; ++j) {
      const Globals::ThermodynamicState s =
          Globals::state(643.0 + 4.0 * i, Globals::Constants::MolarFactor / (200.0 + 20.0 * j));
      pairs.push_back({{A, InputPair::valueOf(s, A)}, {B, InputPair::valueOf(s, B)}});
    }
  }
  medianInPowLatencies(state, name, target, pairs.size(), 1,
                       [&](std::size_t i) { return InputPair::solve(pairs[i].first, pairs[i].second).state.V; });
}

void BM_InputPair_PH_InPowLatencies(benchmark::State& state) {
  inputPairMedian<InputPair::Quantity::Pressure, InputPair::Quantity::Enthalpy>(
      state, "state from (P, h), median over 643-695 K x 200-420 kg/m3", 400.0);
}
BENCHMARK(BM_InputPair_PH_InPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputPair_PS_InPowLatencies(benchmark::State& state) {
  inputPairMedian<InputPair::Quantity::Pressure, InputPair::Quantity::Entropy>(
      state, "state from (P, s), median over 643-695 K x 200-420 kg/m3", 400.0);
}
BENCHMARK(BM_InputPair_PS_InPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputPair_HS_InPowLatencies(benchmark::State& state) {
  inputPairMedian<InputPair::Quantity::Enthalpy, InputPair::Quantity::Entropy>(
      state, "state from (h, s), median over 643-695 K x 200-420 kg/m3", 1000.0);
}
BENCHMARK(BM_InputPair_HS_InPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputPair_TH_InPowLatencies(benchmark::State& state) {
  inputPairMedian<InputPair::Quantity::Temperature, InputPair::Quantity::Enthalpy>(
      state, "state from (T, h), median over 643-695 K x 200-420 kg/m3", 300.0);
}
BENCHMARK(BM_InputPair_TH_InPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputPair_RhoU_InPowLatencies(benchmark::State& state) {
  inputPairMedian<InputPair::Quantity::Density, InputPair::Quantity::InternalEnergy>(
      state, "state from (rho, u), median over 643-695 K x 200-420 kg/m3", 300.0);
}
BENCHMARK(BM_InputPair_RhoU_InPowLatencies)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// Runs every benchmark, then prints the figures the targets are stated in.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!ratios().empty()) {
    std::printf("\nIn pow latencies (one pow measured beside each call in the same run):\n");
    for (const Ratio& r : ratios()) {
      std::printf("  %-58s %8.1f  (target <= %.0f; pow %.2f ns)\n", r.name, r.powLatencies, r.target, r.powNs);
    }
  }
  return 0;
}
