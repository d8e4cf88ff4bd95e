// The reference for the Python module's speed: the pressure of 1,000,000
// states written into an array, one thread, called straight from C++.
// bench/python_pressure.py runs the same states through kestrin_zizo.pressure
// and quotes its throughput as a ratio to this one.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "core/eos/Globals.h"

namespace {

// 643 to 695 K x 42.8936 to 90 cm3/mol, 1000 x 1000 states, T varying slowest.
// The Python script builds the same doubles with the same operations.
constexpr int Side = 1000;

struct States {
  std::vector<double> T, V;
  States() {
    T.reserve(Side * Side);
    V.reserve(Side * Side);
    for (int i = 0; i < Side; ++i) {
      for (int j = 0; j < Side; ++j) {
        T.push_back(643.0 + 52.0 * i / 999.0);
        V.push_back(42.8936 + (90.0 - 42.8936) * j / 999.0);
      }
    }
  }
};

void BM_PressureOfAMillionStates(benchmark::State& state) {
  static const States states;
  std::vector<double> out(states.T.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Globals::Levelt_Sengers(0, states.T[i], states.V[i])[0];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(out.size()));
}
// Items per second of CPU time: other load on the machine does not count.
BENCHMARK(BM_PressureOfAMillionStates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
