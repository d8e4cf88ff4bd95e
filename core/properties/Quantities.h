// The quantities of water the program gives, listed once: the columns of the
// property tables, of zizo state and saturation and of the Python module
// follow these lists, and each quantity's value is taken from the state or the
// coexisting phases here. Their names and captions are in core/text/TableText.h.
#pragma once

#include <array>
#include <cstddef>

#include "core/eos/Coexistence.h"
#include "core/eos/State.h"
#include "core/properties/Row.h"
#include "core/properties/Transport.h"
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
  Viscosity,            // eta (mu is the chemical potential)
  ThermalConductivity,  // lambda
  KinematicViscosity,   // nu = eta / rho
  ThermalDiffusivity,   // a = lambda / (rho Cp)
  Prandtl,              // eta Cp / lambda
  CorrelationLength,    // xi
  DielectricConstant,   // static
  InRange,              // the state lies inside the stated range
  Kind,                 // a table's row: grid, crossing or the maximum of Cp
  SurfaceTension,       // of the coexisting phases at a temperature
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
    case Quantity::Viscosity:
      return Dimension::Viscosity;
    case Quantity::ThermalConductivity:
      return Dimension::ThermalConductivity;
    case Quantity::KinematicViscosity:
    case Quantity::ThermalDiffusivity:
      return Dimension::Diffusivity;
    case Quantity::CorrelationLength:
      return Dimension::Length;
    case Quantity::SurfaceTension:
      return Dimension::SurfaceTension;
    default:
      return Dimension::None;
  }
}

// Which phase of the coexistence curve a column belongs to.
enum class Side : unsigned char { None, Liquid, Vapour };

struct Column {
  Quantity quantity = Quantity::Temperature;
  Side side = Side::None;
  bool operator==(const Column&) const = default;
};

