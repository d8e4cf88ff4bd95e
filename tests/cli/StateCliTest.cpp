// zizo state as its users run it: the columns, the same numbers as the core
// in every format, the mixture's infinities, batch input and the state
// without derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunZizo.h"
#include "core/text/NumberText.h"
#include "core/eos/State.h"
#include "core/properties/Transport.h"

namespace {

using Json = nlohmann::json;

// Splits text into its lines with getline, so the newline that ends the last line adds no empty
// entry. For example, "a\nb\n" gives {"a", "b"}.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Splits one CSV line at its commas and keeps empty fields, so "300,two phase,,,ok" gives five
// fields. No quoting is handled. An empty line gives no fields.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) out.push_back(field);
  // getline yields nothing after a trailing comma. Without this step, "a," would give {"a"}
  // instead of {"a", ""}, and a row whose last cell is empty would come out one field short.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// The full CSV header of zizo state, in order. The later checks index into it: 3 is phase, 5 is
// theta, 7 is rho_liquid_kg_m3 and 16 is cp_J_mol_K. The list has 40 names, with in_range and
// status last.
const std::vector<std::string> kColumns = {"temperature_K",
                                           "volume_cm3_mol",
                                           "pressure_MPa",
                                           "phase",
                                           "r",
                                           "theta",
                                           "density_kg_m3",
                                           "rho_liquid_kg_m3",
                                           "rho_vapour_kg_m3",
                                           "vapour_fraction",
                                           "chemical_potential_J_mol",
                                           "internal_energy_J_mol",
                                           "helmholtz_energy_J_mol",
                                           "enthalpy_J_mol",
                                           "entropy_J_mol_K",
                                           "cv_J_mol_K",
                                           "cp_J_mol_K",
                                           "isothermal_compressibility_1_MPa",
                                           "thermal_expansion_1_K",
                                           "dp_dt_v_MPa_K",
                                           "dp_drho_t_MPa_m3_kg",
                                           "speed_of_sound_m_s",
                                           "joule_thomson_K_MPa",
                                           "cp_cv_ratio",
                                           "viscosity_uPa_s",
                                           "thermal_conductivity_mW_m_K",
                                           "kinematic_viscosity_mm2_s",
                                           "thermal_diffusivity_mm2_s",
                                           "prandtl_number",
                                           "correlation_length_nm",
                                           "dielectric_constant",
                                           "chemical_potential_kJ_kg",
                                           "internal_energy_kJ_kg",
                                           "helmholtz_energy_kJ_kg",
                                           "enthalpy_kJ_kg",
                                           "entropy_kJ_kg_K",
                                           "cv_kJ_kg_K",
                                           "cp_kJ_kg_K",
                                           "in_range",
                                           "status"};

// The value of every numeric column for a state, from the core.
std::vector<std::pair<std::string, double>> coreValues(const Globals::ThermodynamicState& s) {
  // Pairs 24 numeric column names with the core's fields. Temperature, volume, phase, theta, the
  // coexisting densities, the vapour fraction, the transport columns, in_range and status are not
  // listed; the tests check them separately or at chosen rows.
  return {{"pressure_MPa", s.P},
          {"r", s.r},
          {"density_kg_m3", s.density},
          {"chemical_potential_J_mol", s.mu},
          {"internal_energy_J_mol", s.U},
          {"helmholtz_energy_J_mol", s.A},
          {"enthalpy_J_mol", s.H},
          {"entropy_J_mol_K", s.S},
          {"cv_J_mol_K", s.Cv},
          {"cp_J_mol_K", s.Cp},
          {"isothermal_compressibility_1_MPa", s.kappaT},
          {"thermal_expansion_1_K", s.alphaP},
          {"dp_dt_v_MPa_K", s.dP_dT_V},
          {"dp_drho_t_MPa_m3_kg", s.dP_drho_T},
          {"speed_of_sound_m_s", s.w},
          {"joule_thomson_K_MPa", s.jouleThomson},
          {"cp_cv_ratio", s.cpCvRatio},
          {"chemical_potential_kJ_kg", s.perKilogram.mu},
          {"internal_energy_kJ_kg", s.perKilogram.U},
          {"helmholtz_energy_kJ_kg", s.perKilogram.A},
          {"enthalpy_kJ_kg", s.perKilogram.H},
          {"entropy_kJ_kg_K", s.perKilogram.S},
          {"cv_kJ_kg_K", s.perKilogram.Cv},
          {"cp_kJ_kg_K", s.perKilogram.Cp}};
}

// Sends the same three-row batch through stdin twice, once as CSV and once as JSON. Every numeric
// cell is then compared with the core's value for the same temperature and volume.
TEST(StateCommand, CsvAndJsonCarryTheCoresNumbersInTheDocumentedColumns) {
  // A one-phase state, a mixture (theta shown as -1 on the vapour side, Cp
  // and the compressibilities infinite) and a dense liquid-like state.
  const std::string input = "temperature,volume\n650,55\n640,60\n660,40\n";
  // An --input of "-" makes the command read the batch from the standard input passed to runZizo.
  const ZizoRun csv = runZizo({"state", "--input", "-", "--format", "csv"}, input);
  const ZizoRun json = runZizo({"state", "--input", "-", "--format", "json"}, input);
  ASSERT_EQ(csv.status, 0) << csv.err;
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> rows = lines(csv.out);
  // One header line and one line per input row.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(fields(rows[0]), kColumns);
  const Json doc = Json::parse(json.out);
  // The JSON output is an array holding one object per input row, in input order.
  ASSERT_EQ(doc.size(), 3u);

  // Must list the input rows in the same order: row i+1 of the CSV and doc[i] both belong to
  // states[i].
  const double states[3][2] = {{650, 55}, {640, 60}, {660, 40}};
  for (std::size_t i = 0; i < 3; ++i) {
    // Prints the CSV row beside any failure inside this iteration.
    SCOPED_TRACE(rows[i + 1]);
    // The reference values come straight from the core, not from the command line.
    const Globals::ThermodynamicState s = Globals::state(states[i][0], states[i][1]);
    const std::vector<std::string> f = fields(rows[i + 1]);
    ASSERT_EQ(f.size(), kColumns.size());
    // Looks a field up by its header name, not by position. A key that is not in kColumns returns
    // "missing", which never equals a formatted number, so that comparison fails.
    const auto csvField = [&](const std::string& key) {
      for (std::size_t c = 0; c < kColumns.size(); ++c)
        if (kColumns[c] == key) return f[c];
      return std::string("missing");
    };
    // The CSV text must equal NumberText::format exactly, and the JSON double must equal the
    // core's value bit for bit.
    for (const auto& [key, value] : coreValues(s)) {
      // Every digit: the text reads back to the same double.
      EXPECT_EQ(csvField(key), NumberText::format(value)) << key;
      // An infinite value, such as the mixture's Cp, must be written as JSON null rather than as a
      // number.
      if (std::isfinite(value))
        EXPECT_EQ(doc[i].at(key).get<double>(), value) << key;
      else
        EXPECT_TRUE(doc[i].at(key).is_null()) << key;  // JSON has no infinity
    }
    // The transport properties: the core's for one phase; not applicable to
    // the mixture, empty and null without making the row unsolved.
    const Transport::Properties t = Transport::of(s);
    // Transport::of is evaluated for every state, the mixture included. Its values are used only
    // for the one-phase rows.
    const std::pair<const char*, double> transport[] = {{"viscosity_uPa_s", t.viscosity},
                                                        {"thermal_conductivity_mW_m_K", t.thermalConductivity},
                                                        {"kinematic_viscosity_mm2_s", t.kinematicViscosity},
                                                        {"thermal_diffusivity_mm2_s", t.thermalDiffusivity},
                                                        {"prandtl_number", t.prandtl},
                                                        {"correlation_length_nm", t.correlationLength},
                                                        {"dielectric_constant", t.dielectricConstant}};
    for (const auto& [key, value] : transport) {
      // For a mixture the transport cells are an empty CSV field and a JSON null. The row's status
      // is still checked to be ok below.
      if (s.phase == Globals::Phase::TwoPhase) {
        EXPECT_EQ(csvField(key), "") << key;
        EXPECT_TRUE(doc[i].at(key).is_null()) << key;
      } else {
        // For one phase, the same exact text and exact double rule as for the thermodynamic
        // columns.
        EXPECT_EQ(csvField(key), NumberText::format(value)) << key;
        EXPECT_EQ(doc[i].at(key).get<double>(), value) << key;
      }
    }
    // Only 650 K at 327.6 kg/m3 lies in 643-695 K x 200-420 kg/m3.
    EXPECT_EQ(csvField("in_range"), i == 0 ? "true" : "false");
    // In JSON, in_range is a boolean, not the text "true" or "false".
    EXPECT_EQ(doc[i].at("in_range"), i == 0);
    // Every row is solved: the mixture's empty transport cells do not make its status something
    // other than ok.
    EXPECT_EQ(csvField("status"), "ok");
    EXPECT_EQ(doc[i].at("status"), "ok");
  }
  // Row 1 is 650 K at 55 cm3/mol; field 3 is the phase column.
  EXPECT_EQ(fields(rows[1])[3], "one phase");
  // Row 2 is 640 K at 60 cm3/mol, which the core reports as a mixture.
  EXPECT_EQ(fields(rows[2])[3], "two phase");
  // Field 5 is theta, written as the bare integer text -1.
  EXPECT_EQ(fields(rows[2])[5], "-1");
  // doc[1] is the same mixture. Its Cp is infinite, so it is JSON null.
  EXPECT_EQ(doc[1].at("cp_J_mol_K"), nullptr);
  // The mixture's vapour fraction, checked to within 1e-9.
  EXPECT_NEAR(doc[1].at("vapour_fraction").get<double>(), 0.3465552496, 1e-9);
  // CSV spells an infinity as inf, where JSON writes null.
  EXPECT_EQ(fields(rows[2])[16], "inf");  // Cp of the mixture
  EXPECT_EQ(fields(rows[1])[7], "");      // no coexisting liquid above the critical temperature
  // doc[0] is the one-phase 650 K state, so it has no vapour fraction.
  EXPECT_TRUE(doc[0].at("vapour_fraction").is_null());
}

// The default text format shows each quantity as a padded caption, the number and its unit.
// --celsius makes the temperature read in degrees Celsius.
TEST(StateCommand, TextShowsEachQuantityWithItsUnitAndCelsiusIsRead) {
  // 376.85 °C is 650 K, the same state as the first batch row.
  const ZizoRun run = runZizo({"state", "--celsius", "--temperature", "376.85", "--volume", "55"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The reference state is computed in kelvin: 376.85 + 273.15 = 650.
  const Globals::ThermodynamicState s = Globals::state(376.85 + 273.15, 55.0);
  // Each expected line is a caption padded to a common width, then NumberText's text of the core's
  // value, then the unit. The appended "\n" stops a longer number that merely starts with the same
  // digits from matching. The last entry checks that Cv is also shown per kilogram.
  for (const std::string& expected :
       {"pressure                    " + NumberText::format(s.P) + " MPa",
        "heat capacity (Cp)          " + NumberText::format(s.Cp) + " J/(mol K)",
        "isothermal compressibility  " + NumberText::format(s.kappaT) + " 1/MPa",
        "speed of sound              " + NumberText::format(s.w) + " m/s",
        "Joule-Thomson coefficient   " + NumberText::format(s.jouleThomson) + " K/MPa",
        "heat capacity (Cv)          " + NumberText::format(s.perKilogram.Cv) + " kJ/(kg K)"})
    EXPECT_NE(run.out.find(expected + "\n"), std::string::npos) << expected << "\n" << run.out;
  // 650 K at 55 cm3/mol is one phase, so the text has no vapour fraction line at all.
  EXPECT_EQ(run.out.find("vapour fraction"), std::string::npos);  // one phase: nothing to show
}

// The critical point is a state: every derivative at its limit, the
// infinite ones null in JSON, the status ok.
TEST(StateCommand, TheCriticalPointIsAnAnswer) {
  // Asks for 647.067 K at 55.81322147110397 cm3/mol, the critical point as the test states it.
  const ZizoRun run =
      runZizo({"state", "--temperature", "647.067", "--volume", "55.81322147110397", "--format", "json"});
  // Uses EXPECT rather than ASSERT, so the JSON is still parsed and checked even if the status is
  // wrong.
  EXPECT_EQ(run.status, 0) << run.err;
  const Json doc = Json::parse(run.out);
  EXPECT_EQ(doc.at("status"), "ok");
  // Exact equality: the critical pressure must come out as exactly the double 22.046.
  EXPECT_EQ(doc.at("pressure_MPa").get<double>(), 22.046);
  // These derivatives diverge at the critical point, so each must be JSON null.
  for (const char* key : {"cv_J_mol_K", "cp_J_mol_K", "isothermal_compressibility_1_MPa", "thermal_expansion_1_K",
                          "cp_cv_ratio", "cv_kJ_kg_K"})
    EXPECT_TRUE(doc.at(key).is_null()) << key;
  // The speed of sound reaches exactly zero, not merely a small value.
  EXPECT_EQ(doc.at("speed_of_sound_m_s").get<double>(), 0.0);
  // The slope of pressure against density at constant temperature is exactly zero at the critical
  // point.
  EXPECT_EQ(doc.at("dp_drho_t_MPa_m3_kg").get<double>(), 0.0);
  // The slope of pressure against temperature at constant volume stays finite, near 0.26727 MPa/K.
  const double slope = doc.at("dp_dt_v_MPa_K").get<double>();
  EXPECT_NEAR(slope, 0.26727, 1e-5);
  // The Joule–Thomson coefficient is checked against the reciprocal of that slope, to within four
  // ulps. For example, 1 / 0.26727 is about 3.7415 K/MPa.
  EXPECT_DOUBLE_EQ(doc.at("joule_thomson_K_MPa").get<double>(), 1.0 / slope);
  // The critical point lies inside the range that in_range tests.
  EXPECT_EQ(doc.at("in_range"), true);
  // The conductivity, the viscosity and the rest diverge; the diffusivity is 0.
  for (const char* key : {"viscosity_uPa_s", "thermal_conductivity_mW_m_K", "kinematic_viscosity_mm2_s",
                          "prandtl_number", "correlation_length_nm"})
    EXPECT_TRUE(doc.at(key).is_null()) << key;
  // The thermal diffusivity has the limit zero rather than diverging, so it is a number and not
  // null.
  EXPECT_EQ(doc.at("thermal_diffusivity_mm2_s").get<double>(), 0.0);
  // The dielectric constant stays finite and above 1.
  EXPECT_GT(doc.at("dielectric_constant").get<double>(), 1.0);
  // The same state as CSV, to check how the diverging transport values are spelled there.
  const ZizoRun csv =
      runZizo({"state", "--temperature", "647.067", "--volume", "55.81322147110397", "--format", "csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // lines(...).at(1) is the single data row below the header; at throws if the output has no such
  // line.
  const std::vector<std::string> row = fields(lines(csv.out).at(1));
  // The two diverging transport columns are found by name and must read inf in CSV.
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (kColumns[c] == "thermal_conductivity_mW_m_K" || kColumns[c] == "viscosity_uPa_s") {
      EXPECT_EQ(row.at(c), "inf") << kColumns[c];
    }
  }
}

// Only one input is given, so the command must fail with status 2, write nothing to standard
// output and name the missing volume in its message.
TEST(StateCommand, RefusesAMissingInput) {
  const ZizoRun run = runZizo({"state", "--temperature", "650"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("volume"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// Any two properties of a state give it back: the values of a one-phase
// state and of a mixture, handed in as options of each pair (JSON reads back
// every digit).
struct PairCase {
  // An option name without its leading "--", for example "internal-energy".
  const char* first;
  // The second option of the pair, read with the same convention.
  const char* second;
};

// A parameterised fixture, so each PairCase runs as its own test.
class StatePairs : public testing::TestWithParam<PairCase> {};

// Maps an option name to the core's value for it. Any name not listed, which in the cases here is
// only "vapour-fraction", falls through to the vapour fraction.
double jsonValue(const Globals::ThermodynamicState& s, const std::string& option) {
  if (option == "temperature") return s.T;
  if (option == "pressure") return s.P;
  if (option == "volume") return s.V;
  if (option == "density") return s.density;
  if (option == "enthalpy") return s.H;
  if (option == "entropy") return s.S;
  if (option == "internal-energy") return s.U;
  return s.vapourFraction;
}

// For each pair, the state is rebuilt from the two values that the core gives for a known state,
// and the temperature, volume and phase must come back.
TEST_P(StatePairs, GiveTheStateBack) {
  const PairCase c = GetParam();
  // One one-phase state at 650 K and one mixture at 640 K.
  for (const auto& [T, V] : {std::pair{650.0, 55.0}, std::pair{640.0, 60.0}}) {
    const Globals::ThermodynamicState s = Globals::state(T, V);
    // A vapour fraction is only handed in for the mixture; the one-phase state has no meaningful
    // vapour fraction to pass.
    if (std::string(c.second) == "vapour-fraction" && s.phase != Globals::Phase::TwoPhase) continue;
    // The values are written with NumberText, so the command line reads back the same doubles the
    // core produced.
    const ZizoRun run =
        runZizo({"state", std::string("--") + c.first, NumberText::format(jsonValue(s, c.first)),
                 std::string("--") + c.second, NumberText::format(jsonValue(s, c.second)), "--format", "json"});
    ASSERT_EQ(run.status, 0) << c.first << ", " << c.second << ": " << run.err;
    const Json doc = Json::parse(run.out);
    EXPECT_EQ(doc.at("status"), "ok");
    // The relative tolerance is 1e-6. For 650 K that allows 6.5e-4 K, and for 55 cm3/mol it allows
    // 5.5e-5.
    EXPECT_NEAR(doc.at("temperature_K").get<double>(), T, 1e-6 * T) << c.first << ", " << c.second;
    EXPECT_NEAR(doc.at("volume_cm3_mol").get<double>(), V, 1e-6 * V) << c.first << ", " << c.second;
    // The phase must also match, so a mixture must not come back as a one-phase state with the
    // same temperature and volume.
    EXPECT_EQ(doc.at("phase"), s.phase == Globals::Phase::TwoPhase ? "two phase" : "one phase");
  }
}

// Fifteen pairs. Pressure takes part in seven of them, and a vapour fraction is only paired with
// temperature or pressure, the combination the bad-input cases require.
INSTANTIATE_TEST_SUITE_P(Cases, StatePairs,
                         testing::Values(PairCase{"temperature", "density"}, PairCase{"pressure", "density"},
                                         PairCase{"pressure", "volume"}, PairCase{"pressure", "enthalpy"},
                                         PairCase{"pressure", "entropy"}, PairCase{"pressure", "internal-energy"},
                                         PairCase{"temperature", "enthalpy"}, PairCase{"temperature", "entropy"},
                                         PairCase{"temperature", "internal-energy"}, PairCase{"enthalpy", "entropy"},
                                         PairCase{"density", "enthalpy"}, PairCase{"volume", "entropy"},
                                         PairCase{"density", "internal-energy"},
                                         PairCase{"temperature", "vapour-fraction"},
                                         PairCase{"pressure", "vapour-fraction"}));

// The inputs in other units, and a batch whose header names the two inputs;
// output columns in the core's units whatever the inputs.
TEST(StateCommand, InputUnitsAndABatchOfAnyPair) {
  // The state the conversions are built from: 650 K at 55 cm3/mol.
  const Globals::ThermodynamicState s = Globals::state(650.0, 55.0);
  // The pressure is given in bar as ten times its MPa value. The entropy is divided by 18.01528 to
  // give the per-kilogram figure that --energy-unit kJ/kg expects. --temperature-unit C has no
  // temperature input to act on here.
  const ZizoRun run = runZizo({"state", "--pressure", NumberText::format(s.P * 10.0), "--pressure-unit", "bar",
                               "--entropy", NumberText::format(s.S / 18.01528), "--energy-unit", "kJ/kg",
                               "--temperature-unit", "C", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The output temperature column stays in kelvin whatever the input units are.
  EXPECT_NEAR(Json::parse(run.out).at("temperature_K").get<double>(), 650.0, 1e-6);
  // --temperature-unit C reads 376.85 as degrees Celsius, which is 650 K, the same state as
  // before.
  const ZizoRun celsius = runZizo({"state", "--temperature", "376.85", "--temperature-unit", "C", "--density",
                                   NumberText::format(s.density), "--format", "json"});
  ASSERT_EQ(celsius.status, 0) << celsius.err;
  // The recovered pressure must match to a relative 1e-9.
  EXPECT_NEAR(Json::parse(celsius.out).at("pressure_MPa").get<double>(), s.P, 1e-9 * s.P);

  // The header uses the underscore spelling internal_energy. The second row, 1e6 J/mol at 21 MPa,
  // has no state.
  const std::string input =
      "pressure,internal_energy\n" + NumberText::format(s.P) + "," + NumberText::format(s.U) + "\n21,1000000\n";
  const ZizoRun batch = runZizo({"state", "--input", "-", "--format", "csv"}, input);
  // A batch with an unsolved row exits with status 1. Bad input uses status 2.
  EXPECT_EQ(batch.status, 1) << batch.err;  // the second row has no state
  // The message says why, in the solver's words.
  EXPECT_NE(batch.err.find("1 of 2 rows have no solution: no state with u = 1e+06 J/mol at 21 MPa"), std::string::npos)
      << batch.err;
  // The header and both rows: the unsolved row is still written, not dropped.
  const std::vector<std::string> rows = lines(batch.out);
  ASSERT_EQ(rows.size(), 3u);
  // The output columns start with temperature_K whatever pair the input header names.
  EXPECT_EQ(fields(rows[0])[0], "temperature_K");
  // The first row's recovered temperature is the 650 K the values came from.
  EXPECT_NEAR(std::stod(fields(rows[1])[0]), 650.0, 1e-6);
  EXPECT_EQ(fields(rows[1]).back(), "ok");
  // The last field is the status, no_solution for the unsolved row.
  EXPECT_EQ(fields(rows[2]).back(), "no_solution");
  // The unsolved row leaves its temperature empty rather than writing a number.
  EXPECT_EQ(fields(rows[2])[0], "");
  // The header's dashed spelling internal-energy is accepted, as well as the underscore form.
  const ZizoRun dashed = runZizo({"state", "--input", "-", "--format", "csv"},
                                 "temperature,internal-energy\n650," + NumberText::format(s.U) + "\n");
  EXPECT_EQ(dashed.status, 0) << dashed.err;
}

// Bad input is exit 2, nothing written, the message naming the options.
struct BadCase {
  // The arguments after "state".
  std::vector<std::string> args;
  // Texts that must each occur somewhere in the error output.
  std::vector<std::string> named;
};

// A parameterised fixture over BadCase.
class StateBadInput : public testing::TestWithParam<BadCase> {};

// Each case must exit with 2, write nothing to standard output and mention every named text in its
// message.
TEST_P(StateBadInput, ExitsTwoNamingTheOptions) {
  std::vector<std::string> args = {"state"};
  // Prepends the subcommand so each case lists only its options.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ZizoRun run = runZizo(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  for (const std::string& name : GetParam().named) EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
}

// The cases cover one input, three inputs, two inputs that are the same quantity, a vapour
// fraction outside 0 to 1, a vapour fraction without a temperature or pressure, a NaN, a
// non-positive pressure, an unknown root and an unknown unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateBadInput,
    testing::Values(
        BadCase{{"--temperature", "650"}, {"exactly two", "--temperature", "--volume", "--enthalpy"}},
        BadCase{{"--temperature", "650", "--pressure", "25", "--enthalpy", "37000"},
                {"exactly two", "--temperature", "--pressure", "--enthalpy"}},
        BadCase{{"--volume", "55", "--density", "300"}, {"--volume", "--density", "same quantity"}},
        BadCase{{"--temperature", "640", "--vapour-fraction", "1.5"}, {"--vapour-fraction", "0 to 1"}},
        BadCase{{"--enthalpy", "37000", "--vapour-fraction", "0.5"},
                {"--vapour-fraction", "--temperature or --pressure", "--enthalpy"}},
        BadCase{{"--temperature", "640", "--pressure", "nan"}, {"--pressure", "not a number"}},
        BadCase{{"--temperature", "640", "--pressure", "-3"}, {"--pressure", "greater than 0"}},
        BadCase{{"--temperature", "640", "--pressure", "21", "--root", "heavy"}, {"--root", "dense, light"}},
        BadCase{{"--temperature", "640", "--pressure", "21", "--pressure-unit", "psi"}, {"--pressure-unit"}}));

}  // namespace
