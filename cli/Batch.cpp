#include "cli/Batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ios>
#include <system_error>
#include <cmath>
#include <exception>
#include <istream>
#include <limits>
#include <ostream>
#include <thread>

#include "core/eos/Constants.h"
#include "core/properties/IsochoreRows.h"
#include "core/properties/ValidityRange.h"
#include "core/text/UnitText.h"
#include "core/text/NumberText.h"
#include "core/text/TableText.h"

namespace ZizoCli {

namespace {

std::string inQuotes(std::string_view text) { return quoteInput(text); }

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
  if (input.kind == InputKind::Root) {
    if (text == "dense") return RootDense;
    if (text == "light") return RootLight;
    why = inQuotes(text) + " is not one of dense, light";
    return std::nullopt;
  }
  if (input.kind == InputKind::Zero) {
    if (const auto reference = Units::parseReference(text)) return static_cast<double>(*reference);
    why = inQuotes(text) + " is not one of equation, iapws95";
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
  if (input.temperature || input.dimension != Units::Dimension::None) {
    Units::Choice units = settings.units;
    if (settings.celsius) units.temperature = Units::Temperature::C;
    const Units::Dimension dimension = input.temperature ? Units::Dimension::Temperature : input.dimension;
    const double value = Units::toCore(dimension, *number, units);
    // Only a temperature on ITS-90 beyond the reach of the scales' conversion
    // turns a number into none; an optional input would take it as not given.
    if (std::isnan(value)) {
      why = inQuotes(text) + ": " +
            PropertyTable::reasonText(
                {.reason = PropertyTable::Reason::OutsideScale, .dimension = Units::Dimension::Temperature});
      return std::nullopt;
    }
    return value;
  }
  return *number;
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

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The checks of one set of inputs beyond their form: a point calculation's
// temperatures and volume, the command's own rule, a table's number of rows.
void checkSet(const Command& command, const Settings& settings, const double* set,
              const std::function<std::string(std::size_t)>& where) {
  for (std::size_t i = 0; i < command.inputs.size(); ++i) {
    const Input& input = command.inputs[i];
    if (!input.positive || set[i] > 0.0) continue;
    throw InputError(where(i) + ": " +
                     (input.temperature || input.name == "temperature"
                          ? std::string("the temperature must be above 0 K (") + NumberText::format(set[i]) + " K)"
                          : std::string("the molar volume must be greater than 0")));
  }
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
    if (!text && input.optional) {
      sets.values.push_back(std::numeric_limits<double>::quiet_NaN());
      continue;
    }
    if (!text && input.fallback.empty()) throw InputError("the option " + optionName(input) + " is missing");
    std::string why;
    const std::optional<double> value = readValue(input, text ? *text : input.fallback, settings, why);
    if (!value) throw InputError(optionName(input) + ": " + why);
    sets.values.push_back(*value);
  }
  checkSet(command, settings, sets[0], [&](std::size_t i) { return optionName(command.inputs[i]); });
  return sets;
}

CsvReader::Line CsvReader::nextLine() {
  line_.clear();
  std::streambuf* buffer = in_.rdbuf();
  if (buffer == nullptr) {
    readReason_ = std::strerror(EBADF);
    return Line::Failed;
  }
  bool any = false;
  for (;;) {
    std::streambuf::int_type c;
    try {
      c = buffer->sbumpc();
    } catch (const std::ios_base::failure& e) {
      // The file buffer throws when the system refuses a read (a folder, a
      // closed descriptor, a disk's error); its code carries the reason.
      const int error = errno;
      const std::error_code code = e.code();
      const bool system = code.category() == std::system_category() || code.category() == std::generic_category();
      readReason_ = std::strerror(system && code.value() != 0 ? code.value() : error != 0 ? error : EIO);
      return Line::Failed;
    }
    if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
      if (!any) return Line::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line_.size() == MaxLineBytes) return Line::TooLong;
    line_ += static_cast<char>(c);
  }
  ++lineNumber_;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  return Line::Read;
}

std::string CsvReader::readFailure() const {
  return "cannot read " + source_ + (lineNumber_ > 0 ? " after line " + std::to_string(lineNumber_) : std::string()) +
         ": " + readReason_;
}

CsvReader::CsvReader(const Command& command, std::istream& in, std::string_view source, const OptionTexts& options,
                     const Settings& settings)
    : command_(command), in_(in), source_(source), settings_(settings) {
  const std::string& where = source_;
  const auto tooLong = [&] {
    return InputError(where + ", line " + std::to_string(lineNumber_ + 1) + ": longer than " +
                      std::to_string(MaxLineBytes) + " bytes");
  };

  // The header: the first line that is not blank. A byte-order mark may
  // start it, also after blank lines (and a line of just the mark is blank).
  bool haveHeader = false;
  for (Line got; (got = nextLine()) != Line::End;) {
    if (got == Line::TooLong) throw tooLong();
    if (got == Line::Failed) throw InputError(readFailure());
    if (line_.rfind(ByteOrderMark, 0) == 0) line_.erase(0, ByteOrderMark.size());
    if (!blank(line_)) {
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

  if (!splitCsv(line_, fields_, storage_))
    throw InputError(where + ", line " + std::to_string(lineNumber_) + ": unclosed quote");
  columnInput_.assign(fields_.size(), 0);
  inputColumn_.assign(command.inputs.size(), std::nullopt);
  for (std::size_t c = 0; c < fields_.size(); ++c) {
    std::string_view name = fields_[c];
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    const std::string at = where + ", line " + std::to_string(lineNumber_) + ", column " + std::to_string(c + 1);
    const auto found = std::find_if(command.inputs.begin(), command.inputs.end(), [&](const Input& input) {
      return input.name == name || (!input.alias.empty() && input.alias == name);
    });
    if (found == command.inputs.end())
      throw InputError(at + ": unknown column " + inQuotes(name) + "; " + std::string(command.name) + " takes " +
                       names);
    const auto i = static_cast<std::size_t>(found - command.inputs.begin());
    if (inputColumn_[i]) throw InputError(at + ": the column " + inQuotes(name) + " appears twice");
    if (i < options.size() && options[i])
      throw InputError(at + ": " + inQuotes(name) + " is both a column and the option " + optionName(*found) +
                       "; give one of them");
    inputColumn_[i] = c;
    columnInput_[c] = i;
  }

  // The values that hold for every line: options, and the fallbacks of inputs
  // that neither option nor column gives.
  fixed_.assign(command.inputs.size(), 0.0);
  for (std::size_t i = 0; i < command.inputs.size(); ++i) {
    if (inputColumn_[i]) continue;
    const Input& input = command.inputs[i];
    const std::optional<std::string>& text = i < options.size() ? options[i] : std::nullopt;
    if (!text && input.optional) {
      fixed_[i] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    if (!text && input.fallback.empty())
      throw InputError("the option " + optionName(input) + " is missing: give it, or a column '" +
                       std::string(input.name) + "' in " + where);
    std::string why;
    const std::optional<double> value = readValue(input, text ? *text : input.fallback, settings, why);
    if (!value) throw InputError(optionName(input) + ": " + why);
    fixed_[i] = *value;
  }
}

std::size_t CsvReader::read(InputSets& sets, std::size_t most) {
  sets.width = command_.inputs.size();
  sets.values.clear();
  const std::string& where = source_;
  try {
    while (!done_ && sets.size() < most) {
      const Line got = nextLine();
      if (got == Line::End) {
        done_ = true;
        if (in_.bad()) throw InputError(where + ": reading stopped at line " + std::to_string(lineNumber_));
        break;
      }
      if (got == Line::TooLong)
        throw InputError(where + ", line " + std::to_string(lineNumber_ + 1) + ": longer than " +
                         std::to_string(MaxLineBytes) + " bytes");
      if (got == Line::Failed) throw InputError(readFailure());
      if (blank(line_)) continue;
      const auto at = [&] { return where + ", line " + std::to_string(lineNumber_); };
      if (!splitCsv(line_, fields_, storage_)) throw InputError(at() + ": unclosed quote");
      if (fields_.size() != columnInput_.size())
        throw InputError(at() + ": " + std::to_string(fields_.size()) + " fields where the header has " +
                         std::to_string(columnInput_.size()));
      set_ = fixed_;
      for (std::size_t c = 0; c < fields_.size(); ++c) {
        const Input& input = command_.inputs[columnInput_[c]];
        std::string why;
        const std::optional<double> value = readValue(input, fields_[c], settings_, why);
        if (!value)
          throw InputError(at() + ", column " + std::to_string(c + 1) + " (" + std::string(input.name) + "): " + why);
        set_[columnInput_[c]] = *value;
      }
      checkSet(command_, settings_, set_.data(), [&](std::size_t i) {
        if (!inputColumn_[i]) return optionName(command_.inputs[i]);
        return at() + ", column " + std::to_string(*inputColumn_[i] + 1) + " (" + std::string(command_.inputs[i].name) +
               ")";
      });
      sets.values.insert(sets.values.end(), set_.begin(), set_.end());
    }
  } catch (const InputError& e) {
    // The sets before the bad line are still evaluated and written.
    error_ = e.what();
    done_ = true;
  }
  return sets.size();
}

Outcome run(const Command& command, const InputSets& sets, Format format, bool many, unsigned jobs, std::ostream& out) {
  bool given = false;
  return run(
      command,
      [&](InputSets& next, std::size_t most) {
        next.width = sets.width;
        next.values.clear();
        if (given || most == 0) return std::size_t{0};
        given = true;
        next.values = sets.values;
        return next.size();
      },
      format, many, jobs, out);
}

namespace {

// Whether a solved row's state lies outside the equation's stated range: by
// its temperature and molar volume, or on the coexistence curve (a row with
// a temperature but no single molar volume) by its temperature alone. Rows
// without a temperature are never counted.
class RangeRule {
 public:
  explicit RangeRule(const Command& command) {
    for (std::size_t i = 0; i < command.columns.size(); ++i) {
      if (command.columns[i].key == "temperature_K") temperature_ = i;
      if (command.columns[i].key == "volume_cm3_mol") volume_ = i;
    }
  }
  bool outside(const Row& row) const {
    if (temperature_ == None || Formatter::status(row) != "ok") return false;
    const double T = row.cells[temperature_].number;
    if (volume_ == None) return !ValidityRange::containsCoexistenceTemperature(T);
    return !ValidityRange::contains(T, row.cells[volume_].number);
  }

 private:
  static constexpr std::size_t None = static_cast<std::size_t>(-1);
  std::size_t temperature_ = None;
  std::size_t volume_ = None;
};

}  // namespace

Outcome run(const Command& command, const ReadSets& read, Format format, bool many, unsigned jobs, std::ostream& out) {
  const Formatter formatter(command, format, many);
  const RangeRule range(command);
  Outcome outcome;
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
  InputSets sets;

  if (command.table) {
    // A table can have any number of rows: they are written as they come,
    // one set after the other.
    std::string text;
    while (read(sets, BlockSets) > 0 && out) {
      outcome.sets += sets.size();
      for (std::size_t s = 0; s < sets.size(); ++s) {
        formatter.group(sets[s], text);
        command.evaluate(sets[s], [&](const Row& computed) {
          Row row = computed;
          markNonFinite(row, command.infiniteValues);
          formatter.row(row, sets[s], text);
          ++outcome.rows;
          outcome.outside += range.outside(row);
          if (Formatter::status(row) != "ok" && outcome.unsolved++ == 0 && command.unsolvedReason)
            outcome.firstReason = command.unsolvedReason(sets[s]);
          if (text.size() >= (1u << 16)) {
            emitText(text);
            text.clear();
          }
        });
        emitText(text);
        text.clear();
      }
    }
    out << formatter.end();
    return outcome;
  }

  // One row per set: a wave of blocks is evaluated and formatted in
  // parallel, each block into its own text, and written in order; then the
  // next wave is read. Memory: the sets and texts of one wave.
  jobs = std::max(1u, jobs);
  const std::size_t blocksPerWave = std::min<std::size_t>(static_cast<std::size_t>(jobs) * 4, WaveSets / BlockSets);
  std::vector<std::string> texts(blocksPerWave);
  std::vector<std::size_t> unsolved(blocksPerWave);
  std::vector<std::size_t> outside(blocksPerWave);
  std::vector<std::string> reasons(blocksPerWave);  // of each block's first row without a solution
  while (out && read(sets, BlockSets * blocksPerWave) > 0) {
    const std::size_t blocks = (sets.size() + BlockSets - 1) / BlockSets;
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    const auto work = [&] {
      try {
        for (std::size_t b; !failed && (b = next.fetch_add(1)) < blocks;) {
          std::string& text = texts[b];
          text.clear();
          unsolved[b] = 0;
          outside[b] = 0;
          reasons[b].clear();
          const std::size_t first = b * BlockSets;
          const std::size_t last = std::min(sets.size(), first + BlockSets);
          for (std::size_t s = first; s < last; ++s) {
            formatter.group(sets[s], text);
            command.evaluate(sets[s], [&](const Row& computed) {
              Row row = computed;
              markNonFinite(row, command.infiniteValues);
              formatter.row(row, sets[s], text);
              outside[b] += range.outside(row);
              if (Formatter::status(row) != "ok" && unsolved[b]++ == 0 && command.unsolvedReason)
                reasons[b] = command.unsolvedReason(sets[s]);
            });
          }
        }
      } catch (...) {
        // Out of memory in a helper thread: stop every thread and report it
        // from the caller's, never std::terminate.
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    };
    std::vector<std::thread> helpers;
    const std::size_t threads = std::min<std::size_t>(jobs, blocks);
    try {
      for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started and this one do the work.
    }
    work();
    for (std::thread& t : helpers) t.join();
    if (failure) std::rethrow_exception(failure);
    for (std::size_t b = 0; b < blocks; ++b) {
      emitText(texts[b]);
      if (outcome.unsolved == 0) outcome.firstReason = reasons[b];
      outcome.unsolved += unsolved[b];
      outcome.outside += outside[b];
    }
    outcome.sets += sets.size();
    outcome.rows += sets.size();
    out.flush();
  }
  out << formatter.end();
  return outcome;
}

}  // namespace ZizoCli
