#include "core/properties/Units.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/eos/Constants.h"

namespace Units {

namespace {

using Globals::Constants::CriticalDensity;
using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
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

// ITS-90 minus IPTS-68 in K: sum of a_i (t90 / 630 ˚C)^i, i = 1 to 8 (the
// published conversion between the two scales), used from 0 ˚C to 630.6 ˚C.
constexpr std::array<double, 8> ScaleDifference = {-0.148759, -0.267408, 1.080760, 1.269056,
                                                   -4.089591, -1.871251, 7.438081, -3.536296};

bool convertible(double kelvin90) { return kelvin90 >= ScaleConversionLowest && kelvin90 < ScaleConversionHighest; }

double scaleDifference(double kelvin90) {
  const double x = (kelvin90 - KelvinAtZeroCelsius) / 630.0;
  double sum = 0.0;
  for (auto a = ScaleDifference.rbegin(); a != ScaleDifference.rend(); ++a) sum = (sum + *a) * x;
  return sum;
}

bool onIts90(Temperature t) { return t == Temperature::K90 || t == Temperature::C90; }
bool inCelsius(Temperature t) { return t == Temperature::C || t == Temperature::C90; }

// The unit of a derived quantity: a reduced choice leaves it in MPa, kg/m3.
std::size_t index(Pressure p) { return p == Pressure::Reduced ? 0 : static_cast<std::size_t>(p); }
std::size_t index(Density d) { return d == Density::Reduced ? 0 : static_cast<std::size_t>(d); }
std::size_t index(Energy e) { return static_cast<std::size_t>(e); }

}  // namespace

double ipts68FromIts90(double kelvin90) {
  if (!convertible(kelvin90)) return std::numeric_limits<double>::quiet_NaN();
  return kelvin90 - scaleDifference(kelvin90);
}

double its90FromIpts68(double kelvin68) {
  // T90 = T68 + d(T90): the difference changes by less than 5e-4 K per K, so
  // each pass gains more than three digits; the last passes change nothing.
  if (!std::isfinite(kelvin68)) return std::numeric_limits<double>::quiet_NaN();
  double kelvin90 = kelvin68;
  for (int pass = 0; pass < 8; ++pass) kelvin90 = kelvin68 + scaleDifference(kelvin90);
  return convertible(kelvin90) ? kelvin90 : std::numeric_limits<double>::quiet_NaN();
}

double fromCore(Dimension dimension, double value, const Choice& u) {
  switch (dimension) {
    case Dimension::None:
    case Dimension::InverseTemperature:
    case Dimension::Speed:
    case Dimension::Viscosity:
    case Dimension::ThermalConductivity:
    case Dimension::Diffusivity:
    case Dimension::Length:
    case Dimension::SurfaceTension:
      return value;
    case Dimension::Temperature:
      if (u.temperature == Temperature::Reduced) return value / CriticalTemperature;
      if (onIts90(u.temperature)) value = its90FromIpts68(value);
      return inCelsius(u.temperature) ? value - KelvinAtZeroCelsius : value;
    case Dimension::Pressure:
      if (u.pressure == Pressure::Reduced) return value / CriticalPressure;
      return value * PerMegapascal[index(u.pressure)];
    case Dimension::PressurePerKelvin:
      return value * PerMegapascal[index(u.pressure)];
    case Dimension::InversePressure:
    case Dimension::KelvinPerPressure:
      return value / PerMegapascal[index(u.pressure)];
    case Dimension::Density:
      if (u.density == Density::Reduced) return value / CriticalDensity;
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
    case Dimension::Viscosity:
    case Dimension::ThermalConductivity:
    case Dimension::Diffusivity:
    case Dimension::Length:
    case Dimension::SurfaceTension:
      return value;
    case Dimension::Temperature:
      if (u.temperature == Temperature::Reduced) return value * CriticalTemperature;
      if (inCelsius(u.temperature)) value += KelvinAtZeroCelsius;
      return onIts90(u.temperature) ? ipts68FromIts90(value) : value;
    case Dimension::Pressure:
      if (u.pressure == Pressure::Reduced) return value * CriticalPressure;
      return value / PerMegapascal[index(u.pressure)];
    case Dimension::PressurePerKelvin:
      return value / PerMegapascal[index(u.pressure)];
    case Dimension::InversePressure:
    case Dimension::KelvinPerPressure:
      return value * PerMegapascal[index(u.pressure)];
    case Dimension::Density:
      if (u.density == Density::Reduced) return value * CriticalDensity;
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
