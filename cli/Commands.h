// The calculations of the command line, one per subcommand: what each one
// takes (its options, which are also the column names of a batch file), what
// it gives (the columns of its CSV and JSON output and the lines of its text
// layout) and how it evaluates one set of inputs with the core. The
// subcommands themselves are in cli/commands/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/IsochoreRows.h"
#include "core/properties/Row.h"
#include "core/properties/Units.h"

namespace ZizoCli {

// A row of the command line is the core's row: a cell per column of its
// command, in column order.
using PropertyTable::Cell;
using PropertyTable::CellKind;
using PropertyTable::Row;

// Marks every number of the row that is not finite (nan, inf) as a failed
// search: no such value is a result, so the row's status is no_solution.
// keepInfinities: only not-a-number is marked (see Command::infiniteValues).
void markNonFinite(Row& row, bool keepInfinities = false);

// Receives the output rows of one set of inputs, in order.
using Emit = std::function<void(const Row&)>;

struct Column {
  std::string key = {};    // CSV column name and JSON key
  std::string label = {};  // caption in the text layout (empty: continues the line above)
  std::string unit = {};   // unit in the text layout
  // The words of a word cell, by its code 0 or 1.
  std::array<std::string_view, 2> words{};
  // In the text layout, a unit chosen by the inputs in place of unit.
  std::string_view (*unitOf)(const double* in) = nullptr;

  std::string_view word(const Cell& cell) const { return words[cell.number == 1.0 ? 1 : 0]; }
};

enum class InputKind : unsigned char {
  Number,   // a decimal number
  Integer,  // a whole number (the property selector)
  Side,     // auto, liquid or vapour
  Root,     // dense or light
  Zero,     // the zero of U, H, S, A and mu: equation or iapws95 (Units::Reference's value)
};

// The values of a Side input.
inline constexpr double SideAuto = -1.0;
inline constexpr double SideLiquid = 0.0;
inline constexpr double SideVapour = 1.0;

// The values of a Root input.
inline constexpr double RootDense = 0.0;
inline constexpr double RootLight = 1.0;

struct Input {
  std::string_view name;  // --name on the command line, name as a batch column
  std::string_view help;
  InputKind kind = InputKind::Number;
  bool temperature = false;        // read in --temperature-unit, in degrees Celsius under --celsius
  std::string_view fallback = {};  // value when neither option nor column gives one (empty: required)
  bool positive = false;           // must be greater than 0 (in Kelvin for a temperature)
  // Read in the unit chosen for its dimension (--temperature-unit and the
  // others) and handed on in the core's unit; None: read as it is.
  Units::Dimension dimension = Units::Dimension::None;
  // May be left out: then it is not a number (a number given is finite:
  // NumberText::parse reads no nan or inf).
  bool optional = false;
  std::string_view alias = {};  // another name of its batch column
};

struct Settings {
  bool celsius = false;  // temperature inputs are in degrees Celsius
  // The most rows one set of a table command may give (--max-rows).
  std::uint64_t maxRows = IsochoreRows::DefaultRowLimit;
  // The units of inputs with a dimension (--temperature-unit and the others;
  // --celsius chooses degrees Celsius).
  Units::Choice units;
};

// A refused set of inputs: which input, and why.
struct Refusal {
  std::size_t input = 0;
  std::string reason;
};

// Written with designated initializers: an entry names only what differs
// from these defaults.
struct Command {
  std::string_view name;
  std::string_view summary;
  std::string_view example;  // shown by --help
  std::vector<Input> inputs;
  std::vector<Column> columns;   // the "status" column follows these in CSV and JSON
  bool table = false;            // one set of inputs gives many rows (the isochore)
  bool celsius = false;          // offers --celsius
  bool units = false;            // offers the unit options of its inputs' dimensions
  bool temperatureUnit = false;  // offers --temperature-unit for its temperatures given (units offers it too)
  // Checks one set of inputs (already numbers, temperatures in Kelvin) beyond
  // their form; returns true and fills refusal when they cannot be evaluated.
  bool (*refuse)(const double* in, Refusal& refusal) = nullptr;
  // Evaluates one set of inputs (temperatures in Kelvin): one output row, or
  // for a table command one per row of the table, handed to emit as computed.
  void (*evaluate)(const double* in, const Emit& emit) = nullptr;
  // The heading of a table command's group in the text layout.
  std::string (*textHeading)(const double* in) = nullptr;
  // The number of rows a table command's set of inputs gives (after refuse
  // accepted it), checked against Settings::maxRows before anything is computed.
  std::uint64_t (*tableRows)(const double* in) = nullptr;
  // Some of its values are infinite by nature (the heat capacity of a
  // two-phase mixture): an infinity is a value, only not-a-number marks a
  // row no_solution. Otherwise any value that is not finite does.
  bool infiniteValues = false;
  // Why a set of inputs has no solution, in words, where the command can say
  // more than "no solution" (the state from two inputs); empty otherwise.
  std::string (*unsolvedReason)(const double* in) = nullptr;
};

// Every subcommand, in the order --help lists them.
const std::vector<Command>& commands();
const Command* findCommand(std::string_view name);

// The CSV column names of a command's output, comma-separated, "status" last.
std::string csvHeader(const Command& command);

}  // namespace ZizoCli
