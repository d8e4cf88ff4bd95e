// Property tables: every path against the core's own point functions row by
// row, the crossings of the coexistence curve, the spacing of the rows, the
// units and the row limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "core/eos/Coexistence.h"
#include "core/eos/Globals.h"
#include "core/properties/SaturationTemperature.h"
#include "core/eos/State.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/Table.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"
#include "core/properties/Thermodynamics.h"
#include "core/properties/Units.h"
#include "core/properties/ValidityRange.h"

namespace {

using namespace PropertyTable;
using Units::Dimension;

// Critical temperature in kelvin as the tests use it: saturation rows above it carry no solution,
// and SaturationTemperature::at returns it exactly at the critical pressure.
constexpr double Tc = 647.067;
// Critical pressure in MPa; SaturationTemperature::at must find nothing a hair above it.
constexpr double Pc = 22.046;
// Turns a density in kg/m3 into a molar volume in cm3/mol and back, e.g. 18015.28 / 322.778 ≈
// 55.813 cm3/mol, the volume the units test maps to 1/322.778 m3/kg.
constexpr double MolarFactor = 18015.28;

// Unwraps plan's variant. On a refusal it records a non-fatal failure with the reason text and
// returns a default Plan, so the calling test keeps running instead of throwing from std::get.
Plan planOf(const Request& r, std::uint64_t limit = WindowRowLimit) {
  auto result = plan(r, limit);
  if (const Refusal* refusal = std::get_if<Refusal>(&result)) {
    ADD_FAILURE() << "refused: " << reasonText(*refusal);
    return {};
  }
  return std::get<Plan>(result);
}

// Collects the generated rows. The sink returns true for each row, so generation runs to the end,
// and the count must then match the plan's rows(), which counts crossing rows as well as grid
// rows.
std::vector<Row> rowsOf(const Request& r) {
  std::vector<Row> rows;
  const Plan p = planOf(r);
  generate(p, [&](const Row& row) {
    rows.push_back(row);
    return true;
  });
  EXPECT_EQ(rows.size(), p.rows());
  return rows;
}

// Index of a quantity's cell in rows laid out in Quantity order; the saturation table is looked up
// by Column instead.
std::size_t at(Quantity q) { return static_cast<std::size_t>(q); }

// The number of a cell, converted back to the core's unit.
double coreValue(const Row& row, Quantity q, const Units::Choice& u) {
  // A non-number cell is reported, but its number field is still converted so the caller gets a
  // value.
  EXPECT_EQ(row.cells[at(q)].kind, CellKind::Number) << stem({q});
  return Units::toCore(dimension(q), row.cells[at(q)].number, u);
}

// Every column of a row of the isotherm, isobar or isochore against the state
// the core's point function gives, bit for bit in the chosen units; given
// lists the columns that show a value as the user gave it.
void expectStateRow(const Row& row, const Globals::ThermodynamicState& s, const Units::Choice& u,
                    const std::vector<std::pair<Quantity, double>>& given, const std::string& where) {
  SCOPED_TRACE(where);
  // User-given columns are compared to the typed value itself, not to a round trip through the
  // core unit, because converting to the core and back can differ in the last bit.
  const auto expectNumber = [&](Quantity q, double core) {
    for (const auto& [gq, value] : given)
      if (gq == q) {
        EXPECT_EQ(row.cells[at(q)], (Cell{CellKind::Number, value})) << stem({q});
        return;
      }
    EXPECT_EQ(row.cells[at(q)], (Cell{CellKind::Number, Units::fromCore(dimension(q), core, u)})) << stem({q});
  };
  // A two-phase state shows as the word with value 1, a one-phase state as 0.
  const bool mixture = s.phase == Globals::Phase::TwoPhase;
  expectNumber(Quantity::Temperature, s.T);
  expectNumber(Quantity::MolarVolume, s.V);
  expectNumber(Quantity::Pressure, s.P);
  EXPECT_EQ(row.cells[at(Quantity::Phase)], (Cell{CellKind::Word, mixture ? 1.0 : 0.0}));
  expectNumber(Quantity::R, s.r);
  // In the two-phase band theta is expected as -1 once the volume exceeds MolarFactor / 322.778,
  // the side of that density which crossingRows counts as vapour; otherwise it is expected as the
  // core's own theta.
  expectNumber(Quantity::Theta, mixture && s.V > 55.81322147110397 ? -1.0 : s.theta);
  expectNumber(Quantity::Density, s.density);
  // A positive liquid density means the core reported a coexisting pair; without one, the liquid
  // column must be empty rather than zero.
  if (s.rhoLiquid > 0.0) {
    expectNumber(Quantity::RhoLiquid, s.rhoLiquid);
    expectNumber(Quantity::RhoVapour, s.rhoVapour);
  } else {
    EXPECT_EQ(row.cells[at(Quantity::RhoLiquid)].kind, CellKind::None);
  }
  if (mixture) {
    expectNumber(Quantity::VapourFraction, s.vapourFraction);
  } else {
    EXPECT_EQ(row.cells[at(Quantity::VapourFraction)].kind, CellKind::None);
  }
  expectNumber(Quantity::ChemicalPotential, s.mu);
  expectNumber(Quantity::InternalEnergy, s.U);
  expectNumber(Quantity::HelmholtzEnergy, s.A);
  expectNumber(Quantity::Enthalpy, s.H);
  expectNumber(Quantity::Entropy, s.S);
  // The derivative columns are compared exactly, so the state must carry exact derivatives; a
  // failed ASSERT returns only from this helper, and the caller's loop goes on.
  ASSERT_TRUE(s.derivativesExact);
  expectNumber(Quantity::Cv, s.Cv);
  expectNumber(Quantity::Cp, s.Cp);
  expectNumber(Quantity::Compressibility, s.kappaT);
  expectNumber(Quantity::Expansion, s.alphaP);
  expectNumber(Quantity::PressureTemperatureSlope, s.dP_dT_V);
  expectNumber(Quantity::PressureDensitySlope, s.dP_drho_T);
  expectNumber(Quantity::SpeedOfSound, s.w);
  expectNumber(Quantity::JouleThomson, s.jouleThomson);
  expectNumber(Quantity::CpCvRatio, s.cpCvRatio);
  // The flag is 1 exactly when the validity range holds the state's temperature and volume.
  EXPECT_EQ(row.cells[at(Quantity::InRange)], (Cell{CellKind::Flag, ValidityRange::contains(s.T, s.V) ? 1.0 : 0.0}));
}

// Celsius, bar, mol/L, m3/kg and kJ/kg: each dimension differs from the core's K, MPa, kg/m3,
// cm3/mol and J/mol, so each conversion is exercised.
Units::Choice tradeUnits() {
  Units::Choice u;
  u.temperature = Units::Temperature::C;
  u.pressure = Units::Pressure::bar;
  u.density = Units::Density::mol_L;
  u.volume = Units::MolarVolume::m3_kg;
  u.energy = Units::Energy::kJ_kg;
  return u;
}

// --- each path against the point functions --------------------------------------

struct PathCase {
  const char* name;
  Request request;
};

// Runs one path request per parameter and checks every grid row against the core.
class GridRows : public ::testing::TestWithParam<PathCase> {};

TEST_P(GridRows, AreTheCoreStateBitForBit) {
  const Request& r = GetParam().request;
  const Units::Choice& u = r.units;
  const std::vector<Row> rows = rowsOf(r);
  // Counts grid rows only; crossing rows are skipped so the index passed to gridValue stays the
  // grid's own.
  std::size_t grid = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // The kind column is a word whose number is the RowKind itself.
    EXPECT_EQ(row.cells[at(Quantity::Kind)].kind, CellKind::Word);
    EXPECT_EQ(row.cells[at(Quantity::Kind)].number, static_cast<double>(row.kind));
    if (row.kind != RowKind::Grid) continue;
    const double value = gridValue(planOf(r), grid++);
    const std::string where = std::string(GetParam().name) + " row " + std::to_string(i);
    switch (r.path) {
      case Path::Isotherm: {
        // The fixed temperature is in the request's units; the core state is built in core units
        // and compared back in the request's units.
        const double T = Units::toCore(Dimension::Temperature, r.fixed, u);
        if (r.varyPressure) {
          const double P = Units::toCore(Dimension::Pressure, value, u);
          // On the pressure isotherm the volume is solved from T and P, with phaseChoice picking
          // the root, and it must be positive before a state is built from it.
          const double V = Globals::Volume(T, P, Thermodynamics::phaseChoice(T, P));
          ASSERT_GT(V, 0.0) << where;
          expectStateRow(row, Globals::state(T, V), u, {{Quantity::Temperature, r.fixed}, {Quantity::Pressure, value}},
                         where);
        } else {
          // On the density isotherm no solve is needed: V = MolarFactor / density, so 322.778
          // kg/m3 gives about 55.813 cm3/mol.
          const double density = Units::toCore(Dimension::Density, value, u);
          expectStateRow(row, Globals::state(T, MolarFactor / density), u,
                         {{Quantity::Temperature, r.fixed}, {Quantity::Density, value}}, where);
        }
        break;
      }
      case Path::Isobar: {
        const double T = Units::toCore(Dimension::Temperature, value, u);
        const double P = Units::toCore(Dimension::Pressure, r.fixed, u);
        const double V = Globals::Volume(T, P, Thermodynamics::phaseChoice(T, P));
        ASSERT_GT(V, 0.0) << where;
        expectStateRow(row, Globals::state(T, V), u, {{Quantity::Temperature, value}, {Quantity::Pressure, r.fixed}},
                       where);
        break;
      }
      case Path::Isochore: {
        const double T = Units::toCore(Dimension::Temperature, value, u);
        // The fixed value is a density or a molar volume according to fixedIsDensity, and only a
        // density needs turning into V.
        const double fixed = Units::toCore(r.fixedIsDensity ? Dimension::Density : Dimension::MolarVolume, r.fixed, u);
        const double V = r.fixedIsDensity ? MolarFactor / fixed : fixed;
        expectStateRow(
            row, Globals::state(T, V), u,
            {{Quantity::Temperature, value}, {r.fixedIsDensity ? Quantity::Density : Quantity::MolarVolume, r.fixed}},
            where);
        break;
      }
      // These paths have other columns and their own tests below, so none of them belongs in this
      // suite's cases.
      case Path::Saturation:
      case Path::Isenthalp:  // their own test below
      case Path::Isentrope:
        FAIL() << "not a path of this table";
    }
  }
  // Each grid point of the plan must have appeared exactly once.
  EXPECT_EQ(grid, planOf(r).gridRows);
}

// An isotherm walked by step; pressure selects pressure rather than density as the varied
// quantity.
Request isotherm(double T, double from, double to, double step, Units::Choice u = {}, bool pressure = false) {
  Request r;
  r.path = Path::Isotherm;
  r.fixed = T;
  r.from = from;
  r.to = to;
  r.step = step;
  r.varyPressure = pressure;
  r.units = u;
  return r;
}

// A path walked by a point count from from to to; density makes an isochore's fixed value a
// density, and spacing picks linear or critical spacing.
Request alongT(Path path, double fixed, double from, double to, std::uint64_t points, Units::Choice u = {},
               bool density = false, Spacing spacing = Spacing::Linear) {
  Request r;
  r.path = path;
  r.fixed = fixed;
  r.from = from;
  r.to = to;
  r.points = points;
  r.units = u;
  r.fixedIsDensity = density;
  r.spacing = spacing;
  return r;
}

// The cases mix paths, units and directions: 366.85 °C is 640 K, so the falling bar isotherm
// retraces the pressure one, and 220 bar is 22 MPa, just under Pc.
INSTANTIATE_TEST_SUITE_P(
    Paths, GridRows,
    ::testing::
        Values(
            PathCase{"isotherm_below_critical_in_density", isotherm(640.0, 100.0, 600.0, 25.0)},
            PathCase{"isotherm_above_critical_in_mol_per_litre", isotherm(380.0, 5.0, 30.0, 2.5, tradeUnits())},
            PathCase{"isotherm_below_critical_in_pressure", isotherm(640.0, 15.0, 30.0, 1.0, {}, true)},
            PathCase{"isotherm_in_bar_falling", isotherm(366.85, 300.0, 180.0, 10.0, tradeUnits(), true)},
            PathCase{"isobar_below_critical", alongT(Path::Isobar, 21.0, 630.0, 670.0, 21)},
            PathCase{"isobar_in_bar_and_celsius_critical_spacing",
                     alongT(Path::Isobar, 220.0, 360.0, 390.0, 31, tradeUnits(), false, Spacing::Critical)},
            PathCase{"isobar_above_critical_falling", alongT(Path::Isobar, 30.0, 690.0, 645.0, 10)},
            PathCase{"isochore_by_volume", alongT(Path::Isochore, 45.0, 640.0, 660.0, 21)},
            PathCase{
                "isochore_by_density_in_g_per_cm3",
                [] {
                  // A density isochore given in g/cm3, with every other unit left at the core's.
                  Units::Choice u;
                  u.density = Units::Density::g_cm3;
                  return alongT(Path::Isochore, 0.25, 640.0, 660.0, 11, u, true);
                }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Saturation rows share one temperature, pressure and chemical potential and carry a liquid and a
// vapour value of the other properties, compared here in trade units.
TEST(SaturationPath, RowsAreSaturationAndEachPhaseState) {
  Units::Choice u = tradeUnits();
  // 11 points from 360 to 380 °C are 2 °C apart; from 374 °C (647.15 K) on, T exceeds Tc, so the
  // last four rows carry no solution.
  const Request r = alongT(Path::Saturation, 0.0, 360.0, 380.0, 11, u);  // the last rows lie above Tc
  const std::vector<Row> rows = rowsOf(r);
  const std::vector<Column>& cols = columns(Path::Saturation);
  // Saturation columns are found by quantity and side, since that table is not laid out in
  // Quantity order.
  const auto cell = [&](const Row& row, Quantity q, Side side) {
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (cols[i] == Column{q, side}) return row.cells[i];
    ADD_FAILURE() << "no column " << stem({q, side});
    return Cell{};
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const Row& row = rows[i];
    const double c = gridValue(planOf(r), i);
    // Back to kelvin for the core functions.
    const double T = c + 273.15;
    EXPECT_EQ(cell(row, Quantity::Temperature, Side::None), (Cell{CellKind::Number, c}));
    if (T > Tc) {
      EXPECT_EQ(cell(row, Quantity::Pressure, Side::None).kind, CellKind::NoSolution);
      EXPECT_EQ(cell(row, Quantity::Cp, Side::Vapour).kind, CellKind::NoSolution);
      continue;
    }
    const Globals::CoexistenceTable sat = Globals::Saturation(T);
    // Core MPa times 10 gives bar, and J/mol over 18.01528 gives kJ/kg.
    EXPECT_EQ(cell(row, Quantity::Pressure, Side::None), (Cell{CellKind::Number, sat[0][0] * 10.0}));
    EXPECT_EQ(cell(row, Quantity::ChemicalPotential, Side::None), (Cell{CellKind::Number, sat[0][1] / 18.01528}));
    for (int phase : {0, 1}) {
      const Side side = phase == 0 ? Side::Liquid : Side::Vapour;
      // kg/m3 over 18.01528 gives mol/L; cm3/mol over MolarFactor gives m3/kg.
      EXPECT_EQ(cell(row, Quantity::Density, side), (Cell{CellKind::Number, sat[1][phase] / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::MolarVolume, side), (Cell{CellKind::Number, sat[2][phase] / MolarFactor}));
      EXPECT_EQ(cell(row, Quantity::InternalEnergy, side), (Cell{CellKind::Number, sat[3][phase] / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::HelmholtzEnergy, side), (Cell{CellKind::Number, sat[4][phase] / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::Enthalpy, side), (Cell{CellKind::Number, sat[5][phase] / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::Entropy, side), (Cell{CellKind::Number, sat[6][phase] / 18.01528}));
      // Each phase's derivatives are those of its one-phase state on the curve.
      // Each phase's derivatives are those of its one-phase state on the
      // curve: at Saturation's molar volume, or the nearest double outwards
      // where rounding puts that inside the band.
      double V = sat[2][phase];
      while (Globals::state(T, V).phase == Globals::Phase::TwoPhase) V = std::nextafter(V, phase == 0 ? 0.0 : 1e9);
      // The outward nudge must stay within 1e-14 relative of Saturation's own volume, i.e. a few
      // ulps.
      EXPECT_NEAR(V, sat[2][phase], 1e-14 * V);
      const Globals::ThermodynamicState s = Globals::state(T, V);
      // At Tc itself the derivative columns are not compared.
      if (T == Tc) continue;
      EXPECT_EQ(cell(row, Quantity::Cv, side), (Cell{CellKind::Number, s.Cv / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::Cp, side), (Cell{CellKind::Number, s.Cp / 18.01528}));
      EXPECT_EQ(cell(row, Quantity::SpeedOfSound, side), (Cell{CellKind::Number, s.w}));
      // The core gives kappaT in 1/MPa and Joule–Thomson in K/MPa; dividing by 10 gives the
      // per-bar values.
      EXPECT_EQ(cell(row, Quantity::Compressibility, side), (Cell{CellKind::Number, s.kappaT / 10.0}));
      EXPECT_EQ(cell(row, Quantity::JouleThomson, side), (Cell{CellKind::Number, s.jouleThomson / 10.0}));
      EXPECT_EQ(cell(row, Quantity::CpCvRatio, side), (Cell{CellKind::Number, s.cpCvRatio}));
    }
    // The liquid's Cp and compressibility grow towards the critical point.
    EXPECT_GT(cell(row, Quantity::Cp, Side::Liquid).number, 0.0);
  }
}

// --- the crossings -------------------------------------------------------------------------

// The rows on the coexistence curve, with the state of each in the core's units.
struct CurveRow {
  // Temperature in kelvin.
  double T = 0.0;
  // Molar volume in cm3/mol.
  double V = 0.0;
  // Whether the row lies on the liquid branch.
  bool liquid = false;
};

// Keeps only crossing rows, converted to core units; a density above 322.778 kg/m3 counts as
// liquid.
std::vector<CurveRow> crossingRows(const Request& r) {
  std::vector<CurveRow> found;
  for (const Row& row : rowsOf(r)) {
    if (row.kind != RowKind::Crossing) continue;
    const double T = coreValue(row, Quantity::Temperature, r.units);
    const double V = coreValue(row, Quantity::MolarVolume, r.units);
    found.push_back({T, V, MolarFactor / V > 322.778});
  }
  return found;
}

// A state on the curve: its pressure and its density are the saturated ones to 1e-9.
void expectOnCurve(const CurveRow& c) {
  // Coexisting pair at the row's temperature, with index 0 the liquid and 1 the vapour, as the
  // saturation test reads them.
  const Globals::CoexistenceTable sat = Globals::Saturation(c.T);
  const Globals::ThermodynamicState s = Globals::state(c.T, c.V);
  const int phase = c.liquid ? 0 : 1;
  EXPECT_NEAR(s.P, sat[0][0], 1e-9 * sat[0][0]) << c.T;
  EXPECT_NEAR(s.density, sat[1][phase], 1e-9 * sat[1][phase]) << c.T;
}

TEST(Crossings, IsobarBelowCriticalPressureGivesBothSidesAtTheSaturationTemperature) {
  Units::Choice u;
  u.pressure = Units::Pressure::bar;
  // Both directions must give the same two states, in reversed order.
  for (bool rising : {true, false}) {
    SCOPED_TRACE(rising ? "rising" : "falling");
    const std::vector<CurveRow> c =
        crossingRows(alongT(Path::Isobar, 210.0, rising ? 630.0 : 660.0, rising ? 660.0 : 630.0, 7, u));
    ASSERT_EQ(c.size(), 2u);
    // Both sides of the crossing share one temperature, and that temperature's saturation pressure
    // is the isobar's 21 MPa.
    EXPECT_EQ(c[0].T, c[1].T);
    EXPECT_NEAR(Globals::Saturation(c[0].T)[0][0], 21.0, 1e-9 * 21.0);
    // Liquid below the saturation temperature, vapour above it, in the order of the path.
    EXPECT_EQ(c[0].liquid, rising);
    EXPECT_EQ(c[1].liquid, !rising);
    for (const CurveRow& row : c) expectOnCurve(row);
  }
  // Above the critical pressure the isobar meets no curve; outside its
  // temperatures neither.
  EXPECT_TRUE(crossingRows(alongT(Path::Isobar, 25.0, 630.0, 660.0, 7)).empty());
  // The test expects the saturation temperature of 21 MPa to lie above 640 K, so this shorter
  // range meets no crossing.
  EXPECT_TRUE(crossingRows(alongT(Path::Isobar, 21.0, 630.0, 640.0, 7)).empty());
}

TEST(Crossings, IsothermInPressureJumpsAcrossTheBand) {
  // At 640 K the pressures 15 to 30 MPa, 1 MPa apart, pass the saturation pressure, so the path
  // jumps the band through a vapour and a liquid crossing row.
  const std::vector<CurveRow> c = crossingRows(isotherm(640.0, 15.0, 30.0, 1.0, {}, true));
  ASSERT_EQ(c.size(), 2u);
  EXPECT_FALSE(c[0].liquid);  // rising pressure: the vapour side first
  EXPECT_TRUE(c[1].liquid);
  for (const CurveRow& row : c) {
    EXPECT_EQ(row.T, 640.0);
    expectOnCurve(row);
  }
  // At 650 K, above Tc, there is no band and so no crossing.
  EXPECT_TRUE(crossingRows(isotherm(650.0, 15.0, 30.0, 1.0, {}, true)).empty());
}

TEST(Crossings, IsothermInDensityMeetsTheCurveAtEachCoexistingDensity) {
  // Density from 600 down to 100 kg/m3 in steps of 50 gives 11 grid rows; with the two crossings
  // that makes 13.
  const std::vector<Row> rows = rowsOf(isotherm(640.0, 600.0, 100.0, 50.0));
  std::vector<double> densities;
  for (const Row& row : rows) {
    densities.push_back(row.cells[at(Quantity::Density)].number);
    if (row.kind == RowKind::Crossing) {
      // The state is taken at 640 K with the row's volume, and the row's density decides the
      // branch.
      expectOnCurve({640.0, coreValue(row, Quantity::MolarVolume, {}), densities.back() > 322.778});
      EXPECT_EQ(row.cells[at(Quantity::Phase)].number, 0.0);  // the saturated phase itself
    }
  }
  // Falling density: the liquid crossing first; every row in the path's order.
  ASSERT_EQ(rows.size(), 13u);
  for (std::size_t i = 1; i < densities.size(); ++i) EXPECT_LT(densities[i], densities[i - 1]) << i;
  const Globals::CoexistenceTable sat = Globals::Saturation(640.0);
  // Three grid rows (600, 550, 500) precede the liquid crossing, placing it between 500 and 450;
  // six more (450 to 200) precede the vapour one, placing it between 200 and 150.
  EXPECT_EQ(rows[3].kind, RowKind::Crossing);
  EXPECT_NEAR(densities[3], sat[1][0], 1e-9 * sat[1][0]);
  EXPECT_EQ(rows[10].kind, RowKind::Crossing);
  EXPECT_NEAR(densities[10], sat[1][1], 1e-9 * sat[1][1]);
}

TEST(Crossings, IsochoreMeetsTheCurveOnce) {
  // 45 cm3/mol is about 400 kg/m3, on the liquid side of 322.778, and 70 cm3/mol about 257 kg/m3,
  // on the vapour side; the crossing keeps the fixed volume exactly.
  for (double V : {45.0, 70.0}) {
    const std::vector<CurveRow> c = crossingRows(alongT(Path::Isochore, V, 640.0, 660.0, 5));
    ASSERT_EQ(c.size(), 1u) << V;
    EXPECT_EQ(c[0].V, V);
    expectOnCurve(c[0]);
  }
  // Starting at 650 K the path meets no crossing.
  EXPECT_TRUE(crossingRows(alongT(Path::Isochore, 45.0, 650.0, 660.0, 5)).empty());
}

// The isenthalp and the isentrope vary the pressure: every solved row
// reproduces the fixed h or s and its pressure; the curve is met once, on the
// liquid branch below the critical value and on the vapour branch above it,
// at the critical point itself for the critical value.
TEST(Crossings, IsenthalpAndIsentropeEnterTheBandOnce) {
  // The state at Tc and the volume of 322.778 kg/m3; its entropy is the value tested in the last
  // case.
  const Globals::ThermodynamicState critical = Globals::state(Tc, 18015.28 / 322.778);
  struct Case {
    Path path;
    double fixed;
    bool liquid;
  };
  for (const Case c :
       {Case{Path::Isenthalp, 36000.0, true}, Case{Path::Isenthalp, 39000.0, false}, Case{Path::Isentrope, 77.0, true},
        Case{Path::Isentrope, 82.0, false}, Case{Path::Isentrope, critical.S, true}}) {
    SCOPED_TRACE(c.fixed);
    Request r;
    r.path = c.path;
    r.fixed = c.fixed;
    // Pressure falls from 30 to 19 MPa over 12 points, 1 MPa apart.
    r.from = 30.0;
    r.to = 19.0;
    r.points = 12;
    const std::vector<Row> rows = rowsOf(r);
    const Quantity fixed = c.path == Path::Isenthalp ? Quantity::Enthalpy : Quantity::Entropy;
    int crossings = 0;
    // Each row's pressure must not exceed the one before it.
    double previous = INFINITY;
    for (const Row& row : rows) {
      const double P = coreValue(row, Quantity::Pressure, {});
      EXPECT_LE(P, previous);  // in the order of the path
      previous = P;
      if (row.cells[at(Quantity::Temperature)].kind != CellKind::Number) continue;  // no state in the domain
      // Each solved row must reproduce the fixed enthalpy or entropy to 1e-9 relative.
      EXPECT_NEAR(coreValue(row, fixed, {}), c.fixed, 1e-9 * std::fabs(c.fixed));
      if (row.kind != RowKind::Crossing) continue;
      ++crossings;
      const double T = coreValue(row, Quantity::Temperature, {});
      EXPECT_NEAR(P, Globals::Saturation(T)[0][0], 1e-9 * P);
      // The path through the critical value must cross exactly at Tc, where Cv is infinite.
      if (c.fixed == critical.S) {
        EXPECT_EQ(T, Tc);
        EXPECT_EQ(coreValue(row, Quantity::Cv, {}), INFINITY);
      } else {
        expectOnCurve({T, coreValue(row, Quantity::MolarVolume, {}), c.liquid});
      }
    }
    // Exactly one crossing per case.
    EXPECT_EQ(crossings, 1);
  }
}

TEST(SaturationTemperature, InvertsTheSaturationPressure) {
  for (double T : {570.5, 600.0, 640.0, 646.9, 647.066}) {
    const double P = Globals::Saturation(T)[0][0];
    // Inverting must reproduce both T and its pressure to 1e-12 relative.
    const std::optional<double> found = SaturationTemperature::at(P);
    ASSERT_TRUE(found.has_value()) << T;
    EXPECT_NEAR(*found, T, 1e-12 * T);
    EXPECT_NEAR(Globals::Saturation(*found)[0][0], P, 1e-12 * P);
  }
  // At the critical pressure the answer is exactly Tc.
  EXPECT_EQ(SaturationTemperature::at(Globals::Saturation(Tc)[0][0]), Tc);
  // None of these pressures may give a saturation temperature: just above Pc, 30, 5.0, negative,
  // NaN or infinite.
  for (double P : {Pc * 1.0001, 30.0, 5.0, -1.0, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL})
    EXPECT_FALSE(SaturationTemperature::at(P).has_value()) << P;
}

// --- the grid ------------------------------------------------------------------------------

std::vector<double> gridOf(const Request& r) {
  // The grid values alone, without crossings, in the path's order.
  const Plan p = planOf(r);
  std::vector<double> values;
  for (std::uint64_t i = 0; i < p.gridRows; ++i) values.push_back(gridValue(p, i));
  return values;
}

TEST(Grid, StepsAndPoints) {
  // With 0 points, the step set below drives the grid.
  Request r = alongT(Path::Isochore, 45.0, 640.0, 650.0, 0);
  r.step = 3.0;
  EXPECT_EQ(gridOf(r), (std::vector<double>{640.0, 643.0, 646.0, 649.0}));  // 650 is not a step
  r.step = 0.1;
  const std::vector<double> tenths = gridOf(r);
  ASSERT_EQ(tenths.size(), 101u);  // the hundredth step lands on 650 despite rounding
  // The 38th value equals 640 + 37 * 0.1 bit for bit, so rounding does not pile up across steps.
  EXPECT_EQ(tenths[37], 640.0 + 37 * 0.1);
  EXPECT_EQ(tenths.back(), 650.0);
  r.from = 650.0;
  r.to = 640.0;
  r.step = 2.5;
  // A falling range walks downwards with the same positive step.
  EXPECT_EQ(gridOf(r), (std::vector<double>{650.0, 647.5, 645.0, 642.5, 640.0}));
  // 5 points over 10 K give 4 intervals of 2.5.
  EXPECT_EQ(gridOf(alongT(Path::Isochore, 45.0, 640.0, 650.0, 5)),
            (std::vector<double>{640.0, 642.5, 645.0, 647.5, 650.0}));
  // A single point is allowed when from equals to.
  EXPECT_EQ(gridOf(alongT(Path::Isochore, 45.0, 645.0, 645.0, 1)), (std::vector<double>{645.0}));
}

TEST(Grid, CriticalSpacingIsMonotoneAndCrowdsTowardsThePathsFeature) {
  struct Case {
    const char* name;
    Request request;
    double critical;
  };
  Units::Choice celsius;
  celsius.temperature = Units::Temperature::C;
  // A density isotherm at 650 K from 150 to 500 kg/m3, 1 apart, with critical spacing.
  Request density = isotherm(650.0, 150.0, 500.0, 1.0);
  density.spacing = Spacing::Critical;
  // Below the critical point the rows crowd towards where the path meets the
  // coexistence curve: the saturation temperature of an isobar, the
  // saturation pressure or the nearer coexisting density of an isotherm.
  Request pressureBelow = isotherm(640.0, 15.0, 30.0, 0.25, {}, true);
  pressureBelow.spacing = Spacing::Critical;
  Request densityBelow = isotherm(640.0, 350.0, 600.0, 2.0);
  densityBelow.spacing = Spacing::Critical;
  // The coexisting pair at 640 K gives the pressure and liquid density the two sub-critical
  // isotherms should crowd towards.
  const Globals::Coexistence at640 = Globals::coexistence(640.0);
  // The saturation temperature of 21 MPa, towards which the sub-critical isobar's rows should
  // crowd.
  const std::optional<double> boiling = SaturationTemperature::at(21.0);
  ASSERT_TRUE(boiling);
  // Above the critical pressure an isobar's rows crowd towards the maximum of Cp.
  const std::optional<double> pseudocritical = Pseudocritical::temperature(25.0);
  ASSERT_TRUE(pseudocritical);
  // The density range 350 to 600 has its middle at 475, which lies nearer the liquid density than
  // the vapour one, so the liquid density is the expected feature.
  ASSERT_LT(std::fabs(at640.liquid.density - 475.0), std::fabs(at640.vapour.density - 475.0));
  const Case cases[] = {
      {"across", alongT(Path::Isobar, 25.0, 630.0, 680.0, 101, {}, false, Spacing::Critical), *pseudocritical},
      {"below, falling", alongT(Path::Isochore, 45.0, 646.0, 600.0, 40, {}, false, Spacing::Critical), Tc},
      {"celsius", alongT(Path::Isobar, 25.0, 360.0, 400.0, 50, celsius, false, Spacing::Critical),
       *pseudocritical - 273.15},
      {"density by step", density, 322.778},
      {"isobar below the critical pressure", alongT(Path::Isobar, 21.0, 630.0, 670.0, 81, {}, false, Spacing::Critical),
       *boiling},
      {"isotherm below Tc in pressure", pressureBelow, at640.P},
      {"isotherm below Tc in density", densityBelow, at640.liquid.density},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Request& r = c.request;
    const std::vector<double> x = gridOf(r);
    ASSERT_EQ(x.size(), planOf(r).gridRows);
    // The plan's feature must match the expected value to 1e-6 relative.
    EXPECT_NEAR(planOf(r).feature, c.critical, 1e-6 * std::fabs(c.critical));
    // Both ends are hit exactly.
    EXPECT_EQ(x.front(), r.from);
    EXPECT_EQ(x.back(), r.to);
    const double direction = r.to > r.from ? 1.0 : -1.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
      // Strictly monotone in the path's direction.
      EXPECT_GT(direction * (x[i] - x[i - 1]), 0.0) << i;
      // Of two neighbouring steps, the one nearer the critical value is the smaller.
      if (i + 1 < x.size()) {
        const double step = std::fabs(x[i] - x[i - 1]);
        const double nextStep = std::fabs(x[i + 1] - x[i]);
        const bool approaching = std::fabs(x[i + 1] - c.critical) < std::fabs(x[i - 1] - c.critical);
        // Checked only where both neighbours lie on one side of the feature; a pair straddling it
        // has no nearer step.
        if ((x[i - 1] - c.critical) * (x[i + 1] - c.critical) > 0.0) {
          if (approaching) {
            EXPECT_LT(nextStep, step) << i;
          } else {
            EXPECT_GT(nextStep, step) << i;
          }
        }
      }
    }
  }
  // The same number of rows as the linear spacing gives with that step.
  EXPECT_EQ(planOf(density).gridRows, 351u);
}

// --- units ------------------------------------------------------------------------------------

TEST(Units, EveryConversionRoundTrips) {
  // The dimensions whose conversions are round-tripped here, including None.
  const Dimension dimensions[] = {Dimension::None,
                                  Dimension::Temperature,
                                  Dimension::Pressure,
                                  Dimension::Density,
                                  Dimension::MolarVolume,
                                  Dimension::Energy,
                                  Dimension::EnergyPerKelvin,
                                  Dimension::InversePressure,
                                  Dimension::InverseTemperature,
                                  Dimension::PressurePerKelvin,
                                  Dimension::PressurePerDensity,
                                  Dimension::Speed,
                                  Dimension::KelvinPerPressure};
  // 2 × 3 × 3 × 2 × 3 = 108 unit choices, each tried with 13 dimensions and 5 values.
  for (int t = 0; t < 2; ++t)
    for (int p = 0; p < 3; ++p)
      for (int d = 0; d < 3; ++d)
        for (int v = 0; v < 2; ++v)
          for (int e = 0; e < 3; ++e) {
            const Units::Choice u{static_cast<Units::Temperature>(t), static_cast<Units::Pressure>(p),
                                  static_cast<Units::Density>(d), static_cast<Units::MolarVolume>(v),
                                  static_cast<Units::Energy>(e)};
            for (Dimension dim : dimensions)
              for (double value : {647.067, 22.046, 0.0123456789, 55.81322147110397, -13821.25}) {
                // Converting out and back must return the value within a few ulps.
                const double back = Units::toCore(dim, Units::fromCore(dim, value, u), u);
                // Temperature conversion shifts by an offset, so its error is bounded against the
                // value plus 300; even a value near 0 K then gets an allowance the size of the
                // shift's rounding.
                EXPECT_NEAR(back, value, 4e-16 * (std::fabs(value) + (dim == Dimension::Temperature ? 300.0 : 0.0)))
                    << static_cast<int>(dim) << " " << t << p << d << v << e;
              }
          }
}

TEST(Units, KnownValuesAndNames) {
  const Units::Choice u = tradeUnits();
  // Celsius is kelvin minus 273.15; bar is MPa times 10.
  EXPECT_EQ(Units::fromCore(Dimension::Temperature, 647.067, u), 647.067 - 273.15);
  EXPECT_EQ(Units::fromCore(Dimension::Pressure, 22.046, u), 22.046 * 10.0);
  EXPECT_EQ(Units::fromCore(Dimension::Density, 322.778, u), 322.778 / 18.01528);  // mol/L
  // DOUBLE_EQ because 55.813… cm3/mol in m3/kg need not equal 1/322.778 bit for bit.
  EXPECT_DOUBLE_EQ(Units::fromCore(Dimension::MolarVolume, 55.81322147110397, u), 1.0 / 322.778);
  // J/mol over 18.01528 gives kJ/kg, so 18015.28 J/mol is 1000 kJ/kg.
  EXPECT_EQ(Units::fromCore(Dimension::Energy, 18015.28, u), 18015.28 / 18.01528);
  EXPECT_EQ(Units::fromCore(Dimension::InversePressure, 0.5, u), 0.05);    // 1/MPa -> 1/bar
  EXPECT_EQ(Units::fromCore(Dimension::KelvinPerPressure, 2.0, u), 0.2);   // K/MPa -> K/bar
  EXPECT_EQ(Units::fromCore(Dimension::PressurePerKelvin, 0.25, u), 2.5);  // MPa/K -> bar/K
  // MPa per kg/m3 -> bar per mol/L: 10 bar per MPa, 18.01528 kg/m3 per mol/L.
  EXPECT_DOUBLE_EQ(Units::fromCore(Dimension::PressurePerDensity, 0.01, u), 0.01 * 10.0 * 18.01528);

  // Column keys are the quantity's stem, then the side when there is one, then the unit, as in
  // entropy_vapour_kJ_kg_K.
  EXPECT_EQ(key({Quantity::Pressure}, u), "pressure_bar");
  EXPECT_EQ(key({Quantity::Temperature}, u), "temperature_C");
  EXPECT_EQ(key({Quantity::Density}, u), "density_mol_L");
  EXPECT_EQ(key({Quantity::Enthalpy}, u), "enthalpy_kJ_kg");
  EXPECT_EQ(key({Quantity::Entropy, Side::Vapour}, u), "entropy_vapour_kJ_kg_K");
  EXPECT_EQ(key({Quantity::Compressibility}, u), "isothermal_compressibility_1_bar");
  EXPECT_EQ(key({Quantity::PressureTemperatureSlope}, u), "dp_dt_v_bar_K");
  EXPECT_EQ(key({Quantity::PressureDensitySlope}, u), "dp_drho_t_bar_L_mol");
  EXPECT_EQ(key({Quantity::JouleThomson}, u), "joule_thomson_K_bar");
  // A dimensionless quantity carries no unit suffix.
  EXPECT_EQ(key({Quantity::CpCvRatio}, u), "cp_cv_ratio");
  // Labels are display text with symbols, unlike keys.
  EXPECT_EQ(Units::labelText(Dimension::Temperature, u), "˚C");
  EXPECT_EQ(Units::labelText(Dimension::MolarVolume, u), "m³/kg");

  // With the core's units the names are those of the state subcommand.
  const Units::Choice core;
  // Joins each isobar column key, with a comma after each, so both the names and their order are
  // checked.
  std::string keys;
  for (const Column& c : columns(Path::Isobar)) keys += key(c, core) + ",";
  EXPECT_EQ(keys,
            "temperature_K,volume_cm3_mol,pressure_MPa,phase,r,theta,density_kg_m3,rho_liquid_kg_m3,rho_vapour_kg_m3,"
            "vapour_fraction,chemical_potential_J_mol,internal_energy_J_mol,helmholtz_energy_J_mol,enthalpy_J_mol,"
            "entropy_J_mol_K,cv_J_mol_K,cp_J_mol_K,isothermal_compressibility_1_MPa,thermal_expansion_1_K,"
            "dp_dt_v_MPa_K,dp_drho_t_MPa_m3_kg,speed_of_sound_m_s,joule_thomson_K_MPa,cp_cv_ratio,viscosity_uPa_s,"
            "thermal_conductivity_mW_m_K,kinematic_viscosity_mm2_s,thermal_diffusivity_mm2_s,prandtl_number,"
            "correlation_length_nm,dielectric_constant,in_range,row_kind,");

  // Units parse from their display spelling; an unknown unit or a wrongly cased one gives nothing.
  EXPECT_EQ(Units::parsePressure("bar"), Units::Pressure::bar);
  EXPECT_EQ(Units::parseDensity("g/cm3"), Units::Density::g_cm3);
  EXPECT_FALSE(Units::parseTemperature("F").has_value());
  EXPECT_FALSE(Units::parseEnergy("kj/kg").has_value());
}

// --- refusals and the row limit ---------------------------------------------------------------

TEST(Refusals, NameTheValueAtFault) {
  struct Case {
    const char* name;
    Request request;
    Field field;
  };
  Units::Choice celsius;
  celsius.temperature = Units::Temperature::C;
  // No points and no step leave nothing to walk by.
  Request noStep = alongT(Path::Isobar, 25.0, 640.0, 650.0, 0);
  Request negativeStep = noStep;
  negativeStep.step = -1.0;
  Request tinyStep = alongT(Path::Isobar, 25.0, 640.0, 650.0, 0);
  // 1e-14 over 10 K asks for about 1e15 rows, far past the limit.
  tinyStep.step = 1e-14;
  // Each case names the field the refusal must blame: a fixed value at or below absolute zero,
  // negative or NaN; a zero starting density; an infinite end; a missing, negative or too-small
  // step; one point over a nonzero span; or too many points.
  const Case cases[] = {
      {"isotherm at 0 K", isotherm(0.0, 100.0, 200.0, 10.0), Field::Fixed},
      {"isotherm below absolute zero in Celsius", isotherm(-300.0, 100.0, 200.0, 10.0, celsius), Field::Fixed},
      {"negative isobar", alongT(Path::Isobar, -1.0, 640.0, 650.0, 3), Field::Fixed},
      {"not a number", alongT(Path::Isochore, std::nan(""), 640.0, 650.0, 3), Field::Fixed},
      {"zero density", isotherm(650.0, 0.0, 200.0, 10.0), Field::From},
      {"infinite to", alongT(Path::Saturation, 0.0, 640.0, HUGE_VAL, 3), Field::To},
      {"no step", noStep, Field::Step},
      {"negative step", negativeStep, Field::Step},
      {"one point over a span", alongT(Path::Isobar, 25.0, 640.0, 650.0, 1), Field::Points},
      {"too many rows by step", tinyStep, Field::Step},
      {"too many points", alongT(Path::Isobar, 25.0, 640.0, 650.0, WindowRowLimit + 1), Field::Points},
  };
  for (const Case& c : cases) {
    const auto result = plan(c.request, WindowRowLimit);
    const Refusal* refusal = std::get_if<Refusal>(&result);
    ASSERT_NE(refusal, nullptr) << c.name;
    EXPECT_EQ(refusal->field, c.field) << c.name << ": " << reasonText(*refusal);
    // The reason text must not be empty.
    EXPECT_FALSE(reasonText(*refusal).empty());
  }
}

TEST(RowLimit, CountsTheCrossingsAndHoldsExactly) {
  // 21 grid rows and the two sides of the crossing at 21 MPa.
  const Request r = alongT(Path::Isobar, 21.0, 630.0, 650.0, 21);
  // A limit equal to the total accepts the plan; one less refuses it, with the count and the limit
  // in the message.
  EXPECT_EQ(std::get<Plan>(plan(r, 23)).rows(), 23u);
  const auto refused = plan(r, 22);
  ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
  EXPECT_NE(reasonText(std::get<Refusal>(refused)).find("23 rows, more than the limit of 22"), std::string::npos)
      << reasonText(std::get<Refusal>(refused));
  // By step: 5 / 1e-5 + 1 and 5 / 4e-6 + 1 rows against the window's million.
  Request fine = alongT(Path::Isochore, 45.0, 650.0, 655.0, 0);
  fine.step = 1e-5;
  // 5 / 1e-5 + 1 = 500,001 rows fit.
  EXPECT_EQ(std::get<Plan>(plan(fine, WindowRowLimit)).rows(), 500'001u);
  fine.step = 4e-6;
  // 5 / 4e-6 + 1 = 1,250,001 rows exceed the window limit but fit the command-line one.
  EXPECT_TRUE(std::holds_alternative<Refusal>(plan(fine, WindowRowLimit)));
  EXPECT_TRUE(std::holds_alternative<Plan>(plan(fine, CommandLineRowLimit)));
}

TEST(Generate, StopsWhenTheSinkSaysSo) {
  const Plan p = planOf(alongT(Path::Isochore, 45.0, 640.0, 660.0, 100));
  int seen = 0;
  // The sink returns true for the first four rows and false on the fifth; generate stops there and
  // reports 5 rows delivered.
  EXPECT_EQ(generate(p, [&](const Row&) { return ++seen < 5; }), 5u);
  EXPECT_EQ(seen, 5);
}

}  // namespace
