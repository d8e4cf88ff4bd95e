#include "cli/Batch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

#include "core/Constants.h"
#include "core/IsochoreRows.h"
#include "core/NumberText.h"

namespace ZizoCli {

namespace {

constexpr double CelsiusOffset = Globals::Constants::KelvinAtZeroCelsius;

std::string inQuotes(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted += '\'';
  return quoted;
}

// Reads one value of an input; on failure returns nullopt and says why.
std::optional<double> readValue(const Input& input, std::string_view text, const Settings& settings, std::string& why) {
  const auto trimmed = [](std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
  };
  text = trimmed(text);
  if (input.kind == InputKind::Side) {
    if (text == "auto") return SideAuto;
    if (text == "liquid") return SideLiquid;
    if (text == "vapour") return SideVapour;
    why = inQuotes(text) + " is not one of auto, liquid, vapour";
    return std::nullopt;
  }
  if (text.empty()) {
    why = "no value";
    return std::nullopt;
  }
  const std::optional<double> number = NumberText::parse(text);
  if (!number) {
    why = inQuotes(text) + " is not a number";
    return std::nullopt;
  }
  if (input.kind == InputKind::Integer && (std::trunc(*number) != *number || std::fabs(*number) > 9007199254740992.0)) {
    why = inQuotes(text) + " is not a whole number";
    return std::nullopt;
  }
  return input.temperature && settings.celsius ? *number + CelsiusOffset : *number;
}

std::string optionName(const Input& input) { return "--" + std::string(input.name); }

// One CSV line split into fields: commas separate, a field in double quotes
// may hold commas and doubled quotes. The fields view line, or storage where
// a field was quoted. Returns false for an unclosed quote.
bool splitCsv(std::string_view line, std::vector<std::string_view>& fields, std::vector<std::string>& storage) {
  fields.clear();
  if (line.find('"') == std::string_view::npos) {
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) return true;
      start = comma + 1;
    }
  }
  storage.clear();
  std::string field;
  bool quoted = false;
  bool wasQuoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
    } else if (c == '"' && !wasQuoted && field.find_first_not_of(" \t") == std::string::npos) {
      quoted = wasQuoted = true;
      field.clear();
    } else if (c == ',') {
      storage.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
    } else {
      field += c;
    }
  }
  storage.push_back(std::move(field));
  for (const std::string& f : storage) fields.push_back(f);
  return !quoted;
}

bool getLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

void checkSet(const Command& command, const Settings& settings, const double* set,
              const std::function<std::string(std::size_t)>& where) {
  Refusal refusal;
  if (command.refuse && command.refuse(set, refusal)) throw InputError(where(refusal.input) + ": " + refusal.reason);
  if (command.tableRows) {
    // A table's size is known before any row is computed: refuse one that
    // would run for hours and fill the disk. The last input sets the spacing.
    const std::uint64_t rows = command.tableRows(set);
    if (rows > settings.maxRows)
      throw InputError(where(command.inputs.size() - 1) + ": the table would have " + std::to_string(rows) +
                       " rows, more than the limit of " + std::to_string(settings.maxRows) +
                       " (a larger --max-rows allows more)");
  }
}

}  // namespace

InputSets readOptions(const Command& command, const OptionTexts& options, const Settings& settings) {
  InputSets sets;
  sets.width = command.inputs.size();
  for (std::size_t i = 0; i < command.inputs.size(); ++i) {
    const Input& input = command.inputs[i];
    const std::optional<std::string>& text = i < options.size() ? options[i] : std::nullopt;
    if (!text && input.fallback.empty()) throw InputError("the option " + optionName(input) + " is missing");
    std::string why;
    const std::optional<double> value = readValue(input, text ? *text : input.fallback, settings, why);
    if (!value) throw InputError(optionName(input) + ": " + why);
    sets.values.push_back(*value);
  }
  checkSet(command, settings, sets[0], [&](std::size_t i) { return optionName(command.inputs[i]); });
  return sets;
}

