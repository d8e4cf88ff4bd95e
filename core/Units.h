// The units people read water's properties in, in one place: every
// conversion between the core's own units (K, MPa, kg/m3, cm3/mol, J/mol) and
// the unit a table shows, and the unit's text in a column name ("bar",
// "kg_m3") and for people ("bar", "kg/m³").
#pragma once

#include <optional>
#include <string_view>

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

// The unit as it stands in a column name: "K", "C", "MPa", "kg_m3", "mol_L",
// "cm3_mol", "J_mol", "kJ_kg_K", "1_bar", "bar_K", "bar_m3_kg", "m_s",
// "K_bar"; empty for Dimension::None.
std::string_view keyText(Dimension dimension, const Choice& units);

// The unit as people read it: "˚C", "kg/m³", "cm³/mol", "kJ/kg/K",
// "bar m³/kg"; empty for Dimension::None.
std::string_view labelText(Dimension dimension, const Choice& units);

// The names the command line and the windows offer, as they are typed:
// "K" or "C"; "MPa", "bar" or "kPa"; "kg/m3", "mol/L" or "g/cm3"; "cm3/mol"
// or "m3/kg"; "J/mol", "kJ/mol" or "kJ/kg". No value for any other text.
std::optional<Temperature> parseTemperature(std::string_view name);
std::optional<Pressure> parsePressure(std::string_view name);
std::optional<Density> parseDensity(std::string_view name);
std::optional<MolarVolume> parseMolarVolume(std::string_view name);
std::optional<Energy> parseEnergy(std::string_view name);

std::string_view name(Temperature unit);
std::string_view name(Pressure unit);
std::string_view name(Density unit);
std::string_view name(MolarVolume unit);
std::string_view name(Energy unit);

}  // namespace Units