// The exact derivatives of the state, in the order every front end shows them.
inline constexpr std::array<Quantity, 9> DerivativeQuantities = {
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

// The transport and other near-critical properties of a one-phase state
// (core/properties/Transport.h), in the order every front end shows them; a
// mixture has none of them, the coexisting phases have them each.
inline constexpr std::array<Quantity, 7> TransportQuantities = {
    Quantity::Viscosity, Quantity::ThermalConductivity, Quantity::KinematicViscosity, Quantity::ThermalDiffusivity,
    Quantity::Prandtl,   Quantity::CorrelationLength,   Quantity::DielectricConstant,
};

namespace detail {
inline constexpr std::array<Quantity, 15> FunctionsOfStateQuantities = {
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
};
constexpr std::size_t StateQuantityCount =
    FunctionsOfStateQuantities.size() + DerivativeQuantities.size() + TransportQuantities.size();
constexpr std::array<Quantity, StateQuantityCount> stateQuantities() {
  std::array<Quantity, StateQuantityCount> list{};
  std::size_t i = 0;
  for (Quantity q : FunctionsOfStateQuantities) list[i++] = q;
  for (Quantity q : DerivativeQuantities) list[i++] = q;
  for (Quantity q : TransportQuantities) list[i++] = q;
  return list;
}
}  // namespace detail

// The state's quantities in the order every front end shows them: the
// functions of state, the derivatives, then the transport properties. A
// quantity's place in the list is its value.
inline constexpr std::array<Quantity, detail::StateQuantityCount> StateQuantities = detail::stateQuantities();
static_assert([] {
  for (std::size_t i = 0; i < StateQuantities.size(); ++i)
    if (static_cast<std::size_t>(StateQuantities[i]) != i) return false;
  return true;
}());
constexpr bool isTransport(Quantity q) {
  for (Quantity t : TransportQuantities)
    if (t == q) return true;
  return false;
}

// The value of quantity q of state s in the core's unit of its dimension
// (K, cm3/mol, MPa, kg/m3, J/mol, J/(mol K), 1/MPa, 1/K, MPa/K, MPa/(kg/m3),
// m/s, K/MPa; the transport properties in uPa s, mW/(m K), mm2/s and nm). The
// phase is a word cell, 1 for a two-phase state; theta as it is shown
// (Shown::theta); a coexisting density exists below the critical temperature
// with a positive density, a vapour fraction for a two-phase state; the
// derivatives have no solution where the model has no exact solution; the
// transport properties are not applicable (none) to a mixture. InRange is a
// flag; Kind, which belongs to a table's row, is none. The second form takes
// the state's transport properties computed once (Transport::of(s)).
Cell stateCell(const Globals::ThermodynamicState& s, Quantity q);
Cell stateCell(const Globals::ThermodynamicState& s, const Transport::Properties& transport, Quantity q);

// A transport quantity's cell: no solution where the state has none, none
// where they do not apply (a mixture).
Cell transportCell(const Transport::Properties& transport, Quantity q);

// A cell of quantity q in the chosen units: a number converted from the
// core's unit of its dimension, any other cell as it is.
Cell inUnits(const Cell& cell, Quantity q, const Units::Choice& units);

// --- the zero of U, H, S, A and mu -------------------------------------------------

// The equation counts U, H, S, A and mu from its own zero, which its
// background terms fix (the constant and the slope of its background chemical
// potential). IAPWS-95 counts them from the liquid at the triple point (U = 0,
// S = 0); its zero is met at 673.15 K and 300 kg/m3, the temperature taken on
// the equation's own scale, so that at those very numbers our H and S are the
// values IAPWS-95 gives there (per kg, with its molar mass 18.015268 g/mol;
// here they are per kg of the equation's 18.01528 g/mol) and a steam table's
// value at the same numbers stands beside ours:
inline constexpr double Iapws95ReferenceTemperature = 673.15;          // K, the equation's scale
inline constexpr double Iapws95ReferenceDensity = 300.0;               // kg/m3
inline constexpr double Iapws95ReferenceEnthalpy = 2252.487255969073;  // kJ/kg
inline constexpr double Iapws95ReferenceEntropy = 4.629124700250751;   // kJ/(kg K)

// What a reference adds to the equation's values: energy to U and H (J/mol),
// entropy to S (J/(mol K)), energy - T entropy to A and mu. Both are 0 for
// the equation's own zero.
struct ReferenceShift {
  double energy = 0.0;   // J/mol
  double entropy = 0.0;  // J/(mol K)
};
ReferenceShift referenceShift(Units::Reference reference);

// The value of q at temperature T (K, the equation's scale), in the core's
// unit, counted from the reference's zero; any quantity but U, H, S, A and mu
// (and any cell but a number) as it is.
double referenced(Quantity q, double value, double T, Units::Reference reference);
Cell referenced(const Cell& cell, Quantity q, double T, Units::Reference reference);

// The value of q (Pressure, ChemicalPotential; with a side Density,
// MolarVolume, InternalEnergy, HelmholtzEnergy, Enthalpy, Entropy) of the
// coexisting phases, in the core's unit: no solution for a phase that does not
// exist, none for any other quantity.
Cell coexistenceCell(const Globals::Coexistence& c, Column column);

// The molar volume (cm3/mol) of a saturated phase (0 liquid, 1 vapour) as a
// one-phase state: Saturation's own, moved outwards by the least amounts that
// keep the evaluator from classifying it inside the two-phase band.
double saturatedVolume(const Globals::Coexistence& c, int phase);

// The coexisting phases at T (K) with each phase's transport properties,
// taken at its one-phase state on the curve; above the critical temperature
// or for a T that is not a number no coexistence.
struct Saturated {
  double T = 0.0;
  bool coexists = false;
  Globals::Coexistence coexistence;
  Transport::Properties liquid;
  Transport::Properties vapour;
};
Saturated saturated(double T);
// As coexistenceCell, and also the surface tension and each phase's
// transport quantities.
Cell saturatedCell(const Saturated& s, Column column);

// --- per mole and per kilogram ----------------------------------------------------

// The units of a per-kilogram column: energies in kJ/kg, entropy and heat
// capacities in kJ/(kg K), everything else in the core's units.
inline constexpr Units::Choice PerKilogram{.energy = Units::Energy::kJ_kg};

// The quantities measured in energy (the functions of state, the entropy and
// the heat capacities), given per kilogram as well as per mole.
constexpr bool alsoPerKilogram(Quantity q) {
  const Units::Dimension d = dimension(q);
  return d == Units::Dimension::Energy || d == Units::Dimension::EnergyPerKelvin;
}

// A column in fixed units, as zizo state and saturation and the Python module
// give them.
struct UnitColumn {
  Column column;
  Units::Choice units;
};

namespace detail {
constexpr std::size_t perKilogramCount() {
  std::size_t n = 0;
  for (Quantity q : StateQuantities) n += alsoPerKilogram(q) ? 1 : 0;
  return n;
}
}  // namespace detail

// The whole state: each of StateQuantities in the core's units, then those
// alsoPerKilogram again per kilogram, then whether it lies in the stated range.
inline constexpr auto StateColumns = [] {
  std::array<UnitColumn, StateQuantities.size() + detail::perKilogramCount() + 1> list{};
  std::size_t i = 0;
  for (Quantity q : StateQuantities) list[i++] = {{q}, {}};
  for (Quantity q : StateQuantities)
    if (alsoPerKilogram(q)) list[i++] = {{q}, PerKilogram};
  list[i++] = {{Quantity::InRange}, {}};
  return list;
}();

// The coexisting phases at a temperature: the saturation pressure, the
// chemical potential per mole and per kilogram; each phase's density in kg/m3
// and g/cm3 and molar volume; each phase's internal energy, enthalpy, entropy
// and Helmholtz energy per mole and per kilogram; the surface tension; each
// phase's transport properties.
inline constexpr auto CoexistenceColumns = [] {
  std::array<UnitColumn, 26 + 2 * TransportQuantities.size()> list{};
  std::size_t i = 0;
  const auto both = [&](Quantity q, Units::Choice units) {
    list[i++] = {{q, Side::Liquid}, units};
    list[i++] = {{q, Side::Vapour}, units};
  };
  list[i++] = {{Quantity::Pressure}, {}};
  list[i++] = {{Quantity::ChemicalPotential}, {}};
  list[i++] = {{Quantity::ChemicalPotential}, PerKilogram};
  both(Quantity::Density, {});
  both(Quantity::Density, {.density = Units::Density::g_cm3});
  both(Quantity::MolarVolume, {});
  for (Quantity q : {Quantity::InternalEnergy, Quantity::Enthalpy, Quantity::Entropy, Quantity::HelmholtzEnergy}) {
    both(q, {});
    both(q, PerKilogram);
  }
  list[i++] = {{Quantity::SurfaceTension}, {}};
  for (Quantity q : TransportQuantities) both(q, {});
  return list;
}();

// The cell of a column of the state or of the coexisting phases at T, in the
// column's units, U, H, S, A and mu counted from the given reference's zero.
inline Cell stateCell(const Globals::ThermodynamicState& s, const UnitColumn& c, Units::Reference reference) {
  const Quantity q = c.column.quantity;
  return inUnits(referenced(stateCell(s, q), q, s.T, reference), q, c.units);
}
inline Cell coexistenceCell(const Globals::Coexistence& coexistence, double T, const UnitColumn& c,
                            Units::Reference reference) {
  const Quantity q = c.column.quantity;
  return inUnits(referenced(coexistenceCell(coexistence, c.column), q, T, reference), q, c.units);
}
inline Cell stateCell(const Globals::ThermodynamicState& s, const Transport::Properties& transport, const UnitColumn& c,
                      Units::Reference reference) {
  const Quantity q = c.column.quantity;
  return inUnits(referenced(stateCell(s, transport, q), q, s.T, reference), q, c.units);
}
inline Cell saturatedCell(const Saturated& saturated, const UnitColumn& c, Units::Reference reference) {
  const Quantity q = c.column.quantity;
  return inUnits(referenced(saturatedCell(saturated, c.column), q, saturated.T, reference), q, c.units);
}

}  // namespace PropertyTable
