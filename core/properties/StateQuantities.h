// The quantities of a state of water, listed once: the columns of the
// property tables, of zizo state and of the Python module's state follow this
// list, and each quantity's value is taken from the state here.
#pragma once

#include <array>
#include <cstddef>

#include "core/eos/State.h"
#include "core/properties/Row.h"
#include "core/properties/Units.h"

namespace PropertyTable {

enum class Quantity : unsigned char {
  Temperature,
  MolarVolume,
  Pressure,
  Phase,
  R,
  Theta,
  Density,
  RhoLiquid,
  RhoVapour,
  VapourFraction,
  ChemicalPotential,
  InternalEnergy,
  HelmholtzEnergy,
  Enthalpy,
  Entropy,
  Cv,
  Cp,
  Compressibility,
  Expansion,
  PressureTemperatureSlope,  // (dP/dT) at constant V
  PressureDensitySlope,      // (dP/drho) at constant T
  SpeedOfSound,
  JouleThomson,
  CpCvRatio,
  InRange,  // the state lies inside the stated range
  Kind,     // a table's row: grid or crossing
};

constexpr Units::Dimension dimension(Quantity q) {
  using Units::Dimension;
  switch (q) {
    case Quantity::Temperature:
      return Dimension::Temperature;
    case Quantity::MolarVolume:
      return Dimension::MolarVolume;
    case Quantity::Pressure:
      return Dimension::Pressure;
    case Quantity::Density:
    case Quantity::RhoLiquid:
    case Quantity::RhoVapour:
      return Dimension::Density;
    case Quantity::ChemicalPotential:
    case Quantity::InternalEnergy:
    case Quantity::HelmholtzEnergy:
    case Quantity::Enthalpy:
      return Dimension::Energy;
    case Quantity::Entropy:
    case Quantity::Cv:
    case Quantity::Cp:
      return Dimension::EnergyPerKelvin;
    case Quantity::Compressibility:
      return Dimension::InversePressure;
    case Quantity::Expansion:
      return Dimension::InverseTemperature;
    case Quantity::PressureTemperatureSlope:
      return Dimension::PressurePerKelvin;
    case Quantity::PressureDensitySlope:
      return Dimension::PressurePerDensity;
    case Quantity::SpeedOfSound:
      return Dimension::Speed;
    case Quantity::JouleThomson:
      return Dimension::KelvinPerPressure;
    default:
      return Dimension::None;
  }
}

// The state's quantities in the order every front end shows them.
inline constexpr std::array<Quantity, 24> StateQuantities = {
    Quantity::Temperature,
    Quantity::MolarVolume,
    Quantity::Pressure,
    Quantity::Phase,
    Quantity::R,
    Quantity::Theta,
    Quantity::Density,
    Quantity::RhoLiquid,
    Quantity::RhoVapour,
    Quantity::VapourFraction,
    Quantity::ChemicalPotential,
    Quantity::InternalEnergy,
    Quantity::HelmholtzEnergy,
    Quantity::Enthalpy,
    Quantity::Entropy,
    Quantity::Cv,
    Quantity::Cp,
    Quantity::Compressibility,
    Quantity::Expansion,
    Quantity::PressureTemperatureSlope,
    Quantity::PressureDensitySlope,
    Quantity::SpeedOfSound,
    Quantity::JouleThomson,
    Quantity::CpCvRatio,
};

// The value of quantity q of state s in the core's unit of its dimension
// (K, cm3/mol, MPa, kg/m3, J/mol, J/(mol K), 1/MPa, 1/K, MPa/K, MPa/(kg/m3),
// m/s, K/MPa). The phase is a word cell, 1 for a two-phase state; theta as it
// is shown (Shown::theta); a coexisting density exists below the critical
// temperature with a positive density, a vapour fraction for a two-phase
// state; the derivatives have no solution where the model has no exact
// solution. InRange is a flag; Kind, which belongs to a table's row, is none.
Cell stateCell(const Globals::ThermodynamicState& s, Quantity q);

// A cell of quantity q in the chosen units: a number converted from the
// core's unit of its dimension, any other cell as it is.
Cell inUnits(const Cell& cell, Quantity q, const Units::Choice& units);

// --- the state per mole and per kilogram ------------------------------------------

// The units of a per-kilogram column: energies in kJ/kg, entropy and heat
// capacities in kJ/(kg K), everything else in the core's units.
inline constexpr Units::Choice PerKilogram{.energy = Units::Energy::kJ_kg};

// The quantities measured in energy (the functions of state, the entropy and
// the heat capacities), given per kilogram as well as per mole.
constexpr bool alsoPerKilogram(Quantity q) {
  const Units::Dimension d = dimension(q);
  return d == Units::Dimension::Energy || d == Units::Dimension::EnergyPerKelvin;
}

struct StateColumn {
  Quantity quantity = Quantity::Temperature;
  bool perKilogram = false;
  constexpr Units::Choice units() const { return perKilogram ? PerKilogram : Units::Choice{}; }
};

namespace detail {
constexpr std::size_t perKilogramCount() {
  std::size_t n = 0;
  for (Quantity q : StateQuantities) n += alsoPerKilogram(q) ? 1 : 0;
  return n;
}
}  // namespace detail

// The whole state as zizo state and the Python module give it: each of
// StateQuantities in the core's units, then those alsoPerKilogram again per
// kilogram.
inline constexpr std::array<StateColumn, StateQuantities.size() + detail::perKilogramCount()> StateColumns = [] {
  std::array<StateColumn, StateQuantities.size() + detail::perKilogramCount()> list{};
  std::size_t i = 0;
  for (Quantity q : StateQuantities) list[i++] = {q, false};
  for (Quantity q : StateQuantities)
    if (alsoPerKilogram(q)) list[i++] = {q, true};
  return list;
}();

// The cell of column c for state s, in the column's units.
inline Cell stateCell(const Globals::ThermodynamicState& s, StateColumn c) {
  return inUnits(stateCell(s, c.quantity), c.quantity, c.units());
}

}  // namespace PropertyTable
