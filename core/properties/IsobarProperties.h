// Properties along isobars: the isobaric heat capacity, the speed of sound,
// the isothermal compressibility, the thermal conductivity, the viscosity or
// the Prandtl number against temperature. Above the critical
// pressure an isobar is one line through the Cp maximum; below it, a liquid
// branch up to the coexistence curve and a vapour branch from it (in the
// two-phase band between, Cp and the compressibility are infinite).
#pragma once

#include <optional>
#include <vector>

#include "core/eos/State.h"

namespace IsobarProperties {

enum class Property : unsigned char {
  Cp,                   // kJ/(kg K)
  SpeedOfSound,         // m/s
  Compressibility,      // isothermal, 1/MPa
  ThermalConductivity,  // lambda, mW/(m K)
  Viscosity,            // eta, uPa s
  Prandtl,              // eta Cp / lambda
};

// Every property, in the order people choose among them.
inline constexpr Property Properties[] = {
    Property::Cp,        Property::SpeedOfSound, Property::Compressibility, Property::ThermalConductivity,
    Property::Viscosity, Property::Prandtl};

// The property of the state in its unit above; not a number where the
// model gives no exact derivative (or, for the transport properties, where
// Transport gives none).
double valueOf(const Globals::ThermodynamicState& state, Property property);

struct Sample {
  double T = 0.0;  // K
  double value = 0.0;
};

struct Isobar {
  double P = 0.0;  // MPa
  // In rising temperature: one branch above the critical pressure; below it
  // the liquid's, ending just below the saturation temperature, and the
  // vapour's, starting just above it. Samples without a value are left out.
  std::vector<std::vector<Sample>> branches;
  std::optional<double> saturationTemperature;  // below the critical pressure
  // The property at the temperature of the Cp maximum (above the critical
  // pressure, where that lies in the solver's temperatures).
  std::optional<Sample> atCpMaximum;
};

// The isobar P (MPa) from lowerTemperature to 700 K, as far as its states lie
// in the any-two solver's densities (120-560 kg/m3): equal steps, closing in
// on the saturation temperature or on the Cp maximum in shrinking steps.
Isobar along(double P, Property property, double lowerTemperature);

}  // namespace IsobarProperties
