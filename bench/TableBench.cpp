// Cost of the property tables. An isotherm of 100,000 rows with every column
// against one Levelt_Sengers call per row on the same states (target: at most
// 2 calls' time per row). An isobar makes one Volume search per row (no second
// search, as a heat capacity by differences would need); its row costs that
// search and the state at the root, which takes the search's own last
// evaluation and adds the functions of state and the refinement of (r, theta)
// for the exact derivatives; the side comes from the saturation temperature at
// P found once. Measured here against one search at the same temperatures,
// with the forms' side choice from Saturation.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <variant>
#include <vector>

#include "core/eos/Globals.h"
#include "core/properties/Table.h"
#include "core/properties/Thermodynamics.h"

namespace {

// The processor time of this thread: the machine's other load does not weigh
// on one side of a ratio more than on the other.
double now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

PropertyTable::Plan planOf(const PropertyTable::Request& r) {
  return std::get<PropertyTable::Plan>(PropertyTable::plan(r, PropertyTable::CommandLineRowLimit));
}

// Every row with every column, handed to a sink that keeps one cell alive.
std::uint64_t generateAll(const PropertyTable::Plan& plan) {
  double sum = 0.0;
  const std::uint64_t rows = PropertyTable::generate(plan, [&](const PropertyTable::Row& row) {
    sum += row.cells[2].number;
    return true;
  });
  benchmark::DoNotOptimize(sum);
  return rows;
}

// The isotherm at 650 K from 200 to 420 kg/m3: 100,000 rows.
PropertyTable::Request isotherm() {
  PropertyTable::Request r;
  r.path = PropertyTable::Path::Isotherm;
  r.fixed = 650.0;
  r.from = 200.0;
  r.to = 420.0;
  r.points = 100'000;
  return r;
}

// The isobar at 25 MPa from 643 to 695 K: 2,000 rows.
PropertyTable::Request isobar() {
  PropertyTable::Request r;
  r.path = PropertyTable::Path::Isobar;
  r.fixed = 25.0;
  r.from = 643.0;
  r.to = 695.0;
  r.points = 2'000;
  return r;
}

double isothermRatio = 0.0;
double isobarRatio = 0.0;

void BM_IsothermRowsOverOneEvaluation(benchmark::State& state) {
  const PropertyTable::Plan plan = planOf(isotherm());
  std::vector<double> volumes;
  for (std::uint64_t i = 0; i < plan.gridRows; ++i) volumes.push_back(18015.28 / PropertyTable::gridValue(plan, i));
  double table = 0.0;
  double evaluator = 0.0;
  for (auto _ : state) {
    const double start = now();
    for (double V : volumes) benchmark::DoNotOptimize(Globals::Levelt_Sengers(0, 650.0, V));
    const double middle = now();
    generateAll(plan);
    const double end = now();
    evaluator += middle - start;
    table += end - middle;
  }
  isothermRatio = table / evaluator;
  state.counters["rows"] = static_cast<double>(plan.rows());
  state.counters["us_per_row"] = 1e6 * table / static_cast<double>(state.iterations() * plan.rows());
  state.counters["evaluations_per_row"] = isothermRatio;
}
BENCHMARK(BM_IsothermRowsOverOneEvaluation)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IsobarRowsOverOneVolumeSearch(benchmark::State& state) {
  const PropertyTable::Plan plan = planOf(isobar());
  std::vector<double> temperatures;
  for (std::uint64_t i = 0; i < plan.gridRows; ++i) temperatures.push_back(PropertyTable::gridValue(plan, i));
  double table = 0.0;
  double searches = 0.0;
  for (auto _ : state) {
    const double start = now();
    for (double T : temperatures)
      benchmark::DoNotOptimize(Globals::Volume(T, 25.0, Thermodynamics::phaseChoice(T, 25.0)));
    const double middle = now();
    generateAll(plan);
    const double end = now();
    searches += middle - start;
    table += end - middle;
  }
  isobarRatio = table / searches;
  state.counters["rows"] = static_cast<double>(plan.rows());
  state.counters["us_per_row"] = 1e6 * table / static_cast<double>(state.iterations() * plan.rows());
  state.counters["volume_searches_per_row"] = isobarRatio;
}
BENCHMARK(BM_IsobarRowsOverOneVolumeSearch)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "\nisotherm of 100,000 rows, every column: %.3f Levelt_Sengers calls' time per row (target at most 2)\n"
      "isobar at 25 MPa, every column: one Volume search per row, %.3f Volume searches' time per row with the "
      "state at the root\n",
      isothermRatio, isobarRatio);
  return 0;
}
