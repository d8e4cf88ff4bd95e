// The sets of inputs of a run, from the options of the command line or from
// a CSV file whose header names the options, and the runner that evaluates
// them on several threads and writes the results in input order. A batch
// streams: it is read, evaluated and written a wave of sets at a time, so its
// memory does not grow with its length.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "core/text/QuotedInput.h"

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

// Raw input as every message quotes it (core/text/QuotedInput.h).
using QuotedInput::quoteInput;
using QuotedInput::shownText;

// The one set of inputs given by the options. Throws InputError.
InputSets readOptions(const Command& command, const OptionTexts& options, const Settings& settings);

// The sets of a batch file, read a block at a time: a header line of input
// names, then one set per line. An option given on the command line holds for
// every line; it cannot also be a column. source names the file in messages.
// Memory: one line (at most MaxLineBytes) and the sets of one block.
class CsvReader {
 public:
  static constexpr std::size_t MaxLineBytes = 1 << 20;

  // Reads the header. Throws InputError.
  CsvReader(const Command& command, std::istream& in, std::string_view source, const OptionTexts& options,
            const Settings& settings);

  // Replaces the sets with up to `most` further ones; returns how many. Fewer
  // than `most` when the input ended, or stopped at a line that cannot be
  // evaluated or read (a folder, a closed standard input, a disk's read
  // error): error() then names it, and the sets before it are returned.
  std::size_t read(InputSets& sets, std::size_t most);
  // Why the input stopped early; empty while it is good or when it ended.
  const std::string& error() const { return error_; }

 private:
  enum class Line { Read, End, TooLong, Failed };
  Line nextLine();
  // The message for a line that could not be read (Line::Failed).
  std::string readFailure() const;

  const Command& command_;
  std::istream& in_;
  std::string source_;
  Settings settings_;
  std::string line_;
  std::size_t lineNumber_ = 0;
  std::vector<std::size_t> columnInput_;                 // for each column of the file, the input it gives
  std::vector<std::optional<std::size_t>> inputColumn_;  // for each input, its column
  std::vector<double> fixed_;                            // options and fallbacks, for every line
  std::vector<double> set_;
  std::vector<std::string_view> fields_;
  std::vector<std::string> storage_;
  bool done_ = false;
  std::string error_;
  std::string readReason_;  // the system's reason for a read that failed
};

// Reads sets for run(): replaces sets with up to `most` further ones and
// returns how many; 0 once there are no more.
using ReadSets = std::function<std::size_t(InputSets& sets, std::size_t most)>;

struct Outcome {
  std::size_t sets = 0;      // sets of inputs evaluated
  std::size_t rows = 0;      // output rows written
  std::size_t unsolved = 0;  // output rows with a failed search
  std::string firstReason;   // why the first of them has no solution, where the command says
  std::size_t outside = 0;   // solved rows whose state lies outside the equation's stated range
};

// Evaluates the sets that read gives, a wave of blocks at a time on up to jobs
// threads, and writes the output in the order of the sets as each wave is
// done. A wave holds at most WaveSets sets, whatever jobs is; a table command
// writes its rows as they come. many: see Formatter. An exception of a helper
// thread (std::bad_alloc) is thrown again here.
inline constexpr std::size_t BlockSets = 256;
inline constexpr std::size_t WaveSets = 64 * BlockSets;
Outcome run(const Command& command, const ReadSets& read, Format format, bool many, unsigned jobs, std::ostream& out);

// All the sets at once, for one set of options or a test.
Outcome run(const Command& command, const InputSets& sets, Format format, bool many, unsigned jobs, std::ostream& out);

}  // namespace ZizoCli
