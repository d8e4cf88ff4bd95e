// The calculations of the command line, one per subcommand: what each one
// takes (its options, which are also the column names of a batch file), what
// it gives (the columns of its CSV and JSON output and the lines of its text
// layout) and how it evaluates one set of inputs with the core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/IsochoreRows.h"

namespace ZizoCli {

enum class CellKind : unsigned char {
  Number,         // a value
  Word,           // a fixed word such as "two phase"
  NotApplicable,  // nothing to show here (no coexisting phases above the critical temperature)
  NoSolution,     // a search that found nothing: "no solution", an empty CSV field, JSON null
};

struct Cell {
  CellKind kind = CellKind::NotApplicable;
  double number = 0.0;
  // The word of a Word cell; for a Number cell, a unit that replaces the
  // column's own in the text layout (empty: the column's unit).
  std::string_view text;

  static Cell value(double v, std::string_view unit = {}) { return {CellKind::Number, v, unit}; }
  static Cell word(std::string_view w) { return {CellKind::Word, 0.0, w}; }
  static Cell none() { return {CellKind::NotApplicable, 0.0, {}}; }
  static Cell failed() { return {CellKind::NoSolution, 0.0, {}}; }
};

// One output row: a cell per column of its command, in column order.
struct Row {
  std::array<Cell, 32> cells{};
  std::size_t size = 0;
  void push_back(const Cell& cell) { cells[size++] = cell; }
};

// Marks every number of the row that is not finite (nan, inf) as a failed
// search: no such value is a result, so the row's status is no_solution.
// keepInfinities: only not-a-number is marked (see Command::infiniteValues).
void markNonFinite(Row& row, bool keepInfinities = false);

// Receives the output rows of one set of inputs, in order.
using Emit = std::function<void(const Row&)>;

struct Column {
  std::string_view key;    // CSV column name and JSON key
  std::string_view label;  // caption in the text layout (empty: continues the line above)
  std::string_view unit;   // unit in the text layout
};

enum class InputKind : unsigned char {
  Number,   // a decimal number
  Integer,  // a whole number (the property selector)
  Side,     // auto, liquid or vapour
};

// The values of a Side input.
inline constexpr double SideAuto = -1.0;
inline constexpr double SideLiquid = 0.0;
inline constexpr double SideVapour = 1.0;

struct Input {
  std::string_view name;  // --name on the command line, name as a batch column
  std::string_view help;
  InputKind kind = InputKind::Number;
  bool temperature = false;        // read in degrees Celsius under --celsius
  std::string_view fallback = {};  // value when neither option nor column gives one (empty: required)
  bool positive = false;           // must be greater than 0 (in Kelvin for a temperature)
};

struct Settings {
  bool celsius = false;  // temperature inputs are in degrees Celsius
  // The most rows one set of a table command may give (--max-rows).
  std::uint64_t maxRows = IsochoreRows::DefaultRowLimit;
};

// A refused set of inputs: which input, and why.
struct Refusal {
  std::size_t input = 0;
  std::string reason;
};

struct Command {
  std::string_view name;
  std::string_view summary;
  std::string_view example;  // shown by --help
  std::vector<Input> inputs;
  std::vector<Column> columns;  // the "status" column follows these in CSV and JSON
  bool table = false;           // one set of inputs gives many rows (the isochore)
  bool celsius = false;         // offers --celsius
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
};

// Every subcommand, in the order --help lists them.
const std::vector<Command>& commands();
const Command* findCommand(std::string_view name);

// The CSV column names of a command's output, comma-separated, "status" last.
std::string csvHeader(const Command& command);

}  // namespace ZizoCli
