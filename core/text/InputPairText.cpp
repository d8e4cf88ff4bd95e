/*
 * Turns the input quantities into the words, option names, symbols and dimensions that the front
 * ends show, and builds the sentence that says why a pair of inputs gives no state. reasonText has
 * fixed sentences for the input checks. For Status::NoState it names both values in the chosen
 * units through named and valued, which use dimensionOf, Units::fromCore and Units::labelText. It
 * then appends the bounds MinTemperature to MaxTemperature and MinDensity to MaxDensity.
 */
#include "core/text/InputPairText.h"

#include "core/text/NumberText.h"
#include "core/text/UnitText.h"

namespace InputPair {

std::string_view quantityName(Quantity quantity) {
  switch (quantity) {
    case Quantity::Temperature:
      return "temperature";
    case Quantity::MolarVolume:
      return "molar volume";
    case Quantity::Density:
      return "density";
    case Quantity::Pressure:
      return "pressure";
    case Quantity::Enthalpy:
      return "enthalpy";
    case Quantity::Entropy:
      return "entropy";
    case Quantity::InternalEnergy:
      return "internal energy";
    case Quantity::VapourFraction:
      return "vapour fraction";
  }
  // Reached only for a value outside the listed enumerators, which then has an empty name.
  return {};
}

std::string_view optionName(Quantity quantity) {
  switch (quantity) {
    case Quantity::MolarVolume:
      return "volume";
    case Quantity::InternalEnergy:
      return "internal-energy";
    case Quantity::VapourFraction:
      return "vapour-fraction";
    // The other five quantities use their readable name as the option, so "temperature" serves
    // both purposes.
    default:
      return quantityName(quantity);
  }
}

std::string_view optionAlias(Quantity quantity) {
  // Only the internal energy has a second column name; an empty view means none, and ProcessPath
  // tests for that before comparing.
  return quantity == Quantity::InternalEnergy ? std::string_view("internal_energy") : std::string_view();
}

std::string_view symbol(Quantity quantity) {
  switch (quantity) {
    case Quantity::Temperature:
      return "T";
    case Quantity::MolarVolume:
      return "V";
    case Quantity::Density:
      return "\u03C1";
    case Quantity::Pressure:
      return "P";
    case Quantity::Enthalpy:
      return "h";
    case Quantity::Entropy:
      return "s";
    case Quantity::InternalEnergy:
      return "u";
    case Quantity::VapourFraction:
      return "x";
  }
  return {};
}

Units::Dimension dimensionOf(Quantity quantity) {
  using Units::Dimension;
  switch (quantity) {
    case Quantity::Temperature:
      return Dimension::Temperature;
    case Quantity::MolarVolume:
      return Dimension::MolarVolume;
    case Quantity::Density:
      return Dimension::Density;
    case Quantity::Pressure:
      return Dimension::Pressure;
    case Quantity::Enthalpy:
    case Quantity::InternalEnergy:
      return Dimension::Energy;
    case Quantity::Entropy:
      return Dimension::EnergyPerKelvin;
    case Quantity::VapourFraction:
      return Dimension::None;
  }
  // A value outside the enumerators is treated as unitless.
  return Dimension::None;
}

namespace {

// "21 MPa", "0.5": the value in the chosen unit, every digit.
std::string valued(Input in, const Units::Choice& units) {
  const Units::Dimension d = dimensionOf(in.quantity);
  // The value arrives in the core's unit and is converted, then written with all its digits, so
  // the message shows exactly the value that was searched for.
  std::string text = NumberText::format(Units::fromCore(d, in.value, units));
  const std::string_view unit = Units::labelText(d, units);
  // An empty label adds nothing, not even the space, so a unitless value stays bare.
  if (!unit.empty()) {
    text += ' ';
    text += unit;
  }
  return text;
}

std::string named(Input in, const Units::Choice& units) {
  return std::string(symbol(in.quantity)) + " = " + valued(in, units);
}

}  // namespace

std::string reasonText(Status status, Input a, Input b, const Units::Choice& units) {
  switch (status) {
    case Status::Ok:
      return {};
    case Status::NotFinite:
      return "both inputs must be numbers";
    case Status::NotPositive:
      return "the temperature, the pressure, the molar volume and the density must be above 0";
    case Status::SameQuantity:
      return "the two inputs are the same quantity; choose two different ones";
    case Status::FractionOutOfRange:
      return "the vapour fraction lies in 0 to 1";
    case Status::FractionPartner:
      return "a vapour fraction goes with the temperature or the pressure";
    case Status::UnsupportedPair:
      return std::string("no state is computed from the ") + std::string(quantityName(a.quantity)) + " and the " +
             std::string(quantityName(b.quantity));
    case Status::NoState:
      break;
  }
  // "at 21 MPa" for the quantity held along a search (T or P), else "and".
  const bool held = a.quantity == Quantity::Temperature || a.quantity == Quantity::Pressure;
  const bool heldSecond = !held && (b.quantity == Quantity::Temperature || b.quantity == Quantity::Pressure);
  const Input shown = heldSecond ? a : b;
  const Input at = heldSecond ? b : a;
  const std::string pair = held || heldSecond ? named(shown, units) + " at " + valued(at, units)
                                              : named(a, units) + " and " + named(b, units);
  return "no state with " + pair + " in " + NumberText::format(MinTemperature) + "-" +
         NumberText::format(MaxTemperature) + " K and " + NumberText::format(MinDensity) + "-" +
         NumberText::format(MaxDensity) + " kg/m\u00B3";
}

}  // namespace InputPair
