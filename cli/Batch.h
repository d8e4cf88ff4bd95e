// The sets of inputs of a run, from the options of the command line or from
// a CSV file whose header names the options, and the runner that evaluates
// them on several threads and writes the results in input order.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"

namespace ZizoCli {

// Input that cannot be evaluated; the message names the option, or the line
// and column of the batch file.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text given for each input of a command on the command line, in the
// order of Command::inputs; nullopt where the option was not given.
using OptionTexts = std::vector<std::optional<std::string>>;

// Sets of inputs, one after the other, each with one number per input of the
// command; temperatures are in Kelvin.
struct InputSets {
  std::size_t width = 0;
  std::vector<double> values;
  std::size_t size() const { return width == 0 ? 0 : values.size() / width; }
  const double* operator[](std::size_t i) const { return values.data() + i * width; }
};

// The one set of inputs given by the options. Throws InputError.
InputSets readOptions(const Command& command, const OptionTexts& options, const Settings& settings);

// The sets of a batch file: a header line of input names, then one set per
// line. An option given on the command line holds for every line; it cannot
// also be a column. source names the file in messages. Throws InputError.
InputSets readCsv(const Command& command, std::istream& in, std::string_view source, const OptionTexts& options,
                  const Settings& settings);

struct Outcome {
  std::size_t sets = 0;      // sets of inputs evaluated
  std::size_t rows = 0;      // output rows written
  std::size_t unsolved = 0;  // output rows with a failed search
};

// Evaluates every set on up to jobs threads and writes the output in the
// order of the sets. many: see Formatter.
Outcome run(const Command& command, const InputSets& sets, Format format, bool many, unsigned jobs, std::ostream& out);

}  // namespace ZizoCli
