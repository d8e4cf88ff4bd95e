/*
 * Registers a "table" subcommand on a CLI11 app and keeps each option as text until `run` is
 * called. After the app has parsed the command line, `run` builds a `PropertyTable::Request`
 * through `request`, which calls `readFixed` and then `readRange`, resolves the `--columns` list
 * and plans the table under the row limit. Any inconsistent option is thrown as an `OptionError`,
 * which `run` catches and reports with `ExitBadInput` before anything is written. `write` then
 * generates the rows and passes them through a `TableWriter` into a text buffer that is sent to
 * the stream in blocks. Once all rows are written it warns about rows outside the equation's
 * range, and returns `ExitNoSolution` if any row was left unsolved.
 */
#include "cli/commands/TableCommand.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Batch.h"
#include "cli/Cli.h"
#include "cli/Output.h"
#include "core/text/NumberText.h"
#include "core/properties/Table.h"
#include "core/properties/Units.h"
#include "core/text/TableText.h"
#include "core/text/TableWriter.h"
#include "core/text/UnitText.h"

namespace ZizoCli {

namespace {

using PropertyTable::Column;
using PropertyTable::Path;

// A bad option: the message names it.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The buffer is flushed once it holds 65,536 bytes or more.
constexpr std::size_t FlushBytes = 1 << 16;

// A parse failure becomes an `OptionError` whose message starts with the option's name and quotes
// the text.
double number(const std::string& option, const std::string& text) {
  const std::optional<double> value = NumberText::parse(text);
  if (!value) throw OptionError(option + ": " + quoteInput(text) + " is not a number");
  return *value;
}

// This tests whether the option appeared on the command line, not what value it holds, so it
// depends on the app having already parsed.
bool given(const CLI::App* app, const std::string& option) { return app->get_option(option)->count() > 0; }

// Any unmatched name falls through to `Saturation`. That case is reached only by "saturation",
// because `IsMember` limits `--path` to the six names.
Path pathOf(const std::string& name) {
  if (name == "isotherm") return Path::Isotherm;
  if (name == "isobar") return Path::Isobar;
  if (name == "isochore") return Path::Isochore;
  if (name == "isenthalp") return Path::Isenthalp;
  if (name == "isentrope") return Path::Isentrope;
  return Path::Saturation;
}

// The option that holds a path's quantity fixed.
std::string fixedOption(const PropertyTable::Request& r) {
  switch (r.path) {
    case Path::Isotherm:
      return "--temperature";
    case Path::Isobar:
      return "--pressure";
    case Path::Isochore:
      return r.fixedIsDensity ? "--density" : "--volume";
    case Path::Isenthalp:
      return "--enthalpy";
    case Path::Isentrope:
      return "--entropy";
    case Path::Saturation:
      break;
  }
  return {};
}

// This maps the field a plan refusal blames to the option a user typed, so the message can name
// it.
std::string optionOf(PropertyTable::Field field, const PropertyTable::Request& r) {
  switch (field) {
    case PropertyTable::Field::Fixed:
      return fixedOption(r);
    case PropertyTable::Field::From:
      return "--from";
    case PropertyTable::Field::To:
      return "--to";
    case PropertyTable::Field::Step:
      return "--step";
    case PropertyTable::Field::Points:
      return "--points";
  }
  return {};
}

// The columns --columns names, by their name in the output or without the unit.
std::vector<std::size_t> chosenColumns(const std::string& list, Path path, const Units::Choice& units) {
  const std::vector<Column>& all = PropertyTable::columns(path);
  std::vector<std::size_t> chosen;
  if (list.empty()) {
    for (std::size_t i = 0; i < all.size(); ++i) chosen.push_back(i);
    return chosen;
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    const std::optional<std::size_t> found = PropertyTable::columnIndex(path, units, name);
    if (!found)
      throw OptionError("--columns: no column " + quoteInput(name) + " in this table; its columns are " +
                        PropertyTable::columnKeys(path, units));
    chosen.push_back(*found);
    start = end + 1;
  }
  return chosen;
}

// The plan of a request, or the option at fault and why.
PropertyTable::Plan planOf(const PropertyTable::Request& r, std::uint64_t maxRows) {
  auto result = PropertyTable::plan(r, maxRows);
  // `plan` returns either a `Plan` or a `Refusal`. A refusal is turned into an `OptionError`
  // naming the option at fault, and a row-count refusal also points to `--max-rows`.
  if (const PropertyTable::Refusal* refusal = std::get_if<PropertyTable::Refusal>(&result)) {
    std::string message = optionOf(refusal->field, r) + ": " + PropertyTable::reasonText(*refusal);
    if (refusal->reason == PropertyTable::Reason::TooManyRows) message += " (a larger --max-rows allows more)";
    throw OptionError(message);
  }
  return std::get<PropertyTable::Plan>(result);
}

// Computes the rows and writes them as they come, a block of text at a time;
// returns the exit status.
int write(const PropertyTable::Plan& plan, std::vector<std::size_t> chosen, Format format, std::ostream& out,
          std::ostream& err) {
  PropertyTable::TableWriter writer(plan, std::move(chosen), format);
  std::string buffer;
  // Each flush sends the whole buffer, empties it, and reports whether the stream is still good.
  const auto flush = [&] {
    out << buffer;
    buffer.clear();
    return static_cast<bool>(out);
  };
  writer.begin(buffer);
  bool written = true;
  // The rows whose state lies outside the stated range, by their own flag.
  const std::vector<PropertyTable::Column>& all = PropertyTable::columns(plan.request.path);
  // This is the position of the in_range column in the path's columns. It is checked against
  // `row.size` before any cell is read.
  const std::size_t inRange = static_cast<std::size_t>(
      std::find(all.begin(), all.end(), PropertyTable::Column{PropertyTable::Quantity::InRange}) - all.begin());
  std::uint64_t outside = 0;
  PropertyTable::generate(plan, [&](const PropertyTable::Row& row) {
    writer.row(row, buffer);
    // A row counts as outside the range only when its in_range cell is a flag equal to 0.
    if (inRange < row.size && row.cells[inRange].kind == PropertyTable::CellKind::Flag &&
        row.cells[inRange].number == 0.0)
      ++outside;
    // A flush happens only once the buffer reaches `FlushBytes`. The callback returns false when
    // that flush fails.
    return written = buffer.size() < FlushBytes || flush();
  });
  // The writer's closing text is flushed with whatever remains in the buffer, and a failure at any
  // point makes the result a write error.
  writer.end(buffer);
  written = written && flush();
  out.flush();
  // A failed write reports the error and exits with `ExitBadInput`.
  if (!written || !out) {
    err << "zizo: the output could not be written\n";
    return ExitBadInput;
  }
  // This warning does not change the exit status.
  if (outside > 0)
    err << "zizo table: warning: " << outside << " of " << writer.rows() << (outside == 1 ? " rows lies" : " rows lie")
        << " outside the equation's range (643-695 K, 200-420 kg/m³)\n";
  // Rows with no solution have already been written. Only the exit status and this count signal
  // them.
  if (writer.unsolved() > 0) {
    err << "zizo table: " << writer.unsolved() << " of " << writer.rows()
        << (writer.rows() == 1 ? " row has" : " rows have") << " no solution\n";
    return ExitNoSolution;
  }
  return ExitOk;
}

}  // namespace

TableSubcommand::TableSubcommand(CLI::App& app) {
  // This default is set before `--max-rows` binds to the field, so it is the limit used when the
  // option is absent.
  maxRows_ = PropertyTable::CommandLineRowLimit;
  app_ = app.add_subcommand("table",
                            "A property table along an isotherm, an isobar, an isochore or the coexistence curve, in "
                            "the units you choose: every property of the state subcommand in each row, with the "
                            "crossings of the coexistence curve as rows of their own");
  // `--path` is the only required option. The other options are checked against each other in
  // `readFixed` and `readRange`.
  app_->add_option("--path", path_,
                   "isotherm, isobar, isochore, saturation (the coexistence curve), isenthalp or isentrope (these "
                   "two vary the pressure)")
      ->required()
      ->check(CLI::IsMember({"isotherm", "isobar", "isochore", "saturation", "isenthalp", "isentrope"}))
      ->type_name("PATH");
  app_->add_option("--temperature", temperature_, "the isotherm's temperature, in --temperature-unit")
      ->type_name("NUMBER");
  app_->add_option("--pressure", pressure_, "the isobar's pressure, in --pressure-unit")->type_name("NUMBER");
  app_->add_option("--volume", volume_, "the isochore's molar volume, in --volume-unit")->type_name("NUMBER");
  app_->add_option("--density", density_, "or the isochore's density, in --density-unit")->type_name("NUMBER");
  app_->add_option("--enthalpy", enthalpy_, "the isenthalp's enthalpy, in --energy-unit")->type_name("NUMBER");
  app_->add_option("--entropy", entropy_, "the isentrope's entropy, in --energy-unit per K")->type_name("NUMBER");
  app_->add_option("--vary", vary_, "what varies along an isotherm: density (default) or pressure")
      ->check(CLI::IsMember({"density", "pressure"}))
      ->type_name("WHAT");
  app_->add_option("--from", from_,
                   "the first value of what varies, in its chosen unit (temperature; the isotherm's density or "
                   "pressure; the isenthalp's and the isentrope's pressure)")
      ->type_name("NUMBER");
  app_->add_option("--to", to_, "the last value (it may lie below --from)")->type_name("NUMBER");
  app_->add_option("--step", step_, "a row every step from --from, up to --to")->type_name("NUMBER");
  app_->add_option("--points", points_, "or this many rows from --from to --to, both included")->type_name("N");
  app_->add_option("--spacing", spacing_,
                   "linear (default) or critical: rows crowd towards 647.067 K (the critical density or pressure "
                   "along an isotherm), spaced evenly in the cube root of the distance from it")
      ->check(CLI::IsMember({"linear", "critical"}))
      ->type_name("SPACING");
  app_->add_option("--columns", columns_,
                   "the columns to write, in this order, comma-separated: their names in the output "
                   "(pressure_bar) or without the unit (pressure); default every column")
      ->type_name("LIST");
  app_->add_option("--temperature-unit", temperatureUnit_,
                   "K (default) or C on the equation's scale (IPTS-68), K90 or C90 on ITS-90, or reduced "
                   "(T/Tc, Tc = 647.067 K)")
      ->check(CLI::IsMember({"K", "C", "K90", "C90", "reduced"}))
      ->type_name("UNIT");
  app_->add_option("--pressure-unit", pressureUnit_, "MPa (default), bar, kPa or reduced (P/Pc, Pc = 22.046 MPa)")
      ->check(CLI::IsMember({"MPa", "bar", "kPa", "reduced"}))
      ->type_name("UNIT");
  app_->add_option("--density-unit", densityUnit_,
                   "kg/m3 (default), mol/L, g/cm3 or reduced (rho/rho_c, rho_c = 322.778 kg/m3)")
      ->check(CLI::IsMember({"kg/m3", "mol/L", "g/cm3", "reduced"}))
      ->type_name("UNIT");
  app_->add_option("--volume-unit", volumeUnit_, "cm3/mol (default) or m3/kg")
      ->check(CLI::IsMember({"cm3/mol", "m3/kg"}))
      ->type_name("UNIT");
  app_->add_option("--energy-unit", energyUnit_, "J/mol (default), kJ/mol or kJ/kg; entropy and heat capacities per K")
      ->check(CLI::IsMember({"J/mol", "kJ/mol", "kJ/kg"}))
      ->type_name("UNIT");
  app_->add_option("--reference", reference_,
                   "the zero of U, H, S, A and the chemical potential: equation (default, the equation's own) or "
                   "iapws95 (IAPWS-95's, met at 673.15 K on the equation's scale and 300 kg/m3)")
      ->check(CLI::IsMember({"equation", "iapws95"}))
      ->type_name("ZERO");
  app_->add_option("--format", format_, "text (default, for a person), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->type_name("FORMAT");
  // The upper bound is 2^53, the largest value up to which every whole number is exact in a
  // double. The same bound limits `--points`.
  app_->add_option(
          "--max-rows", maxRows_,
          "refuse a table of more rows than N (default " + std::to_string(PropertyTable::CommandLineRowLimit) + ")")
      ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{9007199254740992}))
      ->type_name("N");
  app_->footer(
      "\nExamples:\n"
      "  zizo table --path isobar --pressure 220 --pressure-unit bar --from 360 --to 390 --temperature-unit C "
      "--points 31 --spacing critical\n"
      "  zizo table --path isotherm --temperature 640 --from 100 --to 600 --step 10 --format csv\n"
      "  zizo table --path isotherm --temperature 650 --vary pressure --from 20 --to 30 --points 11\n"
      "  zizo table --path isochore --density 400 --from 640 --to 660 --step 1 --columns temperature,pressure,cv\n"
      "  zizo table --path saturation --from 640 --to 647.067 --points 8 --energy-unit kJ/kg\n"
      "  zizo table --path isenthalp --enthalpy 2080 --energy-unit kJ/kg --from 20 --to 30 --points 11\n"
      "\nColumns: those of zizo state with the unit of the name changed to the chosen one (pressure_bar,\n"
      "temperature_C, temperature_K90, density_mol_L, enthalpy_kJ_kg), then in_range and row_kind (grid, or crossing "
      "for a\n"
      "row on the coexistence curve); the saturation path has the columns of zizo saturation and each\n"
      "phase's derivatives, with the suffixes _liquid and _vapour. CSV and JSON end with a status column.\n"
      "\nExit status: 0 all solved, 1 some row has no solution (every row still written), 2 bad options\n"
      "(nothing written).\n");
}

