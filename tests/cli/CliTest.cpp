// The command line as its users meet it: the built zizo run as a process.
// Reference values come from the equation of state's published checks (the
// evaluator's reference table, the coexistence curve at 640 K, the inverse
// solvers' check values); each carries the tolerance its digits imply.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "RunZizo.h"
#include "core/text/IsochoreExport.h"
#include "core/text/NumberText.h"
#include "core/text/Version.h"
#include "core/properties/Thermodynamics.h"

namespace {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------
// Small readers of zizo's output.

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The CSV output as one map of column name to text per row.
std::vector<std::map<std::string, std::string>> csvRecords(const std::string& text) {
  const std::vector<std::string> lines = splitLines(text);
  std::vector<std::map<std::string, std::string>> records;
  if (lines.empty()) return records;
  const std::vector<std::string> header = splitFields(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = splitFields(lines[i]);
    EXPECT_EQ(fields.size(), header.size()) << lines[i];
    std::map<std::string, std::string> record;
    for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c) record[header[c]] = fields[c];
    records.push_back(record);
  }
  return records;
}

double number(const std::string& text) {
  const std::optional<double> value = NumberText::parse(text);
  EXPECT_TRUE(value.has_value()) << "'" << text << "' is not a number";
  return value.value_or(std::nan(""));
}

// ---------------------------------------------------------------------------
// Each subcommand on a case with known values, in text, CSV and JSON.

struct Expect {
  std::string key;
  std::variant<double, std::string> value;  // a number, or a word such as "two phase"
  double tolerance = 0.0;                   // absolute
  std::string unit = {};                    // what follows the number in the text layout
};

struct OutputCase {
  std::string name;
  std::vector<std::string> args;
  std::vector<Expect> expects;  // about the first output row
  std::size_t rows = 1;
  bool outside = false;  // the state lies outside the stated range: a warning on standard error
};

const double Vc = 55.81322147110397;  // the critical molar volume
const std::string VcText = "55.81322147110397";

std::vector<OutputCase> outputCases() {
  return {
      {"pressure_one_phase",
       {"pressure", "--volume", "55", "--temperature", "650"},
       {{"pressure_MPa", 22.8426236, 1e-7, "MPa"},
        {"r", 0.00453760855, 1e-11},
        {"theta", 0.0712167803, 1e-10},
        {"phase", "one phase"}}},
      // Two phase on the vapour side of the critical isochore: theta shows as
      // -1; the coexisting volumes and the lever rule at 640 K.
      {"pressure_two_phase_vapour_side",
       {"pressure", "--volume", "90", "--temperature", "640"},
       {{"pressure_MPa", 20.25543, 1e-5, "MPa"},
        {"theta", -1.0, 0.0},
        {"phase", "two phase"},
        {"volume_liquid_cm3_mol", 37.41738879, 1e-8, "cm³/mol"},
        {"volume_vapour_cm3_mol", 102.5804796, 1e-7, "cm³/mol"},
        {"vapour_fraction", 0.80693857, 1e-8}},
       1,
       true},
      // On the critical isochore theta shows as returned.
      {"pressure_two_phase_critical_isochore",
       {"pressure", "--volume", VcText, "--temperature", "646"},
       {{"pressure_MPa", 21.7638530, 1e-7, "MPa"}, {"r", 0.00439633427, 1e-11}, {"theta", 1.0, 0.0}}},
      {"pressure_celsius",
       {"pressure", "--volume", "55", "--temperature", "376.85", "--celsius"},
       {{"temperature_K", 650.0, 1e-9, "K"},
        {"temperature_C", 376.85, 1e-9, "˚C"},
        {"pressure_MPa", 22.8426236, 1e-7}}},
      {"temperature_two_phase",
       {"temperature", "--volume", "90", "--pressure", "21"},
       {{"temperature_K", 643.0216173, 1e-7, "K"},
        {"temperature_C", 369.8716173, 1e-7, "˚C"},
        {"phase", "two phase"},
        {"volume_liquid_cm3_mol", 39.80211045, 1e-7, "cm³/mol"},
        {"volume_vapour_cm3_mol", 90.07969071, 1e-7, "cm³/mol"}}},
      {"temperature_one_phase",
       {"temperature", "--volume", VcText, "--pressure", "25"},
       {{"temperature_K", 657.9084487, 1e-7, "K"}, {"phase", "one phase"}}},
      {"volume_liquid_side",
       {"volume", "--pressure", "25", "--temperature", "640"},
       {{"side", "liquid"},
        {"volume_cm3_mol", 32.33836425, 1e-8, "cm³/mol"},
        {"density_g_cm3", 0.5570869281, 1e-10, "g/cm³"},
        {"density_kg_m3", 557.0869281, 1e-7, "kg/m³"}},
       1,
       true},
      {"volume_celsius",
       {"volume", "--pressure", "30", "--temperature", "400", "--celsius"},
       {{"temperature_K", 673.15, 1e-9, "K"},
        {"volume_cm3_mol", 50.26911518, 1e-8, "cm³/mol"},
        {"density_g_cm3", 0.3583767078, 1e-10, "g/cm³"}}},
      // The saturation pressure itself is solved on the vapour side.
      {"volume_at_saturation_pressure",
       {"volume", "--pressure", "20.25542903777279", "--temperature", "640"},
       {{"side", "vapour"}, {"volume_cm3_mol", 102.5804796, 1e-7, "cm³/mol"}},
       1,
       true},
      // Above the critical temperature there is one root, whichever side is asked for.
      {"volume_above_the_critical_temperature",
       {"volume", "--pressure", "23", "--temperature", "650", "--side", "vapour"},
       {{"side", "liquid"}, {"density_kg_m3", 390.6, 0.1, "kg/m³"}}},
      {"volume_side_chosen",
       {"volume", "--pressure", "20.25542903777279", "--temperature", "640", "--side", "liquid"},
       {{"side", "liquid"}, {"volume_cm3_mol", 37.41738879, 1e-8, "cm³/mol"}},
       1,
       true},
      {"saturation_640K",
       {"saturation", "--temperature", "640"},
       {{"pressure_MPa", 20.25543, 1e-5, "MPa"},
        {"chemical_potential_J_mol", -13368.50, 0.01, "J/mol"},
        {"chemical_potential_kJ_kg", -742.06, 0.01, "kJ/kg"},
        {"density_liquid_kg_m3", 481.4681, 1e-4, "kg/m³"},
        {"density_vapour_kg_m3", 175.6209, 1e-4, "kg/m³"},
        {"density_liquid_g_cm3", 0.4814681, 1e-7, "g/cm³"},
        {"volume_liquid_cm3_mol", 37.41739, 1e-5, "cm³/mol"},
        {"volume_vapour_cm3_mol", 102.5805, 1e-4, "cm³/mol"},
        {"internal_energy_liquid_J_mol", 32421.94, 0.01, "J/mol"},
        {"internal_energy_vapour_J_mol", 41182.00, 0.01, "J/mol"},
        {"internal_energy_liquid_kJ_kg", 1799.69, 0.01, "kJ/kg"},
        {"internal_energy_vapour_kJ_kg", 2285.95, 0.01, "kJ/kg"},
        {"helmholtz_energy_liquid_J_mol", -14126.40, 0.01, "J/mol"},
        {"helmholtz_energy_vapour_J_mol", -15446.31, 0.01, "J/mol"},
        {"enthalpy_liquid_J_mol", 33179.84, 0.01, "J/mol"},
        {"enthalpy_vapour_J_mol", 43259.82, 0.01, "J/mol"},
        {"entropy_liquid_J_mol_K", 72.73178, 1e-5, "J/(mol K)"},
        {"entropy_vapour_J_mol_K", 88.48174, 1e-5, "J/(mol K)"},
        // 235.8 tau^1.256 (1 - 0.625 tau), tau = 1 - 640 / 647.067.
        {"surface_tension_mN_m", 0.8047410588, 1e-9, "mN/m"}},
       1,
       true},
      {"saturation_critical_point",
       {"saturation", "--temperature", "373.917", "--celsius"},
       {{"pressure_MPa", 22.046, 1e-9, "MPa"},
        {"density_liquid_kg_m3", 322.778, 1e-9, "kg/m³"},
        {"density_vapour_kg_m3", 322.778, 1e-9, "kg/m³"},
        {"surface_tension_mN_m", 0.0, 0.0, "mN/m"}}},
      {"thermo_liquid_side",
       {"thermo", "--pressure", "25", "--temperature", "640"},
       {{"side", "liquid"},
        {"volume_cm3_mol", 32.33836425, 1e-8, "cm³/mol"},
        {"density_g_cm3", 0.5570869281, 1e-10, "g/cm³"}},
       1,
       true},
      // 643 K to 695 K in steps of 1 K: 53 rows from 369.85 ˚C; at 643 K the
      // isochore of 55 cm3/mol lies in the two-phase region.
      {"isochore_53_rows",
       {"isochore", "--volume", "55", "--tmin", "643", "--tmax", "695", "--step", "1"},
       {{"temperature_C", 369.85, 1e-9}, {"pressure_MPa", 20.99457, 1e-5}, {"theta", 1.0, 0.0}},
       53},
      // A two-phase row on the vapour side of the critical isochore: theta -1,
      // as `zizo pressure` shows the same state.
      {"isochore_vapour_side_two_phase",
       {"isochore", "--volume", "70", "--tmin", "645", "--tmax", "647", "--step", "2"},
       {{"pressure_MPa", 21.50379158, 1e-8}, {"theta", -1.0, 0.0}},
       2},
      {"eos_pressure",
       {"eos", "--selector", "0", "--temperature", "650", "--volume", "55"},
       {{"value", 22.8426236, 1e-7, "MPa"},
        {"r", 0.00453760855, 1e-11},
        {"theta", 0.0712167803, 1e-10},
        {"rho_liquid_kg_m3", 0.0, 0.0, "kg/m³"}}},
      {"eos_entropy",
       {"eos", "--selector", "5", "--temperature", "650", "--volume", "55"},
       {{"value", 79.5899318, 1e-6, "J/(mol K)"}}},
      {"eos_chemical_potential_two_phase",
       {"eos", "--selector", "1", "--temperature", "646", "--volume", VcText},
       {{"value", -13752.5483, 1e-3, "J/mol"},
        {"theta", 1.0, 0.0},
        {"rho_liquid_kg_m3", 404.639613, 1e-6, "kg/m³"},
        {"rho_vapour_kg_m3", 243.116822, 1e-6, "kg/m³"}}},
  };
}

