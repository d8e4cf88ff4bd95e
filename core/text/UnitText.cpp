/*
 * Gives every unit a key for column names and a label for people, and converts the names people
 * type into the unit enums and back. Each unit's texts and names sit in arrays indexed by the enum
 * value of the chosen unit, so every array must follow its enum's order; parse and name map
 * position i to enum value i. Quantities derived from pressure, density or energy go through
 * index(), which sends a reduced pressure or density to the first entry. Dimensions with one fixed
 * unit ignore the choice.
 */
#include "core/text/UnitText.h"

#include <array>
#include <cstddef>

namespace Units {

namespace {

// A reduced pressure or density leaves derived quantities in MPa, kg/m3
// (see Units.h); PressureTexts and DensityTexts have its own text.
std::size_t index(Pressure p) { return p == Pressure::Reduced ? 0 : static_cast<std::size_t>(p); }
// Any density other than Reduced indexes the three-entry derived arrays by its own value.
std::size_t index(Density d) { return d == Density::Reduced ? 0 : static_cast<std::size_t>(d); }
// Energy has no reduced unit, so its value is used as the index unchanged.
std::size_t index(Energy e) { return static_cast<std::size_t>(e); }

struct Text {
  std::string_view key;
  std::string_view label;
};

// Temperature, pressure and density index their own arrays directly, reduced included, so a
// reduced pressure column reads "P/Pc" while the quantities derived from it fall back to MPa.
constexpr std::array<Text, 5> TemperatureTexts = {
    {{"K", "K"}, {"C", "˚C"}, {"K90", "K (ITS-90)"}, {"C90", "˚C (ITS-90)"}, {"reduced", "T/Tc"}}};
constexpr std::array<Text, 4> PressureTexts = {{{"MPa", "MPa"}, {"bar", "bar"}, {"kPa", "kPa"}, {"reduced", "P/Pc"}}};
constexpr std::array<Text, 4> DensityTexts = {
    {{"kg_m3", "kg/m³"}, {"mol_L", "mol/L"}, {"g_cm3", "g/cm³"}, {"reduced", "ρ/ρc"}}};
constexpr std::array<Text, 2> VolumeTexts = {{{"cm3_mol", "cm³/mol"}, {"m3_kg", "m³/kg"}}};
constexpr std::array<Text, 3> EnergyTexts = {{{"J_mol", "J/mol"}, {"kJ_mol", "kJ/mol"}, {"kJ_kg", "kJ/kg"}}};
constexpr std::array<Text, 3> EnergyPerKelvinTexts = {
    {{"J_mol_K", "J/(mol K)"}, {"kJ_mol_K", "kJ/(mol K)"}, {"kJ_kg_K", "kJ/(kg K)"}}};
constexpr std::array<Text, 3> InversePressureTexts = {{{"1_MPa", "1/MPa"}, {"1_bar", "1/bar"}, {"1_kPa", "1/kPa"}}};
constexpr std::array<Text, 3> PressurePerKelvinTexts = {{{"MPa_K", "MPa/K"}, {"bar_K", "bar/K"}, {"kPa_K", "kPa/K"}}};
constexpr std::array<Text, 3> KelvinPerPressureTexts = {{{"K_MPa", "K/MPa"}, {"K_bar", "K/bar"}, {"K_kPa", "K/kPa"}}};
// [pressure][density]: the pressure unit times the inverse density unit.
constexpr std::array<std::array<Text, 3>, 3> PressurePerDensityTexts = {{
    {{{"MPa_m3_kg", "MPa m³/kg"}, {"MPa_L_mol", "MPa L/mol"}, {"MPa_cm3_g", "MPa cm³/g"}}},
    {{{"bar_m3_kg", "bar m³/kg"}, {"bar_L_mol", "bar L/mol"}, {"bar_cm3_g", "bar cm³/g"}}},
    {{{"kPa_m3_kg", "kPa m³/kg"}, {"kPa_L_mol", "kPa L/mol"}, {"kPa_cm3_g", "kPa cm³/g"}}},
}};

// Dimension::None gives an empty key and label, which key() and captionWithUnit() take to mean no
// unit.
Text text(Dimension dimension, const Choice& u) {
  switch (dimension) {
    case Dimension::None:
      return {};
    case Dimension::Temperature:
      return TemperatureTexts[static_cast<std::size_t>(u.temperature)];
    case Dimension::Pressure:
      return PressureTexts[static_cast<std::size_t>(u.pressure)];
    case Dimension::Density:
      return DensityTexts[static_cast<std::size_t>(u.density)];
    case Dimension::MolarVolume:
      return VolumeTexts[static_cast<std::size_t>(u.volume)];
    case Dimension::Energy:
      return EnergyTexts[index(u.energy)];
    case Dimension::EnergyPerKelvin:
      return EnergyPerKelvinTexts[index(u.energy)];
    case Dimension::InversePressure:
      return InversePressureTexts[index(u.pressure)];
    case Dimension::InverseTemperature:
      return {"1_K", "1/K"};
    case Dimension::PressurePerKelvin:
      return PressurePerKelvinTexts[index(u.pressure)];
    case Dimension::PressurePerDensity:
      // The row is chosen by pressure and the column by density: bar with mol/L gives "bar_L_mol";
      // a reduced pressure with g/cm3 goes to row 0 and gives "MPa_cm3_g".
      return PressurePerDensityTexts[index(u.pressure)][index(u.density)];
    case Dimension::Speed:
      return {"m_s", "m/s"};
    case Dimension::KelvinPerPressure:
      return KelvinPerPressureTexts[index(u.pressure)];
    case Dimension::Viscosity:
      return {"uPa_s", "µPa s"};
    case Dimension::ThermalConductivity:
      return {"mW_m_K", "mW/(m K)"};
    case Dimension::Diffusivity:
      return {"mm2_s", "mm²/s"};
    case Dimension::Length:
      return {"nm", "nm"};
    case Dimension::SurfaceTension:
      return {"mN_m", "mN/m"};
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// An exact, case-sensitive match; the position i found becomes enum value i, and no match gives no
// value.
template <class Unit, std::size_t N>
std::optional<Unit> parse(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<Unit>(i);
  return std::nullopt;
}

// These are the typed names; density and volume names use "/" where their keys use "_".
constexpr std::array<std::string_view, 5> TemperatureNames = {"K", "C", "K90", "C90", "reduced"};
constexpr std::array<std::string_view, 2> ReferenceNames = {"equation", "iapws95"};
// In the same order as ReferenceNames and indexed by the same value.
constexpr std::array<std::string_view, 2> ReferenceLabels = {"The equation's own",
                                                             "IAPWS-95 at 673.15 K and 300 kg/m³"};
constexpr std::array<std::string_view, 4> PressureNames = {"MPa", "bar", "kPa", "reduced"};
constexpr std::array<std::string_view, 4> DensityNames = {"kg/m3", "mol/L", "g/cm3", "reduced"};
constexpr std::array<std::string_view, 2> VolumeNames = {"cm3/mol", "m3/kg"};
constexpr std::array<std::string_view, 3> EnergyNames = {"J/mol", "kJ/mol", "kJ/kg"};

}  // namespace

std::string_view keyText(Dimension dimension, const Choice& units) { return text(dimension, units).key; }
std::string_view labelText(Dimension dimension, const Choice& units) { return text(dimension, units).label; }

std::optional<Temperature> parseTemperature(std::string_view n) { return parse<Temperature>(n, TemperatureNames); }
std::optional<Pressure> parsePressure(std::string_view n) { return parse<Pressure>(n, PressureNames); }
std::optional<Density> parseDensity(std::string_view n) { return parse<Density>(n, DensityNames); }
std::optional<MolarVolume> parseMolarVolume(std::string_view n) { return parse<MolarVolume>(n, VolumeNames); }
std::optional<Energy> parseEnergy(std::string_view n) { return parse<Energy>(n, EnergyNames); }
std::optional<Reference> parseReference(std::string_view n) { return parse<Reference>(n, ReferenceNames); }

// There is no check, so unit must be one of the enum's values.
std::string_view name(Temperature unit) { return TemperatureNames[static_cast<std::size_t>(unit)]; }
std::string_view name(Pressure unit) { return PressureNames[static_cast<std::size_t>(unit)]; }
std::string_view name(Density unit) { return DensityNames[static_cast<std::size_t>(unit)]; }
std::string_view name(MolarVolume unit) { return VolumeNames[static_cast<std::size_t>(unit)]; }
// Goes through index(), which gives the same position as the enum value.
std::string_view name(Energy unit) { return EnergyNames[index(unit)]; }
std::string_view name(Reference reference) { return ReferenceNames[static_cast<std::size_t>(reference)]; }
std::string_view label(Reference reference) { return ReferenceLabels[static_cast<std::size_t>(reference)]; }

}  // namespace Units
