/*
 * Builds the program's command-line parser, one subcommand per Command plus the table subcommand,
 * and runs whichever subcommand was chosen. commandLine gives every Command a Parsed record whose
 * fields the parser fills in. After parsing, the chosen record goes to evaluate. evaluate turns
 * the option texts into Settings and takes one of three paths: it evaluates the single set given
 * by the options, writes the isochore export file, or streams a CSV batch through CsvReader into
 * run. It then maps the Outcome to messages on err and an exit status. parserMessage rewrites the
 * parser's errors so that raw arguments appear quoted, and runCommandLine turns running out of
 * memory into exit 2.
 */
#include "cli/Cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <thread>

#include "cli/Batch.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/commands/TableCommand.h"
#include "core/text/IsochoreExport.h"
#include "core/properties/IsochoreRows.h"
#include "core/text/UnitText.h"
#include "core/text/Version.h"

namespace ZizoCli {

namespace {

// What one subcommand's options hold after parsing.
struct Parsed {
  // Set before parsing; evaluate dereferences it without checking for null.
  const Command* command = nullptr;
  // The subcommand inside the top-level app. evaluate asks it whether each option was actually
  // given, because the bound strings cannot tell an absent option from an empty one.
  CLI::App* app = nullptr;
  // The parser binds each option to one element here by reference. The vector is sized before any
  // option is bound, so it never reallocates under those references.
  std::vector<std::string> values;  // one per input of the command
  bool celsius = false;
  std::string format = "text";
  std::string input;
  std::string output;
  // Replaced by defaultJobs() before the options are registered, so the 1 only matters if that
  // step is skipped.
  unsigned jobs = 1;
  // --max-rows is registered only for table commands; every other command keeps this default.
  std::uint64_t maxRows = IsochoreRows::DefaultRowLimit;
  // The unit options of a command with units, as given.
  std::string temperatureUnit = "K";
  std::string pressureUnit = "MPa";
  std::string densityUnit = "kg/m3";
  std::string volumeUnit = "cm3/mol";
  std::string energyUnit = "J/mol";
};

// Builds a subcommand's help footer from its parts: the example, the isochore export note, the
// batch header (input names joined by commas, e.g. "volume,temperature"), the CSV output columns,
// and the exit statuses.
std::string footer(const Command& command) {
  std::string text = "\nExample:\n  " + std::string(command.example) + "\n";
  if (command.name == "isochore")
    text +=
        "  (--output writes the export file of the desktop program: five header lines, then\n"
        "  \"T in ˚C, P in MPa, r, theta\" per row; a folder as FILE takes the file name from the\n"
        "  molar volume, as the desktop program names it)\n";
  text += "\nBatch: --input FILE (or - for standard input) reads CSV whose header names the options:\n  ";
  std::string names;
  for (const Input& input : command.inputs) names += (names.empty() ? "" : ",") + std::string(input.name);
  text += names + "\n  (an option given on the command line holds for every row; " +
          std::string(command.table ? "the table of each input row,\n  one after the other"
                                    : "one output row per input row,\n  in input order") +
          ")\n";
  text += "\nCSV columns:\n  " + csvHeader(command) + "\n";
  // The limits in the help come from the constants themselves. WaveSets is 64 * 256 = 16384 rows
  // and MaxLineBytes is 1 << 20 = 1048576 bytes, so the help cannot drift from what the code
  // enforces.
  text +=
      "\nExit status: 0 all solved, 1 some search found no solution (every row still written),\n"
      "2 bad input: nothing evaluated and nothing written to --output; a batch stops at its first\n"
      "bad line, after writing the rows before it (JSON closes its array). Out of memory: 2.\n"
      "A batch streams: it holds at most " +
      std::to_string(WaveSets) +
      " input rows and their output at once, and lines of\n"
      "at most " +
      std::to_string(CsvReader::MaxLineBytes) + " bytes.\n";
  return text;
}

// hardware_concurrency may return 0 when the count is unknown; the max keeps at least one thread.
unsigned defaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

// The export file for --output: FILE itself, or in a folder the file the
// desktop program would write, named after the molar volume.
std::string exportPath(const std::string& output, double V) {
  // With the error_code overload, a missing or unreadable path gives false instead of throwing, so
  // output is then used as the file name itself.
  std::error_code ec;
  if (std::filesystem::is_directory(output, ec))
    return (std::filesystem::path(output) / IsochoreExport::fileName(V)).string();
  return output;
}

// Writes the export for the single set read from the options. in[0] is the molar volume that names
// the file in a folder, and the first three arguments come from in[1], in[2] and in[3]. The
// callback keeps the last row count it is given for the message, and a failure is reported with
// the quoted path and exit 2.
int writeExport(const InputSets& sets, const std::string& output, std::ostream& err) {
  const double* in = sets[0];
  const std::string path = exportPath(output, in[0]);
  std::size_t rows = 0;
  const IsochoreExport::WriteResult result =
      IsochoreExport::write(path, in[1], in[2], in[3], in[0], [&](std::size_t n) {
        rows = n;
        return true;
      });
  if (!result.ok) {
    err << "zizo: --output: cannot write " << quoteInput(path) << ": " << result.error << "\n";
    return ExitBadInput;
  }
  err << "zizo: wrote " << rows << " rows to " << quoteInput(path) << "\n";
  return ExitOk;
}

// Evaluates one parsed subcommand and returns its exit status. Bad input and an unwritable output
// give 2, and so does a batch stopped at a bad line. A row without a solution gives 1, and
// everything else gives 0.
int evaluate(const Parsed& p, std::istream& stdIn, std::ostream& out, std::ostream& err) {
  const Command& command = *p.command;
  OptionTexts texts(command.inputs.size());
  for (std::size_t i = 0; i < command.inputs.size(); ++i)
    if (p.app->get_option("--" + std::string(command.inputs[i].name))->count() > 0) texts[i] = p.values[i];
  Settings settings;
  settings.celsius = p.celsius;
  settings.maxRows = p.maxRows;
  // The parser's unit check has already rejected unknown units, so these value_or fallbacks only
  // guard the defaults.
  settings.units.temperature = Units::parseTemperature(p.temperatureUnit).value_or(Units::Temperature::K);
  settings.units.pressure = Units::parsePressure(p.pressureUnit).value_or(Units::Pressure::MPa);
  settings.units.density = Units::parseDensity(p.densityUnit).value_or(Units::Density::kg_m3);
  settings.units.volume = Units::parseMolarVolume(p.volumeUnit).value_or(Units::MolarVolume::cm3_mol);
  settings.units.energy = Units::parseEnergy(p.energyUnit).value_or(Units::Energy::J_mol);
  const bool batch = p.app->get_option("--input")->count() > 0;
  // --output is registered only for table commands, and command.table is tested first so that
  // get_option is never asked for an option that does not exist (CLI11 throws for that).
  const bool exporting = command.table && p.app->get_option("--output")->count() > 0;
  const Format format = parseFormat(p.format).value_or(Format::Text);

  Outcome outcome;
  std::string stoppedBy;  // a bad line of the batch, after the rows before it were written
  try {
    // Thrown inside the try so that this conflict gets the same "zizo NAME:" message and exit 2 as
    // any other bad input.
    if (batch && exporting) throw InputError("--output writes one isochore; it cannot be combined with --input");
    if (!batch) {
      const InputSets sets = readOptions(command, texts, settings);
      // The export returns before run, so nothing is written to out in this case.
      if (exporting) return writeExport(sets, p.output, err);
      // A single set writes many rows only when the command is a table.
      outcome = run(command, sets, format, command.table, p.jobs, out);
    } else {
      std::ifstream file;
      std::istream* in = &stdIn;
      std::string source = "standard input";
      if (p.input != "-") {
        file.open(p.input, std::ios::binary);
        // errno still holds the failed open's reason here; strerror gives the system's text for
        // it.
        if (!file) throw InputError("--input: cannot open " + quoteInput(p.input) + ": " + std::strerror(errno));
        in = &file;
        source = quoteInput(p.input);
      }
      // The constructor reads the header line; a bad header throws InputError before anything is
      // evaluated.
      CsvReader reader(command, *in, source, texts, settings);
      outcome = run(
          command, [&](InputSets& sets, std::size_t most) { return reader.read(sets, most); }, format, true, p.jobs,
          out);
      // Read after run has finished: the reader stops at a bad line, run writes the rows before
      // it, and this message then explains why the batch ended early.
      stoppedBy = reader.error();
    }
  } catch (const InputError& e) {
    // Flushes the rows already written before the error goes to err.
    out.flush();
    err << "zizo " << command.name << ": " << e.what() << "\n";
    return ExitBadInput;
  }

  out.flush();
  // The output is checked before anything else, so a failed write gives exit 2 even when every row
  // was solved.
  if (!out) {
    err << "zizo: the output could not be written\n";
    return ExitBadInput;
  }
  // A bad batch line outranks both the range warning and unsolved rows. The tail reports how many
  // rows were still written, e.g. "(the 3 rows before it were written)".
  if (!stoppedBy.empty()) {
    err << "zizo " << command.name << ": " << stoppedBy << " (the " << outcome.rows
        << (outcome.rows == 1 ? " row" : " rows") << " before it were written)\n";
    return ExitBadInput;
  }
  // Numbers outside the stated range are the equation's, but not vouched for.
  if (outcome.outside > 0)
    err << "zizo " << command.name << ": warning: "
        << (outcome.rows == 1 ? std::string("the state lies")
                              : std::to_string(outcome.outside) + " of " + std::to_string(outcome.rows) +
                                    (outcome.outside == 1 ? " rows lies" : " rows lie"))
        << " outside the equation's range (643-695 K, 200-420 kg/m³)\n";
  // Gives exit 1. For example, 1 of 1 unsolved reads "1 of 1 row has no solution: REASON", and 2
  // of 5 reads "2 of 5 rows have no solution; the first: REASON".
  if (outcome.unsolved > 0) {
    err << "zizo " << command.name << ": " << outcome.unsolved << " of " << outcome.rows
        << (outcome.rows == 1 ? " row has" : " rows have") << " no solution";
    if (!outcome.firstReason.empty()) err << (outcome.unsolved == 1 ? ": " : "; the first: ") << outcome.firstReason;
    err << "\n";
    return ExitNoSolution;
  }
  return ExitOk;
}

// The option parser's message with every piece of raw input in it (an
// argument, the value of --name=value) quoted and cut as every message quotes
// input; the names of subcommands and options are the program's own words
// and stay as they are. What is left is escaped and kept short.
std::string parserMessage(std::string_view message, const CLI::App& app, int argc, const char* const* argv) {
  // Collects the program's own words: help, version, every subcommand name, and every long and
  // short option name. std::less<> lets find take a string_view without building a string.
  std::set<std::string, std::less<>> own = {"--help", "-h", "--version"};
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    own.insert(sub->get_name());
    for (const CLI::Option* option : sub->get_options()) {
      for (const std::string& name : option->get_lnames()) own.insert("--" + name);
      for (const std::string& name : option->get_snames()) own.insert("-" + name);
    }
  }
  std::vector<std::string_view> raw;
  // argv[0] is skipped. Every argument that is not an own word counts as raw, and so does the
  // value part of --name=value. For example, "--volume=abc" adds both the whole argument and
  // "abc".
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (!arg.empty() && own.find(arg) == own.end()) raw.push_back(arg);
    if (const std::size_t equals = arg.find('='); arg.rfind("-", 0) == 0 && equals != std::string_view::npos)
      if (equals + 1 < arg.size()) raw.push_back(arg.substr(equals + 1));
  }
  // Longest first, so that an argument is never taken for a shorter one it holds.
  std::sort(raw.begin(), raw.end(), [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  // A match counts only where it starts and ends at the message's edges or at one of these
  // characters. This way an argument "5" is not quoted inside "55".
  const auto boundary = [&](std::size_t at) {
    return at == 0 || at >= message.size() ||
           std::string_view(" ,:={}()[]\"'").find(message[at]) != std::string_view::npos;
  };
  std::string shown;
  // At each position that follows a boundary, the raw arguments are tried longest first. The first
  // whole match is appended in quoted form and skipped over; otherwise one character is copied as
  // it is.
  for (std::size_t at = 0; at < message.size();) {
    bool quoted = false;
    if (at == 0 || boundary(at - 1)) {
      for (const std::string_view arg : raw) {
        if (message.compare(at, arg.size(), arg) != 0 || !boundary(at + arg.size())) continue;
        shown += quoteInput(arg);
        at += arg.size();
        quoted = true;
        break;
      }
    }
    if (!quoted) shown += message[at++];
  }
  // The rewritten message goes through shownText with a bound of 300.
  return shownText(shown, 300);
}

// Builds the app and its subcommands, rejects an unknown first word, parses, and dispatches. Help
// and version requests come out of parse as exceptions and are written like any other output.
int commandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "zizo: properties of water near its critical point, from the 1983 scaled equation of state\n"
      "(Schofield's linear model in r and theta). Temperatures in K, pressures in MPa, molar volumes\n"
      "in cm3/mol.",
      "zizo"};
  // In CLI11 a positive count sets both the minimum and the maximum, so exactly one subcommand is
  // required.
  app.require_subcommand(1);
  app.set_version_flag("--version", "zizo (Kestrin ZIZO) " + std::string(Zizo::Version), "Print the version and exit");
  app.footer(
      "\nExamples:\n"
      "  zizo pressure --volume 55 --temperature 650\n"
      "  zizo thermo --pressure 25 --temperature 366.85 --celsius --format json\n"
      "  zizo eos --selector 0 --input states.csv --format csv --jobs 4\n"
      "  zizo table --path isobar --pressure 21 --from 640 --to 650 --step 0.5\n"
      "\nRun zizo SUBCOMMAND --help for its options, batch columns and output columns.\n"
      "\nExit status:\n"
      "  0  every result found\n"
      "  1  some search found no solution (every row still written)\n"
      "  2  bad options or input, or the output could not be written (nothing evaluated)");