// Test names in CTest show the case's name, not its bytes.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class SubcommandOutput : public ::testing::TestWithParam<std::tuple<OutputCase, std::string>> {};

std::vector<std::string> withFormat(std::vector<std::string> args, const std::string& format) {
  args.push_back("--format");
  args.push_back(format);
  return args;
}

TEST_P(SubcommandOutput, GivesTheKnownValues) {
  const auto& [c, format] = GetParam();
  const ZizoRun run = runZizo(withFormat(c.args, format));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, c.outside
                         ? "zizo " + c.args[0] +
                               ": warning: the state lies outside the equation's range (643-695 K, 200-420 kg/m³)\n"
                         : std::string());

  // CSV is the reference reading; the other formats must say the same.
  const ZizoRun csvRun = format == "csv" ? run : runZizo(withFormat(c.args, "csv"));
  const auto records = csvRecords(csvRun.out);
  ASSERT_EQ(records.size(), c.rows);
  const auto& record = records.front();
  EXPECT_EQ(record.at("status"), "ok");

  for (const Expect& e : c.expects) {
    SCOPED_TRACE(e.key);
    ASSERT_TRUE(record.count(e.key)) << "no column " << e.key;
    const std::string& csvText = record.at(e.key);
    if (const auto* word = std::get_if<std::string>(&e.value)) {
      EXPECT_EQ(csvText, *word);
    } else {
      EXPECT_NEAR(number(csvText), std::get<double>(e.value), e.tolerance);
    }

    if (format == "json") {
      const Json doc = Json::parse(run.out);
      const Json& object = c.rows > 1 ? doc.at(0) : doc;
      if (c.rows > 1) {
        EXPECT_EQ(doc.size(), c.rows);
      }
      EXPECT_EQ(object.at("status"), "ok");
      if (std::holds_alternative<std::string>(e.value)) {
        EXPECT_EQ(object.at(e.key).get<std::string>(), csvText);
      } else {
        // The same double as the CSV text: both are the shortest round-trip form.
        EXPECT_EQ(object.at(e.key).get<double>(), number(csvText));
      }
    }
    if (format == "text") {
      const std::string shown = e.unit.empty() ? csvText : csvText + " " + e.unit;
      EXPECT_NE(run.out.find(shown), std::string::npos) << "text lacks '" << shown << "':\n" << run.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SubcommandOutput,
                         ::testing::Combine(::testing::ValuesIn(outputCases()),
                                            ::testing::Values("text", "csv", "json")),
                         [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param); });

