// The units people read water's properties in, in one place: every
// conversion between the core's own units (K, MPa, kg/m3, cm3/mol, J/mol) and
// the unit a table shows. Their texts are in core/text/UnitText.h.
#pragma once

namespace Units {

enum class Temperature : unsigned char { K, C };
enum class Pressure : unsigned char { MPa, bar, kPa };
enum class Density : unsigned char { kg_m3, mol_L, g_cm3 };
enum class MolarVolume : unsigned char { cm3_mol, m3_kg };
enum class Energy : unsigned char { J_mol, kJ_mol, kJ_kg };

// One unit for each kind of quantity; the derived quantities follow their parts.
struct Choice {
  Temperature temperature = Temperature::K;
  Pressure pressure = Pressure::MPa;
  Density density = Density::kg_m3;
  MolarVolume volume = MolarVolume::cm3_mol;
  Energy energy = Energy::J_mol;
};

// What a number measures, which decides how its unit follows the choice.
enum class Dimension : unsigned char {
  None,                // r, theta, a ratio, a fraction: no unit
  Temperature,         // K or degrees Celsius
  Pressure,            // MPa, bar, kPa
  Density,             // kg/m3, mol/L, g/cm3
  MolarVolume,         // cm3/mol or m3/kg
  Energy,              // J/mol, kJ/mol, kJ/kg
  EnergyPerKelvin,     // the energy unit per K: entropy, Cv, Cp
  InversePressure,     // the isothermal compressibility
  InverseTemperature,  // the thermal expansion, 1/K whatever the temperature unit
  PressurePerKelvin,   // (dP/dT) at constant volume
  PressurePerDensity,  // (dP/drho) at constant temperature
  Speed,               // m/s
  KelvinPerPressure,   // the Joule-Thomson coefficient
};

// A value in the core's unit of its dimension (K, MPa, kg/m3, cm3/mol,
// J/mol, J/(mol K), 1/MPa, 1/K, MPa/K, MPa/(kg/m3), m/s, K/MPa) in the chosen
// unit, and back. A temperature difference is the same in K and degrees
// Celsius, so only the temperature itself shifts.
double fromCore(Dimension dimension, double value, const Choice& units);
double toCore(Dimension dimension, double value, const Choice& units);

}  // namespace Units
