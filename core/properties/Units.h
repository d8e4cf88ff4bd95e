// The units people read water's properties in, in one place: every
// conversion between the core's own units (K, MPa, kg/m3, cm3/mol, J/mol) and
// the unit a table shows, and the zero the energies and the entropy are
// counted from. Their texts are in core/text/UnitText.h.
#pragma once

namespace Units {

// The equation's temperatures are on the scale of its time, IPTS-68: K and C.
// K90 and C90 are the same temperatures on today's scale, ITS-90.
// Reduced: divided by the equation's own critical value (T/Tc, P/Pc, rho/rho_c
// with 647.067 K, 22.046 MPa, 322.778 kg/m3). It applies to the temperature,
// the pressure and the density themselves; a quantity derived from them (per
// K, per MPa, per kg/m3) keeps the core's unit (K, MPa, kg/m3).
enum class Temperature : unsigned char { K, C, K90, C90, Reduced };
enum class Pressure : unsigned char { MPa, bar, kPa, Reduced };
enum class Density : unsigned char { kg_m3, mol_L, g_cm3, Reduced };
enum class MolarVolume : unsigned char { cm3_mol, m3_kg };
enum class Energy : unsigned char { J_mol, kJ_mol, kJ_kg };
// Where U, H, S, A and mu are counted from: the equation's own zero, or the
// zero of IAPWS-95 (U and S of the liquid at the triple point), met at 673.15 K
// on the equation's scale and 300 kg/m3, where our h and s are IAPWS-95's at
// those numbers (see referenced in core/properties/Quantities.h).
enum class Reference : unsigned char { Equation, Iapws95 };

// One unit for each kind of quantity; the derived quantities follow their parts.
struct Choice {
  Temperature temperature = Temperature::K;
  Pressure pressure = Pressure::MPa;
  Density density = Density::kg_m3;
  MolarVolume volume = MolarVolume::cm3_mol;
  Energy energy = Energy::J_mol;
  Reference reference = Reference::Equation;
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
  // Fixed units, whatever the choice:
  Viscosity,            // uPa s
  ThermalConductivity,  // mW/(m K)
  Diffusivity,          // mm2/s: the kinematic viscosity and the thermal diffusivity
  Length,               // nm: the correlation length
  SurfaceTension,       // mN/m
};

// A value in the core's unit of its dimension (K, MPa, kg/m3, cm3/mol,
// J/mol, J/(mol K), 1/MPa, 1/K, MPa/K, MPa/(kg/m3), m/s, K/MPa, uPa s, mW/(m K),
// mm2/s, nm, mN/m) in the chosen
// unit, and back. A temperature difference is the same in K and degrees
// Celsius, so only the temperature itself shifts; it is also the same on
// both scales: they differ by less than 0.05 K near the critical point and
// their difference changes there by less than 1.5e-4 K per K, below the
// equation's uncertainty, so a quantity per K is taken as it is on both. A temperature outside the range of the
// conversion between the scales (below) is not a number on ITS-90, either way.
double fromCore(Dimension dimension, double value, const Choice& units);
double toCore(Dimension dimension, double value, const Choice& units);

// The conversion between the scales, in K: ITS-90 minus IPTS-68 as the
// published polynomial in t90 / 630 ˚C, for 0 ˚C <= t90 < 630.6 ˚C (273.15 K
// to 903.75 K); outside that range, not a number.
inline constexpr double ScaleConversionLowest = 273.15;   // K on ITS-90
inline constexpr double ScaleConversionHighest = 903.75;  // K on ITS-90, not included
double its90FromIpts68(double kelvin68);
double ipts68FromIts90(double kelvin90);

}  // namespace Units
