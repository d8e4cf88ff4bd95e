#include "core/properties/Units.h"

#include <array>
#include <cstddef>

#include "core/eos/Constants.h"

namespace Units {

namespace {

using Globals::Constants::KelvinAtZeroCelsius;
using Globals::Constants::MolarFactor;
using Globals::Constants::MolarMass;

// How many of the chosen unit make one MPa.
constexpr std::array<double, 3> PerMegapascal = {1.0, 10.0, 1000.0};
// How many kg/m3 make one of the chosen density unit: one mol/L of water is
// 18.01528 g/L = 18.01528 kg/m3, one g/cm3 is 1000 kg/m3.
constexpr std::array<double, 3> KilogramsPerCubicMetre = {1.0, MolarMass, 1000.0};
// How many J/mol make one of the chosen energy unit: 1 kJ/kg of water is
// 18.01528 J/mol.
constexpr std::array<double, 3> JoulesPerMole = {1.0, 1000.0, MolarMass};

std::size_t index(Pressure p) { return static_cast<std::size_t>(p); }
std::size_t index(Density d) { return static_cast<std::size_t>(d); }
std::size_t index(Energy e) { return static_cast<std::size_t>(e); }

}  // namespace

double fromCore(Dimension dimension, double value, const Choice& u) {
  switch (dimension) {
    case Dimension::None:
    case Dimension::InverseTemperature:
    case Dimension::Speed:
      return value;
    case Dimension::Temperature:
      return u.temperature == Temperature::C ? value - KelvinAtZeroCelsius : value;
    case Dimension::Pressure:
    case Dimension::PressurePerKelvin:
      return value * PerMegapascal[index(u.pressure)];
    case Dimension::InversePressure:
    case Dimension::KelvinPerPressure:
      return value / PerMegapascal[index(u.pressure)];
    case Dimension::Density:
      return value / KilogramsPerCubicMetre[index(u.density)];
    case Dimension::MolarVolume:
      // 1 cm3/mol of water is 1 / 18015.28 m3/kg.
      return u.volume == MolarVolume::m3_kg ? value / MolarFactor : value;
    case Dimension::Energy:
    case Dimension::EnergyPerKelvin:
      return value / JoulesPerMole[index(u.energy)];
    case Dimension::PressurePerDensity:
      return value * PerMegapascal[index(u.pressure)] * KilogramsPerCubicMetre[index(u.density)];
  }
  return value;
}

double toCore(Dimension dimension, double value, const Choice& u) {
  switch (dimension) {
    case Dimension::None:
    case Dimension::InverseTemperature:
    case Dimension::Speed:
      return value;
    case Dimension::Temperature:
      return u.temperature == Temperature::C ? value + KelvinAtZeroCelsius : value;
    case Dimension::Pressure:
    case Dimension::PressurePerKelvin:
      return value / PerMegapascal[index(u.pressure)];
    case Dimension::InversePressure:
    case Dimension::KelvinPerPressure:
      return value * PerMegapascal[index(u.pressure)];
    case Dimension::Density:
      return value * KilogramsPerCubicMetre[index(u.density)];
    case Dimension::MolarVolume:
      return u.volume == MolarVolume::m3_kg ? value * MolarFactor : value;
    case Dimension::Energy:
    case Dimension::EnergyPerKelvin:
      return value * JoulesPerMole[index(u.energy)];
    case Dimension::PressurePerDensity:
      return value / PerMegapascal[index(u.pressure)] / KilogramsPerCubicMetre[index(u.density)];
  }
  return value;
}

}  // namespace Units
