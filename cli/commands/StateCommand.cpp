// state: the whole thermodynamic state from any two of its properties (a
// temperature and a molar volume, as the equation takes them, or any other
// pair), with every exact derivative of the equation of state.
#include <array>
#include <cmath>
#include <string>

#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"
#include "core/text/InputPairText.h"
#include "core/text/NumberText.h"

namespace ZizoCli {

namespace {

using InputPair::Quantity;
using Units::Dimension;

// The inputs in the order of the command's options, with the quantity each one gives.
constexpr std::array<Quantity, 8> Quantities = {
    Quantity::Temperature, Quantity::MolarVolume, Quantity::Pressure,       Quantity::Density,
    Quantity::Enthalpy,    Quantity::Entropy,     Quantity::InternalEnergy, Quantity::VapourFraction,
};
// `in` holds the eight quantities at indices 0 to 7, the root choice at 8 and the reference at 9.
// This matches the order of `stateInputs`.
constexpr std::size_t RootInput = Quantities.size();
constexpr std::size_t ReferenceIndex = RootInput + 1;

// The list is built once and reused. Its first eight entries must stay in the order of
// `Quantities`, because `refuseState`, `optionList` and `givenPair` use the same index `i` for an
// option's name, its value and its quantity.
const std::vector<Input>& stateInputs() {
  static const std::vector<Input> inputs = {
      {.name = InputPair::optionName(Quantity::Temperature),
       .help = "temperature, in --temperature-unit (K; degrees Celsius with --celsius)",
       .temperature = true,
       .dimension = Dimension::Temperature,
       .optional = true},
      {.name = InputPair::optionName(Quantity::MolarVolume),
       .help = "molar volume, in --volume-unit (cm3/mol)",
       .dimension = Dimension::MolarVolume,
       .optional = true},
      {.name = InputPair::optionName(Quantity::Pressure),
       .help = "pressure, in --pressure-unit (MPa)",
       .dimension = Dimension::Pressure,
       .optional = true},
      {.name = InputPair::optionName(Quantity::Density),
       .help = "density, in --density-unit (kg/m3)",
       .dimension = Dimension::Density,
       .optional = true},
      {.name = InputPair::optionName(Quantity::Enthalpy),
       .help = "enthalpy, in --energy-unit (J/mol)",
       .dimension = Dimension::Energy,
       .optional = true},
      {.name = InputPair::optionName(Quantity::Entropy),
       .help = "entropy, in --energy-unit per K (J/(mol K))",
       .dimension = Dimension::EnergyPerKelvin,
       .optional = true},
      {.name = InputPair::optionName(Quantity::InternalEnergy),
       .help = "internal energy, in --energy-unit (J/mol)",
       .dimension = Dimension::Energy,
       .optional = true,
       .alias = InputPair::optionAlias(Quantity::InternalEnergy)},
      {.name = InputPair::optionName(Quantity::VapourFraction),
       .help = "vapour fraction, 0 to 1, with a temperature or a pressure",
       .optional = true},
      {.name = "root",
       .help = "where two states share the inputs: dense or light",
       .kind = InputKind::Root,
       .fallback = "dense"},
      ReferenceInput,
  };
  return inputs;
}

// This builds the phrase "--a, --b, … or --h" from the first eight option names: the first name
// gets only "--", the last gets " or --", and all others get ", --".
std::string optionList() {
  std::string list;
  for (std::size_t i = 0; i < Quantities.size(); ++i)
    list += (i == 0 ? "--" : i + 1 == Quantities.size() ? " or --" : ", --") + std::string(stateInputs()[i].name);
  return list;
}

bool refuseState(const double* in, Refusal& refusal) {
  // An option that was not given arrives as NaN. The count covers every given quantity, but only
  // the first three indices are kept, since that is all the message names.
  std::size_t given[3] = {};
  std::size_t count = 0;
  for (std::size_t i = 0; i < Quantities.size(); ++i) {
    if (std::isnan(in[i])) continue;
    if (count < 3) given[count] = i;
    ++count;
  }
  const auto name = [](std::size_t i) { return "--" + std::string(stateInputs()[i].name); };
  // Anything other than exactly two given options is refused. For example, with four given, the
  // message lists the first three followed by ", ...". With none given, the blame falls on input
  // 0.
  if (count != 2) {
    refusal.input = count == 0 ? 0 : given[0];
    std::string got;
    for (std::size_t k = 0; k < std::min<std::size_t>(count, 3); ++k) got += (k == 0 ? "" : ", ") + name(given[k]);
    refusal.reason = "give exactly two of " + optionList() + "; " +
                     (count == 0 ? std::string("none was given") : "given: " + got + (count > 3 ? ", ..." : ""));
    return true;
  }
  // `given[0]` always precedes `given[1]` in the order of `Quantities`, so each pair check below
  // only needs one orientation. Volume comes before density, the vapour fraction is always `b`,
  // and internal energy follows enthalpy and entropy.
  const Quantity a = Quantities[given[0]];
  const Quantity b = Quantities[given[1]];
  refusal.input = given[1];
  if (a == Quantity::MolarVolume && b == Quantity::Density) {
    refusal.reason = "--volume and --density give the same quantity; give one of them and another property";
    return true;
  }
  // Temperature, pressure, volume and density must be strictly positive. Only given values reach
  // this check, so NaN never does, and `!(x > 0.0)` refuses both zero and negatives.
  for (std::size_t i : {given[0], given[1]}) {
    const Quantity q = Quantities[i];
    if ((q == Quantity::Temperature || q == Quantity::Pressure || q == Quantity::MolarVolume ||
         q == Quantity::Density) &&
        !(in[i] > 0.0)) {
      refusal.input = i;
      refusal.reason = q == Quantity::Temperature
                           ? "the temperature must be above 0 K (" + NumberText::format(in[i]) + " K)"
                           : "must be greater than 0";
      return true;
    }
  }
  if (b == Quantity::VapourFraction) {
    // The range is inclusive: both 0 and 1 are accepted.
    if (!(in[given[1]] >= 0.0 && in[given[1]] <= 1.0)) {
      refusal.reason = "the vapour fraction must lie in 0 to 1";
      return true;
    }
    if (a != Quantity::Temperature && a != Quantity::Pressure) {
      refusal.reason = "a vapour fraction goes with --temperature or --pressure, not " + name(given[0]);
      return true;
    }
  }
  if ((a == Quantity::Enthalpy || a == Quantity::Entropy) && b == Quantity::InternalEnergy) {
    refusal.reason = name(given[0]) + " with --internal-energy is not a pair this command answers";
    return true;
  }
  return false;
}

// The two inputs given, in the order of the options.
std::array<InputPair::Input, 2> givenPair(const double* in) {
  // The loop stops after two values. It relies on `refuseState` having ensured exactly two inputs
  // were given; otherwise the unfilled entries would keep their default values.
  std::array<InputPair::Input, 2> pair{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < Quantities.size() && n < 2; ++i)
    if (!std::isnan(in[i])) pair[n++] = {Quantities[i], in[i]};
  return pair;
}

InputPair::Root rootOf(const double* in) {
  // Only the value that equals `RootLight` selects the light root. Any other value, including the
  // "dense" fallback, selects the dense root.
  return in[RootInput] == RootLight ? InputPair::Root::Light : InputPair::Root::Dense;
}

// The solver's own reason, with the inputs in the core's units.
std::string whyNoState(const double* in) {
  // The pair is solved again only to recover the status. An empty string means the solver
  // succeeded.
  const std::array<InputPair::Input, 2> pair = givenPair(in);
  const InputPair::Result r = InputPair::solve(pair[0], pair[1], rootOf(in));
  return r.status == InputPair::Status::Ok ? std::string() : InputPair::reasonText(r.status, pair[0], pair[1]);
}

void evaluateState(const double* in, Row& out) {
  const std::array<InputPair::Input, 2> pair = givenPair(in);
  Globals::ThermodynamicState s;
  bool solved = true;
  // Temperature is index 0 and volume is index 1, so this pair always arrives in this order. It
  // goes straight to `stateAt` and skips the solver, so `solved` stays true.
  if (pair[0].quantity == Quantity::Temperature && pair[1].quantity == Quantity::MolarVolume) {
    // The equation's own pair: the state of any temperature and molar volume.
    s = InputPair::stateAt(pair[0].value, pair[1].value);
  } else {
    const InputPair::Result r = InputPair::solve(pair[0], pair[1], rootOf(in));
    solved = r.status == InputPair::Status::Ok;
    s = r.state;
  }
  const Units::Reference reference = referenceOf(in[ReferenceIndex]);
  // Transport properties are computed from `s` either way. When the solve failed, every column
  // becomes a failed cell, so the row keeps its full column count.
  const Transport::Properties transport = Transport::of(s);
  for (const PropertyTable::UnitColumn& c : PropertyTable::StateColumns)
    out.push_back(solved ? PropertyTable::stateCell(s, transport, c, reference) : Cell::failed());
}

}  // namespace

// `.units` turns on the unit options named in the help texts, and `.unsolvedReason` supplies the
// solver's message for a row with no solution.
Command stateCommand() {
  return {.name = "state",
          .summary =
              "Every property from any two of temperature, pressure, molar volume or density, enthalpy, entropy, "
              "internal energy and vapour fraction: the functions of state, the phase and the exact derivatives "
              "(Cv, Cp, compressibility, expansion, speed of sound, Joule-Thomson), the viscosity, the thermal "
              "conductivity and the other transport properties",
          .example =
              "zizo state --temperature 650 --volume 55\n"
              "  zizo state --pressure 21 --enthalpy 37500\n"
              "  zizo state --pressure 220 --pressure-unit bar --entropy 4.4 --energy-unit kJ/kg",
          .inputs = stateInputs(),
          .columns = columnsOf(PropertyTable::StateColumns),
          .celsius = true,
          .units = true,
          .refuse = refuseState,
          .evaluate = oneRow<evaluateState>,
          // Cp and the compressibilities of a two-phase mixture are infinite: values, not failures.
          .infiniteValues = true,
          .unsolvedReason = whyNoState};
}

}  // namespace ZizoCli