  // Each Parsed is held by unique_ptr, so its address stays fixed while the vector grows. The
  // parser keeps references to its fields.
  std::vector<std::unique_ptr<Parsed>> parsed;
  for (const Command& command : commands()) {
    auto p = std::make_unique<Parsed>();
    p->command = &command;
    p->jobs = defaultJobs();
    // Sized before the options below bind to its elements.
    p->values.resize(command.inputs.size());
    CLI::App* sub = app.add_subcommand(std::string(command.name), std::string(command.summary));
    p->app = sub;
    for (std::size_t i = 0; i < command.inputs.size(); ++i) {
      const Input& input = command.inputs[i];
      std::string help(input.help);
      if (!input.fallback.empty()) help += " (default " + std::string(input.fallback) + ")";
      sub->add_option("--" + std::string(input.name), p->values[i], help)
          ->type_name(input.kind == InputKind::Side      ? "SIDE"
                      : input.kind == InputKind::Zero    ? "ZERO"
                      : input.kind == InputKind::Integer ? "N"
                                                         : "NUMBER");
    }
    if (command.celsius) sub->add_flag("--celsius", p->celsius, "temperatures in degrees Celsius");
    // The units of the inputs; the output's columns keep their own units.
    const auto unitOption = [&](const char* name, std::string& value, const char* help, auto valid) {
      sub->add_option(name, value, help)
          ->type_name("UNIT")
          ->check(CLI::Validator(
              [valid](std::string& text) {
                return valid(text) ? std::string() : "'" + text + "' is not a unit of this option";
              },
              "UNIT"));
    };
    // A command may take a temperature unit without taking all the other units.
    if (command.units || command.temperatureUnit)
      unitOption("--temperature-unit", p->temperatureUnit,
                 "K (default), C, K90 or C90 (the last two on ITS-90), or reduced (T/Tc), of the temperatures given",
                 [](const std::string& t) { return Units::parseTemperature(t).has_value(); });
    if (command.units) {
      unitOption("--pressure-unit", p->pressureUnit, "MPa (default), bar, kPa or reduced (P/Pc), of the pressure given",
                 [](const std::string& t) { return Units::parsePressure(t).has_value(); });
      unitOption("--density-unit", p->densityUnit,
                 "kg/m3 (default), mol/L, g/cm3 or reduced (rho/rho_c), of the density given",
                 [](const std::string& t) { return Units::parseDensity(t).has_value(); });
      unitOption("--volume-unit", p->volumeUnit, "cm3/mol (default) or m3/kg, of the molar volume given",
                 [](const std::string& t) { return Units::parseMolarVolume(t).has_value(); });
      unitOption("--energy-unit", p->energyUnit,
                 "J/mol (default), kJ/mol or kJ/kg, of the energies given; entropy per K",
                 [](const std::string& t) { return Units::parseEnergy(t).has_value(); });
    }
    sub->add_option("--format", p->format, "text (default, for a person), csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}))
        ->type_name("FORMAT");
    sub->add_option("--input", p->input, "batch: a CSV file whose header names the options, or - for standard input")
        ->type_name("FILE");
    sub->add_option("--jobs", p->jobs, "batch: threads to use (default: all cores)")
        ->check(CLI::Range(1u, 1024u))
        ->type_name("N");
    if (command.table)
      sub->add_option(
             "--max-rows", p->maxRows,
             "refuse a table of more rows than N (default " + std::to_string(IsochoreRows::DefaultRowLimit) + ")")
          ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{9007199254740992}))
          ->type_name("N");
    if (command.table)
      sub->add_option("--output", p->output, "write the isochore as the desktop program's export file")
          ->type_name("FILE");
    sub->footer(footer(command));
    parsed.push_back(std::move(p));
  }

  // Registers the table subcommand on app; it must live until table.run below.
  const TableSubcommand table(app);

  // A first word that is neither an option nor a known subcommand is answered here, before
  // parsing, with the list of every subcommand name.
  if (argc > 1 && argv[1][0] != '-' && findCommand(argv[1]) == nullptr && std::string_view(argv[1]) != "table") {
    std::string names;
    for (const Command& command : commands()) names += (names.empty() ? "" : ", ") + std::string(command.name);
    names += ", table";
    err << "zizo: unknown subcommand " << quoteInput(argv[1]) << "; the subcommands are " << names << "\n";
    return ExitBadInput;
  }
  // Help and the version are output like any other: a full disk or a closed
  // standard output is exit 2, never a silent 0.
  const auto shown = [&](const CLI::Error& e) {
    const int status = app.exit(e, out, err);
    out.flush();
    if (!out) {
      err << "zizo: the output could not be written\n";
      return ExitBadInput;
    }
    return status;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return shown(e);
  } catch (const CLI::CallForAllHelp& e) {
    return shown(e);
  } catch (const CLI::CallForVersion& e) {
    return shown(e);
  } catch (const CLI::ParseError& e) {
    // The parser's message may repeat any argument: shown, not obeyed, and short.
    err << "zizo: " << parserMessage(e.what(), app, argc, argv)
        << "\nRun zizo --help, or zizo SUBCOMMAND --help, for the options.\n";
    return ExitBadInput;
  }

  // The first Parsed whose subcommand was chosen is evaluated. Otherwise the table subcommand
  // runs.
  for (const auto& p : parsed)
    if (app.got_subcommand(p->app)) return evaluate(*p, in, out, err);
  if (app.got_subcommand(table.app())) return table.run(out, err);
  return ExitBadInput;  // require_subcommand makes this unreachable
}

}  // namespace

// Entry point. The outer catch covers an allocation failure anywhere, including one rethrown from
// run's helper threads. Output already written is flushed and kept.
int runCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    return commandLine(argc, argv, in, out, err);
  } catch (const std::bad_alloc&) {
    // Out of memory anywhere (a helper thread's is thrown again here): a
    // message and exit 2, never an abort. What was written stays written.
    out.flush();
    err << "zizo: out of memory\n";
    return ExitBadInput;
  }
}

}  // namespace ZizoCli
