// The texts of the units: in a column name ("bar", "kg_m3"), for people
// ("bar", "kg/m³") and as they are typed on the command line and in the windows.
#pragma once

#include <optional>
#include <string_view>

#include "core/properties/Units.h"

namespace Units {

// The unit as it stands in a column name: "K", "C", "K90", "MPa", "kg_m3", "mol_L",
// "cm3_mol", "J_mol", "kJ_kg_K", "1_bar", "bar_K", "bar_m3_kg", "m_s",
// "K_bar"; empty for Dimension::None.
std::string_view keyText(Dimension dimension, const Choice& units);

// The unit as people read it: "˚C", "K (ITS-90)", "kg/m³", "cm³/mol", "kJ/(kg K)",
// "bar m³/kg"; empty for Dimension::None.
std::string_view labelText(Dimension dimension, const Choice& units);

// The names the command line and the windows offer, as they are typed:
// "K", "C", "K90" or "C90" (the last two on ITS-90); "MPa", "bar" or "kPa"; "kg/m3", "mol/L" or "g/cm3"; "cm3/mol"
// or "m3/kg"; "J/mol", "kJ/mol" or "kJ/kg". No value for any other text.
std::optional<Temperature> parseTemperature(std::string_view name);
std::optional<Pressure> parsePressure(std::string_view name);
std::optional<Density> parseDensity(std::string_view name);
std::optional<MolarVolume> parseMolarVolume(std::string_view name);
std::optional<Energy> parseEnergy(std::string_view name);
// The zero of U, H, S, A and mu as typed: "equation" or "iapws95".
std::optional<Reference> parseReference(std::string_view name);

std::string_view name(Temperature unit);
std::string_view name(Pressure unit);
std::string_view name(Density unit);
std::string_view name(MolarVolume unit);
std::string_view name(Energy unit);
std::string_view name(Reference reference);
// The zero as people read it: "The equation's own", "IAPWS-95 at 673.15 K and 300 kg/m³".
std::string_view label(Reference reference);

}  // namespace Units
