// The command line's temperatures on ITS-90 and its zero of U, H, S, A and mu
// counted from IAPWS-95's: the same numbers as the core's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RunZizo.h"
#include "core/eos/Coexistence.h"
#include "core/eos/State.h"
#include "core/properties/Quantities.h"
#include "core/properties/Units.h"
#include "core/text/UnitText.h"
#include "core/text/NumberText.h"

namespace {

using Json = nlohmann::json;

// A nonzero status is recorded as a failure along with the error text, but the output is still
// parsed, so output that is not JSON also fails the test.
Json jsonOf(const ZizoRun& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  return Json::parse(run.out);
}

TEST(ScaleCli, TableTakesAndGivesTemperaturesOnIts90) {
  const ZizoRun run =
      runZizo({"table", "--path", "isochore", "--volume", "60", "--from", "650", "--to", "652", "--points", "2",
               "--temperature-unit", "K90", "--columns", "temperature,pressure", "--format", "json"});
  const Json rows = jsonOf(run);
  ASSERT_EQ(rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const double T90 = i == 0 ? 650.0 : 652.0;
    EXPECT_EQ(rows[i].at("temperature_K90").get<double>(), T90);
    // The expected pressure comes from the core's state at the ITS-90 temperature converted to
    // IPTS-68, and exact equality requires the command line to make that same conversion.
    const Globals::ThermodynamicState s = Globals::state(Units::ipts68FromIts90(T90), 60.0);
    EXPECT_EQ(rows[i].at("pressure_MPa").get<double>(), s.P);
  }
  // Celsius on ITS-90 names its column so, and the text layout says the scale.
  const ZizoRun text = runZizo({"table", "--path", "saturation", "--from", "370", "--to", "373", "--points", "2",
                                "--temperature-unit", "C90", "--columns", "temperature,pressure"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("temperature (˚C (ITS-90))"), std::string::npos) << text.out;
  const ZizoRun csv = runZizo({"table", "--path", "saturation", "--from", "370", "--to", "373", "--points", "2",
                               "--temperature-unit", "C90", "--columns", "temperature", "--format", "csv"});
  // The CSV header carries the unit as a suffix, and a status column follows the one asked for.
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "temperature_C90,status");
}

// Every subcommand that takes a temperature reads it in --temperature-unit:
// the same temperature given in K, C, K90 and C90 gives the same row.
TEST(ScaleCli, EverySubcommandReadsItsTemperaturesInTheUnitGiven) {
  struct Case {
    std::vector<std::string> args;                             // before the temperature options
    std::vector<std::pair<std::string, double>> temperatures;  // option, K on the equation's scale
  };
  // Each case gives temperatures in kelvin on the equation's scale; the loop converts them into
  // each tested unit before passing them.
  const Case cases[] = {
      {{"pressure", "--volume", "70"}, {{"--temperature", 645.0}}},
      {{"volume", "--pressure", "25"}, {{"--temperature", 645.0}}},
      {{"thermo", "--pressure", "25"}, {{"--temperature", 645.0}}},
      {{"saturation"}, {{"--temperature", 645.0}}},
      {{"eos", "--selector", "0", "--volume", "55"}, {{"--temperature", 645.0}}},
      {{"state", "--volume", "55"}, {{"--temperature", 645.0}}},
      {{"isochore", "--volume", "70", "--step", "1"}, {{"--tmin", 645.0}, {"--tmax", 646.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    Json inKelvin;
    for (const char* unit : {"K", "C", "K90", "C90"}) {
      SCOPED_TRACE(unit);
      Units::Choice units;
      // The dereference relies on all four names being accepted.
      units.temperature = *Units::parseTemperature(unit);
      std::vector<std::string> args = c.args;
      for (const auto& [option, kelvin] : c.temperatures)
        args.insert(args.end(),
                    {option, NumberText::format(Units::fromCore(Units::Dimension::Temperature, kelvin, units))});
      args.insert(args.end(), {"--temperature-unit", unit, "--format", "json"});
      Json row = jsonOf(runZizo(args));
      // Subcommands that write an array are compared on their first row alone.
      if (row.is_array()) row = row.at(0);
      // K comes first and gives the reference row; every later unit is compared with it key by
      // key.
      if (inKelvin.is_null()) {
        inKelvin = row;
        continue;
      }
      for (const auto& [key, value] : inKelvin.items()) {
        if (!value.is_number()) {
          EXPECT_EQ(row.at(key), value) << key;
          continue;
        }
        // Through the scales' polynomial and back within a few units of the last digit.
        const double expected = value.get<double>();
        // The tolerance is 1e-11 of the value, with 1e-11 as its floor: a pressure of 25 may
        // differ by 2.5e-10.
        EXPECT_NEAR(row.at(key).get<double>(), expected, 1e-11 * std::max(1.0, std::abs(expected))) << key;
      }
    }
  }
  // Beyond the scales' conversion: refused, naming the option, not taken as left out.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"pressure", "--volume", "55", "--temperature", "1000", "--temperature-unit", "C90"},
        std::vector<std::string>{"state", "--pressure", "25", "--temperature", "1000", "--temperature-unit", "C90"}}) {
    const ZizoRun run = runZizo(args);
    EXPECT_EQ(run.status, 2) << run.err;
    // 1000 lies outside the range the C90 conversion takes, so the run ends with status 2 and
    // names --temperature instead of treating the temperature as not given.
    EXPECT_NE(run.err.find("--temperature: '1000': the temperature must lie from 0 ˚C to below 630.6 ˚C on ITS-90"),
              std::string::npos)
        << run.err;
  }
}

TEST(ReferenceCli, StateGivesIapws95sEnthalpyAndEntropyAt673KAnd300KgPerM3OnTheEquationsScale) {
  // 18015.28 / 300 turns 300 kg/m³ into cm³/mol: 18.01528 g/mol divided by 0.3 g/cm³ gives 60.05
  // cm³/mol.
  const ZizoRun run = runZizo({"state", "--temperature", "673.15", "--volume", NumberText::format(18015.28 / 300.0),
                               "--reference", "iapws95", "--format", "json"});
  const Json row = jsonOf(run);
  // Exactly the values a steam table gives at the same numbers.
  EXPECT_EQ(row.at("enthalpy_kJ_kg").get<double>(), 2252.487255969073);
  EXPECT_EQ(row.at("entropy_kJ_kg_K").get<double>(), 4.629124700250751);
}

TEST(ReferenceCli, EveryPointSubcommandShiftsByTheSameConstants) {
  // The expected shifts come from the core's own constants, so the command line is checked against
  // the same numbers.
  const PropertyTable::ReferenceShift shift = PropertyTable::referenceShift(Units::Reference::Iapws95);
  struct Case {
    std::vector<std::string> args;
    double T;
  };
  const Case cases[] = {
      {{"state", "--temperature", "650", "--volume", "55"}, 650.0},
      {{"thermo", "--temperature", "640", "--pressure", "25"}, 640.0},
      {{"saturation", "--temperature", "640"}, 640.0},
      {{"table", "--path", "isotherm", "--temperature", "650", "--from", "300", "--to", "300", "--points", "1"}, 650.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> own = c.args, iapws = c.args;
    own.insert(own.end(), {"--format", "json"});
    iapws.insert(iapws.end(), {"--format", "json", "--reference", "iapws95"});
    Json a = jsonOf(runZizo(own)), b = jsonOf(runZizo(iapws));
    // The comma operator takes the first row of both outputs in one statement.
    if (a.is_array()) a = a.at(0), b = b.at(0);
    int shifted = 0;
    for (const auto& [key, value] : a.items()) {
      if (!value.is_number()) continue;
      const double d = b.at(key).get<double>() - value.get<double>();
      const bool perKg = key.find("kJ_kg") != std::string::npos;
      // A per-mole shift in J/mol divided by 18.01528 g/mol gives J/g, which is kJ/kg in number.
      const double scale = perKg ? 1.0 / 18.01528 : 1.0;
      double expected = 0.0;
      // rfind(prefix, 0) == 0 tests whether the key starts with the prefix, whatever unit suffix
      // follows it.
      if (key.rfind("internal_energy", 0) == 0 || key.rfind("enthalpy", 0) == 0) expected = shift.energy;
      if (key.rfind("entropy", 0) == 0) expected = shift.entropy;
      // Both subtract T times S, so each shifts by the energy constant minus T times the entropy
      // constant.
      if (key.rfind("helmholtz_energy", 0) == 0 || key.rfind("chemical_potential", 0) == 0)
        expected = shift.energy - c.T * shift.entropy;
      if (expected != 0.0) ++shifted;
      EXPECT_NEAR(d, expected * scale, 1e-9) << key;
    }
    // At least five output columns must be expected to shift, so renamed keys cannot let the check
    // pass with every expected shift at zero.
    EXPECT_GE(shifted, 5);
  }
}

TEST(ReferenceCli, ABatchColumnChoosesTheZeroPerRowAndAWrongNameIsRefused) {
  const Json rows = jsonOf(runZizo({"state", "--input", "-", "--format", "json"},
                                   "temperature,volume,reference\n650,55,iapws95\n650,55,equation\n"));
  ASSERT_EQ(rows.size(), 2u);
  // The enthalpy column is per mole, so two rows at the same state on the two references differ by
  // exactly the energy constant.
  EXPECT_NEAR(rows[0].at("enthalpy_J_mol").get<double>() - rows[1].at("enthalpy_J_mol").get<double>(),
              PropertyTable::referenceShift(Units::Reference::Iapws95).energy, 1e-9);
  // The name is refused even though it spells the same reference, so the value must match one of
  // the accepted names exactly.
  const ZizoRun bad = runZizo({"thermo", "--temperature", "640", "--pressure", "25", "--reference", "IAPWS-95"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--reference"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());
}

}  // namespace