InputSets readCsv(const Command& command, std::istream& in, std::string_view source, const OptionTexts& options,
                  const Settings& settings) {
  const std::string where(source);
  InputSets sets;
  sets.width = command.inputs.size();

  // The header: the first line that is not blank.
  std::string line;
  std::size_t lineNumber = 0;
  bool haveHeader = false;
  while (getLine(in, line)) {
    ++lineNumber;
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
    if (!blank(line)) {
      haveHeader = true;
      break;
    }
  }
  if (!haveHeader) {
    if (in.bad()) throw InputError(where + ": cannot be read");
    throw InputError(where + ": no header line (the column names, for example " +
                     std::string(command.inputs.front().name) + ")");
  }

  std::string names;
  for (const Input& input : command.inputs) names += (names.empty() ? "" : ", ") + std::string(input.name);

  std::vector<std::string_view> fields;
  std::vector<std::string> storage;
  if (!splitCsv(line, fields, storage))
    throw InputError(where + ", line " + std::to_string(lineNumber) + ": unclosed quote");
  // For each column of the file, the input it gives; for each input, its column.
  std::vector<std::size_t> columnInput(fields.size());
  std::vector<std::optional<std::size_t>> inputColumn(command.inputs.size());
  for (std::size_t c = 0; c < fields.size(); ++c) {
    std::string_view name = fields[c];
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    const std::string at = where + ", line " + std::to_string(lineNumber) + ", column " + std::to_string(c + 1);
    const auto found = std::find_if(command.inputs.begin(), command.inputs.end(),
                                    [&](const Input& input) { return input.name == name; });
    if (found == command.inputs.end())
      throw InputError(at + ": unknown column '" + std::string(name) + "'; " + std::string(command.name) + " takes " +
                       names);
    const auto i = static_cast<std::size_t>(found - command.inputs.begin());
    if (inputColumn[i]) throw InputError(at + ": the column '" + std::string(name) + "' appears twice");
    if (i < options.size() && options[i])
      throw InputError(at + ": '" + std::string(name) + "' is both a column and the option " + optionName(*found) +
                       "; give one of them");
    inputColumn[i] = c;
    columnInput[c] = i;
  }

  // The values that hold for every line: options, and the fallbacks of inputs
  // that neither option nor column gives.
  std::vector<double> fixed(command.inputs.size(), 0.0);
  for (std::size_t i = 0; i < command.inputs.size(); ++i) {
    if (inputColumn[i]) continue;
    const Input& input = command.inputs[i];
    const std::optional<std::string>& text = i < options.size() ? options[i] : std::nullopt;
    if (!text && input.fallback.empty())
      throw InputError("the option " + optionName(input) + " is missing: give it, or a column '" +
                       std::string(input.name) + "' in " + where);
    std::string why;
    const std::optional<double> value = readValue(input, text ? *text : input.fallback, settings, why);
    if (!value) throw InputError(optionName(input) + ": " + why);
    fixed[i] = *value;
  }

  std::vector<double> set(command.inputs.size());
  while (getLine(in, line)) {
    ++lineNumber;
    if (blank(line)) continue;
    const auto at = [&] { return where + ", line " + std::to_string(lineNumber); };
    if (!splitCsv(line, fields, storage)) throw InputError(at() + ": unclosed quote");
    if (fields.size() != columnInput.size())
      throw InputError(at() + ": " + std::to_string(fields.size()) + " fields where the header has " +
                       std::to_string(columnInput.size()));
    set = fixed;
    for (std::size_t c = 0; c < fields.size(); ++c) {
      const Input& input = command.inputs[columnInput[c]];
      std::string why;
      const std::optional<double> value = readValue(input, fields[c], settings, why);
      if (!value)
        throw InputError(at() + ", column " + std::to_string(c + 1) + " (" + std::string(input.name) + "): " + why);
      set[columnInput[c]] = *value;
    }
    checkSet(command, settings, set.data(), [&](std::size_t i) {
      if (!inputColumn[i]) return optionName(command.inputs[i]);
      return at() + ", column " + std::to_string(*inputColumn[i] + 1) + " (" + std::string(command.inputs[i].name) +
             ")";
    });
    sets.values.insert(sets.values.end(), set.begin(), set.end());
  }
  if (in.bad()) throw InputError(where + ": reading stopped at line " + std::to_string(lineNumber));
  return sets;
}

Outcome run(const Command& command, const InputSets& sets, Format format, bool many, unsigned jobs, std::ostream& out) {
  const Formatter formatter(command, format, many);
  Outcome outcome;
  outcome.sets = sets.size();
  bool wroteGroup = false;
  // Writes formatted text, leaving out the separator before the first group.
  const auto emitText = [&](std::string_view text) {
    if (text.empty()) return;
    if (!wroteGroup) {
      text.remove_prefix(std::min(text.size(), formatter.separator().size()));
      wroteGroup = true;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };

  out << formatter.begin();

  if (command.table) {
    // A table can have any number of rows: they are written as they come,
    // one set after the other.
    std::string text;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      formatter.group(sets[s], text);
      command.evaluate(sets[s], [&](const Row& row) {
        formatter.row(row, text);
        ++outcome.rows;
        if (Formatter::status(row) != "ok") ++outcome.unsolved;
        if (text.size() >= (1u << 16)) {
          emitText(text);
          text.clear();
        }
      });
      emitText(text);
      text.clear();
    }
    out << formatter.end();
    return outcome;
  }

  // One row per set: blocks of sets are evaluated and formatted in parallel,
  // each block into its own text, and written in order.
  constexpr std::size_t BlockSets = 512;
  jobs = std::max(1u, jobs);
  const std::size_t blocksPerWave = static_cast<std::size_t>(jobs) * 4;
  std::vector<std::string> texts(blocksPerWave);
  std::vector<std::size_t> unsolved(blocksPerWave);
  for (std::size_t waveStart = 0; waveStart < sets.size(); waveStart += BlockSets * blocksPerWave) {
    const std::size_t waveEnd = std::min(sets.size(), waveStart + BlockSets * blocksPerWave);
    const std::size_t blocks = (waveEnd - waveStart + BlockSets - 1) / BlockSets;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      for (std::size_t b; (b = next.fetch_add(1)) < blocks;) {
        std::string& text = texts[b];
        text.clear();
        unsolved[b] = 0;
        const std::size_t first = waveStart + b * BlockSets;
        const std::size_t last = std::min(waveEnd, first + BlockSets);
        for (std::size_t s = first; s < last; ++s) {
          formatter.group(sets[s], text);
          command.evaluate(sets[s], [&](const Row& row) {
            formatter.row(row, text);
            if (Formatter::status(row) != "ok") ++unsolved[b];
          });
        }
      }
    };
    std::vector<std::thread> helpers;
    const std::size_t threads = std::min<std::size_t>(jobs, blocks);
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    for (std::size_t b = 0; b < blocks; ++b) {
      emitText(texts[b]);
      outcome.unsolved += unsolved[b];
    }
    outcome.rows += waveEnd - waveStart;
  }
  out << formatter.end();
  return outcome;
}

}  // namespace ZizoCli
