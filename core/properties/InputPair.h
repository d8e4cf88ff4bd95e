// The state of water from any two of its properties: temperature, pressure,
// molar volume or density, enthalpy, entropy, internal energy, and the vapour
// fraction on the coexistence curve. Every answer is a state of
// Globals::state (the whole state, two-phase mixtures included) that
// reproduces both inputs; where none does inside the domain, the status says
// why and no state is given.
#pragma once

#include "core/eos/Constants.h"
#include "core/eos/State.h"

namespace InputPair {

enum class Quantity : unsigned char {
  Temperature,     // K
  MolarVolume,     // cm3/mol
  Density,         // kg/m3: the same quantity as the molar volume
  Pressure,        // MPa
  Enthalpy,        // J/mol
  Entropy,         // J/(mol K)
  InternalEnergy,  // J/mol
  VapourFraction,  // 0 to 1, on the coexistence curve only
};

struct Input {
  Quantity quantity = Quantity::Temperature;
  double value = 0.0;  // in the unit of its quantity above
};

// Where a pair has two states (an isotherm's enthalpy or internal energy can
// have an extremum; a pressure on the coexistence curve below the critical
// temperature), the denser or the lighter one.
enum class Root : unsigned char { Dense, Light };

enum class Status : unsigned char {
  Ok,
  NotFinite,           // an input is not a finite number
  NotPositive,         // a temperature, pressure, molar volume or density not above 0
  SameQuantity,        // both inputs are one quantity (the molar volume and the density included)
  FractionOutOfRange,  // a vapour fraction outside 0 to 1
  FractionPartner,     // a vapour fraction with a partner other than the temperature or the pressure
  UnsupportedPair,     // (h, u) and (s, u): not a pair this solver answers
  NoState,             // no state inside the domain reproduces both inputs
};

// The domain searched: 630 to 700 K and 120 to 560 kg/m3, the stated range
// with a margin that holds the coexistence curve down to 630 K.
inline constexpr double MinTemperature = 630.0;  // K
inline constexpr double MaxTemperature = 700.0;  // K
inline constexpr double MinDensity = 120.0;      // kg/m3
inline constexpr double MaxDensity = 560.0;      // kg/m3

struct Result {
  Status status = Status::NoState;
  Globals::ThermodynamicState state;  // set when status is Ok
  // A second state reproduces both inputs, its density more than 1e-6
  // (relative) away from the one answered.
  bool otherRootExists = false;
  bool critical = false;  // the answer is the critical point
};

// a and b in the units of their quantities. Density and molar volume are the
// same quantity; the order of the two inputs does not matter.
Result solve(Input a, Input b, Root root = Root::Dense);

// The quantity's value at the state, in the core's units (K, cm3/mol, kg/m3,
// MPa, J/mol, J/(mol K), the vapour fraction).
double valueOf(const Globals::ThermodynamicState& state, Quantity quantity);

// The acceptance rule: the state's value of the input's quantity equals it
// to 1e-9 relative (temperature, pressure, molar volume, density), to 1e-9
// relative or 1e-5 J/mol (enthalpy, internal energy), to 1e-9 relative or
// 1e-8 J/(mol K) (entropy), to 1e-12 (vapour fraction; a saturated phase
// has 0 or 1, the critical point every fraction).
bool reproduces(const Globals::ThermodynamicState& s, Input input);

// The state at the critical point (647.067 K, 322.778 kg/m3): P, U, H, S
// as the equation gives them, every derivative at its limit there. Cv, Cp,
// the compressibility, the expansion and Cp/Cv are +inf; (dP/drho)_T and the
// speed of sound 0; (dP/dT)_V is the background's slope Pc (1 + P1) / Tc,
// the singular terms' slopes vanishing as r^(1 - alpha) and faster; the
// Joule-Thomson coefficient is 1 / (dP/dT)_V.
Globals::ThermodynamicState criticalState();

// Globals::state(T, V), except at exactly the critical point: criticalState().
Globals::ThermodynamicState stateAt(double T, double V);

// The state is the critical point (T and V exactly the critical ones).
bool isCritical(double T, double V);

}  // namespace InputPair