PropertyTable::Request TableSubcommand::request() const {
  PropertyTable::Request r;
  r.path = pathOf(path_);
  // Each unit falls back to its default when its text is not one of the names the parser accepts.
  r.units.temperature = Units::parseTemperature(temperatureUnit_).value_or(Units::Temperature::K);
  r.units.pressure = Units::parsePressure(pressureUnit_).value_or(Units::Pressure::MPa);
  r.units.density = Units::parseDensity(densityUnit_).value_or(Units::Density::kg_m3);
  r.units.volume = Units::parseMolarVolume(volumeUnit_).value_or(Units::MolarVolume::cm3_mol);
  r.units.energy = Units::parseEnergy(energyUnit_).value_or(Units::Energy::J_mol);
  r.units.reference = Units::parseReference(reference_).value_or(Units::Reference::Equation);
  // Any spacing other than "critical" is linear.
  r.spacing = spacing_ == "critical" ? PropertyTable::Spacing::Critical : PropertyTable::Spacing::Linear;
  // `readFixed` relies on `r.path`, which is set above, and it must run before `readRange`.
  readFixed(r);
  readRange(r);
  return r;
}

// Each path takes one fixed quantity and refuses the others.
void TableSubcommand::readFixed(PropertyTable::Request& r) const {
  // `names` and `texts` are parallel arrays: the same index gives an option's name and its stored
  // text.
  const std::string names[] = {"--temperature", "--pressure", "--volume", "--density", "--enthalpy", "--entropy"};
  const std::string* texts[] = {&temperature_, &pressure_, &volume_, &density_, &enthalpy_, &entropy_};
  // On an isochore, `--density` takes precedence when given, but giving both `--density` and
  // `--volume` is refused.
  if (r.path == Path::Isochore) {
    r.fixedIsDensity = given(app_, "--density");
    if (given(app_, "--density") && given(app_, "--volume"))
      throw OptionError("--density: the isochore takes --volume or --density, not both");
  }
  const std::string fixed = fixedOption(r);
  // Every fixed-quantity option other than the path's own is refused. On saturation, where `fixed`
  // is empty, all of them are refused. For example, `--path isotherm --pressure 22` is refused
  // with a hint to use `--vary pressure`.
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (!given(app_, names[i]) || names[i] == fixed) continue;
    if (r.path == Path::Saturation)
      throw OptionError(names[i] + ": the saturation path takes no fixed quantity; --from and --to are temperatures");
    throw OptionError(names[i] + ": the " + path_ + " holds " + fixed + " fixed" +
                      (r.path == Path::Isotherm && names[i] == "--pressure"
                           ? "; to vary the pressure give --vary pressure with --from and --to"
                           : ""));
  }
  // Saturation needs no fixed value, so it stops here.
  if (fixed.empty()) return;
  if (!given(app_, fixed))
    throw OptionError(fixed + ": the " + path_ + " needs " +
                      (r.path == Path::Isochore ? std::string("--volume or --density") : fixed));
  // The fixed value is parsed from the text stored at the same index as its option name.
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == fixed) r.fixed = number(fixed, *texts[i]);
}