// Rows outside the stated range are written, and standard error says how many.
TEST(RangeWarning, CountsTheRowsOutsideTheRange) {
  const std::string range = " outside the equation's range (643-695 K, 200-420 kg/m³)\n";
  struct Case {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  const Case cases[] = {
      {{"pressure", "--input", "-"},
       "volume,temperature\n55,650\n55,700\n100,650\n",
       "zizo pressure: warning: 2 of 3 rows lie" + range},
      {{"pressure", "--input", "-"}, "volume,temperature\n55,650\n60,660\n", ""},
      {{"isochore", "--volume", "55", "--tmin", "690", "--tmax", "700", "--step", "5"},
       "",
       "zizo isochore: warning: 1 of 3 rows lies" + range},
      {{"table", "--path", "saturation", "--from", "640", "--to", "646", "--points", "4"},
       "",
       "zizo table: warning: 2 of 4 rows lie" + range},
      {{"table", "--path", "isotherm", "--temperature", "650", "--from", "300", "--to", "320", "--points", "3"},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ZizoRun run = runZizo(c.args, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(SubcommandOutput, EosCsvColumnsAreTheDocumentedOnes) {
  const ZizoRun run = runZizo({"eos", "--selector", "0", "--temperature", "650", "--volume", "55", "--format", "csv"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(splitLines(run.out).at(0),
            "selector,temperature_K,volume_cm3_mol,value,r,theta,rho_liquid_kg_m3,rho_vapour_kg_m3,status");
}

// The thermo numbers are the core's Thermodynamics::evaluate, the helper the
// thermodynamics form uses, to the last bit; and they hang together as
// functions of state must.
TEST(Thermo, SameNumbersAsTheCoreAndConsistent) {
  struct Case {
    double P, T;
    const char* side;
  };
  // Above the critical temperature the side names the root by its density:
  // 23 MPa at 650 K is searched on the vapour side of the dividing pressure,
  // and its root, 390.6 kg/m3, lies above the critical density.
  const Case cases[] = {{25, 640, "liquid"}, {20, 640, "vapour"}, {30, 650, "liquid"}, {23, 650, "liquid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.P) + " MPa, " + std::to_string(c.T) + " K");
    const ZizoRun run = runZizo(
        {"thermo", "--pressure", NumberText::format(c.P), "--temperature", NumberText::format(c.T), "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = csvRecords(run.out).at(0);
    const Thermodynamics::Result s = Thermodynamics::evaluate(c.T, c.P);
    ASSERT_TRUE(s.solved && s.cpSolved);
    EXPECT_EQ(r.at("side"), c.side);
    const std::pair<const char*, double> perMole[] = {{"volume_cm3_mol", s.V},
                                                      {"internal_energy_J_mol", s.U},
                                                      {"enthalpy_J_mol", s.H},
                                                      {"helmholtz_energy_J_mol", s.A},
                                                      {"chemical_potential_J_mol", s.mu},
                                                      {"entropy_J_mol_K", s.S},
                                                      {"cv_J_mol_K", s.Cv},
                                                      {"cp_J_mol_K", s.Cp}};
    for (const auto& [key, value] : perMole) EXPECT_EQ(number(r.at(key)), value) << key;
    const std::pair<const char*, const char*> perKg[] = {{"internal_energy_kJ_kg", "internal_energy_J_mol"},
                                                         {"enthalpy_kJ_kg", "enthalpy_J_mol"},
                                                         {"helmholtz_energy_kJ_kg", "helmholtz_energy_J_mol"},
                                                         {"chemical_potential_kJ_kg", "chemical_potential_J_mol"},
                                                         {"entropy_kJ_kg_K", "entropy_J_mol_K"},
                                                         {"cv_kJ_kg_K", "cv_J_mol_K"},
                                                         {"cp_kJ_kg_K", "cp_J_mol_K"}};
    for (const auto& [kg, mole] : perKg) EXPECT_EQ(number(r.at(kg)), number(r.at(mole)) / 18.01528) << kg;

    const double V = number(r.at("volume_cm3_mol"));
    const double U = number(r.at("internal_energy_J_mol")), H = number(r.at("enthalpy_J_mol"));
    const double A = number(r.at("helmholtz_energy_J_mol")), mu = number(r.at("chemical_potential_J_mol"));
    const double S = number(r.at("entropy_J_mol_K"));
    EXPECT_NEAR(H, U + c.P * V, 1e-6 * std::fabs(H));  // MPa times cm3/mol is J/mol
    EXPECT_NEAR(A, mu - c.P * V, 1e-6 * std::fabs(A));
    EXPECT_NEAR(S, (U - A) / c.T, 1e-6 * S);
    EXPECT_GT(number(r.at("cv_J_mol_K")), 0.0);
    EXPECT_GT(number(r.at("cp_J_mol_K")), number(r.at("cv_J_mol_K")));
  }
}

// ---------------------------------------------------------------------------
// --output: the bytes of the desktop program's export, from the same writer.

struct ExportCase {
  std::string name;
  double V, tmin, tmax, step;
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class IsochoreExportFile : public ::testing::TestWithParam<ExportCase> {};

TEST_P(IsochoreExportFile, IsByteIdenticalToTheSharedWriter) {
  const ExportCase& c = GetParam();
  TempFolder folder;
  const std::string reference = folder.file("reference.txt");
  ASSERT_TRUE(IsochoreExport::write(reference, c.tmin, c.tmax, c.step, c.V).ok);
  const std::string expected = readFile(reference);

  const std::vector<std::string> range = {"--volume", NumberText::format(c.V),    "--tmin", NumberText::format(c.tmin),
                                          "--tmax",   NumberText::format(c.tmax), "--step", NumberText::format(c.step)};
  std::vector<std::string> args = {"isochore"};
  args.insert(args.end(), range.begin(), range.end());

  // To a named file, replacing an earlier one.
  const std::string named = folder.file("named.txt");
  writeFile(named, "an earlier export\n");
  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--output", named});
  const ZizoRun run = runZizo(toFile);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(readFile(named), expected);

  // To a folder: the file is named after the molar volume, as the desktop names it.
  TempFolder target;
  std::vector<std::string> toFolder = args;
  toFolder.insert(toFolder.end(), {"--output", target.path()});
  ASSERT_EQ(runZizo(toFolder).status, 0);
  EXPECT_EQ(readFile(target.file(IsochoreExport::fileName(c.V))), expected);

  // The rows on standard output are the file's rows, one for one.
  std::vector<std::string> toCsv = args;
  toCsv.insert(toCsv.end(), {"--format", "csv"});
  const auto records = csvRecords(runZizo(toCsv).out);
  const std::vector<std::string> fileLines = splitLines(expected);
  ASSERT_EQ(records.size() + IsochoreExport::HeaderLines.size(), fileLines.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    EXPECT_EQ(r.at("temperature_C") + ", " + r.at("pressure_MPa") + ", " + r.at("r") + ", " + r.at("theta"),
              fileLines[i + IsochoreExport::HeaderLines.size()]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, IsochoreExportFile,
                         ::testing::Values(ExportCase{"whole_range_1K", 55, 643, 695, 1},
                                           // A step that is not a binary fraction: row i at tmin + i * step.
                                           ExportCase{"tenth_of_a_kelvin", 42.8936, 643, 650, 0.1},
                                           ExportCase{"single_row", 100, 650, 650.5, 1}),
                         [](const auto& info) { return info.param.name; });

// The range rule of the window (tmin >= 0, tmin < tmax) and the row limit,
// which --max-rows moves (rows_over_a_lower_limit refuses 8 rows with 7).
TEST(IsochoreRange, ZeroKelvinMinimumAndTheRowLimit) {
  const ZizoRun fromZero = runZizo({"isochore", "--volume", "55", "--tmin", "0", "--tmax", "2", "--step", "1"});
  EXPECT_NE(fromZero.status, 2) << fromZero.err;
  const ZizoRun atLimit = runZizo({"isochore", "--volume", "55", "--tmin", "643", "--tmax", "650", "--step", "1",
                                   "--max-rows", "8", "--format", "csv"});
  EXPECT_EQ(atLimit.status, 0) << atLimit.err;
  EXPECT_EQ(csvRecords(atLimit.out).size(), 8u);
}

// ---------------------------------------------------------------------------
// Batch input: order, options beside columns, parallel runs.

std::string eosBatch(std::size_t rows) {
  std::string csv = "selector,temperature,volume\n";
  for (std::size_t i = 0; i < rows; ++i) {
    csv += std::to_string(i % 6) + "," + NumberText::format(640.0 + 0.01 * static_cast<double>(i)) + "," +
           NumberText::format(30.0 + 0.1 * static_cast<double>(i % 600)) + "\n";
  }
  return csv;
}

TEST(Batch, KeepsInputOrderOnTwoJobs) {
  // More rows than one round of blocks of the runner holds, so that blocks
  // finish out of order.
  const std::size_t rows = 9000;
  const std::string input = eosBatch(rows);
  for (const std::string format : {"csv", "json", "text"}) {
    SCOPED_TRACE(format);
    const ZizoRun two = runZizo({"eos", "--input", "-", "--jobs", "2", "--format", format}, input);
    const ZizoRun one = runZizo({"eos", "--input", "-", "--jobs", "1", "--format", format}, input);
    // Every state is solved, on any number of jobs (selector 5 at 728.07 K
    // and 70.7 cm3/mol among them, where the iteration as first written
    // diverged to an entropy that was not finite).
    ASSERT_EQ(two.status, 0) << two.err;
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(two.err, one.err);
    EXPECT_EQ(two.out, one.out);
    if (format == "csv") {
      const auto records = csvRecords(two.out);
      ASSERT_EQ(records.size(), rows);
      const std::vector<std::string> lines = splitLines(input);
      for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<std::string> in = splitFields(lines[i + 1]);
        ASSERT_EQ(records[i].at("selector"), in[0]) << "row " << i;
        ASSERT_EQ(records[i].at("temperature_K"), in[1]) << "row " << i;
        ASSERT_EQ(records[i].at("volume_cm3_mol"), in[2]) << "row " << i;
      }
    }
    if (format == "json") {
      const Json doc = Json::parse(two.out);
      ASSERT_EQ(doc.size(), rows);
      EXPECT_EQ(doc.at(rows - 1).at("temperature_K").get<double>(), 640.0 + 0.01 * static_cast<double>(rows - 1));
    }
  }
}

TEST(Batch, RowEqualsTheSingleRunAndOptionsHoldForEveryRow) {
  // --temperature as an option, the molar volume per row; a byte-order mark,
  // CRLF line ends, blanks around fields and a blank line are accepted.
  const std::string input = "\xEF\xBB\xBFvolume\r\n 55 \r\n\r\n90\r\n";
  const ZizoRun batch = runZizo({"pressure", "--temperature", "640", "--input", "-", "--format", "csv"}, input);
  ASSERT_EQ(batch.status, 0) << batch.err;
  const auto records = csvRecords(batch.out);
  ASSERT_EQ(records.size(), 2u);
  for (const auto& [i, volume] : {std::pair<std::size_t, const char*>{0, "55"}, {1, "90"}}) {
    const auto single =
        csvRecords(runZizo({"pressure", "--temperature", "640", "--volume", volume, "--format", "csv"}).out);
    EXPECT_EQ(records[i], single.at(0));
  }
}

TEST(Batch, ReadsAFile) {
  TempFolder folder;
  const std::string path = folder.file("states.csv");
  writeFile(path, "temperature,volume\n650,55\n660,90\n");
  const ZizoRun run = runZizo({"eos", "--selector", "0", "--input", path, "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = csvRecords(run.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NEAR(number(records[0].at("value")), 22.8426236, 1e-7);
  EXPECT_NEAR(number(records[1].at("value")), 24.0850430, 1e-7);
}

// A row whose search fails: all rows are written, the failed one marked, exit 1.
class Unsolvable : public ::testing::TestWithParam<std::string> {};

TEST_P(Unsolvable, FinishesEveryRowAndExitsOne) {
  const std::string format = GetParam();
  // No molar volume gives a pressure of 0.
  const std::string input = "pressure,temperature\n25,640\n0,640\n30,673.15\n";
  const ZizoRun run = runZizo({"volume", "--input", "-", "--format", format}, input);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("1 of 3 rows have no solution"), std::string::npos) << run.err;
  if (format == "csv") {
    const auto records = csvRecords(run.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].at("status"), "ok");
    EXPECT_EQ(records[1].at("status"), "no_solution");
    EXPECT_EQ(records[1].at("volume_cm3_mol"), "");
    EXPECT_EQ(records[1].at("density_g_cm3"), "");
    EXPECT_EQ(records[2].at("status"), "ok");
    EXPECT_NEAR(number(records[2].at("volume_cm3_mol")), 50.26911518, 1e-8);
  } else if (format == "json") {
    const Json doc = Json::parse(run.out);
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_TRUE(doc[1].at("volume_cm3_mol").is_null());
    EXPECT_EQ(doc[1].at("status"), "no_solution");
    EXPECT_EQ(doc[2].at("status"), "ok");
  } else {
    EXPECT_NE(run.out.find("molar volume  no solution"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("50.269115"), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, Unsolvable, ::testing::Values("text", "csv", "json"));

// No coexistence above the critical temperature; below about 569 K the
// curve's vapour density is negative and the whole table is placeholders:
// no value at all, the pressure included.
TEST(Unsolvable, SaturationWithoutACoexistingPhase) {
  const ZizoRun run = runZizo({"saturation", "--input", "-", "--format", "csv"}, "temperature\n560\n650\n640\n");
  EXPECT_EQ(run.status, 1);
  const auto records = csvRecords(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].at("status"), "no_solution");
  for (const char* key : {"pressure_MPa", "volume_liquid_cm3_mol", "enthalpy_liquid_J_mol", "density_vapour_kg_m3",
                          "volume_vapour_cm3_mol", "enthalpy_vapour_J_mol", "entropy_vapour_kJ_kg_K"})
    EXPECT_EQ(records[0].at(key), "") << key;
  EXPECT_EQ(records[1].at("status"), "no_solution");
  EXPECT_EQ(records[1].at("pressure_MPa"), "");  // no dividing pressure passed off as a saturation pressure
  EXPECT_EQ(records[2].at("status"), "ok");
}

// What is no state of water has one verdict in every subcommand: r = theta =
// 0 away from the critical point (the evaluator found no r, theta), a
// negative pressure, a coexistence table without a vapour. Each point is
// no_solution, exit 1, in pressure, eos (whatever the selector), isochore,
// state and temperature alike, or a state in all of them.
TEST(OneVerdict, EverySubcommandCallsTheSamePointsNoState) {
  struct Point {
    std::string T, V;
    bool state;
  };
  const std::vector<Point> points = {
      // 1201 kg/m3 is far outside the range, but the model's equations have a solution there.
      {"650", "15", true},
      {"650", "1e-10", false},
      {"650", "1e-300", false},
      {"647.067", "55.81322147110397", true},  // r = 0 is the critical point's own answer
      {"640", "55", true},
      {"700", "60", true},
      // Two-phase far below the range, where the coexistence formulas give a
      // negative vapour density (a negative vapour volume): no state.
      {"371.85", "70", false},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.T + " K, " + p.V + " cm3/mol");
    const int status = p.state ? 0 : 1;
    const std::string verdict = p.state ? "ok" : "no_solution";
    const ZizoRun pressure = runZizo({"pressure", "--temperature", p.T, "--volume", p.V, "--format", "csv"});
    EXPECT_EQ(pressure.status, status);
    ASSERT_EQ(csvRecords(pressure.out).size(), 1u);
    EXPECT_EQ(csvRecords(pressure.out)[0].at("status"), verdict);
    EXPECT_EQ(csvRecords(pressure.out)[0].at("pressure_MPa").empty(), !p.state);
    for (const char* selector : {"0", "3"}) {
      const ZizoRun eos =
          runZizo({"eos", "--selector", selector, "--temperature", p.T, "--volume", p.V, "--format", "csv"});
      EXPECT_EQ(eos.status, status) << selector;
      EXPECT_EQ(csvRecords(eos.out).at(0).at("status"), verdict) << selector;
    }
    const ZizoRun isochore = runZizo({"isochore", "--volume", p.V, "--tmin", p.T, "--tmax",
                                      std::to_string(std::stod(p.T) + 1), "--step", "1", "--format", "csv"});
    EXPECT_EQ(isochore.status, status);
    EXPECT_EQ(csvRecords(isochore.out).at(0).at("pressure_MPa").empty(), !p.state);
    // The state's functions of state (its derivatives do not exist at the critical point).
    const ZizoRun state = runZizo({"state", "--temperature", p.T, "--volume", p.V, "--format", "csv"});
    EXPECT_EQ(csvRecords(state.out).at(0).at("pressure_MPa").empty(), !p.state);
    if (p.state) {
      // The pressure found is a state's: the temperature search lands on it.
      const std::string P = csvRecords(pressure.out)[0].at("pressure_MPa");
      const ZizoRun temperature = runZizo({"temperature", "--pressure", P, "--volume", p.V, "--format", "csv"});
      EXPECT_EQ(csvRecords(temperature.out).at(0).at("status"), "ok");
    }
  }

  // The coexistence curve far below the stated range: a negative pressure
  // (1 K, 100 K) or a vapour density that is not positive (300 K, 560 K).
  for (const std::string T : {"1", "100", "300", "560"}) {
    SCOPED_TRACE(T);
    const ZizoRun saturation = runZizo({"saturation", "--temperature", T, "--format", "csv"});
    EXPECT_EQ(saturation.status, 1);
    EXPECT_EQ(csvRecords(saturation.out).at(0).at("status"), "no_solution");
    EXPECT_EQ(csvRecords(saturation.out).at(0).at("pressure_MPa"), "");
    const ZizoRun table = runZizo({"table", "--path", "saturation", "--from", T, "--to", "640", "--points", "2",
                                   "--columns", "temperature,pressure", "--format", "csv"});
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(csvRecords(table.out).at(0).at("pressure_MPa"), "");
    EXPECT_EQ(csvRecords(table.out).at(1).at("status"), "ok");
  }
}

// A result that is not finite is no result: no_solution, never ok.
TEST(Unsolvable, NonFiniteResultsAreNoSolution) {
  const ZizoRun run = runZizo({"saturation", "--temperature", "1e-300", "--format", "json"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(Json::parse(run.out).at("status"), "no_solution");
  const ZizoRun eos =
      runZizo({"eos", "--selector", "5", "--temperature", "1e-300", "--volume", "70.7", "--format", "csv"});
  EXPECT_EQ(eos.status, 1) << eos.err;
  const auto records = csvRecords(eos.out);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].at("value"), "");
  EXPECT_EQ(records[0].at("status"), "no_solution");
}

TEST(Unsolvable, SingleRunExitsOne) {
  const ZizoRun run = runZizo({"thermo", "--pressure", "0", "--temperature", "640", "--format", "json"});
  EXPECT_EQ(run.status, 1);
  const Json doc = Json::parse(run.out);
  EXPECT_TRUE(doc.at("cp_J_mol_K").is_null());
  EXPECT_EQ(doc.at("status"), "no_solution");

  // No temperature gives a pressure of 0 on the critical isochore.
  const ZizoRun text = runZizo({"temperature", "--volume", "55.81322147110397", "--pressure", "0"});
  EXPECT_EQ(text.status, 1);
  bool shown = false;
  for (const std::string& line : splitLines(text.out))
    if (line.rfind("temperature ", 0) == 0) shown = line.find("no solution") != std::string::npos;
  EXPECT_TRUE(shown) << text.out;
}

// ---------------------------------------------------------------------------
// Bad input: a message naming the option or the line and column, exit 2,
// nothing on standard output and nothing written to --output.

struct BadCase {
  std::string name;
  std::vector<std::string> args;  // "OUT" stands for an export file that already exists
  std::string input;
  std::vector<std::string> message;  // parts the message must hold
  // A bad line of a batch after good ones: the rows before it are written,
  // exactly as for the input that ends before it.
  int badLine = 0;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsRefusedWithExitTwo) {
  const BadCase& c = GetParam();
  TempFolder folder;
  const std::string out = folder.file("55.txt");
  const std::string earlier = "an earlier export\n";
  writeFile(out, earlier);
  std::vector<std::string> args = c.args;
  for (std::string& a : args)
    if (a == "OUT") a = out;

  const ZizoRun run = runZizo(args, c.input);
  EXPECT_EQ(run.status, 2);
  if (c.badLine == 0) {
    EXPECT_EQ(run.out, "");
  } else {
    std::string before;
    std::istringstream lines(c.input);
    std::string line;
    for (int n = 1; n < c.badLine && std::getline(lines, line); ++n) before += line + "\n";
    const ZizoRun good = runZizo(args, before);
    EXPECT_NE(good.out, "");
    EXPECT_EQ(run.out, good.out);
    EXPECT_NE(run.err.find("line " + std::to_string(c.badLine)), std::string::npos) << run.err;
  }
  for (const std::string& part : c.message) EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
  EXPECT_EQ(readFile(out), earlier);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1u) << "a temporary file was left behind";
}

const std::vector<std::string> Isochore = {"isochore", "--volume", "55", "--tmin", "643", "--tmax", "650"};

std::vector<std::string> isochoreWith(std::vector<std::string> more) {
  std::vector<std::string> args = Isochore;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadCase{"option_not_a_number",
                {"pressure", "--volume", "abc", "--temperature", "650"},
                "",
                {"--volume", "'abc' is not a number"}},
        BadCase{"option_not_finite",
                {"pressure", "--volume", "55", "--temperature", "inf"},
                "",
                {"--temperature", "not a number"}},
        BadCase{"option_missing", {"pressure", "--temperature", "650"}, "", {"--volume", "missing"}},
        // A point calculation needs a state of water: T above 0 K, V above 0.
        BadCase{"volume_negative", {"pressure", "--volume", "-55", "--temperature", "650"}, "", {"--volume"}},
        BadCase{"volume_zero", {"eos", "--selector", "0", "--volume", "0", "--temperature", "650"}, "", {"--volume"}},
        BadCase{"temperature_zero", {"pressure", "--volume", "55", "--temperature", "0"}, "", {"--temperature", "0 K"}},
        BadCase{"temperature_negative_kelvin", {"saturation", "--temperature", "-1"}, "", {"--temperature", "0 K"}},
        BadCase{"temperature_below_absolute_zero",
                {"thermo", "--pressure", "25", "--temperature", "-300", "--celsius"},
                "",
                {"--temperature", "0 K"}},
        BadCase{"state_temperature_zero", {"state", "--temperature", "0", "--volume", "55"}, "", {"--temperature"}},
        BadCase{"state_volume_negative", {"state", "--temperature", "650", "--volume", "-1"}, "", {"--volume"}},
        BadCase{"temperature_zero_eos",
                {"eos", "--selector", "0", "--volume", "55", "--temperature", "0"},
                "",
                {"--temperature"}},
        BadCase{"option_unknown",
                {"pressure", "--volume", "55", "--temperature", "650", "--density", "3"},
                "",
                {"--density"}},
        BadCase{"format_unknown",
                {"eos", "--selector", "0", "--temperature", "650", "--volume", "55", "--format", "xml"},
                "",
                {"--format"}},
        BadCase{"subcommand_missing", {}, "", {"subcommand"}},
        BadCase{"subcommand_unknown", {"density", "--volume", "55"}, "", {"unknown subcommand 'density'"}},
        BadCase{"selector_out_of_range",
                {"eos", "--selector", "6", "--temperature", "650", "--volume", "55"},
                "",
                {"--selector"}},
        BadCase{"selector_not_whole",
                {"eos", "--selector", "1.5", "--temperature", "650", "--volume", "55"},
                "",
                {"--selector", "whole number"}},
        BadCase{"side_unknown",
                {"volume", "--pressure", "25", "--temperature", "640", "--side", "solid"},
                "",
                {"--side", "solid"}},
        BadCase{"jobs_zero",
                {"eos", "--selector", "0", "--temperature", "650", "--volume", "55", "--jobs", "0"},
                "",
                {"--jobs"}},
        BadCase{"step_zero", isochoreWith({"--step", "0", "--output", "OUT"}), "", {"--step", "greater than 0"}},
        BadCase{"step_negative", isochoreWith({"--step", "-1", "--output", "OUT"}), "", {"--step", "greater than 0"}},
        BadCase{"step_too_small", isochoreWith({"--step", "1e-20", "--output", "OUT"}), "", {"--step", "too small"}},
        BadCase{"step_not_a_number", isochoreWith({"--step", "one", "--output", "OUT"}), "", {"--step", "'one'"}},
        BadCase{"tmin_negative",
                {"isochore", "--volume", "55", "--tmin", "-1", "--tmax", "643", "--step", "1", "--output", "OUT"},
                "",
                {"--tmin", "negative"}},
        BadCase{"range_reversed",
                {"isochore", "--volume", "55", "--tmin", "650", "--tmax", "643", "--step", "1", "--output", "OUT"},
                "",
                {"--tmax"}},
        BadCase{"range_empty",
                {"isochore", "--volume", "55", "--tmin", "643", "--tmax", "643", "--step", "1", "--output", "OUT"},
                "",
                {"--tmax", "above the first"}},
        BadCase{"rows_over_the_limit",
                {"isochore", "--volume", "55", "--tmin", "643", "--tmax", "695", "--step", "1e-9", "--output", "OUT"},
                "",
                {"--step", "52000000001 rows", "limit of 10000000", "--max-rows"}},
        BadCase{"rows_over_a_lower_limit",
                isochoreWith({"--step", "1", "--max-rows", "7"}),
                "",
                {"--step", "8 rows", "limit of 7"}},
        BadCase{"csv_rows_over_the_limit",
                {"isochore", "--input", "-", "--format", "csv"},
                "volume,tmin,tmax,step\n55,643,650,1\n55,643,695,1e-7\n",
                {"line 3, column 4 (step)", "520000001 rows"},
                3},
        BadCase{"output_with_input",
                {"isochore", "--input", "-", "--output", "OUT"},
                "volume,tmin,tmax,step\n55,643,650,1\n",
                {"--output", "--input"}},
        BadCase{"output_unwritable",
                isochoreWith({"--step", "1", "--output", "/nonexistent-folder/55.txt"}),
                "",
                {"--output", "cannot write"}},
        BadCase{"input_missing_file",
                {"pressure", "--input", "/nonexistent-folder/states.csv"},
                "",
                {"--input", "cannot open"}},
        BadCase{"csv_no_header", {"pressure", "--input", "-"}, "", {"standard input", "header"}},
        BadCase{"csv_unknown_column",
                {"pressure", "--input", "-"},
                "volume,temp\n55,650\n",
                {"line 1, column 2", "unknown column 'temp'"}},
        BadCase{"csv_duplicate_column",
                {"pressure", "--input", "-"},
                "volume,temperature,volume\n55,650,55\n",
                {"line 1, column 3", "twice"}},
        BadCase{"csv_not_a_number",
                {"pressure", "--input", "-"},
                "volume,temperature\n55,650\n55,abc\n",
                {"line 3, column 2 (temperature)", "'abc' is not a number"},
                3},
        BadCase{"csv_volume_zero",
                {"eos", "--selector", "0", "--temperature", "650", "--input", "-"},
                "volume\n55\n0\n",
                {"line 3, column 1 (volume)", "greater than 0"},
                3},
        BadCase{"csv_line_too_long",
                {"pressure", "--input", "-"},
                "volume,temperature\n55,650\n55," + std::string(2'000'000, '6') + "\n",
                {"line 3", "longer than 1048576 bytes"},
                3},
        BadCase{"csv_empty_field",
                {"pressure", "--input", "-"},
                "volume,temperature\n55,\n",
                {"line 2, column 2 (temperature)", "no value"}},
        BadCase{
            "csv_field_count", {"pressure", "--input", "-"}, "volume,temperature\n55,650,1\n", {"line 2", "3 fields"}},
        BadCase{"csv_missing_column", {"pressure", "--input", "-"}, "volume\n55\n", {"--temperature", "missing"}},
        BadCase{"csv_column_and_option",
                {"pressure", "--volume", "55", "--input", "-"},
                "volume,temperature\n55,650\n",
                {"--volume", "column"}},
        BadCase{"csv_step_negative",
                {"isochore", "--input", "-"},
                "volume,tmin,tmax,step\n55,643,650,1\n55,643,650,-1\n",
                {"line 3, column 4 (step)", "greater than 0"},
                3},
        BadCase{"csv_selector_out_of_range",
                {"eos", "--input", "-", "--format", "csv"},
                "selector,temperature,volume\n0,650,55\n9,650,55\n",
                {"line 3, column 1 (selector)"},
                3}),
    [](const auto& info) { return info.param.name; });

// Out of memory is a message and exit 2, never an abort. The smallest
// address space in which zizo starts and answers is found first; just above
// it, a batch line of 900 kB cannot be held, and a batch of 9,000 rows on 64
// jobs cannot start all its threads or fill all their texts.
TEST(Batch, OutOfMemoryIsExitTwoNeverAnAbort) {
#ifdef ZIZO_SANITIZE
  GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#endif
  const std::vector<std::string> point = {"pressure", "--volume", "55", "--temperature", "650"};
  std::size_t least = 0;
  for (std::size_t limit = 2 << 20; limit <= (256u << 20) && least == 0; limit += 256 << 10)
    if (runZizo(point, "", limit).status == 0) least = limit;
  ASSERT_NE(least, 0u);

  const std::string longLine = "volume,temperature\n55," + std::string(900'000, '6') + "\n";
  const std::string manyRows = eosBatch(9000);
  bool sawOutOfMemory = false;
  for (std::size_t extra = 0; extra <= (4u << 20); extra += 256 << 10) {
    SCOPED_TRACE(least + extra);
    for (const ZizoRun& run :
         {runZizo({"pressure", "--input", "-", "--format", "csv"}, longLine, least + extra),
          runZizo({"eos", "--input", "-", "--jobs", "64", "--format", "csv"}, manyRows, least + extra)}) {
      ASSERT_NE(run.status, -1) << "ended by a signal: " << run.err;
      // 0 when the limit leaves enough for the whole run, 1 for the long line's
      // temperature, 2 out of memory; never a signal.
      ASSERT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << run.status << ": " << run.err;
      if (run.err.find("zizo: out of memory") != std::string::npos) sawOutOfMemory = true;
    }
  }
  EXPECT_TRUE(sawOutOfMemory);
}

// A bad line ends a batch after the rows before it were written: JSON closes
// its array first, so what was written parses.
TEST(Batch, ABadLineEndsTheRunAfterTheRowsBeforeIt) {
  const std::string input = "volume,temperature\n55,650\n56,650\n57,650\n55,x\n58,650\n";
  const ZizoRun run = runZizo({"pressure", "--input", "-", "--format", "json"}, input);
  EXPECT_EQ(run.status, 2);
  const Json doc = Json::parse(run.out);
  ASSERT_EQ(doc.size(), 3u);
  EXPECT_EQ(doc[2].at("volume_cm3_mol"), 57);
  EXPECT_NE(run.err.find("line 5, column 2 (temperature)"), std::string::npos) << run.err;
}

// A batch the system will not read is a message with the system's reason and
// exit 2, never an abort: a folder, a closed standard input, a file whose
// reading fails.
TEST(Batch, AnUnreadableInputIsTheSystemsReasonAndExitTwo) {
  TempFolder folder;
  const std::string out = folder.file("out");
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> stdIn;  // nullopt: closed
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"pressure", "--input", folder.path()}, "/dev/null", "cannot read '" + folder.path() + "': Is a directory"},
      {{"pressure", "--input", "-", "--format", "json"}, folder.path(), "cannot read standard input: Is a directory"},
      {{"state", "--input", "-"}, std::nullopt, "cannot read standard input: Bad file descriptor"},
      {{"eos", "--input", "/proc/self/mem"}, "/dev/null", "cannot read '/proc/self/mem': Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ZizoRun run = runZizoRedirected(c.args, c.stdIn, out);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "zizo " + c.args[0] + ": " + c.message + "\n");
    EXPECT_EQ(readFile(out), "");
  }
}

// A header after blank lines may start with a byte-order mark, as the first
// line may.
TEST(Batch, AByteOrderMarkAfterBlankLines) {
  for (const std::string input :
       {"\xEF\xBB\xBFvolume,temperature\n55,650\n", "\n \n\xEF\xBB\xBFvolume,temperature\n55,650\n",
        "\xEF\xBB\xBF\n\xEF\xBB\xBFvolume,temperature\n55,650\n"}) {
    const ZizoRun run = runZizo({"pressure", "--input", "-", "--format", "csv"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(csvRecords(run.out).size(), 1u);
  }
}

// Raw input in a message: at most 40 characters, in quotes, with control
// characters escaped, so a NUL cannot cut the message short, an escape
// sequence never reaches the terminal and a huge field makes no huge message.
TEST(Messages, QuoteRawInputShortAndEscaped) {
  struct Case {
    std::string field;
    std::string quoted;
  };
  const std::vector<Case> cases = {
      {std::string("a\0b", 3), "'a\\x00b' is not a number"},
      {"\x1b[2J\x1b]0;title\x07", "'\\x1b[2J\\x1b]0;title\\x07' is not a number"},
      {"\xC2\x9B"
       "31m\xFF",
       "'\\xc2\\x9b31m\\xff' is not a number"},
      {"Dampf \xC3\xBC\xE2\x82\xAC", "'Dampf \xC3\xBC\xE2\x82\xAC' is not a number"},
      {std::string(500'000, '7') + "x", std::string(40, '7').insert(0, 1, '\'').append("'... is not a number")},
  };
  for (const Case& c : cases) {
    const ZizoRun run = runZizo({"pressure", "--input", "-"}, "volume,temperature\n55," + c.field + "\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.quoted), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.err.find('\0'), std::string::npos);
    EXPECT_LT(run.err.size(), 200u);
  }
}

// The option parser's messages quote raw input the same way: an unknown
// option, a value not among the choices, out of range or not a number, stray
// arguments; the names of options stay as they are.
TEST(Messages, TheOptionParsersMessagesQuoteAndCutRawInput) {
  const std::string longValue = "xml" + std::string(400, 'x');
  const std::string cut = "'xml" + std::string(37, 'x') + "'...";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"pressure", "--vol\x1b[31m" + std::string(5000, 'e')},
       "not expected: '--vol\\x1b[31m" + std::string(30, 'e') + "'...\n"},
      {{"pressure", "--format", longValue}, "zizo: --format: " + cut + " not in {text,csv,json}\n"},
      {{"pressure", "--format=" + longValue}, "zizo: --format: " + cut + " not in {text,csv,json}\n"},
      {{"eos", "--jobs", longValue}, "zizo: --jobs: Value " + cut + " not in range 1 to 1024\n"},
      {{"eos", "--jobs", "0"}, "zizo: --jobs: Value '0' not in range 1 to 1024\n"},
      {{"table", "--path", longValue}, "zizo: --path: " + cut + " not in {"},
      {{"table", "--path", "isobar", "--pressure-unit", longValue}, "zizo: --pressure-unit: " + cut + " not in {"},
      {{"pressure", "--volume", "55", longValue, "more"}, "not expected: 'more' " + cut + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ZizoRun run = runZizo(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 200u) << run.err;
  }
}

// ---------------------------------------------------------------------------
// --help on every subcommand shows an example and the CSV columns.

TEST(Help, EverySubcommandShowsAnExampleAndItsColumns) {
  const ZizoRun top = runZizo({"--help"});
  EXPECT_EQ(top.status, 0);
  for (const std::string name : {"pressure", "temperature", "volume", "saturation", "thermo", "isochore", "eos"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(top.out.find(name), std::string::npos);
    const ZizoRun run = runZizo({name, "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Example:\n  zizo " + name + " --"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("CSV columns:"), std::string::npos);
    EXPECT_NE(run.out.find(",status"), std::string::npos);
  }
  EXPECT_NE(
      runZizo({"eos", "--help"})
          .out.find("selector,temperature_K,volume_cm3_mol,value,r,theta,rho_liquid_kg_m3,rho_vapour_kg_m3,status"),
      std::string::npos);
}

// --version names the version the build was made as; --help lists the exit
// statuses (the manual page is made from it).
TEST(Help, VersionAndExitStatuses) {
  const ZizoRun version = runZizo({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zizo (Kestrin ZIZO) " + std::string(Zizo::Version) + "\n");
  const std::string help = runZizo({"--help"}).out;
  const std::size_t at = help.find("Exit status:\n");
  ASSERT_NE(at, std::string::npos) << help;
  for (const char* line :
       {"\n  0  every result found", "\n  1  some search found no solution", "\n  2  bad options or input"})
    EXPECT_NE(help.find(line, at), std::string::npos) << line;
}

// Standard output that takes nothing (a full disk): exit 2 and a message,
// for help and the version as for results.
TEST(Help, AWriteErrorOnStandardOutputIsExitTwo) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--version"},
           {"--help"},
           {"table", "--help"},
           {"isochore", "--help"},
           {"pressure", "--volume", "55", "--temperature", "650"},
           {"table", "--path", "isobar", "--pressure", "21", "--from", "640", "--to", "650", "--step", "0.5"}}) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    const ZizoRun run = runZizoRedirected(args, "/dev/null", "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zizo: the output could not be written\n");
  }
}

// The example of each --help runs as shown.
TEST(Help, ExamplesRun) {
  for (const std::string name : {"pressure", "temperature", "volume", "saturation", "thermo", "eos"}) {
    const std::string help = runZizo({name, "--help"}).out;
    const std::size_t at = help.find("Example:\n  zizo ");
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t start = at + std::string("Example:\n  zizo ").size();
    std::istringstream words(help.substr(start, help.find('\n', start) - start));
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    const ZizoRun run = runZizo(args);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_FALSE(run.out.empty()) << name;
  }
}

}  // namespace
