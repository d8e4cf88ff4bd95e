// volume and thermo: a pressure and a temperature, on a side of the
// coexistence curve.
#include <cstdint>

#include "cli/commands/Common.h"
#include "cli/commands/Subcommands.h"
#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/Evaluation.h"
#include "core/properties/StateVerdict.h"
#include "core/properties/Thermodynamics.h"

namespace ZizoCli {

namespace {

using Globals::Constants::MolarFactor;
using PropertyTable::Quantity;
using Thermodynamics::MolarMass;

// An explicit liquid input gives 0 and vapour gives 1. Any other value, such as the "auto"
// fallback of volumeCommand, lets Thermodynamics::phaseChoice pick the side from T and P.
std::int64_t chosenSide(double side, double T, double P) {
  if (side == SideLiquid) return 0;
  if (side == SideVapour) return 1;
  return Thermodynamics::phaseChoice(T, P);
}

// Any quantity not listed here falls to the default, so Entropy and any other quantity give s.S.
double thermoValue(const Thermodynamics::Result& s, Quantity q) {
  switch (q) {
    case Quantity::InternalEnergy:
      return s.U;
    case Quantity::Enthalpy:
      return s.H;
    case Quantity::HelmholtzEnergy:
      return s.A;
    case Quantity::ChemicalPotential:
      return s.mu;
    default:
      return s.S;
  }
}

// One molar volume fills both density columns of sideAndVolumeColumns in their order, from
// MolarFactor / V and MolarMass / V.
void pushDensities(Row& out, double V) {
  out.push_back(Cell::value(MolarFactor / V));
  out.push_back(Cell::value(MolarMass / V));
}

// The columns both commands open with.
std::vector<Column> sideAndVolumeColumns() {
  // evaluateVolume pushes its cells in this order. thermoCommand appends to this list, so both
  // commands' rows share this prefix.
  return {kelvinColumn(),
          celsiusColumn(),
          quantityColumn({Quantity::Pressure}),
          {.key = "side", .label = "side", .words = SideWords},
          quantityColumn({Quantity::MolarVolume}),
          quantityColumn({Quantity::Density}),
          quantityColumn({Quantity::Density}, {.density = Units::Density::g_cm3}, true)};
}

// --- volume: P, T and side -> V and density -----------------------------------

void evaluateVolume(const double* in, Row& out) {
  const double P = in[0];
  const double T = in[1];
  // The side is settled before the solve, so Volume searches one side only. The side cell below
  // reports that choice.
  const std::int64_t side = chosenSide(in[2], T, P);
  const double V = Globals::Volume(T, P, side);
  pushTemperature(out, T);
  out.push_back(Cell::value(P));
  // What the root is: above the critical temperature there is one, named by its density.
  out.push_back(Cell::word(static_cast<double>(Thermodynamics::sideOfRoot(T, side, V))));
  // The negated test also rejects a NaN volume. If the root is not a state by StateVerdict at (T,
  // V), the side cell is still written.
  if (!(V > 0.0) || !StateVerdict::isState(T, V, Globals::Evaluation(Globals::Levelt_Sengers(0, T, V)))) {
    // Three failed cells stand for V and its two densities, so the row keeps its column count.
    for (int i = 0; i < 3; ++i) out.push_back(Cell::failed());
    return;
  }
  out.push_back(Cell::value(V));
  pushDensities(out, V);
}

// --- thermo: P and T -> V, density and the functions of state ---------------

void evaluateThermo(const double* in, Row& out) {
  const double P = in[0];
  const double T = in[1];
  // One solve gives every value below. The side cell is written even when the solve fails.
  const Thermodynamics::Result s = Thermodynamics::evaluate(T, P);
  pushTemperature(out, T);
  out.push_back(Cell::value(P));
  out.push_back(Cell::word(static_cast<double>(s.side)));
  if (!s.solved) {
    // 17 cells: V, two densities, then seven quantities with two cells each (3 + 14).
    for (int i = 0; i < 17; ++i) out.push_back(Cell::failed());
    return;
  }
  out.push_back(Cell::value(s.V));
  pushDensities(out, s.V);
  // in[2] is the third input, ReferenceInput. It shifts the five functions of state below but not
  // Cv or Cp.
  const Units::Reference reference = referenceOf(in[2]);
  // Per mole, then per kilogram (divided by MolarMass), matching the column pairs pushed in
  // thermoCommand.
  const auto pair = [&](double perMole) {
    out.push_back(Cell::value(perMole));
    out.push_back(Cell::value(perMole / MolarMass));
  };
  // This order must match the loop in thermoCommand, or values land under the wrong columns.
  for (Quantity q : {Quantity::InternalEnergy, Quantity::Enthalpy, Quantity::HelmholtzEnergy,
                     Quantity::ChemicalPotential, Quantity::Entropy})
    pair(PropertyTable::referenced(q, thermoValue(s, q), T, reference));
  pair(s.Cv);
  // Cp has its own success flag. A failure costs only its two cells, and the earlier cells stay.
  if (s.cpSolved) {
    out.push_back(Cell::value(s.Cp));
    out.push_back(Cell::value(s.Cp / MolarMass));
  } else {
    out.push_back(Cell::failed());
    out.push_back(Cell::failed());
  }
}

}  // namespace

Command volumeCommand() {
  return {.name = "volume",
          .summary = "Molar volume and density from a pressure and a temperature",
          .example = "zizo volume --pressure 25 --temperature 640",
          .inputs = {PressureInput,
                     TemperatureInput,
                     {.name = "side",
                      .help = "auto (from the coexistence curve), liquid or vapour",
                      .kind = InputKind::Side,
                      .fallback = "auto"}},
          .columns = sideAndVolumeColumns(),
          .celsius = true,
          .temperatureUnit = true,
          .evaluate = oneRow<evaluateVolume>};
}

Command thermoCommand() {
  // Each function of state per mole, then per kilogram on the same line of the text layout.
  std::vector<Column> columns = sideAndVolumeColumns();
  // Seven quantities give fourteen columns after the shared prefix. That is the count
  // evaluateThermo fills or marks failed.
  for (Quantity q : {Quantity::InternalEnergy, Quantity::Enthalpy, Quantity::HelmholtzEnergy,
                     Quantity::ChemicalPotential, Quantity::Entropy, Quantity::Cv, Quantity::Cp}) {
    columns.push_back(quantityColumn({q}));
    columns.push_back(quantityColumn({q}, PropertyTable::PerKilogram, true));
  }
  return {.name = "thermo",
          .summary = "Molar volume, density and the functions of state at a pressure and a temperature",
          .example = "zizo thermo --pressure 25 --temperature 640",
          .inputs = {PressureInput, TemperatureInput, ReferenceInput},
          .columns = std::move(columns),
          .celsius = true,
          .temperatureUnit = true,
          .evaluate = oneRow<evaluateThermo>};
}

}  // namespace ZizoCli
