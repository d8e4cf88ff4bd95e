// The CSV batch reader through the command line's entry point: any bytes as
// standard input of any subcommand, in any output format. The run ends with
// exit 0, 1 or 2 (never an exception or a crash), and JSON output, whenever
// anything was written, parses: a bad line closes the array first. Its corpus
// holds inputs across a wave of 16,384 rows and lines at and just over the
// limit of 1 MiB; `make fuzz` lets it grow inputs beyond both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const Commands[] = {"pressure", "temperature", "volume", "saturation",
                                         "thermo",   "isochore",    "eos",    "state"};
  static const char* const Formats[] = {"csv", "json", "text"};
  const std::uint8_t choice = data[0];
  const char* command = Commands[choice % 8];
  const char* format = Formats[(choice / 8) % 3];
  const char* jobs = (choice / 24) % 2 == 0 ? "1" : "2";
  std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::ostringstream out, err;
  // A small row limit keeps every isochore short.
  const char* argv[] = {"zizo", command, "--input", "-", "--format", format, "--jobs", jobs, "--max-rows", "200"};
  const bool table = choice % 8 == 5;
  const int status = ZizoCli::runCommandLine(table ? 10 : 8, argv, in, out, err);
  if (status < 0 || status > 2) std::abort();
  if (format == Formats[1] && !out.str().empty() && !nlohmann::json::accept(out.str())) std::abort();
  if (status != 0 && err.str().empty()) std::abort();
  return 0;
}
