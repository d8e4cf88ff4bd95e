// The command line's batch path: a 1,000,000-row eos batch read from CSV,
// evaluated and written as CSV by the zizo_cli batch runner (the output goes
// to a stream that discards it), on one job and on every core.

#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "core/text/NumberText.h"

namespace {

constexpr std::size_t BatchRows = 1'000'000;

// States across the validity range (643 to 695 K, 42.9 to 90 cm3/mol), one
// and two phase, every selector.
const std::string& batchText() {
  static const std::string text = [] {
    std::string csv = "selector,temperature,volume\n";
    csv.reserve(BatchRows * 32);
    for (std::size_t i = 0; i < BatchRows; ++i) {
      const double T = 643.0 + 52.0 * static_cast<double>(i % 1000) / 999.0;
      const double V = 42.8936 + 47.1064 * static_cast<double>((i / 1000) % 1000) / 999.0;
      csv += std::to_string(i % 6);
      csv += ',';
      csv += NumberText::format(T);
      csv += ',';
      csv += NumberText::format(V);
      csv += '\n';
    }
    return csv;
  }();
  return text;
}

class Discard : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
};

void EosBatch(benchmark::State& state) {
  const ZizoCli::Command& eos = *ZizoCli::findCommand("eos");
  const unsigned jobs = static_cast<unsigned>(state.range(0));
  const std::string& text = batchText();
  std::size_t rows = 0;
  Discard sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    std::istringstream in(text);
    ZizoCli::CsvReader reader(eos, in, "bench", ZizoCli::OptionTexts(3), {});
    const ZizoCli::Outcome outcome = ZizoCli::run(
        eos, [&](ZizoCli::InputSets& sets, std::size_t most) { return reader.read(sets, most); }, ZizoCli::Format::Csv,
        true, jobs, out);
    rows += outcome.rows;
    benchmark::DoNotOptimize(outcome.unsolved);
  }
  state.counters["rows_per_second"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  state.counters["jobs"] = static_cast<double>(jobs);
  state.counters["output_bytes_per_row"] = static_cast<double>(sink.bytes) / static_cast<double>(rows);
}

const int AllCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(EosBatch)->Arg(1)->Arg(AllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
