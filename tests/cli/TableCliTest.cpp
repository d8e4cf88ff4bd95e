// zizo table as its users run it: the core's rows in every format and unit,
// the crossings, the choice of columns, and bad options ending with status 2
// and the option's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "RunZizo.h"
#include "core/properties/Table.h"
#include "core/text/TableText.h"

namespace {

using Json = nlohmann::json;
using namespace PropertyTable;

// Splits text into lines; the final newline adds no empty line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Splits a CSV line at commas and keeps empty fields; quoting is not handled.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) out.push_back(field);
  // getline gives no field after a trailing comma, so the empty last field is added here.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// The isobar at 220 bar through the critical region, in degrees Celsius, with
// rows crowding towards the critical temperature.
const std::vector<std::string> IsobarArgs = {
    "table",    "--path",        "isobar", "--pressure",     "220",  "--pressure-unit", "bar", "--temperature-unit",
    "C",        "--from",        "360",    "--to",           "390",  "--points",        "13",  "--spacing",
    "critical", "--energy-unit", "kJ/kg",  "--density-unit", "mol/L"};

// The same table as IsobarArgs, built directly as a core Request, with 220 read in bar and 360 to
// 390 read in degrees Celsius. The two must be changed together, or the comparisons with the core
// stop matching.
Request isobarRequest() {
  Request r;
  r.path = Path::Isobar;
  r.fixed = 220.0;
  r.from = 360.0;
  r.to = 390.0;
  r.points = 13;
  r.spacing = Spacing::Critical;
  r.units.pressure = Units::Pressure::bar;
  r.units.temperature = Units::Temperature::C;
  r.units.energy = Units::Energy::kJ_kg;
  r.units.density = Units::Density::mol_L;
  return r;
}

// Runs the core's plan and generation with the command line's row limit. std::get throws
// std::bad_variant_access if plan returns the other alternative. The callback keeps each row it is
// given and always returns true.
std::vector<Row> coreRows(const Request& r) {
  std::vector<Row> rows;
  generate(std::get<Plan>(plan(r, CommandLineRowLimit)), [&](const Row& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

// Takes args by value, so the shared argument lists stay unchanged.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The CSV header is rebuilt from the core's column keys for the chosen units, with status
// appended. Each cell must equal the core's fileText for the same row and column.
TEST(TableCli, CsvIsTheCoreRowsInTheChosenUnits) {
  const ZizoRun run = runZizo(with(IsobarArgs, {"--format", "csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  const Request r = isobarRequest();
  // The isobar path's own column list; the header and every row follow its order.
  const std::vector<Column>& cols = columns(Path::Isobar);
  std::vector<std::string> header;
  for (const Column& c : cols) header.push_back(key(c, r.units));
  header.push_back("status");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(fields(out[0]), header);
  // The first 48 characters are the four leading names, each followed by its comma.
  EXPECT_EQ(out[0].substr(0, 48), "temperature_C,volume_cm3_mol,pressure_bar,phase,");
  EXPECT_NE(out[0].find(",density_mol_L,"), std::string::npos);
  EXPECT_NE(out[0].find(",enthalpy_kJ_kg,"), std::string::npos);
  // The compressibility column follows the pressure unit, so it is named in 1/bar.
  EXPECT_NE(out[0].find(",isothermal_compressibility_1_bar,"), std::string::npos);

  const std::vector<Row> rows = coreRows(r);
  ASSERT_EQ(out.size(), rows.size() + 1);
  // 13 grid rows plus 2 rows for the crossing of the two-phase band, 15 in all.
  ASSERT_EQ(rows.size(), 15u);  // 13 grid rows and both sides of the crossing
  int crossings = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> f = fields(out[i + 1]);
    ASSERT_EQ(f.size(), cols.size() + 1);
    // Text comparison per cell, so the units, the word columns and the infinities must all be
    // spelled as fileText spells them.
    for (std::size_t c = 0; c < cols.size(); ++c) EXPECT_EQ(f[c], fileText(cols[c], rows[i].cells[c])) << i << " " << c;
    EXPECT_EQ(f.back(), "ok");
    // The column just before status is the row-kind column. The test counts the rows marked
    // crossing.
    crossings += f[cols.size() - 1] == "crossing";
  }
  EXPECT_EQ(crossings, 2);
  // Grid rows start and end on the range as given.
  EXPECT_EQ(fields(out[1])[0], "360");
  EXPECT_EQ(fields(out.back())[0], "390");
  // Field 2 is the pressure, shown in bar as given.
  EXPECT_EQ(fields(out[1])[2], "220");
}

// An isotherm at 640 K, with density from 150 to 500 kg/m3 in steps of 50. Each JSON cell is
// checked against the kind of core cell it comes from.
TEST(TableCli, JsonHoldsNumbersFlagsWordsAndNullForInfinities) {
  // An isotherm through the two-phase band: a mixture's Cp is infinite.
  const ZizoRun run = runZizo({"table", "--path", "isotherm", "--temperature", "640", "--from", "150", "--to", "500",
                               "--step", "50", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json rows = Json::parse(run.out);
  // Mirrors the command's options with the default units, so the keys are the default column
  // names.
  Request r;
  r.path = Path::Isotherm;
  r.fixed = 640.0;
  r.from = 150.0;
  r.to = 500.0;
  r.step = 50.0;
  const std::vector<Row> core = coreRows(r);
  ASSERT_EQ(rows.size(), core.size());
  // The step gives 150, 200, …, 500, which is eight grid rows, and two crossing rows for the
  // coexisting densities make ten.
  ASSERT_EQ(rows.size(), 10u);  // eight grid rows and the two coexisting densities
  const std::vector<Column>& cols = columns(Path::Isotherm);
  for (std::size_t i = 0; i < core.size(); ++i) {
    const Json& row = rows[i];
    // Each object holds every path column and a status key, with nothing extra.
    ASSERT_EQ(row.size(), cols.size() + 1);
    for (std::size_t c = 0; c < cols.size(); ++c) {
      const Json& value = row.at(key(cols[c], r.units));
      const Cell& cell = core[i].cells[c];
      // A finite number must equal the core's double exactly, and an infinite one must be null. A
      // word cell must read as its text, and a flag must read as a boolean, true only when the
      // stored number is 1.0. Any other kind must be null.
      switch (cell.kind) {
        case CellKind::Number:
          if (std::isfinite(cell.number)) {
            EXPECT_EQ(value.get<double>(), cell.number) << i << " " << key(cols[c], r.units);
          } else {
            EXPECT_TRUE(value.is_null());
          }
          break;
        case CellKind::Word:
          EXPECT_EQ(value.get<std::string>(), word(cols[c].quantity, cell.number));
          break;
        case CellKind::Flag:
          EXPECT_EQ(value.get<bool>(), cell.number == 1.0);
          break;
        default:
          EXPECT_TRUE(value.is_null());
      }
    }
    EXPECT_EQ(row.at("status"), "ok");
  }
  // Between the grid rows for 150 and 200 kg/m3 there is a crossing row.
  EXPECT_EQ(rows[1].at("row_kind"), "crossing");
  EXPECT_EQ(rows[2].at("phase"), "two phase");
  EXPECT_TRUE(rows[2].at("cp_J_mol_K").is_null());
  // In the mixture the slope of pressure against density is exactly zero.
  EXPECT_EQ(rows[2].at("dp_drho_t_MPa_m3_kg"), 0.0);
}

// A saturation table from 646 K to 648 K in three rows. The last row, at 648 K, is above the
// critical temperature of 647.067 K, so it has no solution and the run exits with 1.
TEST(TableCli, TextHasUnitsInTheCaptionsAndNoSolutionAboveTheCriticalTemperature) {
  const ZizoRun run =
      runZizo({"table", "--path", "saturation", "--from", "646", "--to", "648", "--points", "3", "--columns",
               "temperature,pressure_kPa,density_liquid,in_range", "--pressure-unit", "kPa"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("1 of 3 rows have no solution"), std::string::npos) << run.err;
  const std::vector<std::string> out = lines(run.out);
  // The title line, the caption line and three rows.
  ASSERT_EQ(out.size(), 5u) << run.out;
  EXPECT_EQ(out[0], "coexistence curve, temperature from 646 K to 648 K: 3 rows");
  EXPECT_EQ(out[1].find("temperature (K)"), 0u);
  EXPECT_NE(out[1].find("pressure (kPa)"), std::string::npos);
  EXPECT_NE(out[1].find("liquid density (kg/m³)"), std::string::npos);
  // The lambda is called at once to build the request; the rest of the check uses only the first
  // core row, at 646 K.
  const Row first = coreRows([] {
    Request r;
    r.path = Path::Saturation;
    r.from = 646.0;
    r.to = 648.0;
    r.points = 3;
    r.units.pressure = Units::Pressure::kPa;
    return r;
  }())[0];
  // The core's pressure cell for that row, written as a pressure, must appear in the first text
  // row.
  EXPECT_NE(out[2].find(fileText({Quantity::Pressure}, first.cells[1])), std::string::npos);
  // The in_range flag is written as yes or no in text.
  EXPECT_NE(out[2].find("yes"), std::string::npos);
  // The 648 K row shows no solution in place of its values.
  EXPECT_NE(out[4].find("no solution"), std::string::npos);
  EXPECT_NE(out[4].find("no"), std::string::npos);
}

// An isenthalp in kJ/kg and bar: pressures as given, the enthalpy in every
// row, the row where it enters the two-phase band.
TEST(TableCli, IsenthalpVariesThePressureWithItsCrossing) {
  // An isenthalp at 2000 kJ/kg, with the pressure varied from 200 to 250 bar over six points.
  const ZizoRun run = runZizo({"table", "--path", "isenthalp", "--enthalpy", "2000", "--energy-unit", "kJ/kg",
                               "--pressure-unit", "bar", "--from", "200", "--to", "250", "--points", "6", "--columns",
                               "pressure,enthalpy,phase,row_kind", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  // The header, six grid rows and one crossing row.
  ASSERT_EQ(out.size(), 8u) << run.out;
  EXPECT_EQ(out[0], "pressure_bar,enthalpy_kJ_kg,phase,row_kind,status");
  int crossings = 0;
  for (std::size_t i = 1; i < out.size(); ++i) {
    const std::vector<std::string> f = fields(out[i]);
    // The enthalpy must stay at 2000 kJ/kg on every row, to a relative 1e-9, crossing row
    // included.
    EXPECT_NEAR(std::stod(f[1]), 2000.0, 2000.0 * 1e-9) << out[i];
    EXPECT_EQ(f[4], "ok");
    crossings += f[3] == "crossing";
  }
  EXPECT_EQ(crossings, 1);
  // The first row sits exactly at 200 bar and lies inside the two-phase band; the last row, at 250
  // bar, is one phase.
  EXPECT_EQ(fields(out[1])[0], "200");
  EXPECT_EQ(fields(out[1])[2], "two phase");
  EXPECT_EQ(fields(out[7])[2], "one phase");
}

// Above the critical pressure an isobar has a row at the maximum of Cp, where
// its pseudocritical temperature lies inside the table; below it none.
TEST(TableCli, IsobarAboveTheCriticalPressureHasItsCpMaximumRow) {
  // At 25 MPa, above the critical pressure, from 650 K to 670 K: five grid rows, plus one row at
  // the maximum of Cp.
  const ZizoRun run =
      runZizo({"table", "--path", "isobar", "--pressure", "25", "--from", "650", "--to", "670", "--points", "5",
               "--columns", "temperature,cp,thermal_conductivity,row_kind", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  // The header, five grid rows and the cp_maximum row.
  ASSERT_EQ(out.size(), 7u) << run.out;
  std::size_t peak = 0;
  double highestCp = 0.0;
  for (std::size_t i = 1; i < out.size(); ++i) {
    const std::vector<std::string> f = fields(out[i]);
    EXPECT_EQ(f[4], "ok");
    if (f[3] == "cp_maximum") peak = i;
    highestCp = std::max(highestCp, std::stod(f[1]));
    if (i > 1) {
      // Temperatures must rise strictly, so the extra row is placed in path order, not appended at
      // the end.
      EXPECT_GT(std::stod(f[0]), std::stod(fields(out[i - 1])[0])) << "in the order of the path";
    }
  }
  ASSERT_NE(peak, 0u) << run.out;
  // The cp_maximum row must hold the largest Cp in the table.
  EXPECT_EQ(std::stod(fields(out[peak])[1]), highestCp);
  // The pseudocritical temperature at 25 MPa, near 657.983 K.
  EXPECT_NEAR(std::stod(fields(out[peak])[0]), 657.983, 1e-3);

  const ZizoRun heading =
      runZizo({"table", "--path", "isobar", "--pressure", "25", "--from", "650", "--to", "670", "--points", "5"});
  // The text title counts the extra row separately from the grid rows.
  EXPECT_NE(heading.out.find("5 rows and 1 at the maximum of Cp"), std::string::npos) << heading.out;
  // At 21 MPa, and exactly at the critical pressure of 22.046 MPa, no cp_maximum row may appear.
  for (const char* pressure : {"21", "22.046"}) {
    const ZizoRun below = runZizo({"table", "--path", "isobar", "--pressure", pressure, "--from", "640", "--to", "660",
                                   "--points", "5", "--columns", "row_kind", "--format", "csv"});
    EXPECT_EQ(below.out.find("cp_maximum"), std::string::npos) << below.out;
  }
}

// A mixture has no transport properties: empty cells, a solved row, exit 0.
TEST(TableCli, TransportOfAMixtureIsNotApplicableNotUnsolved) {
  // At 640 K, the densities 300 and 600 kg/m3 lie on either side of the saturated liquid.
  const ZizoRun run =
      runZizo({"table", "--path", "isotherm", "--temperature", "640", "--from", "300", "--to", "600", "--points", "2",
               "--columns", "density,phase,viscosity,dielectric_constant", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 4u) << run.out;  // two grid rows and the saturated liquid between them
  EXPECT_EQ(out[0], "density_kg_m3,phase,viscosity_uPa_s,dielectric_constant,status");
  // The mixture row has empty viscosity and dielectric cells, yet its status is ok.
  EXPECT_EQ(out[1], "300,two phase,,,ok");
  for (std::size_t i = 2; i < out.size(); ++i) {
    const std::vector<std::string> f = fields(out[i]);
    EXPECT_EQ(f[1], "one phase") << out[i];
    // The saturated liquid and the 600 kg/m3 row are one phase and have a positive viscosity.
    EXPECT_GT(std::stod(f[2]), 0.0) << out[i];
  }
}

// A grid row at the critical point itself is the critical state, each
// derivative and transport property at its limit, as zizo state gives it.
TEST(TableCli, AGridRowAtTheCriticalPointIsTheCriticalState) {
  // Two single-point tables that land exactly on the critical point. One is an isochore at the
  // critical volume at 647.067 K; the other is an isotherm at 647.067 K with density 322.778.
  // --points 1 passes here because from equals to, while the bad-options test rejects it for 640
  // to 650.
  const std::vector<std::vector<std::string>> runs = {
      {"--path", "isochore", "--volume", "55.81322147110397", "--from", "647.067", "--to", "647.067"},
      {"--path", "isotherm", "--temperature", "647.067", "--from", "322.778", "--to", "322.778"}};
  for (std::vector<std::string> args : runs) {
    args.insert(args.begin(), "table");
    args.insert(args.end(), {"--points", "1", "--columns", "cp,thermal_conductivity,thermal_diffusivity,row_kind",
                             "--format", "csv"});
    // args[2] is the path name once "table" has been inserted in front.
    const ZizoRun run = runZizo(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_GE(out.size(), 2u) << run.out;
    // Cp and the thermal conductivity diverge, and the diffusivity is exactly 0. The row is a grid
    // row, not a crossing.
    EXPECT_EQ(out[1], "inf,inf,0,grid,ok") << args[2];
  }
}

// The columns come out in the order given and are matched by full name (temperature_K,
// density_g_cm3) or by stem (cp, phase). A space after a comma is ignored, and status is always
// appended last.
TEST(TableCli, ColumnsInTheOrderGivenByNameOrStem) {
  const ZizoRun run =
      runZizo({"table", "--path", "isochore", "--density", "0.4", "--density-unit", "g/cm3", "--from", "640", "--to",
               "650", "--step", "5", "--columns", "row_kind, cp,temperature_K,density_g_cm3,phase", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  // 640, 645 and 650 K, with the crossing row between 645 and 650.
  ASSERT_EQ(out.size(), 5u) << run.out;  // three grid rows and the crossing
  EXPECT_EQ(out[0], "row_kind,cp_J_mol_K,temperature_K,density_g_cm3,phase,status");
  // The density is shown in g/cm3 exactly as given, not converted to a nearby value.
  EXPECT_EQ(fields(out[1])[3], "0.4");  // the isochore's density as given
  EXPECT_EQ(fields(out[1])[4], "two phase");
  EXPECT_EQ(fields(out[3])[0], "crossing");
}

// Reduced units: the critical isotherm at P/Pc from 1 to 1.2; the column
// names say "reduced", the numbers are the core's divided by the critical
// constants, the derived columns stay in MPa and kg/m3.
TEST(TableCli, ReducedUnits) {
  // With --vary pressure, an isotherm at a reduced temperature of 1.01, with reduced pressure from
  // 1 to 1.2 in steps of 0.1: three rows. The dp_drho_t column stays in MPa m3/kg.
  const ZizoRun run = runZizo({"table",
                               "--path",
                               "isotherm",
                               "--vary",
                               "pressure",
                               "--temperature",
                               "1.01",
                               "--from",
                               "1",
                               "--to",
                               "1.2",
                               "--step",
                               "0.1",
                               "--temperature-unit",
                               "reduced",
                               "--pressure-unit",
                               "reduced",
                               "--density-unit",
                               "reduced",
                               "--columns",
                               "temperature,pressure,density,dp_drho_t",
                               "--format",
                               "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 4u) << run.out;
  EXPECT_EQ(out[0], "temperature_reduced,pressure_reduced,density_reduced,dp_drho_t_MPa_m3_kg,status");
  EXPECT_EQ(fields(out[1])[0], "1.01");
  EXPECT_EQ(fields(out[3])[1], "1.2");
  // The same first state in plain units: 653.53767 K is 1.01 × 647.067, and 22.046 MPa is a
  // reduced pressure of 1.
  const ZizoRun kgm3 =
      runZizo({"table", "--path", "isotherm", "--vary", "pressure", "--temperature", "653.53767", "--from", "22.046",
               "--to", "22.046", "--points", "1", "--columns", "density", "--format", "csv"});
  ASSERT_EQ(kgm3.status, 0) << kgm3.err;
  // The reduced density must equal the kg/m3 value divided by 322.778 to within 1e-12.
  EXPECT_NEAR(std::stod(fields(out[1])[2]), std::stod(fields(lines(kgm3.out)[1])[0]) / 322.778, 1e-12);
}

// Each case must end with status 2, name the offending option and write nothing to standard
// output. Step 1e-9 over 640 to 650 would need about 1e10 rows, so the message names --max-rows.
// The C90 case names --from because 640 °C is outside what that unit converts.
TEST(TableCli, BadOptionsEndWithStatusTwoAndNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string option;
  };
  const std::vector<std::string> isobar = {"table",  "--path", "isobar", "--pressure", "25",
                                           "--from", "640",    "--to",   "650"};
  const Case cases[] = {
      {{"table", "--from", "640", "--to", "650", "--points", "3"}, "--path"},
      {{"table", "--path", "circle", "--from", "640", "--to", "650", "--points", "3"}, "--path"},
      {{"table", "--path", "isobar", "--from", "640", "--to", "650", "--points", "3"}, "--pressure"},
      {with(isobar, {"--points", "3", "--temperature", "640"}), "--temperature"},
      {with(isobar, {"--points", "3", "--vary", "pressure"}), "--vary"},
      {with(isobar, {"--points", "3", "--pressure-unit", "psi"}), "--pressure-unit"},
      {with(isobar, {"--points", "3", "--temperature-unit", "F"}), "--temperature-unit"},
      {with(isobar, {"--points", "3", "--density-unit", "kg/l"}), "--density-unit"},
      {with(isobar, {"--points", "3", "--volume-unit", "L/mol"}), "--volume-unit"},
      {with(isobar, {"--points", "3", "--energy-unit", "cal/g"}), "--energy-unit"},
      {with(isobar, {"--points", "3", "--reference", "steam"}), "--reference"},
      {with(isobar, {"--points", "3", "--temperature-unit", "C90"}), "--from"},  // 640 C is beyond ITS-90's conversion
      {with(isobar, {"--points", "3", "--spacing", "log"}), "--spacing"},
      {with(isobar, {"--points", "3", "--columns", "pressure,colour"}), "--columns"},
      {with(isobar, {"--points", "3", "--format", "xml"}), "--format"},
      {with(isobar, {"--points", "3", "--celsius"}), "--celsius"},
      {with(isobar, {"--step", "1", "--points", "3"}), "--points"},
      {isobar, "--step"},
      {with(isobar, {"--step", "0"}), "--step"},
      {with(isobar, {"--step", "1e-9"}), "--max-rows"},
      {with(isobar, {"--points", "30", "--max-rows", "10"}), "--points"},
      {with(isobar, {"--points", "2.5"}), "--points"},
      {with(isobar, {"--points", "1"}), "--points"},
      {{"table", "--path", "isobar", "--pressure", "-1", "--from", "640", "--to", "650", "--points", "3"},
       "--pressure"},
      {{"table", "--path", "isobar", "--pressure", "25", "--from", "x", "--to", "650", "--points", "3"}, "--from"},
      {{"table", "--path", "isobar", "--pressure", "25", "--from", "640", "--points", "3"}, "--to"},
      {{"table", "--path", "isotherm", "--temperature", "-274", "--temperature-unit", "C", "--from", "100", "--to",
        "200", "--points", "3"},
       "--temperature"},
      {{"table", "--path", "isochore", "--volume", "45", "--density", "400", "--from", "640", "--to", "650", "--points",
        "3"},
       "--density"},
      {{"table", "--path", "saturation", "--pressure", "20", "--from", "640", "--to", "650", "--points", "3"},
       "--pressure"},
      {{"table", "--path", "isenthalp", "--from", "20", "--to", "30", "--points", "3"}, "--enthalpy"},
      {{"table", "--path", "isentrope", "--enthalpy", "37000", "--from", "20", "--to", "30", "--points", "3"},
       "--enthalpy"},
      {{"table", "--path", "isenthalp", "--enthalpy", "37000", "--from", "20", "--to", "30", "--points", "3", "--vary",
        "density"},
       "--vary"},
      {{"table", "--path", "isentrope", "--entropy", "79", "--from", "-1", "--to", "30", "--points", "3"}, "--from"},
  };
  for (const Case& c : cases) {
    std::string line;
    // Joins the arguments into one line so that a failure shows the command that caused it.
    for (const std::string& a : c.args) line += a + " ";
    const ZizoRun run = runZizo(c.args);
    EXPECT_EQ(run.status, 2) << line << "\n" << run.err;
    EXPECT_NE(run.err.find(c.option), std::string::npos) << line << "\n" << run.err;
    EXPECT_TRUE(run.out.empty()) << line;
  }
}

// Both the top-level help and the table help must mention the table subcommand's options and the
// row_kind column.
TEST(TableCli, HelpListsTheSubcommandAndItsColumns) {
  const ZizoRun top = runZizo({"--help"});
  EXPECT_NE(top.out.find("table"), std::string::npos);
  const ZizoRun help = runZizo({"table", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"--path", "--vary", "--spacing", "--columns", "--energy-unit", "--max-rows", "row_kind"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace
