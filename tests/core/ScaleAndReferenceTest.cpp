// The temperature scales (the equation's IPTS-68 and today's ITS-90) and the
// zero of U, H, S, A and mu (the equation's own and IAPWS-95's).
#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "core/eos/Coexistence.h"
#include "core/eos/State.h"
#include "core/properties/Quantities.h"
#include "core/properties/Table.h"
#include "core/properties/Units.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"

namespace {

using namespace PropertyTable;
using Units::Dimension;

constexpr double Tc = 647.067;
constexpr double Vc = 55.81322147110397;
constexpr double MolarFactor = 18015.28;
constexpr double MolarMass = 18.01528;

// --- the scales -------------------------------------------------------------------------------

// t90 - t68 in K at t90 in degrees Celsius, as the published table of the
// difference gives it (to 1 mK; 374 C to 0.1 mK).
struct TablePoint {
  double t90;
  double difference;
  double tolerance;
};

TEST(TemperatureScale, DifferenceAtThePublishedTablePoints) {
  for (const TablePoint p : std::vector<TablePoint>{{0.0, 0.0, 1e-12},
                                                    {100.0, -0.026, 6e-4},
                                                    {200.0, -0.040, 6e-4},
                                                    {300.0, -0.039, 6e-4},
                                                    {374.0, -0.0435, 6e-5},
                                                    {400.0, -0.048, 6e-4},
                                                    {500.0, -0.079, 6e-4},
                                                    {600.0, -0.115, 6e-4}}) {
    SCOPED_TRACE(p.t90);
    const double T90 = p.t90 + 273.15;
    const double T68 = Units::ipts68FromIts90(T90);
    EXPECT_NEAR(T90 - T68, p.difference, p.tolerance);
    // And back: the iteration gives the ITS-90 temperature the polynomial starts from.
    EXPECT_NEAR(Units::its90FromIpts68(T68), T90, 1e-12);
  }
  // The equation's critical temperature on ITS-90.
  EXPECT_NEAR(Units::its90FromIpts68(Tc), 647.023, 5e-4);
}

TEST(TemperatureScale, UnitsConvertThereAndBackInKelvinAndCelsius) {
  const Units::Choice k90{.temperature = Units::Temperature::K90};
  const Units::Choice c90{.temperature = Units::Temperature::C90};
  const double T90 = Units::its90FromIpts68(Tc);
  EXPECT_DOUBLE_EQ(Units::fromCore(Dimension::Temperature, Tc, k90), T90);
  EXPECT_NEAR(Units::fromCore(Dimension::Temperature, Tc, c90), T90 - 273.15, 1e-12);
  for (double t : {0.5, 250.0, 373.873, 630.5}) {
    EXPECT_NEAR(Units::fromCore(Dimension::Temperature, Units::toCore(Dimension::Temperature, t, c90), c90), t, 1e-11);
    EXPECT_NEAR(Units::fromCore(Dimension::Temperature, Units::toCore(Dimension::Temperature, t + 273.15, k90), k90),
                t + 273.15, 1e-11);
  }
  // A quantity per K is the same on both scales.
  EXPECT_EQ(Units::fromCore(Dimension::EnergyPerKelvin, 80.0, k90), 80.0);
  EXPECT_EQ(Units::fromCore(Dimension::InverseTemperature, 0.5, c90), 0.5);
  // Outside the range of the conversion there is no temperature on ITS-90.
  EXPECT_TRUE(std::isnan(Units::toCore(Dimension::Temperature, -0.01, c90)));
  EXPECT_TRUE(std::isnan(Units::toCore(Dimension::Temperature, 630.6, c90)));
  EXPECT_FALSE(std::isnan(Units::toCore(Dimension::Temperature, 630.59, c90)));
  EXPECT_TRUE(std::isnan(Units::fromCore(Dimension::Temperature, 1000.0, k90)));
}

TEST(TemperatureScale, NamesAndTableRefusal) {
  EXPECT_EQ(Units::parseTemperature("K90"), Units::Temperature::K90);
  EXPECT_EQ(Units::parseTemperature("C90"), Units::Temperature::C90);
  const Units::Choice c90{.temperature = Units::Temperature::C90};
  EXPECT_EQ(key({Quantity::Temperature}, c90), "temperature_C90");
  EXPECT_EQ(key({Quantity::Temperature}, {.temperature = Units::Temperature::K90}), "temperature_K90");
  EXPECT_EQ(Units::labelText(Dimension::Temperature, c90), "˚C (ITS-90)");
  EXPECT_EQ(Units::labelText(Dimension::Temperature, {.temperature = Units::Temperature::K90}), "K (ITS-90)");

  // An isobar on ITS-90: every row's temperature is the grid value on ITS-90,
  // its state that of the converted temperature.
  Request r{.path = Path::Isobar, .fixed = 25.0, .from = 370.0, .to = 380.0, .points = 3, .units = c90};
  const auto planned = plan(r, WindowRowLimit);
  ASSERT_TRUE(std::holds_alternative<Plan>(planned));
  std::vector<Row> rows;
  generate(std::get<Plan>(planned), [&](const Row& row) {
    rows.push_back(row);
    return true;
  });
  ASSERT_EQ(rows.size(), 3u);
  const auto T = static_cast<std::size_t>(Quantity::Temperature);
  const auto V = static_cast<std::size_t>(Quantity::MolarVolume);
  EXPECT_EQ(rows[1].cells[T].number, 375.0);
  const Globals::ThermodynamicState s = Globals::state(Units::ipts68FromIts90(375.0 + 273.15), rows[1].cells[V].number);
  EXPECT_NEAR(s.P, 25.0, 1e-9);

  // A temperature the conversion does not reach is refused as such.
  r.to = 700.0;
  const auto refused = plan(r, WindowRowLimit);
  ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
  EXPECT_EQ(std::get<Refusal>(refused).reason, Reason::OutsideScale);
  EXPECT_EQ(std::get<Refusal>(refused).field, Field::To);
  EXPECT_NE(reasonText(std::get<Refusal>(refused)).find("ITS-90"), std::string::npos);
}

// --- the zero of U, H, S, A and mu ------------------------------------------------------------

constexpr UnitColumn PerKg(Quantity q) { return {{q}, PerKilogram}; }

TEST(Reference, Iapws95ValuesAtItsReferenceNumbersOnTheEquationsScale) {
  // 673.15 K and 300 kg/m3 read as the equation reads its inputs: the numbers
  // a steam table gives its h and s at.
  EXPECT_EQ(Iapws95ReferenceTemperature, 673.15);
  EXPECT_EQ(Iapws95ReferenceDensity, 300.0);
  const Globals::ThermodynamicState s = Globals::state(673.15, MolarFactor / 300.0);
  const auto iapws = Units::Reference::Iapws95;
  EXPECT_NEAR(stateCell(s, PerKg(Quantity::Enthalpy), iapws).number, 2252.487255969073, 1e-9);
  EXPECT_NEAR(stateCell(s, PerKg(Quantity::Entropy), iapws).number, 4.629124700250751, 1e-12);
  // Per mole with the equation's molar mass.
  EXPECT_NEAR(stateCell(s, {{Quantity::Enthalpy}, {}}, iapws).number, 2252.487255969073 * MolarMass, 1e-8);
  // The equation's own zero is the default and leaves the values alone.
  EXPECT_EQ(stateCell(s, PerKg(Quantity::Enthalpy), Units::Reference::Equation).number,
            inUnits(stateCell(s, Quantity::Enthalpy), Quantity::Enthalpy, PerKilogram).number);
  EXPECT_EQ(referenceShift(Units::Reference::Equation).energy, 0.0);
  // The two zeros lie within a few kJ/kg of each other: both count from near
  // the liquid at the triple point.
  EXPECT_LT(std::fabs(referenceShift(iapws).energy / MolarMass), 5.0);
  // The same numbers read on ITS-90 are another state, some 0.05 K colder,
  // whose enthalpy is not the anchor's.
  const Globals::ThermodynamicState its90 =
      Globals::state(Units::ipts68FromIts90(673.15), MolarFactor / Iapws95ReferenceDensity);
  EXPECT_GT(std::fabs(stateCell(its90, PerKg(Quantity::Enthalpy), iapws).number - 2252.487255969073), 1e-3);
}

TEST(Reference, ShiftsAreOneConstantEachAndKeepTheRelationsOfTheFunctionsOfState) {
  const auto iapws = Units::Reference::Iapws95;
  const ReferenceShift shift = referenceShift(iapws);
  // The critical point, a dense liquid, a dilute gas and a two-phase state.
  for (const auto& [T, V] :
       std::vector<std::pair<double, double>>{{Tc, Vc}, {640.0, 36.0}, {660.0, 90.0}, {645.0, 55.0}}) {
    SCOPED_TRACE(T);
    const Globals::ThermodynamicState s = Globals::state(T, V);
    const auto value = [&](Quantity q) { return stateCell(s, {{q}, {}}, iapws).number; };
    const double U = value(Quantity::InternalEnergy), H = value(Quantity::Enthalpy), S = value(Quantity::Entropy);
    const double A = value(Quantity::HelmholtzEnergy), mu = value(Quantity::ChemicalPotential);
    EXPECT_NEAR(U - s.U, shift.energy, 1e-9);
    EXPECT_NEAR(H - s.H, shift.energy, 1e-9);
    EXPECT_NEAR(S - s.S, shift.entropy, 1e-12);
    EXPECT_NEAR(A, U - T * S, 1e-9 * std::fabs(U));
    EXPECT_NEAR(mu, H - T * S, 1e-9 * std::fabs(H));
    // Nothing else moves.
    for (Quantity q : {Quantity::Cp, Quantity::Pressure, Quantity::Temperature})
      EXPECT_EQ(stateCell(s, {{q}, {}}, iapws), stateCell(s, q));
  }
}

TEST(Reference, TablesAndCoexistenceFollowTheChosenZero) {
  const auto iapws = Units::Reference::Iapws95;
  // An isochore row in kJ/kg counted from IAPWS-95's zero.
  const Request r{.path = Path::Isochore,
                  .fixed = 60.0,
                  .from = 650.0,
                  .to = 650.0,
                  .points = 1,
                  .units = {.energy = Units::Energy::kJ_kg, .reference = iapws}};
  Row row;
  generate(std::get<Plan>(plan(r, WindowRowLimit)), [&](const Row& computed) {
    row = computed;
    return false;
  });
  const Globals::ThermodynamicState s = Globals::state(650.0, 60.0);
  EXPECT_DOUBLE_EQ(row.cells[static_cast<std::size_t>(Quantity::ChemicalPotential)].number,
                   stateCell(s, PerKg(Quantity::ChemicalPotential), iapws).number);
  EXPECT_DOUBLE_EQ(row.cells[static_cast<std::size_t>(Quantity::Entropy)].number,
                   stateCell(s, PerKg(Quantity::Entropy), iapws).number);

  // The coexisting phases: the shift of A and mu takes the temperature given.
  const double T = 640.0;
  const Globals::Coexistence c = Globals::coexistence(T);
  const ReferenceShift shift = referenceShift(iapws);
  EXPECT_NEAR(coexistenceCell(c, T, {{Quantity::ChemicalPotential}, {}}, iapws).number,
              c.mu + shift.energy - T * shift.entropy, 1e-9);
  EXPECT_NEAR(coexistenceCell(c, T, {{Quantity::HelmholtzEnergy, Side::Vapour}, {}}, iapws).number,
              c.vapour.A + shift.energy - T * shift.entropy, 1e-9);
  EXPECT_NEAR(coexistenceCell(c, T, {{Quantity::Enthalpy, Side::Liquid}, {}}, iapws).number, c.liquid.H + shift.energy,
              1e-9);
}

TEST(Reference, Names) {
  EXPECT_EQ(Units::parseReference("iapws95"), Units::Reference::Iapws95);
  EXPECT_EQ(Units::parseReference("equation"), Units::Reference::Equation);
  EXPECT_FALSE(Units::parseReference("IAPWS95").has_value());
  EXPECT_EQ(Units::label(Units::Reference::Iapws95), "IAPWS-95 at 673.15 K and 300 kg/m³");
}

}  // namespace
