/*
 * Reads a process path from CSV text. The first non-empty line is a header naming exactly two
 * inputs by their option names, plus an optional root column; each later line gives one state.
 * Each row is parsed field by field and solved with InputPair::solve. It is then kept as a Step,
 * or recorded in rejected with its line number and reason. A bad header sets error and stops
 * reading.
 */
#include "core/text/ProcessPath.h"

#include <optional>

#include "core/text/InputPairText.h"
#include "core/text/NumberText.h"

namespace ProcessPath {

namespace {

using InputPair::Quantity;

constexpr std::array<Quantity, 8> Inputs = {
    Quantity::Temperature, Quantity::MolarVolume, Quantity::Pressure,       Quantity::Density,
    Quantity::Enthalpy,    Quantity::Entropy,     Quantity::InternalEnergy, Quantity::VapourFraction,
};

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

// Splits at every comma and keeps empty fields, so "1,,2" has three fields and fails the column
// count.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t comma = line.find(',');
    out.push_back(trimmed(line.substr(0, comma)));
    if (comma == std::string_view::npos) return out;
    line.remove_prefix(comma + 1);
  }
}

std::optional<Quantity> inputNamed(std::string_view name) {
  // An empty alias is never compared, so a blank header field cannot match a quantity that has no
  // alias.
  for (Quantity q : Inputs)
    if (name == InputPair::optionName(q) || (!InputPair::optionAlias(q).empty() && name == InputPair::optionAlias(q)))
      return q;
  return std::nullopt;
}

std::string lineText(std::size_t line) { return "line " + std::to_string(line); }

}  // namespace

Path read(std::string_view csv) {
  Path path;
  std::size_t lineNumber = 0;
  // The columns: the inputs' quantities, and which one is the root.
  std::vector<std::optional<Quantity>> columns;
  std::optional<std::size_t> rootColumn;
  std::size_t rows = 0;
  bool header = true;
  while (!csv.empty()) {
    const std::size_t end = csv.find('\n');
    const std::string_view line = trimmed(csv.substr(0, end));
    csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 1);
    ++lineNumber;
    if (line.empty()) continue;
    const std::vector<std::string_view> words = fields(line);
    if (header) {
      header = false;
      std::size_t given = 0;
      for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<Quantity> q = inputNamed(words[i]);
        // Only the first "root" column is the root; a second one falls to the next branch and is
        // refused as an unknown name.
        if (!q && words[i] == "root" && !rootColumn) {
          rootColumn = i;
        } else if (!q) {
          path.error = lineText(lineNumber) + ": '" + std::string(words[i].substr(0, 40)) +
                       "' names no input (temperature, volume, pressure, density, enthalpy, entropy, "
                       "internal-energy, vapour-fraction, root)";
          return path;
        }
        columns.push_back(q);
        given += q.has_value();
      }
      // A repeated input counts twice here, and its rows then reach solve with the same quantity
      // twice.
      if (given != 2) {
        path.error = lineText(lineNumber) + ": the header names " + std::to_string(given) +
                     " inputs; a path gives each state by two";
        return path;
      }
      continue;
    }
    // rows counts every data line read, rejected ones included, so the line after MostRows data
    // lines gets this rejection and reading stops there.
    if (rows == MostRows) {
      path.rejected.push_back({lineNumber, "the path holds at most " + std::to_string(MostRows) +
                                               " states; this line and the ones after it are not read"});
      return path;
    }
    ++rows;
    if (words.size() != columns.size()) {
      path.rejected.push_back({lineNumber, std::to_string(words.size()) + " fields where the header has " +
                                               std::to_string(columns.size())});
      continue;
    }
    Step step{lineNumber, {}, {}};
    std::size_t n = 0;
    std::string bad;
    InputPair::Root root = InputPair::Root::Dense;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (rootColumn && i == *rootColumn) {
        // An empty root cell keeps the default dense root. An unknown word is refused once the
        // fields are read, unless a later field fails as a number, whose reason then replaces it.
        if (words[i] == "light")
          root = InputPair::Root::Light;
        else if (words[i] != "dense" && !words[i].empty())
          bad = "the root is dense or light, not '" + std::string(words[i].substr(0, 40)) + "'";
        continue;
      }
      const std::optional<double> value = NumberText::parse(words[i]);
      if (!value) {
        bad = "'" + std::string(words[i].substr(0, 40)) + "' is no number";
        break;
      }
      // The header gives exactly two quantity columns, and only the root column lacks a quantity,
      // so n ends at 2 and columns[i] holds a value here.
      step.inputs[n++] = {*columns[i], *value};
    }
    if (!bad.empty()) {
      path.rejected.push_back({lineNumber, bad});
      continue;
    }
    const InputPair::Result r = InputPair::solve(step.inputs[0], step.inputs[1], root);
    if (r.status != InputPair::Status::Ok) {
      // The reason is written in the core's units, the default Units::Choice.
      path.rejected.push_back({lineNumber, InputPair::reasonText(r.status, step.inputs[0], step.inputs[1])});
      continue;
    }
    step.state = r.state;
    path.steps.push_back(step);
  }
  // Still true only when no non-empty line was read, as with an empty text.
  if (header) path.error = "no header: the first line names two inputs, such as pressure,enthalpy";
  return path;
}

}  // namespace ProcessPath