// What varies, its range and the rows over it.
void TableSubcommand::readRange(PropertyTable::Request& r) const {
  // Only an isotherm accepts `--vary`. `varyPressure` is true only for "pressure", which
  // `IsMember` allows alongside "density".
  if (given(app_, "--vary") && r.path != Path::Isotherm)
    throw OptionError("--vary: only an isotherm chooses what varies; the " + path_ + " varies the " +
                      (r.path == Path::Isenthalp || r.path == Path::Isentrope ? "pressure" : "temperature"));
  r.varyPressure = vary_ == "pressure";

  for (const char* option : {"--from", "--to"})
    if (!given(app_, option)) throw OptionError(std::string(option) + ": required (the range of the table)");
  r.from = number("--from", from_);
  r.to = number("--to", to_);
  const bool step = given(app_, "--step");
  const bool points = given(app_, "--points");
  // Exactly one of `--step` and `--points` must be given.
  if (step && points) throw OptionError("--points: give --step or --points, not both");
  if (!step && !points) throw OptionError("--step: give --step or --points for the rows");
  if (step) {
    r.step = number("--step", step_);
    if (!(r.step > 0.0)) throw OptionError("--step: the step must be greater than 0");
  } else {
    const double n = number("--points", points_);
    // The number of points must be a whole number from 1 to 2^53. For example, "2.5" is refused,
    // while "10" gives 10 rows.
    if (!(n >= 1.0) || n != std::floor(n) || n > 9007199254740992.0)
      throw OptionError("--points: " + quoteInput(points_) + " is not a whole number of at least 1");
    r.points = static_cast<std::uint64_t>(n);
  }
}

// `request`, `chosenColumns` and `planOf` all throw `OptionError`, so any bad option ends here
// with `ExitBadInput` and nothing is written. Column errors are found before plan refusals. A
// format that does not parse falls back to text.
int TableSubcommand::run(std::ostream& out, std::ostream& err) const {
  std::optional<PropertyTable::Plan> plan;
  std::vector<std::size_t> chosen;
  try {
    const PropertyTable::Request r = request();
    chosen = chosenColumns(columns_, r.path, r.units);
    plan = planOf(r, maxRows_);
  } catch (const OptionError& e) {
    err << "zizo table: " << e.what() << "\n";
    return ExitBadInput;
  }
  return write(*plan, std::move(chosen), parseFormat(format_).value_or(Format::Text), out, err);
}

}  // namespace ZizoCli
