// The range in which the scaled equation is stated to hold, as the launcher
// announces it: 643 to 695 K and 200 to 420 kg/m3. Information for the
// user only: nothing is refused outside it.
#pragma once

#include "core/eos/Constants.h"

namespace ValidityRange {

inline constexpr double MinTemperature = 643.0;  // K
inline constexpr double MaxTemperature = 695.0;  // K
inline constexpr double MinDensity = 200.0;      // kg/m3
inline constexpr double MaxDensity = 420.0;      // kg/m3
inline constexpr double MinPressure = 21.0;      // MPa
inline constexpr double MaxPressure = 40.0;      // MPa

// T in K inside 643 to 695 K, bounds included; false for not-a-number.
constexpr bool containsTemperature(double T) { return T >= MinTemperature && T <= MaxTemperature; }

// P in MPa inside 21 to 40 MPa, the pressures the windows announce, bounds
// included; false for not-a-number.
constexpr bool containsPressure(double P) { return P >= MinPressure && P <= MaxPressure; }

// The density 18015.28 / V of molar volume V (cm3/mol) inside 200 to 420
// kg/m3, bounds included; false for V not above 0.
constexpr bool containsMolarVolume(double V) {
  if (!(V > 0.0)) return false;
  const double density = Globals::Constants::MolarFactor / V;
  return density >= MinDensity && density <= MaxDensity;
}

// The state (T in K, V in cm3/mol) inside both ranges.
constexpr bool contains(double T, double V) { return containsTemperature(T) && containsMolarVolume(V); }

// Where a table's fixed value (the temperature of an isotherm, the pressure of
// an isobar, the molar volume or density of an isochore) can describe water
// at all, far wider than the range: from the triple point to twice the
// critical temperature, pressures up to ten times the critical pressure,
// densities up to 1100 kg/m3. A value beyond these (a pressure of 21.8 typed
// as a temperature in K) is a mistake, not a state worth tabulating.
inline constexpr double DomainMinTemperature = 273.16;    // K
inline constexpr double DomainMaxTemperature = 1294.134;  // K, twice 647.067 K
inline constexpr double DomainMaxPressure = 220.46;       // MPa, ten times 22.046 MPa
inline constexpr double DomainMaxDensity = 1100.0;        // kg/m3
constexpr bool domainContainsTemperature(double T) { return T >= DomainMinTemperature && T <= DomainMaxTemperature; }
constexpr bool domainContainsPressure(double P) { return P > 0.0 && P <= DomainMaxPressure; }
constexpr bool domainContainsMolarVolume(double V) {
  return V > 0.0 && Globals::Constants::MolarFactor / V <= DomainMaxDensity;
}

// A temperature on the coexistence curve inside the range: 643 K up to the
// critical temperature, where the curve ends.
constexpr bool containsCoexistenceTemperature(double T) {
  return T >= MinTemperature && T <= Globals::Constants::CriticalTemperature;
}

}  // namespace ValidityRange
