// Reduced units: T/Tc, P/Pc and rho/rho_c with the equation's critical
// constants, their columns and names; what is derived from them stays in
// K, MPa and kg/m3.
#include <gtest/gtest.h>

#include "core/properties/Quantities.h"
#include "core/properties/Units.h"
#include "core/text/TableText.h"
#include "core/text/UnitText.h"

namespace {

using Units::Dimension;

// Only temperature, pressure and density are set to reduced; every other unit keeps its default.
const Units::Choice Reduced{.temperature = Units::Temperature::Reduced,
                            .pressure = Units::Pressure::Reduced,
                            .density = Units::Density::Reduced};

// EXPECT_EQ demands exact results, so fromCore must divide by exactly 647.067, 22.046 and 322.778.
// toCore must multiply by them, for example 1.01 maps to 1.01 * 647.067.
TEST(ReducedUnits, CriticalPointIsOneAndBack) {
  EXPECT_EQ(Units::fromCore(Dimension::Temperature, 647.067, Reduced), 1.0);
  EXPECT_EQ(Units::fromCore(Dimension::Pressure, 22.046, Reduced), 1.0);
  EXPECT_EQ(Units::fromCore(Dimension::Density, 322.778, Reduced), 1.0);
  EXPECT_EQ(Units::toCore(Dimension::Temperature, 1.01, Reduced), 1.01 * 647.067);
  EXPECT_EQ(Units::toCore(Dimension::Pressure, 1.5, Reduced), 1.5 * 22.046);
  EXPECT_EQ(Units::toCore(Dimension::Density, 0.5, Reduced), 0.5 * 322.778);
}

// The default Choice gives the core's units. Derived dimensions must give the same numbers and
// labels under the reduced choice, since they stay in K, MPa and kg/m3.
TEST(ReducedUnits, DerivedQuantitiesKeepTheCoresUnits) {
  const Units::Choice core;
  for (Dimension d : {Dimension::InversePressure, Dimension::PressurePerKelvin, Dimension::PressurePerDensity,
                      Dimension::KelvinPerPressure, Dimension::EnergyPerKelvin}) {
    EXPECT_EQ(Units::fromCore(d, 0.37, Reduced), Units::fromCore(d, 0.37, core));
    EXPECT_EQ(Units::labelText(d, Reduced), Units::labelText(d, core));
  }
}

// Each unit parses from and prints as "reduced". The labels are ratios to the critical value, and
// a column key appends "_reduced" to the quantity's name.
TEST(ReducedUnits, NamesAndColumns) {
  EXPECT_EQ(Units::parseTemperature("reduced"), Units::Temperature::Reduced);
  EXPECT_EQ(Units::parsePressure("reduced"), Units::Pressure::Reduced);
  EXPECT_EQ(Units::parseDensity("reduced"), Units::Density::Reduced);
  EXPECT_EQ(Units::name(Units::Pressure::Reduced), "reduced");
  EXPECT_EQ(Units::labelText(Dimension::Temperature, Reduced), "T/Tc");
  EXPECT_EQ(Units::labelText(Dimension::Pressure, Reduced), "P/Pc");
  EXPECT_EQ(Units::labelText(Dimension::Density, Reduced), "ρ/ρc");
  using PropertyTable::Column;
  using PropertyTable::Quantity;
  EXPECT_EQ(PropertyTable::key(Column{Quantity::Temperature}, Reduced), "temperature_reduced");
  EXPECT_EQ(PropertyTable::key(Column{Quantity::Pressure}, Reduced), "pressure_reduced");
  EXPECT_EQ(PropertyTable::key(Column{Quantity::Density}, Reduced), "density_reduced");
}

}  // namespace
